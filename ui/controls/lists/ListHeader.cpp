/*
 * Lays the column header items out side by side and, when scaling is on, first resizes each item
 * that has a scale to its percentage of the header width. After each placement it finds the owning
 * list through the parent's "IList" interface and asks it to update its columns, so rows follow
 * the new edges. It also sums the width the items need and works out a height for a header whose
 * base measure gives none.
 */
#include "controls/lists/ListHeader.h"

#include "controls/lists/ListHeaderItem.h"
#include "controls/lists/ListInterfaces.h"
#include "core/AttributeValue.h"

#include <algorithm>
#include <cwchar>

namespace Tarvo {

namespace {

// Used when neither the header nor any of its items declares a height.
constexpr int DefaultHeaderHeight = 24;

} // namespace

const wchar_t* CListHeaderUI::TypeName() const
{
    return L"ListHeaderUI";
}

void* CListHeaderUI::LookupInterface(const wchar_t* pstrName)
{
    if (pstrName != nullptr && std::wcscmp(pstrName, L"ListHeader") == 0) {
        return this;
    }
    return CHorizontalLayoutUI::LookupInterface(pstrName);
}

void CListHeaderUI::SetScaleHeader(bool bScale)
{
    m_bScaleHeader = bScale;
    // Relayout is requested so that the new mode takes effect at the next placement.
    MarkForLayout();
}

void CListHeaderUI::ApplyScales(int nWidth)
{
    for (int i = 0; i < m_items.GetSize(); ++i) {
        auto* pItem = static_cast<CListHeaderItemUI*>(ChildAt(i)->LookupInterface(L"ListHeaderItem"));
        if (pItem != nullptr && pItem->Scale() > 0) {
            // Integer percentage of the header width: a 400-pixel header and scale 25 give 100.
            // Items with scale 0 keep the width they declared.
            pItem->SetDeclaredWidth(nWidth * pItem->Scale() / 100);
        }
    }
}

void CListHeaderUI::SetPosition(RECT rc)
{
    if (m_bScaleHeader) {
        // Widths must be set before the base layout runs, so that it places the items at their
        // scaled sizes.
        ApplyScales(rc.right - rc.left);
    }
    CHorizontalLayoutUI::SetPosition(rc);
    // A header without a parent, or whose parent is not a list, is placed without any column
    // update.
    auto* pList = m_pParent != nullptr ? static_cast<IListUI*>(m_pParent->LookupInterface(L"IList")) : nullptr;
    if (pList != nullptr) {
        pList->UpdateColumns();
    }
}

void CListHeaderUI::ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName != nullptr && std::wcscmp(pstrName, L"scaleheader") == 0) {
        // A missing value is parsed as an empty string.
        SetScaleHeader(ParseAttributeBool(pstrValue != nullptr ? pstrValue : L""));
        return;
    }
    CHorizontalLayoutUI::ApplyAttribute(pstrName, pstrValue);
}

int CListHeaderUI::RequiredWidth() const
{
    int nWidth = m_rcInset.left + m_rcInset.right;
    int nPlaced = 0;
    for (int i = 0; i < m_items.GetSize(); ++i) {
        const CControlUI* pItem = ChildAt(i);
        if (!pItem->IsVisible() || pItem->IsFloating()) {
            continue;
        }
        const RECT rcPad = pItem->Padding();
        nWidth += std::max(pItem->DeclaredWidth(), pItem->MinWidth()) + rcPad.left + rcPad.right;
        ++nPlaced;
    }
    // Padding counts only between placed items: three visible items add two paddings, and no items
    // add none.
    return nWidth + m_iChildPadding * std::max(nPlaced - 1, 0);
}

// A header without items takes no room; one with items is as high as its tallest item.
SIZE CListHeaderUI::MeasureSize(SIZE szAvailable)
{
    SIZE sz = CHorizontalLayoutUI::MeasureSize(szAvailable);
    // Item heights are used only when the base measure gives a zero height. If every item declares
    // 0 too, the default of 24 applies.
    if (sz.cy != 0 || m_items.GetSize() == 0) {
        return sz;
    }
    for (int i = 0; i < m_items.GetSize(); ++i) {
        sz.cy = std::max<LONG>(sz.cy, ChildAt(i)->DeclaredHeight());
    }
    if (sz.cy == 0) {
        sz.cy = DefaultHeaderHeight;
    }
    return sz;
}

} // namespace Tarvo
