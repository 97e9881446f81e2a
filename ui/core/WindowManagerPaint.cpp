/*
 * Paints the window through an off-screen back buffer. OnPaint first runs any pending layout. It
 * then either paints a 32-bit top-down DIB and hands it to UpdateLayeredWindow with per-pixel
 * alpha, or paints a compatible bitmap and copies the update rectangle to the window. The back
 * buffer is created on demand and dropped when its kind or size no longer matches, or when the
 * root is laid out again. The caret is drawn in each tree paint and blinks through a timer that
 * flips m_bCaretVisible.
 */
#include "WindowManager.h"

#include "Control.h"
#include "SkinRender.h"
#include "StartupMarks.h"

#include <algorithm>

namespace Tarvo {

namespace {

// Visitor that stops the search at the first control flagged for update.
CControlUI* ControlNeedingLayout(CControlUI* pControl, void*)
{
    return pControl->IsUpdateNeeded() ? pControl : nullptr;
}

// GDI leaves the alpha byte at 0 wherever it draws; those pixels are opaque.
void MakeGdiPixelsOpaque(DWORD* pBits, int nStride, const RECT& rc)
{
    for (int y = rc.top; y < rc.bottom; ++y) {
        DWORD* pRow = pBits + static_cast<ptrdiff_t>(y) * nStride;
        for (int x = rc.left; x < rc.right; ++x) {
            // Only pixels with zero alpha and some color are changed: 0x00336699 becomes
            // 0xFF336699, while a cleared 0x00000000 pixel stays transparent.
            if ((pRow[x] & 0xFF000000) == 0 && (pRow[x] & 0x00FFFFFF) != 0) {
                pRow[x] |= 0xFF000000;
            }
        }
    }
}

// nStride is the row length in pixels, which equals the buffer width because rows are packed
// 32-bit pixels.
void ClearPixels(DWORD* pBits, int nStride, const RECT& rc)
{
    for (int y = rc.top; y < rc.bottom; ++y) {
        DWORD* pRow = pBits + static_cast<ptrdiff_t>(y) * nStride;
        std::fill(pRow + rc.left, pRow + rc.right, 0u);
    }
}

} // namespace

// The rectangle is also kept for the next layered paint, replacing any earlier one.
void CWindowManagerUI::Invalidate(const RECT& rc)
{
    if (m_hWnd == nullptr) {
        return;
    }
    ::InvalidateRect(m_hWnd, &rc, FALSE);
    m_rcLayeredUpdate = rc;
}

// Returns before any painting when nothing is invalid.
void CWindowManagerUI::OnPaint()
{
    RECT rcUpdate = {0, 0, 0, 0};
    if (!::GetUpdateRect(m_hWnd, &rcUpdate, FALSE) || ::IsRectEmpty(&rcUpdate)) {
        return;
    }
    {
        CStartupMarksUI::Mark(L"first paint begun");
        CUIPaintScope paint(m_hWnd);
        if (m_pRoot == nullptr) {
            return;
        }
        // Layout runs before painting so that controls paint at their new positions.
        LayOutPending();
        CStartupMarksUI::Mark(L"first layout done");
        if (m_bFocusNeeded) {
            MoveFocus(true);
        }
        if (m_bLayered) {
            PaintLayered(rcUpdate);
        } else {
            PaintOrdinary(paint.DC(), rcUpdate);
        }
    }
    CStartupMarksUI::Mark(L"first paint done");
    // A layout requested during painting would otherwise wait for some later invalidation, so the
    // whole client area is invalidated again.
    if (m_bLayoutNeeded) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
}

// If the root needs an update, it is placed over the whole client rect (skipped while minimized),
// and the back buffer is dropped so it is recreated at the new size. Otherwise each dirty visible
// control is placed again at its current position, one per search, until none is found. An empty
// client rect skips layout, and the flag is cleared either way.
void CWindowManagerUI::LayOutPending()
{
    if (!m_bLayoutNeeded) {
        return;
    }
    m_bLayoutNeeded = false;
    RECT rcClient = {0, 0, 0, 0};
    ::GetClientRect(m_hWnd, &rcClient);
    if (!::IsRectEmpty(&rcClient)) {
        if (!m_pRoot->IsUpdateNeeded()) {
            CControlUI* pPrevious = nullptr;
            while (CControlUI* pControl =
                       m_pRoot->SearchTree(ControlNeedingLayout, nullptr, FindVisible | FindMeFirst)) {
                // A control that stays dirty after being placed would keep this loop going forever.
                if (pControl == pPrevious) {
                    break;
                }
                pControl->SetPosition(pControl->Position());
                pPrevious = pControl;
            }
        } else {
            if (!::IsIconic(m_hWnd)) {
                m_pRoot->SetPosition(rcClient);
            }
            DropBackBuffer();
        }
    }
    // "windowinit" is sent once, after the first layout pass.
    if (m_bFirstLayout) {
        m_bFirstLayout = false;
        SendNotification(m_pRoot, L"windowinit");
    }
}

// Reuses the buffer when both its kind and its size match the client area; m_pOffscreenBits is
// non-null exactly for a DIB buffer. A zero-size client area leaves no buffer and returns false.
bool CWindowManagerUI::EnsureBackBuffer(bool bDibSection)
{
    RECT rcClient = {0, 0, 0, 0};
    ::GetClientRect(m_hWnd, &rcClient);
    const SIZE szClient = {rcClient.right - rcClient.left, rcClient.bottom - rcClient.top};
    const bool bKindMatches = (m_pOffscreenBits != nullptr) == bDibSection;
    if (m_offscreenDC && bKindMatches && szClient.cx == m_szOffscreen.cx && szClient.cy == m_szOffscreen.cy) {
        return true;
    }
    DropBackBuffer();
    if (szClient.cx <= 0 || szClient.cy <= 0) {
        return false;
    }
    CUIMemoryDC dc(::CreateCompatibleDC(m_hPaintDC));
    if (!dc) {
        return false;
    }
    CUIBitmapHandle bitmap;
    void* pBits = nullptr;
    if (bDibSection) {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
        bmi.bmiHeader.biWidth = szClient.cx;
        bmi.bmiHeader.biHeight = -szClient.cy; // top-down
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        bitmap.Reset(::CreateDIBSection(m_hPaintDC, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0));
    } else {
        bitmap.Reset(::CreateCompatibleBitmap(m_hPaintDC, szClient.cx, szClient.cy));
    }
    if (!bitmap || (bDibSection && pBits == nullptr)) {
        return false;
    }
    // The bitmap first selected into the DC is kept, to be selected back before the DC is
    // released.
    m_hOffscreenOldBitmap = ::SelectObject(dc.Get(), bitmap.Get());
    m_offscreenDC = std::move(dc);
    m_offscreenBitmap = std::move(bitmap);
    m_pOffscreenBits = static_cast<DWORD*>(pBits);
    m_szOffscreen = szClient;
    return true;
}

// Selects the original bitmap back so the back buffer is no longer selected when both are closed.
void CWindowManagerUI::DropBackBuffer()
{
    if (m_offscreenDC && m_hOffscreenOldBitmap != nullptr) {
        ::SelectObject(m_offscreenDC.Get(), m_hOffscreenOldBitmap);
    }
    m_hOffscreenOldBitmap = nullptr;
    m_offscreenBitmap.Close();
    m_offscreenDC.Close();
    m_pOffscreenBits = nullptr;
    m_szOffscreen = {0, 0};
}

// Draw order is the control tree, then the caret, then the post-painters in registration order,
// each on top of the previous.
void CWindowManagerUI::PaintTree(HDC hDC, const RECT& rcPaint)
{
    if (m_pRoot == nullptr) {
        return;
    }
    CUISavedDC saved(hDC);
    m_pRoot->Paint(hDC, rcPaint);
    PaintCaret(hDC, rcPaint);
    for (int i = 0; i < m_postPainters.GetSize(); ++i) {
        static_cast<CControlUI*>(m_postPainters.GetAt(i))->PaintPost(hDC, rcPaint);
    }
}

// Marks the window layered if it is not yet. After a restore the whole client area is repainted;
// otherwise the union of the update rectangle and the last invalidated rectangle is repainted.
void CWindowManagerUI::PaintLayered(const RECT& rcUpdate)
{
    const LONG lExStyle = ::GetWindowLongW(m_hWnd, GWL_EXSTYLE);
    if ((lExStyle & WS_EX_LAYERED) == 0) {
        ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, lExStyle | WS_EX_LAYERED);
    }
    RECT rcClient = {0, 0, 0, 0};
    ::GetClientRect(m_hWnd, &rcClient);
    RECT rcPaint = rcClient;
    if (m_bRestorePending) {
        m_bRestorePending = false;
    } else {
        ::UnionRect(&rcPaint, &rcUpdate, &m_rcLayeredUpdate);
        m_rcLayeredUpdate = {0, 0, 0, 0};
    }
    if (!EnsureBackBuffer(true)) {
        return;
    }
    const HDC hDC = m_offscreenDC.Get();
    RECT rcPixels = {0, 0, 0, 0};
    if (::IntersectRect(&rcPixels, &rcPaint, &rcClient)) {
        ClearPixels(m_pOffscreenBits, m_szOffscreen.cx, rcPixels);
        PaintTree(hDC, rcPaint);
        ::GdiFlush();
        // The GdiFlush above makes sure GDI has finished writing to the DIB before its pixels are
        // read directly.
        MakeGdiPixelsOpaque(m_pOffscreenBits, m_szOffscreen.cx, rcPixels);
    }
    RECT rcWindow = {0, 0, 0, 0};
    ::GetWindowRect(m_hWnd, &rcWindow);
    POINT ptDest = {rcWindow.left, rcWindow.top};
    SIZE szWindow = {rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top};
    POINT ptSource = {0, 0};
    // A constant alpha of 255 leaves each pixel's own alpha in control.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::UpdateLayeredWindow(m_hWnd, nullptr, &ptDest, &szWindow, hDC, &ptSource, 0, &blend, ULW_ALPHA);
}

