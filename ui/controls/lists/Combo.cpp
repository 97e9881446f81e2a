/*
 * Implements a drop-down list whose items are the combo's own container children. m_rows keeps the
 * selected index and each row's selected look. m_overlay opens a CComboWnd that holds the items
 * while it is open, and TakeBackItems returns them when that window closes. While the overlay is
 * attached, inserting and removing items is refused. Key presses and the wheel move the selection
 * through SelectByKey.
 */
#include "controls/lists/Combo.h"

#include "core/AttributeValue.h"
#include "core/WindowManager.h"

namespace Tarvo {

CComboUI::CComboUI() = default;

// The drop box gives the items back while the combo is whole; its container deletes them.
CComboUI::~CComboUI()
{
    m_overlay.Abandon();
}

const wchar_t* CComboUI::TypeName() const
{
    return L"ComboUI";
}

void* CComboUI::LookupInterface(const wchar_t* pstrName)
{
    // Each interface gets a pointer to its own base, since with two bases the IListOwnerUI address
    // can differ from this.
    if (pstrName != nullptr && TextIs(pstrName, L"Combo")) {
        return static_cast<CComboUI*>(this);
    }
    if (pstrName != nullptr && TextIs(pstrName, L"IListOwner")) {
        return static_cast<IListOwnerUI*>(this);
    }
    return CContainerUI::LookupInterface(pstrName);
}

UINT CComboUI::InputFlags()
{
    return IsKeyboardEnabled() ? static_cast<UINT>(InputTabStop) : 0U;
}

bool CComboUI::Invoke()
{
    // Opens the box only when the base invocation succeeds.
    return CControlUI::Invoke() && OpenDropBox();
}

CUIString CComboUI::Text() const
{
    const CControlUI* pItem = ItemAt(CurSel());
    // Falls back to the combo's own text when no item is at the selection.
    return pItem != nullptr ? pItem->Text() : m_strText;
}

// The items are not laid out in the face; the drop box places them.
void CComboUI::SetPosition(RECT rc)
{
    CControlUI::SetPosition(rc);
    m_overlay.Place();
}

void CComboUI::SetEnabled(bool bEnabled)
{
    COverlayOwnerUI::SetEnabled(bEnabled);
    // Disabling clears the pointer state; a repaint follows only when Reset returns true.
    if (!bEnabled && m_pointer.Reset()) {
        Repaint();
    }
}

// The face is one control to the mouse: the items are never hit in it.
CControlUI* CComboUI::SearchTree(FindControlProc proc, void* pData, UINT uFlags)
{
    return CControlUI::SearchTree(proc, pData, uFlags);
}

void CComboUI::Paint(HDC hDC, const RECT& rcPaint)
{
    // Goes straight to CControlUI's painting, past CContainerUI's.
    CControlUI::Paint(hDC, rcPaint);
}

// ---- items ------------------------------------------------------------------------------------

IListItemUI* CComboUI::RowAt(int nIndex) const
{
    return m_rows.RowAt(nIndex);
}

bool CComboUI::AddItem(CControlUI* pControl)
{
    return InsertItem(pControl, ItemCount());
}

bool CComboUI::InsertItem(CControlUI* pControl, int nIndex)
{
    // Refused while the drop box holds the items.
    if (m_overlay.IsAttached() || !CContainerUI::InsertItem(pControl, nIndex)) {
        return false;
    }
    // A row that arrives selected becomes the selection.
    if (m_rows.Inserted(nIndex)) {
        SelectItem(nIndex);
    }
    return true;
}

bool CComboUI::RemoveItem(CControlUI* pControl)
{
    const int nIndex = IndexOf(pControl);
    if (nIndex < 0 || m_overlay.IsAttached()) {
        return false;
    }
    // The rows are told before the container removes the child and are renumbered afterwards,
    // because later items shift down one index.
    m_rows.Removing(nIndex, *pControl);
    CContainerUI::RemoveItem(pControl);
    m_rows.Renumber(nIndex);
    Repaint();
    return true;
}

bool CComboUI::RemoveItemAt(int nIndex)
{
    CControlUI* pControl = ItemAt(nIndex);
    return pControl != nullptr && RemoveItem(pControl);
}

void CComboUI::RemoveAllItems()
{
    if (m_overlay.IsAttached()) {
        // Silently ignored while the box is open.
        return;
    }
    m_rows.RemovingAll();
    CContainerUI::RemoveAllItems();
    Repaint();
}

// ---- selection ----------------------------------------------------------------------------------

ListItemLook* CComboUI::ItemLook()
{
    return &m_look;
}

int CComboUI::CurSel() const
{
    return m_rows.Current();
}

bool CComboUI::SelectItem(int nIndex, bool bTakeFocus)
{
    if (nIndex == CurSel()) {
        // Reselecting the current index succeeds without a notification.
        return nIndex >= -1;
    }
    IListItemUI* pNew = nullptr;
    // Only -1 clears the selection; other negative indices, missing rows and disabled items fail.
    if (nIndex >= 0) {
        pNew = RowAt(nIndex);
        if (pNew == nullptr || !ItemAt(nIndex)->IsEnabled()) {
            return false;
        }
    } else if (nIndex != -1) {
        return false;
    }
    if (IListItemUI* pOld = RowAt(CurSel())) {
        pOld->SetSelectedLook(false);
    }
    const int nOld = m_rows.SetCurrent(nIndex);
    if (pNew != nullptr) {
        pNew->SetSelectedLook(true);
        // Scrolling into view and taking focus happen only while the drop box shows its layout.
        if (DropWindow() != nullptr && DropWindow()->Layout() != nullptr) {
            ScrollRowIntoView(*DropWindow()->Layout(), *ItemAt(nIndex));
            if (bTakeFocus) {
                ItemAt(nIndex)->RequestFocus();
            }
        }
    }
    Repaint();
    CListRows::NotifySelect(*this, nIndex, nOld);
    return true;
}

bool CComboUI::SelectByKey(WPARAM vk)
{
    // Page keys move by as many current-item heights as fit in the drop box: 150 / 25 = 6 rows.
    // The step is 1 when the box is closed, nothing is selected or the height is zero.
    const int nPage = DropWindow() != nullptr && CurSel() >= 0 && ItemAt(CurSel())->Height() > 0
                          ? (m_szDropBox.cy / ItemAt(CurSel())->Height())
                          : 1;
    const int nTarget = FindRowForKey(*this, CurSel(), vk, nPage);
    // -2 marks a key FindRowForKey doesn't handle; any other negative result is a handled key that
    // selects nothing.
    if (nTarget == -2) {
        return false;
    }
    if (nTarget >= 0) {
        SelectItem(nTarget, true);
    }
    return true;
}

bool CComboUI::ClickItem(int nIndex, WORD, bool bRightButton)
{
    if (bRightButton) {
        return false;
    }
    // The box closes whether or not the selection succeeded.
    const bool bSelected = SelectItem(nIndex);
    CloseDropBox();
    return bSelected;
}

void CComboUI::HandleItemEvent(ControlEvent& event)
{
    // Keys pressed inside the open box: Escape and Enter close it, other keys move the selection.
    if (event.type == EventKeyDown) {
        if (event.wParam == VK_ESCAPE || event.wParam == VK_RETURN) {
            CloseDropBox();
        } else {
            SelectByKey(event.wParam);
        }
        return;
    }
    if (event.type == EventScrollWheel && DropWindow() != nullptr && DropWindow()->Layout() != nullptr) {
        // Here the wheel scrolls the drop box's list and leaves the selection alone; a LOWORD of 1
        // scrolls down.
        if (LOWORD(event.wParam) == 1) {
            DropWindow()->Layout()->ScrollLineDown();
        } else {
            DropWindow()->Layout()->ScrollLineUp();
        }
    }
}

// ---- the drop box --------------------------------------------------------------------------------

bool CComboUI::OpenDropBox()
{
    // A drop box still closing has the items: a click on the face closes the box and no more.
    if (m_overlay.IsAttached() || !IsEnabled() || m_pManager == nullptr || m_pManager->WindowHandle() == nullptr) {
        return false;
    }
    if (m_overlay.Open<CComboWnd>(*this) == nullptr) {
        return false;
    }
    // Sent only after the window has opened.
    SendNotification(L"dropdown");
    Repaint();
    return true;
}

void CComboUI::CloseDropBox()
{
    m_overlay.Close();
}

void CComboUI::TakeBackItems(CContainerUI& box, CWindowManagerUI& boxManager)
{
    const bool bAutoDestroy = box.IsAutoDestroy();
    // Auto-destroy is switched off around the box's RemoveAllItems and restored afterwards, so the
    // items outlive their removal from the box.
    box.SetAutoDestroy(false);
    box.RemoveAllItems();
    box.SetAutoDestroy(bAutoDestroy);
    for (int i = 0; i < m_items.GetSize(); ++i) {
        CControlUI* pItem = ChildAt(i);
        // Each item leaves the box's manager and is attached again to this combo's manager, with
        // the combo as its parent.
        boxManager.ForgetControl(pItem);
        pItem->AttachTo(m_pManager, this, false);
    }
    m_pointer.SetPushed(false);
    Repaint();
}

// ---- input ----------------------------------------------------------------------------------------

void CComboUI::HandleEvent(ControlEvent& event)
{
    // With the mouse disabled, mouse events go to the container's handling.
    if (!IsMouseEnabled() && IsMouseEvent(event.type)) {
        CContainerUI::HandleEvent(event);
        return;
    }
    switch (event.type) {
    case EventButtonDown:
    case EventDoubleClick:
        // Only a press inside the face opens the box.
        if (IsEnabled() && ::PtInRect(&m_rcItem, event.mousePoint)) {
            m_pointer.SetPushed(true);
            OpenDropBox();
        }
        return;
    case EventButtonUp:
        // The face stays pushed while the box is still dropped.
        m_pointer.SetPushed(IsDropped());
        Repaint();
        return;
    case EventMouseEnter:
    case EventMouseLeave:
        if (m_pointer.TrackHover(event.type, IsEnabled())) {
            Repaint();
        }
        return;
    case EventKeyDown:
        if (event.wParam == VK_F4) {
            OpenDropBox();
        } else {
            SelectByKey(event.wParam);
        }
        return;
    case EventSysKey:
        // A system-key Down opens the box, as F4 does.
        if (event.wParam == VK_DOWN) {
            OpenDropBox();
        }
        return;
    case EventScrollWheel:
        // On the face the wheel moves the selection: a LOWORD of 1 acts as Down, anything else as
        // Up.
        SelectByKey(LOWORD(event.wParam) == 1 ? VK_DOWN : VK_UP);
        return;
    case EventSetFocus:
    case EventKillFocus:
        m_bFocused = event.type == EventSetFocus;
        Repaint();
        return;
    default:
        CControlUI::HandleEvent(event);
        return;
    }
}

void CComboUI::ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName == nullptr) {
        return;
    }
    // A null value is treated as empty.
    if (pstrValue == nullptr) {
        pstrValue = L"";
    }
    // State-image and item-look attributes are tried first; a match on either repaints.
    if (m_images.Apply(pstrName, pstrValue) || ApplyListItemAttribute(m_look, pstrName, pstrValue)) {
        Repaint();
    } else if (TextIs(pstrName, L"textpadding")) {
        m_rcTextPadding = ParseAttributeRect(pstrValue);
        Repaint();
    } else if (TextIs(pstrName, L"dropbox")) {
        m_strDropBoxAttributes = pstrValue;
    } else if (TextIs(pstrName, L"dropboxsize")) {
        const SIZE sz = ParseAttributeSize(pstrValue);
        // A negative width becomes 0, and a height of zero or less becomes 150: a parsed size of
        // (-5, 0) gives (0, 150).
        m_szDropBox = {sz.cx < 0 ? 0 : sz.cx, sz.cy <= 0 ? 150 : sz.cy};
    } else {
        CContainerUI::ApplyAttribute(pstrName, pstrValue);
    }
}

