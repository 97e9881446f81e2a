/*
 * Paints a combo's face with an arrow at its right end and keeps the text clear of that arrow.
 * PaintStateImages lets the base combo draw its state images first. It then draws into ArrowRect
 * either the "arrowimage" through the skin renderer or, when that attribute is empty, a filled
 * triangle. PaintTextContent widens the right text padding by the arrow's width for the length of
 * the base painter's call only.
 */
#include "controls/lists/ComboBox.h"

#include "core/GdiResources.h"
#include "core/SkinRender.h"

#include <algorithm>
#include <cwchar>

namespace Tarvo {

const wchar_t* CComboBoxUI::TypeName() const
{
    return L"ComboBoxUI";
}

void* CComboBoxUI::LookupInterface(const wchar_t* pstrName)
{
    if (pstrName != nullptr && std::wcscmp(pstrName, L"ComboBox") == 0) {
        return this;
    }
    return CComboUI::LookupInterface(pstrName);
}

void CComboBoxUI::ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName != nullptr && std::wcscmp(pstrName, L"arrowimage") == 0) {
        // A null value clears the image, so the plain triangle is drawn again.
        m_strArrowImage = pstrValue != nullptr ? pstrValue : L"";
        Repaint();
        return;
    }
    CComboUI::ApplyAttribute(pstrName, pstrValue);
}

RECT CComboBoxUI::ArrowRect() const
{
    // The arrow sits in a square whose side is the smaller of height and width. A 100x24 face
    // gives the right 24 pixels; a face narrower than it is tall gives a square as wide as the
    // face.
    const int nSide = std::min(Height(), Width());
    return RECT{m_rcItem.right - nSide, m_rcItem.top, m_rcItem.right, m_rcItem.bottom};
}

void CComboBoxUI::PaintArrowTriangle(HDC hDC, const RECT& rc) const
{
    const int cx = (rc.left + rc.right) / 2;
    const int cy = (rc.top + rc.bottom) / 2;
    // The half-width is a sixth of the rect's width, but at least 2. A 24-wide rect gives r = 4:
    // the top edge runs from cx-4 to cx+5 at cy-2, and the tip is at cy+3.
    const int r = std::max<int>(2, (rc.right - rc.left) / 6);
    const POINT points[] = {{cx - r, cy - r / 2}, {cx + r + 1, cy - r / 2}, {cx, cy + r / 2 + 1}};
    const COLORREF color = IsEnabled() ? RGB(0x40, 0x40, 0x40) : RGB(0xA0, 0xA0, 0xA0);
    CUIGdiHandle<HBRUSH> brush(::CreateSolidBrush(color));
    CUIGdiHandle<HPEN> pen(::CreatePen(PS_SOLID, 1, color));
    // If either GDI object cannot be made, no arrow is drawn at all.
    if (!brush || !pen) {
        return;
    }
    CUISelectObject selectBrush(hDC, brush.Get());
    CUISelectObject selectPen(hDC, pen.Get());
    ::Polygon(hDC, points, 3);
}

void CComboBoxUI::PaintStateImages(HDC hDC)
{
    CComboUI::PaintStateImages(hDC);
    const RECT rcArrow = ArrowRect();
    // An empty "arrowimage" means the triangle. An image also needs a manager to be drawn, so
    // without one nothing is drawn.
    if (m_strArrowImage.IsEmpty()) {
        PaintArrowTriangle(hDC, rcArrow);
    } else if (m_pManager != nullptr) {
        CSkinRender::PaintImageSpec(hDC, m_pManager, rcArrow, m_rcPaint, m_strArrowImage);
    }
}

// The text keeps clear of the arrow.
void CComboBoxUI::PaintTextContent(HDC hDC)
{
    // The padding is saved and put back after the call. Without that, every paint would add the
    // arrow's width to the padding once more.
    const RECT rcPadding = m_rcTextPadding;
    m_rcTextPadding.right += ArrowRect().right - ArrowRect().left;
    CComboUI::PaintTextContent(hDC);
    m_rcTextPadding = rcPadding;
}

} // namespace Tarvo
