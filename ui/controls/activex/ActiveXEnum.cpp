/*
 * Implements an IEnumUnknown over at most one object, where m_nPosition is 0 before the object is
 * handed out and 1 after, and Next, Skip and Reset move between those two states.
 */
#include "controls/activex/ActiveXEnum.h"

namespace Tarvo {

STDMETHODIMP CActiveXEnum::QueryInterface(REFIID riid, void** ppvObject)
{
    if (ppvObject == nullptr) {
        return E_POINTER;
    }
    const bool bKnown = riid == IID_IUnknown || riid == IID_IEnumUnknown;
    return UIHandOutInterface(bKnown ? static_cast<IEnumUnknown*>(this) : nullptr, ppvObject);
}

STDMETHODIMP_(ULONG) CActiveXEnum::AddRef()
{
    return AddReference();
}

STDMETHODIMP_(ULONG) CActiveXEnum::Release()
{
    return ReleaseReference();
}

STDMETHODIMP CActiveXEnum::Next(ULONG celt, IUnknown** rgelt, ULONG* pceltFetched)
{
    if (pceltFetched != nullptr) {
        *pceltFetched = 0;
    }
    if (celt == 0) {
        return S_OK;
    }
    // Asking for more than one element needs pceltFetched to report how many came back.
    if (rgelt == nullptr || (celt > 1 && pceltFetched == nullptr)) {
        return E_POINTER;
    }
    // Nothing is left once the single element has been returned, or when the enumerator was built
    // with a null object.
    if (m_nPosition > 0 || !m_pObject) {
        return S_FALSE;
    }
    ++m_nPosition;
    // CopyTo adds a reference that the caller owns.
    m_pObject.CopyTo(&rgelt[0]);
    if (pceltFetched != nullptr) {
        *pceltFetched = 1;
    }
    // For example, Next(2, ...) yields one element with *pceltFetched = 1 and S_FALSE, because
    // fewer than celt were returned.
    return celt == 1 ? S_OK : S_FALSE;
}

STDMETHODIMP CActiveXEnum::Skip(ULONG celt)
{
    // For example, at position 0 Skip(3) advances by 1 and returns S_FALSE, while Skip(0) leaves
    // the position unchanged and returns S_OK.
    const ULONG nLeft = m_nPosition == 0 ? 1 : 0;
    m_nPosition += celt < nLeft ? celt : nLeft;
    return celt <= nLeft ? S_OK : S_FALSE;
}

STDMETHODIMP CActiveXEnum::Reset()
{
    m_nPosition = 0;
    return S_OK;
}

STDMETHODIMP CActiveXEnum::Clone(IEnumUnknown** ppenum)
{
    // The out pointer is nulled before the refusal, so the caller never reads an uninitialised
    // value.
    if (ppenum != nullptr) {
        *ppenum = nullptr;
    }
    return E_NOTIMPL;
}

} // namespace Tarvo
