/*
 * Implements the vertical case of the linear layout: placement is PlaceLine with y as the main
 * axis, and the separator band sits on the bottom or top edge.
 */
#include "controls/layouts/VerticalLayout.h"

#include "controls/containers/ScrollBar.h"
#include "core/AttributeValue.h"

#include <algorithm>
#include <cwchar>

namespace Tarvo {

CVerticalLayoutUI::CVerticalLayoutUI() : CLinearLayoutUI(true) {}

const wchar_t* CVerticalLayoutUI::TypeName() const
{
    return L"VerticalLayoutUI";
}

void* CVerticalLayoutUI::LookupInterface(const wchar_t* pstrName)
{
    if (pstrName != nullptr && std::wcscmp(pstrName, L"VerticalLayout") == 0) {
        return this;
    }
    return CContainerUI::LookupInterface(pstrName);
}

void CVerticalLayoutUI::ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName != nullptr && std::wcscmp(pstrName, L"sepheight") == 0) {
        // Handled here and not passed on to the linear layout.
        SetSeparatorSize(ParseAttributeInt(pstrValue));
        return;
    }
    CLinearLayoutUI::ApplyAttribute(pstrName, pstrValue);
}

RECT CVerticalLayoutUI::SeparatorBand(const RECT& rc) const
{
    const int s = m_iSeparatorSize;
    // A positive size takes a strip at the bottom and a negative one a strip at the top, clipped
    // to rc: with top 0 and bottom 100, 4 gives 96 to 100 and -4 gives 0 to 4.
    if (s > 0) {
        return RECT{rc.left, std::max<LONG>(rc.bottom - s, rc.top), rc.right, rc.bottom};
    }
    if (s < 0) {
        return RECT{rc.left, rc.top, rc.right, std::min<LONG>(rc.top - s, rc.bottom)};
    }
    return RECT{0, 0, 0, 0};
}

void CVerticalLayoutUI::SetPosition(RECT rc)
{
    CControlUI::SetPosition(rc);
    const RECT rcClient = ClientRect();
    if (m_items.IsEmpty()) {
        UpdateScrollBars(rcClient, 0, 0);
        return;
    }
    SIZE szAvailable = {rcClient.right - rcClient.left, rcClient.bottom - rcClient.top};
    if (IsBarVisible(m_pHorizontalScrollBar)) {
        // The width is widened by the horizontal scroll range so that children span the scrollable
        // content.
        szAvailable.cx += m_pHorizontalScrollBar->ScrollRange();
    }
    const int y = rcClient.top - ScrollPosition().cy;
    const int x = rcClient.left - ScrollPosition().cx;
    // Children that declare no width get the full width; the returned height sizes the vertical
    // scroll bar.
    const int nNeeded = PlaceLine(szAvailable, y, x, szAvailable.cx);
    UpdateScrollBars(rcClient, 0, nNeeded);
}

} // namespace Tarvo
