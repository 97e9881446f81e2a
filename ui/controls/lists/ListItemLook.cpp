/*
 * Holds the shared helpers for list rows. A name table maps the owner's "item..." attributes onto
 * a ListItemLook. Painting picks background and text colours by row state, in the order disabled,
 * selected, hot, plain. Row text is drawn plain or as markup with link collection. The file also
 * computes a default row height, scrolls a row into view and maps navigation keys to a target row
 * index.
 */
#include "controls/lists/ListItemLook.h"

#include "core/AttributeValue.h"
#include "core/SkinRender.h"
#include "core/WindowManager.h"

#include <algorithm>
#include <cwchar>

namespace Tarvo {

namespace {

using LookSetter = void (*)(ListItemLook& look, const wchar_t* pstrValue);

struct LookAttribute {
    const wchar_t* name;
    LookSetter setter;
};

DWORD Color(const wchar_t* pstrValue)
{
    return ParseAttributeColor(pstrValue, true);
}

// Worked example: WithFlag(DT_CENTER, DT_END_ELLIPSIS, false) returns DT_CENTER unchanged, and the
// same call with true adds the bit.
UINT WithFlag(UINT uStyle, UINT uFlag, bool bOn)
{
    return bOn ? uStyle | uFlag : uStyle & ~uFlag;
}

// Colour attributes go through Color, and image attributes store the raw value string.
const LookAttribute kLookAttributes[] = {
    {L"itemfont", [](ListItemLook& l, const wchar_t* v) { l.font = ParseAttributeInt(v); }},
    {L"itemalign", [](ListItemLook& l, const wchar_t* v) { l.textStyle = ApplyAlignment(l.textStyle, v); }},
    {L"itemendellipsis",
     [](ListItemLook& l, const wchar_t* v) { l.textStyle = WithFlag(l.textStyle, DT_END_ELLIPSIS, ParseAttributeBool(v)); }},
    {L"itemtextpadding", [](ListItemLook& l, const wchar_t* v) { l.textPadding = ParseAttributeRect(v); }},
    {L"itemtextcolor", [](ListItemLook& l, const wchar_t* v) { l.textColor = Color(v); }},
    {L"itembkcolor", [](ListItemLook& l, const wchar_t* v) { l.bkColor = Color(v); }},
    {L"itembkimage", [](ListItemLook& l, const wchar_t* v) { l.bkImage = v; }},
    {L"itemaltbk", [](ListItemLook& l, const wchar_t* v) { l.altBk = ParseAttributeBool(v); }},
    {L"itemselectedtextcolor", [](ListItemLook& l, const wchar_t* v) { l.selectedTextColor = Color(v); }},
    {L"itemselectedbkcolor", [](ListItemLook& l, const wchar_t* v) { l.selectedBkColor = Color(v); }},
    {L"itemselectedimage", [](ListItemLook& l, const wchar_t* v) { l.selectedImage = v; }},
    {L"itemhottextcolor", [](ListItemLook& l, const wchar_t* v) { l.hotTextColor = Color(v); }},
    {L"itemhotbkcolor", [](ListItemLook& l, const wchar_t* v) { l.hotBkColor = Color(v); }},
    {L"itemhotimage", [](ListItemLook& l, const wchar_t* v) { l.hotImage = v; }},
    {L"itemdisabledtextcolor", [](ListItemLook& l, const wchar_t* v) { l.disabledTextColor = Color(v); }},
    {L"itemdisabledbkcolor", [](ListItemLook& l, const wchar_t* v) { l.disabledBkColor = Color(v); }},
    {L"itemdisabledimage", [](ListItemLook& l, const wchar_t* v) { l.disabledImage = v; }},
    {L"itemlinecolor", [](ListItemLook& l, const wchar_t* v) { l.lineColor = Color(v); }},
    {L"itemshowhtml", [](ListItemLook& l, const wchar_t* v) { l.showHtml = ParseAttributeBool(v); }},
};

// A null image means the row paints no image at all.
struct RowLook {
    DWORD color;
    const CUIString* image;
};

// Disabled before selected before hot; a plain row shows the item background, on every second
// row only when the rows alternate.
RowLook LookFor(const ListItemLook& look, int nIndex, UINT uState)
{
    if ((uState & RowStateDisabled) != 0) {
        return {look.disabledBkColor, &look.disabledImage};
    }
    if ((uState & RowStateSelected) != 0) {
        return {look.selectedBkColor, &look.selectedImage};
    }
    if ((uState & RowStateHot) != 0) {
        return {look.hotBkColor, &look.hotImage};
    }
    if (look.altBk && nIndex % 2 == 0) {
        return {0, nullptr};
    }
    return {look.bkColor, &look.bkImage};
}

} // namespace

// All three horizontal alignment bits are cleared before one is set. Because DT_LEFT is 0,
// clearing is what makes "left" work. For example, DT_CENTER|DT_VCENTER with "right" becomes
// DT_RIGHT|DT_VCENTER. pstrValue must not be null; the table setters pass an empty string in its
// place.
UINT ApplyAlignment(UINT uStyle, const wchar_t* pstrValue)
{
    const UINT uMask = DT_LEFT | DT_CENTER | DT_RIGHT;
    if (std::wcscmp(pstrValue, L"left") == 0) {
        return (uStyle & ~uMask) | DT_LEFT;
    }
    if (std::wcscmp(pstrValue, L"center") == 0) {
        return (uStyle & ~uMask) | DT_CENTER;
    }
    if (std::wcscmp(pstrValue, L"right") == 0) {
        return (uStyle & ~uMask) | DT_RIGHT;
    }
    return uStyle;
}

bool ApplyListItemAttribute(ListItemLook& look, const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName == nullptr) {
        return false;
    }
    // The first matching name wins, and the return value tells the caller whether to offer the
    // attribute elsewhere.
    for (const LookAttribute& attribute : kLookAttributes) {
        if (std::wcscmp(attribute.name, pstrName) == 0) {
            attribute.setter(look, pstrValue != nullptr ? pstrValue : L"");
            return true;
        }
    }
    return false;
}

