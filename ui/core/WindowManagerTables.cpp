/*
 * Keeps the window manager's lookup tables and its notification dispatch. Notifications go first
 * to the sender's own handlers, then to registered listeners. Controls are indexed by name from a
 * subtree. Option groups are heap-allocated lists keyed by group name and are removed when they
 * become empty. Class default attribute strings are looked up along the chain of parent managers.
 * DestroyTables frees the lists and strings that the maps hold.
 */
#include "WindowManager.h"

#include "Control.h"

#include <vector>

namespace Tarvo {

namespace {

// Visitor that always returns nullptr so SearchTree visits every control in the subtree; unnamed
// controls are skipped.
CControlUI* RegisterName(CControlUI* pControl, void* pData)
{
    const CUIString strName = pControl->Name();
    if (!strName.IsEmpty()) {
        static_cast<CUINameMap*>(pData)->Set(strName, pControl);
    }
    return nullptr;
}

} // namespace

void CWindowManagerUI::SendNotification(CControlUI* pSender, const wchar_t* pstrType, WPARAM wParam, LPARAM lParam)
{
    UINotification notification;
    // A null type becomes an empty string.
    notification.type = pstrType != nullptr ? pstrType : L"";
    notification.sender = pSender;
    notification.timestamp = ::GetTickCount();
    notification.mousePoint = m_ptLastMouse;
    notification.wParam = wParam;
    notification.lParam = lParam;
    if (m_bUseVirtualWindow && pSender != nullptr) {
        notification.virtualWindow = pSender->VirtualWindowName();
    }
    if (pSender != nullptr) {
        pSender->NotifyHandlers().Invoke(&notification);
    }
    // A listener may remove listeners; only those still registered are called.
    const CUIPtrList listeners(m_listeners);
    // Listeners added during dispatch are not in the copy and wait for the next notification.
    for (int i = 0; i < listeners.GetSize(); ++i) {
        void* pListener = listeners.GetAt(i);
        if (m_listeners.Find(pListener) >= 0) {
            static_cast<INotifyUI*>(pListener)->OnNotification(notification);
        }
    }
}

// Null and already-registered listeners are refused with false.
bool CWindowManagerUI::AddListener(INotifyUI* pListener)
{
    if (pListener == nullptr || m_listeners.Find(pListener) >= 0) {
        return false;
    }
    return m_listeners.Add(pListener);
}

bool CWindowManagerUI::RemoveListener(INotifyUI* pListener)
{
    const int nIndex = m_listeners.Find(pListener);
    return nIndex >= 0 && m_listeners.Remove(nIndex);
}

CControlUI* CWindowManagerUI::ControlByName(const wchar_t* pstrName) const
{
    return pstrName != nullptr ? static_cast<CControlUI*>(m_nameIndex.Find(pstrName)) : nullptr;
}

void CWindowManagerUI::IndexNames(CControlUI* pSubtree)
{
    if (pSubtree != nullptr) {
        pSubtree->SearchTree(RegisterName, &m_nameIndex, 0);
    }
}

// The group list is created on the first join and freed here if the map refuses it. Joining twice
// returns false.
bool CWindowManagerUI::JoinOptionGroup(const wchar_t* pstrGroup, CControlUI* pOption)
{
    if (pstrGroup == nullptr || pOption == nullptr) {
        return false;
    }
    auto* pGroup = static_cast<CUIPtrList*>(m_optionGroups.Find(pstrGroup));
    if (pGroup == nullptr) {
        pGroup = new CUIPtrList(6);
        if (!m_optionGroups.Insert(pstrGroup, pGroup)) {
            delete pGroup;
            return false;
        }
    }
    if (pGroup->Find(pOption) >= 0) {
        return false;
    }
    return pGroup->Add(pOption);
}

void CWindowManagerUI::LeaveOptionGroup(const wchar_t* pstrGroup, CControlUI* pOption)
{
    if (pstrGroup == nullptr) {
        return;
    }
    auto* pGroup = static_cast<CUIPtrList*>(m_optionGroups.Find(pstrGroup));
    if (pGroup == nullptr) {
        return;
    }
    const int nIndex = pGroup->Find(pOption);
    if (nIndex >= 0) {
        pGroup->Remove(nIndex);
    }
    // An emptied group is removed and freed, so OptionGroup returns null for it afterwards.
    if (pGroup->IsEmpty()) {
        m_optionGroups.Remove(pstrGroup);
        delete pGroup;
    }
}

void CWindowManagerUI::ForgetOptionOfGroups(CControlUI* pOption)
{
    // Lookups reorder the buckets, so the names are taken first.
    std::vector<CUIString> groups;
    for (int i = 0; i < m_optionGroups.GetSize(); ++i) {
        groups.emplace_back(m_optionGroups.GetAt(i));
    }
    // LeaveOptionGroup can also remove and free groups, which would shift the map's entries under
    // an index loop.
    for (const CUIString& strGroup : groups) {
        LeaveOptionGroup(strGroup, pOption);
    }
}

const CUIPtrList* CWindowManagerUI::OptionGroup(const wchar_t* pstrGroup) const
{
    return pstrGroup != nullptr ? static_cast<const CUIPtrList*>(m_optionGroups.Find(pstrGroup)) : nullptr;
}

// The first defaults set for a class win, and later calls for the same class are ignored. Null
// attributes are stored as an empty string.
void CWindowManagerUI::SetClassDefaults(const wchar_t* pstrClassName, const wchar_t* pstrAttributes)
{
    if (pstrClassName == nullptr || m_classDefaults.Find(pstrClassName) != nullptr) {
        return;
    }
    auto* pText = new CUIString(pstrAttributes != nullptr ? pstrAttributes : L"");
    if (!m_classDefaults.Insert(pstrClassName, pText)) {
        delete pText;
    }
}

// Searches this manager and then each parent manager in turn. The nearest definition wins, and
// null means no manager in the chain has one.
const wchar_t* CWindowManagerUI::ClassDefaults(const wchar_t* pstrClassName) const
{
    if (pstrClassName == nullptr) {
        return nullptr;
    }
    for (const CWindowManagerUI* pManager = this; pManager != nullptr; pManager = pManager->m_pParentManager) {
        if (const auto* pText = static_cast<const CUIString*>(pManager->m_classDefaults.Find(pstrClassName))) {
            return pText->GetData();
        }
    }
    return nullptr;
}

// Each stored string and list is deleted before the map entries are cleared.
void CWindowManagerUI::DestroyTables()
{
    for (int i = 0; i < m_classDefaults.GetSize(); ++i) {
        delete static_cast<CUIString*>(m_classDefaults.Find(m_classDefaults.GetAt(i), false));
    }
    m_classDefaults.RemoveAll();
    for (int i = 0; i < m_optionGroups.GetSize(); ++i) {
        delete static_cast<CUIPtrList*>(m_optionGroups.Find(m_optionGroups.GetAt(i), false));
    }
    m_optionGroups.RemoveAll();
}

} // namespace Tarvo
