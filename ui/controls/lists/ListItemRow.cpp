/*
 * Implements the state and input rules that list rows share; the row control passes itself in as
 * self. Presses go to the owner's ClickItem first and only then become "itemclick" or "itemrclick"
 * notifications. Enter and double-clicks send "itemactivate", while other keys and wheel turns are
 * handed to the owner. The look comes from the owner's ListItemLook, and the painted state
 * combines the control's enabled flag with the row's selected and hot flags.
 */
#include "controls/lists/ListItemRow.h"

#include "controls/lists/ListInterfaces.h"
#include "core/Control.h"
#include "core/WindowManager.h"

namespace Tarvo {

const ListItemLook& CListItemRow::Look() const
{
    // One shared default look serves every row that has no owner or whose owner returns no look.
    static const ListItemLook s_defaultLook;
    const ListItemLook* pLook = m_pOwner != nullptr ? m_pOwner->ItemLook() : nullptr;
    return pLook != nullptr ? *pLook : s_defaultLook;
}

UINT CListItemRow::State(const CControlUI& self) const
{
    // The bits combine, so a disabled, selected, hot row carries all three; the painters then
    // choose by priority.
    UINT uState = 0;
    if (!self.IsEnabled()) {
        uState |= RowStateDisabled;
    }
    if (m_bSelected) {
        uState |= RowStateSelected;
    }
    if (m_pointer.IsHot()) {
        uState |= RowStateHot;
    }
    return uState;
}

void CListItemRow::Notify(CControlUI& self, const wchar_t* pstrType, WPARAM wParam, LPARAM lParam)
{
    // Without a manager the notification is dropped.
    if (CWindowManagerUI* pManager = self.Manager()) {
        pManager->SendNotification(&self, pstrType, wParam, lParam);
    }
}

void CListItemRow::SetHot(CControlUI& self, bool bHot)
{
    // Repaints only when the pointer state reports a change.
    if (m_pointer.SetHot(bHot)) {
        self.Repaint();
    }
}

// The owner selects first; a handler of its "itemselect" may take the row out of the list, and
// a row without owner reports nothing more.
void CListItemRow::Press(CControlUI& self, ControlEvent& event, bool bRight, bool bContainer)
{
    if (m_pOwner != nullptr) {
        m_pOwner->ClickItem(m_nIndex, event.keyState, bRight);
    }
    if (m_pOwner == nullptr) {
        return;
    }
    if (!bRight) {
        Notify(self, L"itemclick");
    } else if (bContainer) {
        Notify(self, L"itemrclick");
    }
}

bool CListItemRow::HandleEvent(CControlUI& self, ControlEvent& event, bool bContainer)
{
    switch (event.type) {
    case EventButtonDown:
    case EventRightButtonDown:
        // Presses on disabled rows are still consumed, so they do not reach other handlers.
        if (self.IsEnabled()) {
            Press(self, event, event.type == EventRightButtonDown, bContainer);
        }
        return true;
    case EventDoubleClick:
        if (self.IsEnabled()) {
            Notify(self, L"itemactivate");
        }
        return true;
    case EventKeyDown:
        // Enter activates the row; any other key is passed to the owner for navigation.
        if (event.wParam == VK_RETURN && self.IsEnabled()) {
            Notify(self, L"itemactivate");
            return true;
        }
        if (m_pOwner != nullptr) {
            m_pOwner->HandleItemEvent(event);
            return true;
        }
        return false;
    case EventScrollWheel:
        if (m_pOwner != nullptr) {
            m_pOwner->HandleItemEvent(event);
            return true;
        }
        return false;
    case EventMouseEnter:
        SetHot(self, self.IsEnabled());
        // Only container rows report hovering and leaving; every row still updates its hot look.
        if (bContainer && self.IsEnabled()) {
            Notify(self, L"itemhover");
        }
        return true;
    case EventMouseLeave:
        SetHot(self, false);
        if (bContainer) {
            Notify(self, L"itemleave");
        }
        return true;
    default:
        return false;
    }
}

void CListItemRow::PaintBackground(HDC hDC, const CControlUI& self, const RECT& rcPaint) const
{
    // The row's own index is passed so that alternating backgrounds follow list order.
    PaintListRowBackground(hDC, self.Manager(), self.Position(), rcPaint, Look(), m_nIndex, State(self));
}

void CListItemRow::ApplySelected(bool bSelected)
{
    if (m_pOwner == nullptr) {
        // A row without an owner keeps its own flag. With an owner, the owner selects the row and
        // updates its look.
        m_bSelected = bSelected;
        return;
    }
    if (bSelected) {
        m_pOwner->SelectItem(m_nIndex);
    }
}

} // namespace Tarvo
