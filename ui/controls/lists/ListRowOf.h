/*
 * A template that gives a control class the list-row interface. It answers "ListItem" with its
 * IListItemUI face. Events, the "selected" attribute, background painting, height fallback, index,
 * owner and selection all go through the CListItemRow member. Invoke becomes a selection request
 * to the owner, and bContainer is only handed on to the row's event handling.
 */
#pragma once

#include "controls/lists/ListInterfaces.h"
#include "controls/lists/ListItemRow.h"
#include "core/AttributeValue.h"

#include <cwchar>

namespace Tarvo {

// The list-row face of a control class: what the plain rows (on CControlUI) and the container
// rows (on CContainerUI) share, written once for both bases.
template <class Base, bool bContainer> class CListRowOf : public Base, public IListItemUI {
public:
    void* LookupInterface(const wchar_t* pstrName) override
    {
        if (pstrName != nullptr && std::wcscmp(pstrName, L"ListItem") == 0) {
            return static_cast<IListItemUI*>(this);
        }
        return Base::LookupInterface(pstrName);
    }

    bool Invoke() override
    {
        // Invoke fails when the base refuses or the row has no owner yet. Otherwise the result is
        // the owner's SelectItem for this row's index, taking focus.
        if (!Base::Invoke() || m_row.Owner() == nullptr) {
            return false;
        }
        return m_row.Owner()->SelectItem(m_row.Index(), true);
    }

    void HandleEvent(ControlEvent& event) override
    {
        // The row sees each event first; the base handles only the events the row did not consume.
        if (!m_row.HandleEvent(*this, event, bContainer)) {
            Base::HandleEvent(event);
        }
    }

    void ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue) override
    {
        if (pstrName != nullptr && std::wcscmp(pstrName, L"selected") == 0) {
            // A null value parses as the empty string. The row's selected state is set directly,
            // whether or not it has an owner yet.
            m_row.ApplySelected(ParseAttributeBool(pstrValue != nullptr ? pstrValue : L""));
            return;
        }
        Base::ApplyAttribute(pstrName, pstrValue);
    }

    SIZE MeasureSize(SIZE szAvailable) override
    {
        SIZE sz = Base::MeasureSize(szAvailable);
        if (sz.cy == 0) {
            // A row without height would stretch over the whole list.
            sz.cy = DefaultRowHeight(this->Manager(), m_row.Look());
        }
        return sz;
    }

    void PaintBackgroundColor(HDC hDC) override
    {
        // The row's state background goes down first, then the base paints its own background
        // colour.
        m_row.PaintBackground(hDC, *this, this->m_rcPaint);
        Base::PaintBackgroundColor(hDC);
    }

    // IListItemUI
    int Index() const override { return m_row.Index(); }
    void SetIndex(int nIndex) override { m_row.SetIndex(nIndex); }
    IListOwnerUI* Owner() const override { return m_row.Owner(); }
    void SetOwner(IListOwnerUI* pOwner) override { m_row.SetOwner(pOwner); }
    bool IsSelected() const override { return m_row.IsSelected(); }
    void SetSelectedLook(bool bSelected) override
    {
        // Only a real change repaints; setting the same look again does nothing.
        if (m_row.IsSelected() != bSelected) {
            m_row.SetSelected(bSelected);
            this->Repaint();
        }
    }
    bool IsHot() const override { return m_row.IsHot(); }

protected:
    CListItemRow m_row;
};

} // namespace Tarvo
