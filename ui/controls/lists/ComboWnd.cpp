/*
 * The drop box of a combo, as a popup window. PlaceRect sizes and places the window from the
 * owner's screen rectangle, the visible items' heights and the monitor's work area. Fill borrows
 * the owner's items into a vertical layout run by this window's own manager, which is a child of
 * the owner's manager. GiveBack hands the items to the owner through TakeBackItems. Escape and
 * Enter close the box, other keys go to the owner's SelectByKey, and the remaining messages go to
 * the manager once a layout exists.
 */
#include "controls/lists/ComboWnd.h"

#include "controls/containers/ScrollBar.h"
#include "controls/lists/Combo.h"

#include <algorithm>

namespace Tarvo {

namespace {

constexpr int BorderWidth = 1;

// Returns the work area of the monitor nearest the window. If that cannot be read, the whole
// primary screen is used.
RECT WorkAreaOf(HWND hWnd)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (::GetMonitorInfoW(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &info)) {
        return info.rcWork;
    }
    return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

} // namespace

CComboWnd::CComboWnd(COverlaySlot& slot, CComboUI& /*owner*/) : COverlayWnd(slot, {WS_POPUP, WS_EX_TOOLWINDOW, SW_SHOW})
{
}

LPCWSTR CComboWnd::WindowClassName() const
{
    return L"ComboWnd";
}

UINT CComboWnd::WindowClassStyle() const
{
    return CS_DBLCLKS;
}

CComboUI* CComboWnd::Owner() const
{
    return static_cast<CComboUI*>(OwnerControl());
}

RECT CComboWnd::DropRect(const RECT& rcOwner, SIZE szDropBox, int nContentHeight, const RECT& rcWork)
{
    // A positive drop box width is used as given; otherwise the box is as wide as the owner.
    const int cx = szDropBox.cx > 0 ? szDropBox.cx : rcOwner.right - rcOwner.left;
    // The height is the smaller of the requested height and the content, but at least 3 (both
    // borders plus one pixel). For example, a request of 150 with 5 rows of 20 gives 2+100 = 102,
    // and a request of 0 gives 3.
    const int cy = std::max(std::min<int>(szDropBox.cy, nContentHeight), 2 * BorderWidth + 1);
    RECT rc = {rcOwner.left, rcOwner.bottom, rcOwner.left + cx, rcOwner.bottom + cy};
    // Not enough room below: the box opens upwards, as a system combo box does.
    if (rc.bottom > rcWork.bottom && rcOwner.top - cy >= rcWork.top) {
        // Example: an owner at top 700 and bottom 724 with cy = 102 and a work bottom of 768 gives
        // 826 > 768, so the box goes to 598..700. If there is no room above either, it stays
        // below.
        rc.top = rcOwner.top - cy;
        rc.bottom = rcOwner.top;
    }
    return rc;
}

RECT CComboWnd::PlaceRect() const
{
    const CComboUI& owner = *Owner();
    const HWND hOwner = owner.Manager()->WindowHandle();
    // The owner's position is in its window's client coordinates; mapping its two corner points
    // turns it into screen coordinates.
    RECT rcOwner = owner.Position();
    ::MapWindowPoints(hOwner, nullptr, reinterpret_cast<POINT*>(&rcOwner), 2);
    return DropRect(rcOwner, owner.DropBoxSize(), ContentHeight(), WorkAreaOf(hOwner));
}

int CComboWnd::ContentHeight() const
{
    const CComboUI& owner = *Owner();
    // Hidden items add nothing. Each visible item adds the height it measures for a zero size.
    int nHeight = 2 * BorderWidth;
    for (int i = 0; i < owner.ItemCount(); ++i) {
        CControlUI* pItem = owner.ItemAt(i);
        if (pItem->IsVisible()) {
            nHeight += pItem->MeasureSize(SIZE{0, 0}).cy;
        }
    }
    return nHeight;
}

// The layout takes the owner's items without owning them; the owner's fonts serve this window.
void CComboWnd::Fill()
{
    CComboUI& owner = *Owner();
    m_pm.Init(WindowHandle());
    m_pm.SetParentManager(owner.Manager());
    m_pLayout = new CVerticalLayoutUI;
    m_pLayout->SetAutoDestroy(false);
    // The default look comes first, so the owner's DropBoxAttributes, applied next, can override
    // it.
    m_pLayout->ApplyAttributeString(L"bkcolor=\"#FFFFFFFF\" bordersize=\"1\" bordercolor=\"#FF808080\" inset=\"1,1,1,1\"");
    m_pLayout->EnableScrollBar(true, false);
    m_pLayout->ApplyAttributeString(owner.DropBoxAttributes());
    for (int i = 0; i < owner.ItemCount(); ++i) {
        m_pLayout->AddItem(owner.ItemAt(i));
    }
    m_pm.AttachRoot(m_pLayout);
    // The layout fills the client area of the window as it was placed by PlaceRect.
    RECT rcClient = {0, 0, 0, 0};
    ::GetClientRect(WindowHandle(), &rcClient);
    m_pLayout->SetPosition(rcClient);
    // The owner's selected row is scrolled into view only when its current selection gives an
    // item.
    if (CControlUI* pSelected = owner.ItemAt(owner.CurSel())) {
        ScrollRowIntoView(*m_pLayout, *pSelected);
    }
}

void CComboWnd::GiveBack(CControlUI& owner)
{
    // A null layout means there is nothing to return. Clearing it makes a second call do nothing.
    if (m_pLayout != nullptr) {
        static_cast<CComboUI&>(owner).TakeBackItems(*m_pLayout, m_pm);
        m_pLayout = nullptr;
    }
}

bool CComboWnd::HandleKey(WPARAM vk)
{
    if (vk == VK_ESCAPE || vk == VK_RETURN) {
        Close();
        return true;
    }
    return Owner()->SelectByKey(vk);
}

LRESULT CComboWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Keys go to the combo before the manager sees them; a key it takes is not passed on.
    if (uMsg == WM_KEYDOWN && Owner() != nullptr && HandleKey(wParam)) {
        return 0;
    }
    LRESULT lRes = 0;
    // Until Fill has attached a layout, every message goes to the previous window procedure.
    if (m_pLayout != nullptr && m_pm.HandleWindowMessage(uMsg, wParam, lParam, lRes)) {
        return lRes;
    }
    return CallPreviousProc(uMsg, wParam, lParam);
}

} // namespace Tarvo
