/*
 * A list row that is a container. When the list has no columns, it lays out its children as its
 * base does. Otherwise child n takes column n's left and right edges and the row's inner top and
 * bottom.
 */
#include "controls/lists/ListContainerElement.h"

#include "controls/lists/ListItemLook.h"

#include <cwchar>

namespace Tarvo {

const wchar_t* CListContainerElementUI::TypeName() const
{
    return L"ListContainerElementUI";
}

void* CListContainerElementUI::LookupInterface(const wchar_t* pstrName)
{
    if (pstrName != nullptr && std::wcscmp(pstrName, L"ListContainerElement") == 0) {
        return this;
    }
    return CListRowOf::LookupInterface(pstrName);
}

void CListContainerElementUI::SetPosition(RECT rc)
{
    const ListItemLook& look = m_row.Look();
    if (look.columnCount == 0) {
        CListRowOf::SetPosition(rc);
        return;
    }
    CControlUI::SetPosition(rc);
    const RECT rcInner = InsetRect();
    int nColumn = 0;
    PlaceChildren([&](int, CControlUI* pChild) {
        // Children beyond the last column get a zero-width cell at the inner right edge.
        RECT rcCell = {rcInner.right, rcInner.top, rcInner.right, rcInner.bottom};
        if (nColumn < look.columnCount) {
            rcCell.left = look.columns[nColumn].left;
            rcCell.right = look.columns[nColumn].right;
        }
        ++nColumn;
        pChild->SetPosition(rcCell);
    });
}

} // namespace Tarvo
