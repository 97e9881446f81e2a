/*
 * CEventSource keeps the heap copies made by each handler's Copy, deletes them on Remove and in
 * its destructor, and calls them in insertion order, stopping at the first one that answers false.
 */
#include "Delegate.h"

namespace Tarvo {

bool CDelegateBase::Equals(const CDelegateBase& other) const
{
    // The key check comes first and && short-circuits, so SameFunction's cast of other to this
    // CDelegate type runs only when both sides have the same type parameter.
    return m_pObject == other.m_pObject && m_pFunctionKey == other.m_pFunctionKey && SameFunction(other);
}

CEventSource::~CEventSource()
{
    for (int i = 0; i < m_handlers.GetSize(); ++i) {
        delete static_cast<CDelegateBase*>(m_handlers.GetAt(i));
    }
}

void CEventSource::Add(const CDelegateBase& handler)
{
    CDelegateBase* pCopy = handler.Copy();
    // If the list does not take the pointer, the copy is deleted here so it is not leaked.
    if (!m_handlers.Add(pCopy)) {
        delete pCopy;
    }
}

bool CEventSource::Remove(const CDelegateBase& handler)
{
    for (int i = 0; i < m_handlers.GetSize(); ++i) {
        auto* pHandler = static_cast<CDelegateBase*>(m_handlers.GetAt(i));
        if (pHandler->Equals(handler)) {
            // Taken out of the list before it is deleted, so the list never holds a freed pointer.
            m_handlers.Remove(i);
            delete pHandler;
            return true;
        }
    }
    return false;
}

bool CEventSource::Invoke(void* pParam)
{
    for (int i = 0; i < m_handlers.GetSize(); ++i) {
        if (!static_cast<CDelegateBase*>(m_handlers.GetAt(i))->Invoke(pParam)) {
            return false;
        }
    }
    return true;
}

} // namespace Tarvo
