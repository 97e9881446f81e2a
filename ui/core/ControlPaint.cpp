/*
 * Draws the base control. Paint limits drawing to the part of m_rcItem inside the request, clips
 * to rounded corners when they are set, and runs the virtual layer methods in a fixed order. The
 * background and border layers read the colour, image and border fields that the attributes
 * filled, and DrawOutline draws the GDI outlines used for full borders.
 */
#include "Control.h"
#include "GdiResources.h"
#include "SkinRender.h"
#include "UIClip.h"

namespace Tarvo {

namespace {

// Bits 16 to 23 become red, 8 to 15 green and 0 to 7 blue, and the top byte is dropped: 0xFF336699
// gives RGB(0x33, 0x66, 0x99).
COLORREF ToGdiColor(DWORD dwColor)
{
    return RGB((dwColor >> 16) & 0xFF, (dwColor >> 8) & 0xFF, dwColor & 0xFF);
}

enum class Outline { Rectangle, RoundRect };

void DrawOutline(HDC hDC, const RECT& rc, int nWidth, DWORD dwColor, Outline shape, SIZE szRound)
{
    // PS_INSIDEFRAME keeps a thick stroke inside the rectangle rather than centred on its edge; if
    // the pen cannot be created, nothing is drawn.
    CUIGdiHandle<HPEN> pen(::CreatePen(PS_INSIDEFRAME, nWidth, ToGdiColor(dwColor)));
    if (!pen) {
        return;
    }
    CUISelectObject selectPen(hDC, pen.Get());
    // The null brush leaves the interior unfilled, so only the outline is drawn.
    CUISelectObject selectBrush(hDC, ::GetStockObject(NULL_BRUSH));
    if (shape == Outline::RoundRect) {
        ::RoundRect(hDC, rc.left, rc.top, rc.right, rc.bottom, szRound.cx, szRound.cy);
    } else {
        ::Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
    }
}

} // namespace

void CControlUI::Paint(HDC hDC, const RECT& rcPaint)
{
    if (!::IntersectRect(&m_rcPaint, &rcPaint, &m_rcItem)) {
        return;
    }
    // Declared outside the if so that it stays in scope while all five layers are drawn.
    UIClip roundClip;
    if (m_szBorderRound.cx > 0 || m_szBorderRound.cy > 0) {
        roundClip.ClipToRoundRect(hDC, m_rcItem, m_rcPaint, m_szBorderRound.cx, m_szBorderRound.cy);
    }
    PaintBackgroundColor(hDC);
    PaintBackgroundImage(hDC);
    PaintStateImages(hDC);
    PaintTextContent(hDC);
    PaintBorderLines(hDC);
}

void CControlUI::PaintBackgroundColor(HDC hDC)
{
    if (m_dwBackColor == 0) {
        return;
    }
    if (m_dwBackColor2 == 0) {
        // A top byte of 0xFF fills only the visible part; any other value fills the whole item
        // rectangle.
        const bool bOpaque = m_dwBackColor >= 0xFF000000;
        CSkinRender::FillColor(hDC, bOpaque ? m_rcPaint : m_rcItem, m_dwBackColor);
        return;
    }
    if (m_dwBackColor3 != 0) {
        // Example: item top 0 and bottom 40 give a first-to-second gradient over 0 to 20 and a
        // second-to-third gradient over 20 to 40.
        const LONG nMid = (m_rcItem.top + m_rcItem.bottom) / 2;
        CSkinRender::FillGradient(hDC, RECT{m_rcItem.left, m_rcItem.top, m_rcItem.right, nMid}, m_dwBackColor,
                                  m_dwBackColor2, true, 8);
        CSkinRender::FillGradient(hDC, RECT{m_rcItem.left, nMid, m_rcItem.right, m_rcItem.bottom}, m_dwBackColor2,
                                  m_dwBackColor3, true, 8);
        return;
    }
    CSkinRender::FillGradient(hDC, m_rcItem, m_dwBackColor, m_dwBackColor2, true, 16);
}

void CControlUI::PaintBackgroundImage(HDC hDC)
{
    if (m_strBkImage.IsEmpty()) {
        return;
    }
    if (!CSkinRender::PaintImageSpec(hDC, m_pManager, m_rcItem, m_rcPaint, m_strBkImage)) {
        m_strBkImage.Empty();
    }
}

void CControlUI::PaintBorderLines(HDC hDC)
{
    if (m_dwBorderColor == 0 && m_dwFocusBorderColor == 0) {
        return;
    }
    const bool bFocusColor = m_bFocused && m_dwFocusBorderColor != 0;
    // Rounded corners with a border size draw a single round outline, and the per-side widths are
    // ignored.
    if (m_nBorderSize > 0 && (m_szBorderRound.cx > 0 || m_szBorderRound.cy > 0)) {
        DrawOutline(hDC, m_rcItem, m_nBorderSize, bFocusColor ? m_dwFocusBorderColor : m_dwBorderColor,
                    Outline::RoundRect, m_szBorderRound);
        return;
    }
    // A focused control with a focus colour draws the full rectangle in that colour, skipping the
    // per-side lines.
    if (bFocusColor && m_nBorderSize > 0) {
        DrawOutline(hDC, m_rcItem, m_nBorderSize, m_dwFocusBorderColor, Outline::Rectangle, m_szBorderRound);
        return;
    }
    const RECT& rc = m_rcItem;
    const struct {
        LONG width;
        RECT line;
    } sides[] = {
        {m_rcSideBorderSize.left, RECT{rc.left, rc.top, rc.left, rc.bottom}},
        {m_rcSideBorderSize.top, RECT{rc.left, rc.top, rc.right, rc.top}},
        {m_rcSideBorderSize.right, RECT{rc.right, rc.top, rc.right, rc.bottom}},
        {m_rcSideBorderSize.bottom, RECT{rc.left, rc.bottom, rc.right, rc.bottom}},
    };
    bool bAnySide = false;
    for (const auto& side : sides) {
        if (side.width > 0) {
            CSkinRender::StrokeLine(hDC, side.line, side.width, m_dwBorderColor, m_nBorderStyle);
            bAnySide = true;
        }
    }
    // The full outline is drawn only when no side has its own positive width.
    if (!bAnySide && m_nBorderSize > 0) {
        DrawOutline(hDC, m_rcItem, m_nBorderSize, m_dwBorderColor, Outline::Rectangle, m_szBorderRound);
    }
}

} // namespace Tarvo
