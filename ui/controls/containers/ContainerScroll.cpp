/*
 * Implements scrolling for the container, using the two bars as the only store of position and
 * range. Each line, page and end command computes a target from ScrollPosition or ScrollRange and
 * passes it to SetScrollPosition. SetScrollPosition lets each bar clamp the target, then moves
 * every visible non-floating child by the distance the bars moved and repaints. The update methods
 * run at layout time to show, hide and size the bars from the content size. When showing the
 * vertical bar changes the client area, the vertical path runs layout again, guarded by
 * m_bInScrollUpdate.
 */
#include "controls/containers/Container.h"

#include "controls/containers/ScrollBar.h"
#include "core/WindowManager.h"

#include <cstdlib>

namespace Tarvo {

bool CContainerUI::IsBarVisible(const CScrollBarUI* pBar) const
{
    return pBar != nullptr && pBar->IsVisible();
}

CScrollBarUI* CContainerUI::VerticalScrollBar() const
{
    return m_pVerticalScrollBar;
}

CScrollBarUI* CContainerUI::HorizontalScrollBar() const
{
    return m_pHorizontalScrollBar;
}

SIZE CContainerUI::ScrollPosition() const
{
    return SIZE{IsBarVisible(m_pHorizontalScrollBar) ? m_pHorizontalScrollBar->ScrollPos() : 0,
                IsBarVisible(m_pVerticalScrollBar) ? m_pVerticalScrollBar->ScrollPos() : 0};
}

SIZE CContainerUI::ScrollRange() const
{
    return SIZE{IsBarVisible(m_pHorizontalScrollBar) ? m_pHorizontalScrollBar->ScrollRange() : 0,
                IsBarVisible(m_pVerticalScrollBar) ? m_pVerticalScrollBar->ScrollRange() : 0};
}

namespace {

// Moves a visible bar to nPos (kept within its range) and answers how far it moved.
int MoveBar(CScrollBarUI* pBar, int nPos)
{
    // A missing or hidden bar does not move, so scrolling an axis whose bar is hidden changes
    // nothing.
    if (pBar == nullptr || !pBar->IsVisible() || pBar->ScrollPos() == nPos) {
        return 0;
    }
    const int nOld = pBar->ScrollPos();
    pBar->SetScrollPos(nPos);
    pBar->SetPosition(pBar->Position());
    // Returns the clamped change, not the requested one: with range 100 and position 90, a target
    // of 130 lands on 100 and gives 10.
    return pBar->ScrollPos() - nOld;
}

} // namespace

void CContainerUI::SetScrollPosition(SIZE szPos)
{
    const int dy = MoveBar(m_pVerticalScrollBar, szPos.cy);
    const int dx = MoveBar(m_pHorizontalScrollBar, szPos.cx);
    // Nothing moved on either axis, so children and painting are left alone.
    if (dx == 0 && dy == 0) {
        return;
    }
    for (int i = 0; i < m_items.GetSize(); ++i) {
        CControlUI* pChild = ChildAt(i);
        // Floating children are not offset, so they stay fixed relative to the container while the
        // rest scrolls.
        if (!pChild->IsVisible() || pChild->IsFloating()) {
            continue;
        }
        RECT rc = pChild->Position();
        ::OffsetRect(&rc, -dx, -dy);
        pChild->SetPosition(rc);
    }
    Repaint();
}

void CContainerUI::SetScrollStepSize(int nSize)
{
    // Zero and negative sizes are ignored.
    if (nSize > 0) {
        m_nScrollStepSize = nSize;
    }
}

int CContainerUI::ScrollStepSize() const
{
    return m_nScrollStepSize;
}

int CContainerUI::VerticalLineStep() const
{
    if (m_nScrollStepSize != 0) {
        return m_nScrollStepSize;
    }
    // Example: a default font with tmHeight 16 gives a line of 24 pixels; a manager with no
    // default font gives 8.
    if (m_pManager == nullptr) {
        return 8;
    }
    const UIFontInfo* pFont = m_pManager->DefaultFontInfo();
    return (pFont != nullptr ? pFont->metrics.tmHeight : 0) + 8;
}

void CContainerUI::ScrollLineUp()
{
    const SIZE sz = ScrollPosition();
    // Overshooting past 0 or the range is clamped by the bar in MoveBar.
    SetScrollPosition(SIZE{sz.cx, sz.cy - VerticalLineStep()});
}

void CContainerUI::ScrollLineDown()
{
    const SIZE sz = ScrollPosition();
    SetScrollPosition(SIZE{sz.cx, sz.cy + VerticalLineStep()});
}

namespace {

// Page size along one axis: the item size less the insets on that axis, less the crossing bar's
// declared thickness when it is visible. Example: height 300, top and bottom insets of 10 and a
// visible 17-pixel horizontal bar give 263.
int PageLength(int nItem, int nInsetBefore, int nInsetAfter, const CScrollBarUI* pCrossBar, bool bVertical)
{
    int n = nItem - nInsetBefore - nInsetAfter;
    if (pCrossBar != nullptr && pCrossBar->IsVisible()) {
        // A vertical page is reduced by the horizontal bar's height, a horizontal page by the
        // vertical bar's width.
        n -= bVertical ? pCrossBar->DeclaredHeight() : pCrossBar->DeclaredWidth();
    }
    return n;
}

} // namespace

void CContainerUI::ScrollPageUp()
{
    const SIZE sz = ScrollPosition();
    SetScrollPosition(
        SIZE{sz.cx, sz.cy - PageLength(Height(), m_rcInset.top, m_rcInset.bottom, m_pHorizontalScrollBar, true)});
}

void CContainerUI::ScrollPageDown()
{
    const SIZE sz = ScrollPosition();
    SetScrollPosition(
        SIZE{sz.cx, sz.cy + PageLength(Height(), m_rcInset.top, m_rcInset.bottom, m_pHorizontalScrollBar, true)});
}

void CContainerUI::ScrollToTop()
{
    SetScrollPosition(SIZE{ScrollPosition().cx, 0});
}

void CContainerUI::ScrollToBottom()
{
    // The range is the largest position, so this lands on the last page; with a hidden bar the
    // range is 0 and nothing moves.
    SetScrollPosition(SIZE{ScrollPosition().cx, ScrollRange().cy});
}

void CContainerUI::ScrollLineLeft()
{
    const SIZE sz = ScrollPosition();
    // Horizontal lines have no font-based default, only the set step or 8.
    SetScrollPosition(SIZE{sz.cx - (m_nScrollStepSize != 0 ? m_nScrollStepSize : 8), sz.cy});
}

void CContainerUI::ScrollLineRight()
{
    const SIZE sz = ScrollPosition();
    SetScrollPosition(SIZE{sz.cx + (m_nScrollStepSize != 0 ? m_nScrollStepSize : 8), sz.cy});
}

void CContainerUI::ScrollPageLeft()
{
    const SIZE sz = ScrollPosition();
    SetScrollPosition(
        SIZE{sz.cx - PageLength(Width(), m_rcInset.left, m_rcInset.right, m_pVerticalScrollBar, false), sz.cy});
}

void CContainerUI::ScrollPageRight()
{
    const SIZE sz = ScrollPosition();
    SetScrollPosition(
        SIZE{sz.cx + PageLength(Width(), m_rcInset.left, m_rcInset.right, m_pVerticalScrollBar, false), sz.cy});
}

void CContainerUI::ScrollToLeftEnd()
{
    SetScrollPosition(SIZE{0, ScrollPosition().cy});
}

void CContainerUI::ScrollToRightEnd()
{
    SetScrollPosition(SIZE{ScrollRange().cx, ScrollPosition().cy});
}

CScrollBarUI* CContainerUI::CreateScrollBar(bool bHorizontal, const wchar_t* pstrClass)
{
    // New bars are constructed with a vertical shape; SetHorizontal(true) swaps the declared size
    // to the horizontal one.
    auto* pBar = new CScrollBarUI;
    if (bHorizontal) {
        pBar->SetHorizontal(true);
    }
    // The owner link makes the bar route its scrolling and visibility changes back to this
    // container.
    pBar->SetOwner(this);
    pBar->AttachTo(m_pManager, nullptr, false);
    if (m_pManager != nullptr) {
        // Defaults come from the manager under the class name passed in and are applied after
        // attaching, so they can override the construction defaults.
        if (const wchar_t* pstrDefaults = m_pManager->ClassDefaults(pstrClass)) {
            pBar->ApplyAttributeString(pstrDefaults);
        }
    }
    return pBar;
}

void CContainerUI::EnableScrollBar(bool bEnableVertical, bool bEnableHorizontal)
{
    if (bEnableVertical) {
        if (m_pVerticalScrollBar == nullptr) {
            m_pVerticalScrollBar = CreateScrollBar(false, L"VScrollBar");
        } else {
            m_pVerticalScrollBar->SetEnabled(true);
        }
    } else if (m_pVerticalScrollBar != nullptr) {
        m_pVerticalScrollBar->SetEnabled(false);
    }
    if (bEnableHorizontal) {
        if (m_pHorizontalScrollBar == nullptr) {
            m_pHorizontalScrollBar = CreateScrollBar(true, L"HScrollBar");
        }
    } else if (m_pHorizontalScrollBar != nullptr) {
        delete m_pHorizontalScrollBar;
        m_pHorizontalScrollBar = nullptr;
    }
    // A hidden container skips the layout request.
    if (IsVisible()) {
        MarkForLayout();
    }
}

void CContainerUI::LayOutAgain()
{
    SetPosition(m_rcItem);
}

void CContainerUI::UpdateScrollBars(RECT rcClient, int /*cxRequired*/, int cyRequired)
{
    if (IsBarVisible(m_pHorizontalScrollBar)) {
        // The bar is placed directly below rcClient, so rcClient must already exclude the bar's
        // height.
        m_pHorizontalScrollBar->SetPosition(RECT{rcClient.left, rcClient.bottom, rcClient.right,
                                                 rcClient.bottom + m_pHorizontalScrollBar->DeclaredHeight()});
    }
    CScrollBarUI* pBar = m_pVerticalScrollBar;
    if (pBar == nullptr) {
        return;
    }
    // nExcess is how far the content overflows the client height; zero or below means it fits.
    const int nClientHeight = rcClient.bottom - rcClient.top;
    const int nExcess = cyRequired - nClientHeight;
    // Example: client height 200 and cyRequired 500 show the bar with range 300, then run layout
    // again so the children are placed in the narrower client area.
    if (nClientHeight < cyRequired && !pBar->IsVisible()) {
        pBar->SetVisible(true);
        pBar->SetScrollRange(nExcess);
        m_bInScrollUpdate = true;
        LayOutAgain();
        m_bInScrollUpdate = false;
        return;
    }
    if (!pBar->IsVisible()) {
        return;
    }
    // Placed at the right of rcClient whenever content overflows, and also during the layout
    // started above, even if that layout reports no overflow.
    if (nExcess > 0 || m_bInScrollUpdate) {
        pBar->SetPosition(RECT{rcClient.right, rcClient.top, rcClient.right + pBar->DeclaredWidth(), rcClient.bottom});
        // Same range as before: the thumb and the children's offsets are still valid.
        if (pBar->ScrollRange() == nExcess) {
            return;
        }
        const int nOldPos = pBar->ScrollPos();
        // The absolute value keeps a negative excess seen during the re-run layout from clamping
        // the range to 0 and hiding the bar.
        pBar->SetScrollRange(std::abs(nExcess));
        if (pBar->ScrollRange() == 0) {
            pBar->SetVisible(false);
            pBar->SetScrollPos(0);
        }
        // A smaller range pulled the position back, so the children's offsets are stale and layout
        // runs again.
        if (pBar->ScrollPos() < nOldPos) {
            LayOutAgain();
        }
        return;
    }
    // Content now fits outside the re-run: hide the bar, reset it to the top and lay out with the
    // full width.
    pBar->SetVisible(false);
    pBar->SetScrollPos(0);
    pBar->SetScrollRange(0);
    LayOutAgain();
}

void CContainerUI::UpdateHorizontalBar(RECT& rcClient, int cxNeeded)
{
    CScrollBarUI* pBar = m_pHorizontalScrollBar;
    if (pBar == nullptr) {
        return;
    }
    const int cxClient = rcClient.right - rcClient.left;
    // Example: cxNeeded 600 in a 400-pixel client area gives a range of 200.
    if (cxNeeded > cxClient) {
        pBar->SetScrollRange(cxNeeded - cxClient);
        // Only the first showing resets the position to 0 and takes the bar's height from
        // rcClient; a bar already shown keeps its position, clamped to the new range.
        if (!pBar->IsVisible()) {
            pBar->SetVisible(true);
            pBar->SetScrollPos(0);
            rcClient.bottom -= pBar->DeclaredHeight();
        }
        pBar->SetPosition(pBar->Position());
    } else if (pBar->IsVisible()) {
        pBar->SetVisible(false);
        pBar->SetScrollRange(0);
        pBar->SetScrollPos(0);
        pBar->SetPosition(pBar->Position());
        // Hiding gives the bar's height back to the client area.
        rcClient.bottom += pBar->DeclaredHeight();
    }
}

} // namespace Tarvo
