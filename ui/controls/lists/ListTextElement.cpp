/*
 * A list row whose text holds column texts separated by '|'. When the owner declares no columns,
 * painting draws column 0 over the whole padded row. Otherwise it draws each column in that
 * column's horizontal span. Each text draw reports link rectangles and targets into m_links. Those
 * links then drive the hand cursor and a press-and-release pair that sends "link".
 */
#include "controls/lists/ListTextElement.h"

#include <cwchar>

namespace Tarvo {

namespace {

constexpr wchar_t ColumnSeparator = L'|';

} // namespace

const wchar_t* CListTextElementUI::TypeName() const
{
    return L"ListTextElementUI";
}

void* CListTextElementUI::LookupInterface(const wchar_t* pstrName)
{
    if (pstrName != nullptr && std::wcscmp(pstrName, L"ListTextElement") == 0) {
        return this;
    }
    return CListLabelElementUI::LookupInterface(pstrName);
}

UINT CListTextElementUI::InputFlags()
{
    // Set-cursor input is asked for only while the row is enabled and the last paint found links.
    return IsEnabled() && m_links.Count() > 0 ? static_cast<UINT>(InputSetCursor) : 0U;
}

CUIString CListTextElementUI::ColumnText(int nColumn) const
{
    // With the text "a|b|c", column 1 starts after the first bar (start 2) and gives "b". Column 3
    // finds no third bar and gives an empty string, and the last column runs to the end of the
    // text.
    if (nColumn < 0) {
        return CUIString();
    }
    int nStart = 0;
    for (int i = 0; i < nColumn; ++i) {
        const int nBar = m_strText.Find(ColumnSeparator, nStart);
        if (nBar < 0) {
            return CUIString();
        }
        nStart = nBar + 1;
    }
    const int nEnd = m_strText.Find(ColumnSeparator, nStart);
    return m_strText.Mid(nStart, nEnd < 0 ? -1 : nEnd - nStart);
}

void CListTextElementUI::SetColumnText(int nColumn, const wchar_t* pstrText)
{
    // Columns at or past the owner's maximum are ignored.
    if (nColumn < 0 || nColumn >= ListItemLook::MaxColumns) {
        return;
    }
    CUIString strText;
    // The current column count is the number of bars plus one, padded with empty columns up to
    // nColumn. For example, text "a" with nColumn 2 gives "a||x".
    int nColumns = 1;
    for (int i = 0; i < m_strText.GetLength(); ++i) {
        nColumns += m_strText[i] == ColumnSeparator ? 1 : 0;
    }
    if (nColumn + 1 > nColumns) {
        nColumns = nColumn + 1;
    }
    for (int i = 0; i < nColumns; ++i) {
        if (i > 0) {
            strText += ColumnSeparator;
        }
        strText += i == nColumn ? CUIString(pstrText != nullptr ? pstrText : L"") : ColumnText(i);
    }
    SetText(strText);
}

// A link fires when the button goes up over the link it went down on.
bool CListTextElementUI::HandleLinkEvent(ControlEvent& event)
{
    switch (event.type) {
    case EventSetCursor: {
        // Over a link the cursor becomes the hand, elsewhere the arrow. The event is always
        // consumed.
        const bool bLink = m_links.At(event.mousePoint) >= 0;
        ::SetCursor(::LoadCursorW(nullptr, bLink ? IDC_HAND : IDC_ARROW));
        return true;
    }
    case EventButtonDown:
        // Remembers the link the press landed on (-1 when disabled or off any link). It returns
        // false so the row's own handling still sees the press.
        m_nPressedLink = IsEnabled() ? m_links.At(event.mousePoint) : -1;
        return false;
    case EventButtonUp: {
        const int nLink = m_links.At(event.mousePoint);
        // A link fires only when press and release land on the same link while enabled. The
        // pressed link is cleared on every release, and only a firing release is consumed.
        const bool bFire = nLink >= 0 && nLink == m_nPressedLink && IsEnabled();
        m_nPressedLink = -1;
        if (bFire) {
            SendNotification(L"link", static_cast<WPARAM>(nLink));
        }
        return bFire;
    }
    default:
        return false;
    }
}

void CListTextElementUI::HandleEvent(ControlEvent& event)
{
    if (HandleLinkEvent(event)) {
        return;
    }
    CListLabelElementUI::HandleEvent(event);
}

void CListTextElementUI::PaintTextContent(HDC hDC)
{
    const ListItemLook& look = m_row.Look();
    if (look.columnCount == 0) {
        // nLinks goes in as the room in m_links and comes back as the count that is stored.
        int nLinks = MaxLinks;
        PaintListText(hDC, m_pManager, CellRect(m_rcItem), ColumnText(0), ListRowTextColor(look, m_row.State(*this)),
                      look.font, look.textStyle | DT_SINGLELINE, look.showHtml, m_links.Rects(), m_links.Targets(),
                      &nLinks);
        m_links.SetCount(nLinks);
        return;
    }
    const DWORD dwColor = ListRowTextColor(look, m_row.State(*this));
    int nLinks = 0;
    // Each column writes its links after the slots already used. A count that is zero, negative or
    // larger than the room left is not added. Columns past MaxColumns are never painted, even if
    // columnCount is larger.
    for (int i = 0; i < look.columnCount && i < ListItemLook::MaxColumns; ++i) {
        // The cell takes its left and right from the owner's column and its top and bottom from
        // this row, then the text padding is applied.
        const RECT rcCell = CellRect(RECT{look.columns[i].left, m_rcItem.top, look.columns[i].right, m_rcItem.bottom});
        int nCellLinks = MaxLinks - nLinks;
        PaintListText(hDC, m_pManager, rcCell, ColumnText(i), dwColor, look.font, look.textStyle | DT_SINGLELINE,
                      look.showHtml, m_links.Rects(nLinks), m_links.Targets(nLinks), &nCellLinks);
        if (nCellLinks > 0 && nCellLinks <= MaxLinks - nLinks) {
            nLinks += nCellLinks;
        }
    }
    m_links.SetCount(nLinks);
}

} // namespace Tarvo
