/*
 * Keeps the owner's current row index, and each row's owner and index, in step as controls go into
 * or out of the row container. AsRow maps a control to its list-row interface. Controls that lack
 * one are skipped by renumbering and by owner changes.
 */
#include "controls/lists/ListRows.h"

#include "core/Control.h"
#include "core/IContainerUI.h"
#include "core/WindowManager.h"

#include <algorithm>
#include <utility>

namespace Tarvo {

namespace {

IListItemUI* AsRow(CControlUI* pControl)
{
    return pControl != nullptr ? static_cast<IListItemUI*>(pControl->LookupInterface(L"ListItem")) : nullptr;
}

} // namespace

IListItemUI* CListRows::RowAt(int nIndex) const
{
    return AsRow(m_rows.ItemAt(nIndex));
}

int CListRows::SetCurrent(int nIndex)
{
    // Returns the previous current index. For example, with current 3, SetCurrent(5) returns 3.
    return std::exchange(m_iCurrent, nIndex);
}

void CListRows::Renumber(int nIndex)
{
    // A negative start is clamped to 0, so renumbering then covers the whole list.
    for (int i = std::max(nIndex, 0); i < m_rows.ItemCount(); ++i) {
        if (IListItemUI* pRow = RowAt(i)) {
            pRow->SetIndex(i);
        }
    }
}

bool CListRows::Inserted(int nIndex)
{
    // The current row keeps pointing at the same control. With current 4, an insert at 2 or at 4
    // makes it 5, while an insert at 6 leaves it at 4.
    if (m_iCurrent >= nIndex) {
        ++m_iCurrent;
    }
    Renumber(nIndex);
    IListItemUI* pRow = RowAt(nIndex);
    if (pRow == nullptr) {
        return false;
    }
    pRow->SetOwner(&m_owner);
    if (!pRow->IsSelected()) {
        return false;
    }
    pRow->SetSelectedLook(false);
    return true;
}

void CListRows::Removing(int nIndex, CControlUI& control)
{
    if (IListItemUI* pRow = AsRow(&control)) {
        pRow->SetOwner(nullptr);
    }
    // With current 5, removing index 2 makes it 4, and removing index 5 makes it -1. The later
    // rows are renumbered by the caller through Renumber.
    if (m_iCurrent == nIndex) {
        m_iCurrent = -1;
    } else if (m_iCurrent > nIndex) {
        --m_iCurrent;
    }
}

void CListRows::RemovingAll()
{
    // Owners are cleared while the rows are still in the container, so RowAt can still find them.
    for (int i = 0; i < m_rows.ItemCount(); ++i) {
        if (IListItemUI* pRow = RowAt(i)) {
            pRow->SetOwner(nullptr);
        }
    }
    m_iCurrent = -1;
}

void CListRows::NotifySelect(CControlUI& sender, int nNew, int nOld)
{
    if (CWindowManagerUI* pManager = sender.Manager()) {
        pManager->SendNotification(&sender, L"itemselect", static_cast<WPARAM>(nNew), static_cast<LPARAM>(nOld));
    }
}

} // namespace Tarvo