void PaintListRowBackground(HDC hDC, CWindowManagerUI* pManager, const RECT& rcRow, const RECT& rcPaint,
                            const ListItemLook& look, int nIndex, UINT uState)
{
    // Colour, image and line are drawn in that order, so the image covers the fill and the line
    // covers both.
    const RowLook row = LookFor(look, nIndex, uState);
    RECT rcFill;
    // A colour of 0 means no fill, and only the part of the row inside the paint rectangle is
    // filled.
    if (row.color != 0 && ::IntersectRect(&rcFill, &rcRow, &rcPaint)) {
        CSkinRender::FillColor(hDC, rcFill, row.color);
    }
    if (row.image != nullptr && !row.image->IsEmpty() && pManager != nullptr) {
        CSkinRender::PaintImageSpec(hDC, pManager, rcRow, rcPaint, *row.image);
    }
    if (look.lineColor != 0) {
        // The line runs along the row's bottom pixel row, inside the row.
        const RECT rcLine = {rcRow.left, rcRow.bottom - 1, rcRow.right, rcRow.bottom - 1};
        CSkinRender::StrokeLine(hDC, rcLine, 1, look.lineColor);
    }
}

// Uses the same state priority as the background, so a disabled selected row uses the disabled
// colour.
DWORD ListRowTextColor(const ListItemLook& look, UINT uState)
{
    if ((uState & RowStateDisabled) != 0) {
        return look.disabledTextColor;
    }
    if ((uState & RowStateSelected) != 0) {
        return look.selectedTextColor;
    }
    if ((uState & RowStateHot) != 0) {
        return look.hotTextColor;
    }
    return look.textColor;
}

