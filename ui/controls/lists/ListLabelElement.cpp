/*
 * Paints a list row's single text inside its item rectangle, shrunk by the owner's text padding.
 * It uses the colour for the row's current state and the owner's font, style and HTML setting, and
 * always draws on one line. The name "ListLabelElement" finds this control; other names go to the
 * list element.
 */
#include "controls/lists/ListLabelElement.h"

#include <cwchar>

namespace Tarvo {

const wchar_t* CListLabelElementUI::TypeName() const
{
    return L"ListLabelElementUI";
}

void* CListLabelElementUI::LookupInterface(const wchar_t* pstrName)
{
    if (pstrName != nullptr && std::wcscmp(pstrName, L"ListLabelElement") == 0) {
        return this;
    }
    return CListElementUI::LookupInterface(pstrName);
}

RECT CListLabelElementUI::CellRect(RECT rc) const
{
    const RECT& rcPad = m_row.Look().textPadding;
    rc.left += rcPad.left;
    rc.top += rcPad.top;
    rc.right -= rcPad.right;
    rc.bottom -= rcPad.bottom;
    return rc;
}

void CListLabelElementUI::PaintTextContent(HDC hDC)
{
    // An empty text paints nothing, so no text call is made for blank rows.
    if (m_strText.IsEmpty()) {
        return;
    }
    const ListItemLook& look = m_row.Look();
    PaintListText(hDC, m_pManager, CellRect(m_rcItem), m_strText, ListRowTextColor(look, m_row.State(*this)),
                  look.font, look.textStyle | DT_SINGLELINE, look.showHtml);
}

} // namespace Tarvo