// Paints the update rectangle into the buffer and copies just that rectangle to the window DC.
void CWindowManagerUI::PaintOrdinary(HDC hWindowDC, const RECT& rcUpdate)
{
    if (!EnsureBackBuffer(false)) {
        return;
    }
    const HDC hDC = m_offscreenDC.Get();
    PaintTree(hDC, rcUpdate);
    CStartupMarksUI::Mark(L"first tree painted");
    ::BitBlt(hWindowDC, rcUpdate.left, rcUpdate.top, rcUpdate.right - rcUpdate.left, rcUpdate.bottom - rcUpdate.top,
             hDC, rcUpdate.left, rcUpdate.top, SRCCOPY);
}

// Invalidates both the old and the new caret rectangle while the caret is visible, so the old spot
// is erased and the new one drawn.
void CWindowManagerUI::SetCaret(CControlUI* pOwner, const RECT& rc, DWORD dwColor)
{
    if (m_bCaretVisible) {
        Invalidate(m_rcCaret);
    }
    m_pCaretOwner = pOwner;
    m_rcCaret = rc;
    m_dwCaretColor = dwColor;
    if (m_bCaretVisible) {
        Invalidate(m_rcCaret);
    }
}

// Activation starts the blink timer at the system blink time and shows the caret at once;
// deactivation stops the timer and erases the caret.
void CWindowManagerUI::ShowCaret(bool bShow)
{
    if (m_bCaretActive == bShow) {
        return;
    }
    m_bCaretActive = bShow;
    if (bShow) {
        ::SetTimer(m_hWnd, CaretTimerId, ::GetCaretBlinkTime(), nullptr);
        if (!m_bCaretVisible) {
            Invalidate(m_rcCaret);
            m_bCaretVisible = true;
        }
    } else {
        ::KillTimer(m_hWnd, CaretTimerId);
        if (m_bCaretVisible) {
            Invalidate(m_rcCaret);
            m_bCaretVisible = false;
        }
    }
}

// Hides the caret when its owner has lost focus or the window lacks keyboard focus. A color of 0
// means the default font color.
void CWindowManagerUI::PaintCaret(HDC hDC, const RECT& rcPaint)
{
    if (m_pCaretOwner == nullptr) {
        return;
    }
    if (!m_pCaretOwner->IsFocused() || ::GetFocus() != m_hWnd) {
        // Hidden once: invalidating on every paint would make paints follow one another forever.
        ShowCaret(false);
        return;
    }
    RECT rc = {0, 0, 0, 0};
    if (!m_bCaretVisible || !m_bCaretActive || !::IntersectRect(&rc, &m_rcCaret, &rcPaint)) {
        return;
    }
    CSkinRender::FillColor(hDC, rc, m_dwCaretColor != 0 ? m_dwCaretColor : DefaultFontColor());
}

} // namespace Tarvo
