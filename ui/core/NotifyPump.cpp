/*
 * Routes a notification to a member handler found in a chain of static tables, each linking to its
 * base table through a function pointer. DispatchNotification walks from the most derived table
 * toward the base. Within a table an entry naming the sender wins over a wildcard entry, and the
 * search moves to the base only when a table has neither. Virtual windows are other pumps
 * registered by name; DispatchToVirtualWindow picks one by name, ignoring case, and runs that
 * pump's own table walk.
 */
#include "NotifyPump.h"

#include "Control.h"

namespace Tarvo {

const NotifyMap* CNotifyPump::ClassNotifyMap()
{
    // A lone terminator and a null base, so the walk ends here without matching anything.
    static const NotifyMapEntry entries[] = {NotifyMapEnd()};
    static const struct NotifyMap map = {nullptr, entries};
    return &map;
}

const NotifyMap* CNotifyPump::NotifyMap() const
{
    return ClassNotifyMap();
}

bool CNotifyPump::DispatchNotification(UINotification& notification)
{
    // The sender's name is read once; with no sender it is empty, so only wildcard entries can
    // match.
    const CUIString strSender = notification.sender != nullptr ? notification.sender->Name() : CUIString();
    for (const struct NotifyMap* pMap = NotifyMap(); pMap != nullptr;
         pMap = pMap->baseMap != nullptr ? pMap->baseMap() : nullptr) {
        const NotifyMapEntry* pAnyControl = nullptr;
        for (const NotifyMapEntry* pEntry = pMap->entries; pEntry->signature != NotifySignatureEnd; ++pEntry) {
            if (notification.type != pEntry->type) {
                continue;
            }
            if (pEntry->controlName == nullptr || pEntry->controlName[0] == L'\0') {
                // The last wildcard in the table is remembered but used only after the whole table
                // has been searched for a named match.
                pAnyControl = pEntry;
            } else if (strSender == pEntry->controlName) {
                // The first entry naming the sender is called at once, ahead of any wildcard.
                return CallEntry(*pEntry, notification);
            }
        }
        if (pAnyControl != nullptr) {
            return CallEntry(*pAnyControl, notification);
        }
    }
    return false;
}

bool CNotifyPump::CallEntry(const NotifyMapEntry& entry, UINotification& notification)
{
    switch (entry.signature) {
    case NotifySignatureParams:
        (this->*entry.paramsHandler)(notification.wParam, notification.lParam);
        return true;
    case NotifySignatureNotify:
        (this->*entry.notifyHandler)(notification);
        return true;
    default:
        // An entry of unknown signature reports not handled, and the base tables are then not
        // searched.
        return false;
    }
}

bool CNotifyPump::AddVirtualWindow(const wchar_t* pstrName, CNotifyPump* pPump)
{
    return pstrName != nullptr && pPump != nullptr && m_virtualWindows.Insert(pstrName, pPump);
}

bool CNotifyPump::RemoveVirtualWindow(const wchar_t* pstrName)
{
    return pstrName != nullptr && m_virtualWindows.Remove(pstrName);
}

bool CNotifyPump::DispatchToVirtualWindow(UINotification& notification)
{
    if (notification.virtualWindow.IsEmpty()) {
        return false;
    }
    // Keys are scanned by index so they can be compared without case; the pump is then fetched
    // under the exact stored key, and the first match decides.
    for (int i = 0; i < m_virtualWindows.GetSize(); ++i) {
        const wchar_t* pstrKey = m_virtualWindows.GetAt(i);
        if (notification.virtualWindow.CompareNoCase(pstrKey) == 0) {
            auto* pPump = static_cast<CNotifyPump*>(m_virtualWindows.Find(pstrKey, false));
            return pPump != nullptr && pPump->DispatchNotification(notification);
        }
    }
    return false;
}

} // namespace Tarvo