void PaintListText(HDC hDC, CWindowManagerUI* pManager, RECT rc, const wchar_t* pstrText, DWORD dwColor, int iFont,
                   UINT uStyle, bool bHtml, RECT* prcLinks, CUIString* pLinkTexts, int* pnLinks)
{
    if (pManager == nullptr || pstrText == nullptr) {
        return;
    }
    // Plain text collects no links, so the link count is set to 0.
    if (!bHtml) {
        if (pnLinks != nullptr) {
            *pnLinks = 0;
        }
        CSkinRender::PaintText(hDC, pManager, rc, pstrText, dwColor, iFont, uStyle);
        return;
    }
    // On input *pnLinks is the room in the link arrays; the markup painter writes back how many
    // links it filled.
    int nLinks = pnLinks != nullptr ? *pnLinks : 0;
    CSkinRender::PaintHtmlText(hDC, pManager, rc, pstrText, dwColor, prcLinks, pLinkTexts, nLinks, uStyle);
    if (pnLinks != nullptr) {
        *pnLinks = nLinks;
    }
}

int DefaultRowHeight(CWindowManagerUI* pManager, const ListItemLook& look)
{
    // 12 pixels is the line height used when there is no manager or no usable font.
    int nLine = 12;
    if (pManager != nullptr) {
        // A negative font index, or an index the manager has no font for, falls back to the
        // default font.
        const UIFontInfo* pFont = look.font >= 0 ? pManager->FontInfoAt(look.font) : nullptr;
        if (pFont == nullptr) {
            pFont = pManager->DefaultFontInfo();
        }
        if (pFont != nullptr && pFont->metrics.tmHeight > 0) {
            nLine = pFont->metrics.tmHeight;
        }
    }
    // Worked example: a 16-pixel font with the default padding (top and bottom 0) gives 24.
    const int nHeight = nLine + 8 + look.textPadding.top + look.textPadding.bottom;
    // Negative paddings can push the sum to zero or below, so the height is floored at 1.
    return nHeight > 0 ? nHeight : 1;
}

} // namespace Tarvo

#include "controls/containers/Container.h"

namespace Tarvo {

void ScrollRowIntoView(CContainerUI& box, const CControlUI& row)
{
    const RECT rcRow = row.Position();
    const RECT rcClient = box.ClientRect();
    int dy = 0;
    // Worked example: client top 100 and row top 80 give dy -20, so the view scrolls up 20.
    if (rcRow.top < rcClient.top) {
        dy = rcRow.top - rcClient.top;
    } else if (rcRow.bottom > rcClient.bottom) {
        // A row taller than the client area shows its top.
        dy = std::min(rcRow.bottom - rcClient.bottom, rcRow.top - rcClient.top);
    }
    // When the row is already fully visible the scroll position is left alone.
    if (dy != 0) {
        SIZE szPos = box.ScrollPosition();
        szPos.cy += dy;
        box.SetScrollPosition(szPos);
    }
}

} // namespace Tarvo

namespace Tarvo {

int FindRowForKey(const CContainerUI& rows, int nCur, WPARAM vk, int nPageRows)
{
    const int nCount = rows.ItemCount();
    // A page size of 0 or less still moves by one row.
    const int nPage = std::max(nPageRows, 1);
    switch (vk) {
    case VK_UP:
        // With nothing current, Up starts from the first row.
        return nCur < 0 ? rows.FindSelectable(0, true) : rows.FindSelectable(nCur - 1, false);
    case VK_DOWN:
        return rows.FindSelectable(nCur + 1, true);
    case VK_HOME:
        return rows.FindSelectable(0, true);
    case VK_END:
        return rows.FindSelectable(nCount - 1, false);
    case VK_PRIOR:
        // Worked example: from row 10 with 5 rows per page, the search starts at row 5, and it is
        // clamped to row 0 near the top.
        return rows.FindSelectable(std::max(nCur - nPage, 0), false);
    case VK_NEXT:
        // With nothing current (-1) the page counts from row 0, so Page Down starts at row 5,
        // clamped to the last row.
        return rows.FindSelectable(std::min(std::max(nCur, 0) + nPage, nCount - 1), false);
    default:
        // -2 lets the caller tell "not a navigation key" apart from "no selectable row" (-1).
        return -2;
    }
}

} // namespace Tarvo
