/*
 * A list is built from a header child and a body child. Rows live in the body. The list keeps the
 * selected indices (m_selection) and the current row (m_rows) in step as rows come, go or move. It
 * repaints the selected looks by comparing the selection before and after each change, and sends
 * "itemselect" and "itemrselect". SetPosition places the header and then the body. UpdateColumns
 * copies the header items' rectangles into m_look, which the rows use as columns. m_bPlacing keeps
 * SetPosition and UpdateColumns from calling each other in a loop. Keys and the wheel move the
 * selection or scroll the body.
 */
#include "controls/lists/List.h"

#include "controls/lists/ListBody.h"
#include "controls/lists/ListHeader.h"
#include "core/AttributeValue.h"
#include "core/WindowManager.h"

#include <algorithm>

namespace Tarvo {

namespace {

// Attributes of the list that belong to its body, where the rows scroll.
bool IsBodyAttribute(const wchar_t* pstrName)
{
    // ApplyAttribute passes these names to the body unchanged.
    return TextIs(pstrName, L"vscrollbar") || TextIs(pstrName, L"hscrollbar") || TextIs(pstrName, L"vscrollbarstyle") ||
           TextIs(pstrName, L"hscrollbarstyle") || TextIs(pstrName, L"scrollstepsize") ||
           TextIs(pstrName, L"childpadding");
}

} // namespace

CListUI::CListUI()
{
    // The header is child 0 and the body child 1; ReplaceHeader puts a new header back at index 0.
    m_pHeader = new CListHeaderUI;
    m_pBody = new CListBodyUI(this);
    InsertChild(m_pHeader, 0);
    InsertChild(m_pBody, 1);
}

const wchar_t* CListUI::TypeName() const
{
    return L"ListUI";
}

void* CListUI::LookupInterface(const wchar_t* pstrName)
{
    if (pstrName != nullptr && TextIs(pstrName, L"List")) {
        // The list has several bases, so each name returns the pointer cast to its own base. A
        // caller must cast the void* back to that same type.
        return static_cast<CListUI*>(this);
    }
    if (pstrName != nullptr && TextIs(pstrName, L"IList")) {
        return static_cast<IListUI*>(this);
    }
    if (pstrName != nullptr && TextIs(pstrName, L"IListOwner")) {
        return static_cast<IListOwnerUI*>(this);
    }
    return CVerticalLayoutUI::LookupInterface(pstrName);
}

// The header takes the height it measures, the body the rest. The header goes first, so that
// rows placed into columns find them; a body whose sideways position had to change moves it again.
void CListUI::SetPosition(RECT rc)
{
    CControlUI::SetPosition(rc);
    const RECT rcClient = InsetRect();
    // A rect smaller than the insets gives a zero client size, not a negative one.
    const SIZE szClient = {std::max<LONG>(rcClient.right - rcClient.left, 0),
                           std::max<LONG>(rcClient.bottom - rcClient.top, 0)};
    // The header's height is clamped into the client height: a measured 30 in a 20-high client
    // gives 20. A hidden header takes 0.
    const int nHeader = m_pHeader->IsVisible() ? std::clamp<int>(m_pHeader->MeasureSize(szClient).cy, 0, szClient.cy) : 0;
    // The body's content width must be set before the body is placed, because its SetPosition
    // builds the horizontal range from it.
    m_pBody->SetContentWidth(m_pHeader->IsVisible() ? m_pHeader->RequiredWidth() : 0);
    m_bPlacing = true;
    PlaceHeader(nHeader);
    m_bPlacing = false;
    // Placing the body can change its sideways scroll. For example, a scroll of 50 becomes 20 when
    // the range shrinks. The header, placed with the old offset, must then follow.
    const int cxScroll = m_pBody->ScrollPosition().cx;
    m_pBody->SetPosition(RECT{rcClient.left, rcClient.top + nHeader, rcClient.left + szClient.cx, rcClient.top + szClient.cy});
    if (m_pBody->ScrollPosition().cx != cxScroll) {
        PlaceHeader(nHeader);
    }
}

void CListUI::PlaceHeader()
{
    // The header keeps its current height; nothing is measured again.
    PlaceHeader(m_pHeader->Height());
    Repaint();
}

// The header lies over the body's columns: as wide as they are, and moved sideways with them.
void CListUI::PlaceHeader(int nHeight)
{
    const RECT rcClient = InsetRect();
    // The header moves left by the body's sideways scroll: with a client left of 0 and a scroll of
    // 40, it starts at -40.
    const int x = rcClient.left - m_pBody->ScrollPosition().cx;
    // The header is at least as wide as the client area, so it covers the body even when the
    // columns are narrower.
    const int cx = std::max<int>(rcClient.right - rcClient.left, m_pBody->ContentWidth());
    m_pHeader->SetPosition(RECT{x, rcClient.top, x + std::max(cx, 0), rcClient.top + nHeight});
    UpdateColumns();
}

// Text rows paint into the columns; container rows are placed into them, so a change of the
// columns (a dragged separator, a sideways scroll) places the rows again. A header that now
// needs another width (a dragged separator) changes the body's range: the whole list goes again.
void CListUI::UpdateColumns()
{
    // SetPosition sets m_bPlacing around its own call here, so the new layout does not come back
    // to this branch.
    if (!m_bPlacing && m_pHeader->IsVisible() && m_pHeader->RequiredWidth() != m_pBody->ContentWidth()) {
        SetPosition(m_rcItem);
        return;
    }
    ListItemLook::Columns columns{};
    int nColumns = 0;
    if (m_pHeader->IsVisible()) {
        // Hidden and floating header items are not columns, and at most MaxColumns are kept.
        for (int i = 0; i < m_pHeader->ItemCount() && nColumns < ListItemLook::MaxColumns; ++i) {
            CControlUI* pItem = m_pHeader->ItemAt(i);
            if (pItem->IsVisible() && !pItem->IsFloating()) {
                columns[nColumns++] = pItem->Position();
            }
        }
    }
    const bool bChanged = nColumns != m_look.columnCount ||
                          !std::equal(columns.begin(), columns.begin() + nColumns, m_look.columns.begin(),
                                      [](const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != FALSE; });
    m_look.columns = columns;
    m_look.columnCount = nColumns;
    // Inside SetPosition the body is placed next anyway, so it is placed here only outside it.
    if (bChanged && !m_bPlacing) {
        m_pBody->SetPosition(m_pBody->Position());
    }
    m_pBody->Repaint();
}

// ---- rows ------------------------------------------------------------------------------------

CControlUI* CListUI::ItemAt(int nIndex) const
{
    return m_pBody->ItemAt(nIndex);
}

int CListUI::IndexOf(CControlUI* pControl) const
{
    return m_pBody->IndexOf(pControl);
}

int CListUI::ItemCount() const
{
    return m_pBody->ItemCount();
}

IListItemUI* CListUI::RowAt(int nIndex) const
{
    return m_rows.RowAt(nIndex);
}

bool CListUI::IsSelectable(int nIndex) const
{
    CControlUI* pControl = ItemAt(nIndex);
    // RowAt is checked first, so a control that is not a list row is never selectable and pControl
    // is used only after that check.
    return RowAt(nIndex) != nullptr && pControl->IsVisible() && pControl->IsEnabled();
}

bool CListUI::AddItem(CControlUI* pControl)
{
    return InsertItem(pControl, ItemCount());
}

bool CListUI::InsertItem(CControlUI* pControl, int nIndex)
{
    if (pControl == nullptr) {
        return false;
    }
    // A header or a header item does not become a row, and nIndex plays no part for either.
    if (auto* pHeader = static_cast<CListHeaderUI*>(pControl->LookupInterface(L"ListHeader"))) {
        ReplaceHeader(pHeader);
        return true;
    }
    if (pControl->LookupInterface(L"ListHeaderItem") != nullptr) {
        return m_pHeader->AddItem(pControl);
    }
    if (!m_pBody->InsertItem(pControl, nIndex)) {
        return false;
    }
    // The selection learns of the new index before a row that arrives selected is selected through
    // it.
    m_selection.RowInserted(nIndex);
    // A row that arrives selected becomes the selection.
    if (m_rows.Inserted(nIndex)) {
        // In multi-select mode the row joins the selection; otherwise it replaces it.
        if (m_bMultiSelect) {
            SelectMultiItem(nIndex);
        } else {
            SelectItem(nIndex);
        }
    }
    return true;
}

void CListUI::ReplaceHeader(CListHeaderUI* pHeader)
{
    if (pHeader == m_pHeader) {
        return;
    }
    // The old header is destroyed only if it is still among the children.
    const int nOld = m_items.Find(m_pHeader);
    if (nOld >= 0) {
        m_items.Remove(nOld);
        DestroyChild(m_pHeader);
    }
    m_pHeader = pHeader;
    InsertChild(m_pHeader, 0);
}

bool CListUI::RemoveItem(CControlUI* pControl)
{
    const int nIndex = IndexOf(pControl);
    if (nIndex < 0) {
        return false;
    }
    // The row manager is told while the control is still at nIndex, and renumbers from nIndex once
    // the body has removed it.
    m_rows.Removing(nIndex, *pControl);
    m_selection.RowRemoved(nIndex);
    m_pBody->RemoveItem(pControl);
    m_rows.Renumber(nIndex);
    return true;
}

bool CListUI::RemoveItemAt(int nIndex)
{
    CControlUI* pControl = ItemAt(nIndex);
    // An index out of range gives no control and returns false.
    return pControl != nullptr && RemoveItem(pControl);
}

void CListUI::RemoveAllItems()
{
    m_rows.RemovingAll();
    m_selection.Clear();
    m_pBody->RemoveAllItems();
}

bool CListUI::MoveItem(CControlUI* pControl, int nNewIndex)
{
    const int nOld = IndexOf(pControl);
    // nNewIndex must name an existing row position.
    if (nOld < 0 || nNewIndex < 0 || nNewIndex >= ItemCount()) {
        return false;
    }
    // The selection follows rows by index, so it is dropped rather than shuffled.
    const std::set<int> before = m_selection.Items();
    m_selection.Clear();
    m_rows.SetCurrent(-1);
    // With the selection now empty, this takes the selected look off every row that had it, while
    // the indices are still right. If the body's move then fails, the selection stays dropped.
    ShowSelectionChange(before);
    if (!m_pBody->MoveItem(pControl, nNewIndex)) {
        return false;
    }
    // Only rows between the two indices change places. Moving row 5 to 2 renumbers from 2.
    m_rows.Renumber(std::min(nOld, nNewIndex));
    return true;
}

// ---- scrolling --------------------------------------------------------------------------------

int CListUI::FindSelectable(int nStart, bool bForward) const
{
    return m_pBody->FindSelectable(nStart, bForward);
}

SIZE CListUI::ScrollPosition() const
{
    return m_pBody->ScrollPosition();
}

SIZE CListUI::ScrollRange() const
{
    return m_pBody->ScrollRange();
}

void CListUI::SetScrollPosition(SIZE szPos)
{
    m_pBody->SetScrollPosition(szPos);
}

void CListUI::EnableScrollBar(bool bEnableVertical, bool bEnableHorizontal)
{
    m_pBody->EnableScrollBar(bEnableVertical, bEnableHorizontal);
}

CScrollBarUI* CListUI::VerticalScrollBar() const
{
    return m_pBody->VerticalScrollBar();
}

CScrollBarUI* CListUI::HorizontalScrollBar() const
{
    return m_pBody->HorizontalScrollBar();
}

void CListUI::EnsureVisible(int nIndex)
{
    if (CControlUI* pControl = ItemAt(nIndex)) {
        ScrollRowIntoView(*m_pBody, *pControl);
    }
}

int CListUI::PageRowCount() const
{
    // The current row's height, or row 0's when there is no selection, is the measure. A 200-high
    // body with 24-high rows gives 8. A body shorter than a row, a zero height or no rows gives 1.
    const CControlUI* pRow = ItemAt(CurSel() >= 0 ? CurSel() : 0);
    const int nRowHeight = pRow != nullptr ? pRow->Height() : 0;
    const RECT rcClient = m_pBody->ClientRect();
    return nRowHeight > 0 ? std::max(1, static_cast<int>((rcClient.bottom - rcClient.top) / nRowHeight)) : 1;
}

// ---- selection --------------------------------------------------------------------------------

ListItemLook* CListUI::ItemLook()
{
    return &m_look;
}

int CListUI::CurSel() const
{
    return m_rows.Current();
}

CListHeaderUI* CListUI::Header() const
{
    return m_pHeader;
}

CContainerUI* CListUI::Body() const
{
    return m_pBody;
}

bool CListUI::IsMultiSelect() const
{
    return m_bMultiSelect;
}

void CListUI::SetMultiSelect(bool bMulti)
{
    m_bMultiSelect = bMulti;
    // Turning multi-select off with several rows selected keeps only the current one. With no
    // current row, SelectItem(-1) clears them all.
    if (!bMulti && m_selection.Count() > 1) {
        SelectItem(CurSel());
    }
}

int CListUI::SelectedCount() const
{
    return m_selection.Count();
}

bool CListUI::IsItemSelected(int nIndex) const
{
    return m_selection.Contains(nIndex);
}

void CListUI::ShowSelectionChange(const std::set<int>& before)
{
    // Only rows whose state changed get a new look; indices that are not list rows are skipped.
    for (int i : before) {
        if (!m_selection.Contains(i)) {
            if (IListItemUI* pRow = RowAt(i)) {
                pRow->SetSelectedLook(false);
            }
        }
    }
    for (int i : m_selection.Items()) {
        if (before.count(i) == 0) {
            if (IListItemUI* pRow = RowAt(i)) {
                pRow->SetSelectedLook(true);
            }
        }
    }
}

// The current row becomes nCurrent, shows, may take the focus and "itemselect" tells the old and
// new current rows. The notification comes last: its handler may remove rows.
void CListUI::FinishSelection(int nCurrent, bool bTakeFocus)
{
    // SetCurrent returns the previous current row, which the notification reports as the old one.
    const int nOld = m_rows.SetCurrent(nCurrent);
    if (CControlUI* pControl = ItemAt(nCurrent)) {
        if (bTakeFocus) {
            pControl->RequestFocus();
        }
        EnsureVisible(nCurrent);
    }
    CListRows::NotifySelect(*this, nCurrent, nOld);
}

bool CListUI::SelectItem(int nIndex, bool bTakeFocus)
{
    // A negative index clears the selection and counts as success; no "itemselect" is sent.
    if (nIndex < 0) {
        UnSelectAllItems();
        return true;
    }
    if (!IsSelectable(nIndex)) {
        return false;
    }
    // When the row is already the only selected row and the current one, nothing changes and no
    // notification goes out; only the focus request is kept.
    if (nIndex == CurSel() && m_selection.Count() == 1 && m_selection.Contains(nIndex)) {
        if (bTakeFocus) {
            ItemAt(nIndex)->RequestFocus();
        }
        return true;
    }
    const std::set<int> before = m_selection.Items();
    m_selection.SelectOnly(nIndex);
    ShowSelectionChange(before);
    FinishSelection(nIndex, bTakeFocus);
    return true;
}

bool CListUI::SelectMultiItem(int nIndex, bool bTakeFocus)
{
    // Without multi-select this is a plain single selection.
    if (!m_bMultiSelect) {
        return SelectItem(nIndex, bTakeFocus);
    }
    if (!IsSelectable(nIndex)) {
        return false;
    }
    const std::set<int> before = m_selection.Items();
    m_selection.Add(nIndex);
    ShowSelectionChange(before);
    FinishSelection(nIndex, bTakeFocus);
    return true;
}

bool CListUI::UnSelectItem(int nIndex)
{
    if (!m_selection.Contains(nIndex)) {
        return false;
    }
    const std::set<int> before = m_selection.Items();
    m_selection.Remove(nIndex);
    ShowSelectionChange(before);
    // If the current row was unselected, the first remaining selected row becomes current. No
    // notification is sent.
    if (CurSel() == nIndex) {
        m_rows.SetCurrent(m_selection.First());
    }
    return true;
}

void CListUI::SelectAllItems()
{
    // Hidden and disabled rows stay unselected. The current row is set only if there was none, and
    // no notification is sent.
    if (!m_bMultiSelect) {
        return;
    }
    const std::set<int> before = m_selection.Items();
    for (int i = 0; i < ItemCount(); ++i) {
        if (IsSelectable(i)) {
            m_selection.Add(i);
        }
    }
    ShowSelectionChange(before);
    if (CurSel() < 0) {
        m_rows.SetCurrent(m_selection.First());
    }
}

void CListUI::UnSelectAllItems()
{
    const std::set<int> before = m_selection.Items();
    m_selection.Clear();
    ShowSelectionChange(before);
    // The current row is cleared after the looks change, and no "itemselect" is sent.
    m_rows.SetCurrent(-1);
}

bool CListUI::ClickItem(int nIndex, WORD keyState, bool bRightButton)
{
    if (!IsSelectable(nIndex)) {
        return false;
    }
    if (bRightButton) {
        // A right click on a row that is already selected keeps a multi-selection as it is; on any
        // other row, that row alone is selected.
        if (!m_selection.Contains(nIndex)) {
            SelectItem(nIndex);
        }
        SendNotification(L"itemrselect", static_cast<WPARAM>(nIndex));
        return true;
    }
    if (!m_bMultiSelect) {
        return SelectItem(nIndex);
    }
    const std::set<int> before = m_selection.Items();
    // Control and Shift from the key state reach the selection's click rule.
    m_selection.Click(nIndex, (keyState & KeyStateControl) != 0, (keyState & KeyStateShift) != 0, true);
    ShowSelectionChange(before);
    // A click does not move the focus, unlike a key.
    FinishSelection(nIndex, false);
    return true;
}

// ---- keys and wheel ----------------------------------------------------------------------------

int CListUI::TargetForKey(WPARAM vk) const
{
    return FindRowForKey(*m_pBody, CurSel(), vk, PageRowCount());
}

bool CListUI::MoveSelectionByKey(WPARAM vk, WORD keyState)
{
    const int nTarget = TargetForKey(vk);
    // -2 leaves the key unhandled, so HandleItemEvent passes it to the base. Any other negative
    // value is taken as handled, with nothing to select.
    if (nTarget == -2) {
        return false;
    }
    if (nTarget < 0) {
        return true;
    }
    if (m_bMultiSelect && (keyState & KeyStateShift) != 0) {
        const std::set<int> before = m_selection.Items();
        // Without an anchor, the target is its own anchor, so the first Shift move selects just
        // that row.
        const int nAnchor = m_selection.Anchor() >= 0 ? m_selection.Anchor() : nTarget;
        m_selection.SelectRange(nAnchor, nTarget, false);
        ShowSelectionChange(before);
        FinishSelection(nTarget, true);
        return true;
    }
    SelectItem(nTarget, true);
    return true;
}

void CListUI::HandleItemEvent(ControlEvent& event)
{
    if (event.type == EventKeyDown) {
        if (!MoveSelectionByKey(event.wParam, event.keyState)) {
            CVerticalLayoutUI::HandleEvent(event);
        }
        return;
    }
    if (event.type == EventScrollWheel) {
        // A low word of 1 means down; anything else counts as up.
        const bool bDown = LOWORD(event.wParam) == 1;
        // With scrollselect on, the wheel moves the selection a row as an arrow key without Shift
        // would.
        if (m_bScrollSelect) {
            MoveSelectionByKey(bDown ? VK_DOWN : VK_UP, 0);
        } else if (bDown) {
            m_pBody->ScrollLineDown();
        } else {
            m_pBody->ScrollLineUp();
        }
        return;
    }
    CVerticalLayoutUI::HandleEvent(event);
}

void CListUI::HandleEvent(ControlEvent& event)
{
    // With the mouse off, mouse events skip the list's own handling.
    if (!IsMouseEnabled() && IsMouseEvent(event.type)) {
        CVerticalLayoutUI::HandleEvent(event);
        return;
    }
    if (event.type == EventKeyDown || event.type == EventScrollWheel) {
        HandleItemEvent(event);
        return;
    }
    CVerticalLayoutUI::HandleEvent(event);
}

// ---- attributes ---------------------------------------------------------------------------------

void CListUI::ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName == nullptr) {
        return;
    }
    // A null value is treated as an empty string.
    if (pstrValue == nullptr) {
        pstrValue = L"";
    }
    // Item-look attributes are tried first, so a name they accept never reaches the later
    // branches.
    if (ApplyListItemAttribute(m_look, pstrName, pstrValue)) {
        m_pBody->Repaint();
    } else if (IsBodyAttribute(pstrName)) {
        m_pBody->ApplyAttribute(pstrName, pstrValue);
    } else if (TextIs(pstrName, L"header")) {
        // Any value other than "hidden" shows the header.
        m_pHeader->SetVisible(!TextIs(pstrValue, L"hidden"));
    } else if (TextIs(pstrName, L"headerbkimage")) {
        m_pHeader->ApplyAttribute(L"bkimage", pstrValue);
    } else if (TextIs(pstrName, L"scrollselect")) {
        m_bScrollSelect = ParseAttributeBool(pstrValue);
    } else if (TextIs(pstrName, L"multiexpanding")) {
        m_bMultiExpanding = ParseAttributeBool(pstrValue);
    } else if (TextIs(pstrName, L"multiselect")) {
        // This goes through SetMultiSelect, so turning it off also trims the selection.
        SetMultiSelect(ParseAttributeBool(pstrValue));
    } else {
        CVerticalLayoutUI::ApplyAttribute(pstrName, pstrValue);
    }
}

} // namespace Tarvo
