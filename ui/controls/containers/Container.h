/*
 * Declares a control that owns an ordered list of child controls and can scroll them with optional
 * owned scroll bars. Children sit in m_items and are read back through ChildAt. A layout subclass
 * drives placement through PlaceChildren, which routes floating children to PlaceFloatingChild and
 * the rest to the subclass's own step. Scroll position and range are never stored here; they are
 * read from the two bars. Every scroll command ends in SetScrollPosition, which shifts the flow
 * children. UpdateScrollBars and UpdateHorizontalBar show, hide and size the bars from the content
 * size, and may run layout again through LayOutAgain.
 */
#pragma once

#include "core/Control.h"
#include "core/IContainerUI.h"
#include "core/UIPtrList.h"

namespace Tarvo {

class CScrollBarUI;

// A control owning an ordered list of children: placement, painting clipped to itself,
// searching, scrolling with optional scroll bars.
class CContainerUI : public CControlUI, public IContainerUI {
public:
    CContainerUI();
    ~CContainerUI() override;

    const wchar_t* TypeName() const override;
    void* LookupInterface(const wchar_t* pstrName) override;
    void AttachTo(CWindowManagerUI* pManager, CControlUI* pParent, bool bInitialize = true) override;
    void SetPosition(RECT rc) override;
    void SetVisible(bool bVisible = true) override;
    void SetAncestorVisible(bool bVisible) override;
    void SetEnabled(bool bEnabled = true) override;
    void SetMouseEnabled(bool bEnabled = true) override;
    CControlUI* SearchTree(FindControlProc proc, void* pData, UINT uFlags) override;
    void HandleEvent(ControlEvent& event) override;
    void ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue) override;
    void Paint(HDC hDC, const RECT& rcPaint) override;

    // IContainerUI
    CControlUI* ItemAt(int nIndex) const override;
    int IndexOf(CControlUI* pControl) const override;
    bool MoveItem(CControlUI* pControl, int nNewIndex) override;
    int ItemCount() const override;
    bool AddItem(CControlUI* pControl) override;
    // An index outside 0..ItemCount() gives false before anything is attached.
    bool InsertItem(CControlUI* pControl, int nIndex) override;
    bool RemoveItem(CControlUI* pControl) override;
    bool RemoveItemAt(int nIndex) override;
    void RemoveAllItems() override;

    // Space kept free inside itemRect on each side; the page scroll steps subtract the inset along
    // their axis from the page length.
    virtual RECT Inset() const;                                                                // 77
    virtual void SetInset(RECT rcInset);                                                       // 78
    virtual int ChildPadding() const;                                                          // 79
    virtual void SetChildPadding(int nPadding);                                                // 80
    virtual bool IsAutoDestroy() const;                                                        // 81
    virtual void SetAutoDestroy(bool bAuto);                                                   // 82
    virtual bool IsDelayedDestroy() const;                                                     // 83
    virtual void SetDelayedDestroy(bool bDelayed);                                             // 84
    virtual bool IsMouseChildEnabled() const;                                                  // 85
    virtual void SetMouseChildEnabled(bool bEnable = true);                                    // 86
    virtual int FindSelectable(int nStart, bool bForward = true) const;                        // 87
    // Read from the bars: an absent or hidden bar gives 0 on its axis, for position and range
    // alike.
    virtual SIZE ScrollPosition() const;                                                       // 88
    virtual SIZE ScrollRange() const;                                                          // 89
    // Each bar clamps its own axis, and only a visible bar moves; flow children are then shifted
    // by the distance actually moved, while floating children stay put.
    virtual void SetScrollPosition(SIZE szPos);                                                // 90
    // Values of zero or below are ignored, so a set step cannot be reset to the default of 0
    // through this call.
    virtual void SetScrollStepSize(int nSize);                                                 // 91
    virtual int ScrollStepSize() const;                                                        // 92
    virtual void ScrollLineUp();                                                               // 93
    virtual void ScrollLineDown();                                                             // 94
    virtual void ScrollPageUp();                                                               // 95
    virtual void ScrollPageDown();                                                             // 96
    virtual void ScrollToTop();                                                                // 97
    virtual void ScrollToBottom();                                                             // 98
    virtual void ScrollLineLeft();                                                             // 99
    virtual void ScrollLineRight();                                                            // 100
    virtual void ScrollPageLeft();                                                             // 101
    virtual void ScrollPageRight();                                                            // 102
    virtual void ScrollToLeftEnd();                                                            // 103
    virtual void ScrollToRightEnd();                                                           // 104
    // Turning the vertical bar off only disables it and keeps the object; turning the horizontal
    // bar off deletes it, so a later enable creates a fresh bar with class defaults only.
    virtual void EnableScrollBar(bool bEnableVertical = true, bool bEnableHorizontal = false); // 105
    virtual CScrollBarUI* VerticalScrollBar() const;                                           // 106
    virtual CScrollBarUI* HorizontalScrollBar() const;                                         // 107
    // Called by PlaceChildren for each visible child that reports IsFloating, with that child's
    // index in m_items.
    virtual void PlaceFloatingChild(int nIndex);                                               // 108
    // The base version places a visible horizontal bar under rcClient and decides the vertical bar
    // from cyRequired against rcClient's height; horizontal range comes from UpdateHorizontalBar.
    virtual void UpdateScrollBars(RECT rcClient, int cxRequired, int cyRequired);              // 109