// ---- painting -------------------------------------------------------------------------------------

void CComboUI::PaintStateImages(HDC hDC)
{
    m_images.Paint(hDC, m_pManager, m_rcItem, m_rcPaint, IsEnabled(), m_pointer.IsPushed(), m_pointer.IsHot(),
                   m_bFocused);
}

RECT CComboUI::FaceTextRect() const
{
    // The face rectangle inset by the text padding, which is 4 pixels left and right by default.
    return RECT{m_rcItem.left + m_rcTextPadding.left, m_rcItem.top + m_rcTextPadding.top,
                m_rcItem.right - m_rcTextPadding.right, m_rcItem.bottom - m_rcTextPadding.bottom};
}

// The face shows the selected item's text as a plain (or disabled) row shows it: item colours,
// font and alignment, on one line.
void CComboUI::PaintTextContent(HDC hDC)
{
    const CUIString strText = Text();
    if (strText.IsEmpty()) {
        return;
    }
    // Uses the disabled row colour when the combo is disabled and the plain row colour otherwise.
    const DWORD dwColor = ListRowTextColor(m_look, IsEnabled() ? 0U : static_cast<UINT>(RowStateDisabled));
    PaintListText(hDC, m_pManager, FaceTextRect(), strText, dwColor, m_look.font,
                  m_look.textStyle | DT_SINGLELINE | DT_VCENTER, m_look.showHtml);
}

} // namespace Tarvo