    // itemRect reduced by the inset and by the visible scroll bars.
    RECT ClientRect() const;
    // itemRect reduced by the inset only.
    RECT InsetRect() const;

protected:
    // Visits the visible children in order: floating ones are placed by their own rules, the
    // others are handed to placeInFlow(index, child), the layout's own step.
    template <class PlaceInFlow> void PlaceChildren(PlaceInFlow placeInFlow)
    {
        // Hidden children are skipped entirely and keep their old position.
        for (int i = 0; i < m_items.GetSize(); ++i) {
            CControlUI* pChild = ChildAt(i);
            if (!pChild->IsVisible()) {
                continue;
            }
            if (pChild->IsFloating()) {
                PlaceFloatingChild(i);
            } else {
                // The index passed on is the m_items index, so hidden children still count in it.
                placeInFlow(i, pChild);
            }
        }
    }

    // The own children, whatever the IContainerUI face shows (a list shows its rows there).
    CControlUI* ChildAt(int nIndex) const { return static_cast<CControlUI*>(m_items.GetAt(nIndex)); }
    bool InsertChild(CControlUI* pControl, int nIndex);
    // A null bar counts as not visible, so callers need no separate null check.
    bool IsBarVisible(const CScrollBarUI* pBar) const;
    // Re-applies the current item rect, which runs the whole layout again with the bars' new
    // visibility.
    void LayOutAgain();
    // Shows the horizontal bar (when there is one) with the range cxNeeded asks for, or hides it,
    // and moves rcClient's bottom edge by the bar's height accordingly.
    void UpdateHorizontalBar(RECT& rcClient, int cxNeeded);
    // Pixels per vertical line step: the set step size, or the manager's default font height plus
    // 8, or 8 with no manager.
    int VerticalLineStep() const;
    void DestroyChild(CControlUI* pControl);
    void PropagateAncestorVisibility();
    // Creates an owned bar that is attached to the manager with no parent, so it is not one of
    // m_items.
    CScrollBarUI* CreateScrollBar(bool bHorizontal, const wchar_t* pstrClass);
    CControlUI* SearchChildren(FindControlProc proc, void* pData, UINT uFlags);
    void PaintChildren(HDC hDC, const RECT& rcPaint);
    void PaintScrollBars(HDC hDC, const RECT& rcPaint);

    // Entries are cast back to CControlUI by ChildAt, so only controls may be stored here.
    CUIPtrList m_items;
    RECT m_rcInset = {0, 0, 0, 0};
    int m_iChildPadding = 0;
    bool m_bAutoDestroy = true;
    bool m_bDelayedDestroy = true;
    bool m_bMouseChildEnabled = true;
    // True only while UpdateScrollBars runs layout again right after first showing the vertical
    // bar; a call made during that layout keeps the bar placed even when nothing overflows.
    bool m_bInScrollUpdate = false;
    // 0 means no step was set, and the line steps fall back to their defaults.
    int m_nScrollStepSize = 0;
    // Both bars are created by CreateScrollBar with this container as owner; null until
    // EnableScrollBar asks for them.
    CScrollBarUI* m_pVerticalScrollBar = nullptr;
    CScrollBarUI* m_pHorizontalScrollBar = nullptr;
};

} // namespace Tarvo
