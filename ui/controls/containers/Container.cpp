/*
 * A control that holds an ordered list of child controls and up to two scroll bars. Insertion
 * attaches a child to the window manager and indexes its names. Visibility and enabled state are
 * pushed down to the children. Layout gives children the inset rectangle, and a floating child is
 * placed by its own offsets. Painting clips non-floating children to the client area. Searches
 * visit the bars, then the children, then the container itself unless asked to test itself first.
 * With auto-destroy set, the container deletes the children it removes, going through the
 * manager's deferred deletion when delayed destroy is on.
 */
#include "controls/containers/Container.h"

#include "controls/containers/ScrollBar.h"
#include "core/AttributeValue.h"
#include "core/UIClip.h"
#include "core/WindowManager.h"

#include <cwchar>

namespace Tarvo {

namespace {

bool RectsMeet(const RECT& a, const RECT& b)
{
    RECT rc;
    return ::IntersectRect(&rc, &a, &b) != FALSE;
}

RECT Deflated(RECT rc, const RECT& rcInset)
{
    rc.left += rcInset.left;
    rc.top += rcInset.top;
    rc.right -= rcInset.right;
    rc.bottom -= rcInset.bottom;
    return rc;
}

} // namespace

CContainerUI::CContainerUI() = default;

CContainerUI::~CContainerUI()
{
    m_bDelayedDestroy = false;
    // The list is moved out and emptied before any child is deleted, so code run from a child's
    // destructor finds this container already without children.
    CUIPtrList items(std::move(m_items));
    m_items.Empty();
    if (m_bAutoDestroy) {
        for (int i = 0; i < items.GetSize(); ++i) {
            delete static_cast<CControlUI*>(items.GetAt(i));
        }
    }
    // The scroll bars are deleted whatever the auto-destroy setting.
    delete m_pVerticalScrollBar;
    delete m_pHorizontalScrollBar;
}

const wchar_t* CContainerUI::TypeName() const
{
    return L"ContainerUI";
}

void* CContainerUI::LookupInterface(const wchar_t* pstrName)
{
    // A null name skips both comparisons and goes to the base lookup.
    if (pstrName != nullptr && std::wcscmp(pstrName, L"IContainer") == 0) {
        return static_cast<IContainerUI*>(this);
    }
    if (pstrName != nullptr && std::wcscmp(pstrName, L"Container") == 0) {
        return static_cast<CContainerUI*>(this);
    }
    return CControlUI::LookupInterface(pstrName);
}

void CContainerUI::AttachTo(CWindowManagerUI* pManager, CControlUI* pParent, bool bInitialize)
{
    for (int i = 0; i < m_items.GetSize(); ++i) {
        // Children and bars are attached before the container itself, which also attaches any
        // child added while the container had no manager.
        ChildAt(i)->AttachTo(pManager, this, bInitialize);
    }
    for (CScrollBarUI* pBar : {m_pVerticalScrollBar, m_pHorizontalScrollBar}) {
        if (pBar != nullptr) {
            pBar->AttachTo(pManager, this, bInitialize);
        }
    }
    CControlUI::AttachTo(pManager, pParent, bInitialize);
}

// ---- children ------------------------------------------------------------------------------

CControlUI* CContainerUI::ItemAt(int nIndex) const
{
    return static_cast<CControlUI*>(m_items.GetAt(nIndex));
}

int CContainerUI::IndexOf(CControlUI* pControl) const
{
    // A null control gives -1 without searching the list.
    return pControl != nullptr ? m_items.Find(pControl) : -1;
}

bool CContainerUI::MoveItem(CControlUI* pControl, int nNewIndex)
{
    const int nIndex = IndexOf(pControl);
    // Checked first: the array would refuse a bad index only after the child left its place.
    if (nIndex < 0 || nNewIndex < 0 || nNewIndex >= m_items.GetSize()) {
        return false;
    }
    if (IsVisible()) {
        MarkForLayout();
    }
    m_items.Remove(nIndex);
    return m_items.InsertAt(nNewIndex, pControl);
}

int CContainerUI::ItemCount() const
{
    return m_items.GetSize();
}

bool CContainerUI::AddItem(CControlUI* pControl)
{
    return InsertChild(pControl, m_items.GetSize());
}

bool CContainerUI::InsertItem(CControlUI* pControl, int nIndex)
{
    return InsertChild(pControl, nIndex);
}

bool CContainerUI::InsertChild(CControlUI* pControl, int nIndex)
{
    // A child held twice would be deleted twice; a refused index must not leave the child
    // attached to a container that does not hold it.
    if (pControl == nullptr || pControl == this || nIndex < 0 || nIndex > m_items.GetSize() ||
        m_items.Find(pControl) >= 0) {
        return false;
    }
    // Without a manager the child is attached later, when AttachTo reaches it through the loop
    // over children.
    if (m_pManager != nullptr) {
        pControl->AttachTo(m_pManager, this, true);
        m_pManager->IndexNames(pControl);
    }
    // A hidden container marks the new child as having a hidden ancestor; a visible one needs a
    // new layout instead.
    if (!IsVisible()) {
        pControl->SetAncestorVisible(false);
    } else {
        MarkForLayout();
    }
    return m_items.InsertAt(nIndex, pControl);
}

bool CContainerUI::RemoveItem(CControlUI* pControl)
{
    const int nIndex = IndexOf(pControl);
    if (nIndex < 0) {
        return false;
    }
    if (IsVisible()) {
        MarkForLayout();
    }
    // The child leaves the list before any deletion, so it cannot be found in the container while
    // it is destroyed; without auto-destroy the caller keeps ownership.
    m_items.Remove(nIndex);
    if (m_bAutoDestroy) {
        DestroyChild(pControl);
    }
    return true;
}

bool CContainerUI::RemoveItemAt(int nIndex)
{
    CControlUI* pControl = ItemAt(nIndex);
    return pControl != nullptr && RemoveItem(pControl);
}

void CContainerUI::RemoveAllItems()
{
    // Moved out as in the destructor, so children deleted here never see themselves still listed.
    CUIPtrList items(std::move(m_items));
    m_items.Empty();
    if (m_bAutoDestroy) {
        for (int i = 0; i < items.GetSize(); ++i) {
            DestroyChild(static_cast<CControlUI*>(items.GetAt(i)));
        }
    }
    if (IsVisible()) {
        MarkForLayout();
    }
}

void CContainerUI::DestroyChild(CControlUI* pControl)
{
    // Deletes at once when delayed destroy is off or there is no manager to defer through.
    if (!m_bDelayedDestroy || m_pManager == nullptr) {
        delete pControl;
        return;
    }
    // The child may be inside its own event or notification handling right now.
    pControl->AttachTo(m_pManager, nullptr, false);
    // Queued with the manager after being detached from its parent; the posted message asks the
    // manager's window to process the queue, and without a window handle the child stays queued
    // until the manager processes it some other way.
    m_pManager->DeleteLater(pControl);
    if (m_pManager->WindowHandle() != nullptr) {
        ::PostMessageW(m_pManager->WindowHandle(), WM_UI_DELETE_LATER, 0, 0);
    }
}

int CContainerUI::FindSelectable(int nStart, bool bForward) const
{
    const int nCount = m_items.GetSize();
    if (nCount == 0) {
        return -1;
    }
    // The start is clamped to the list: with 5 items, 9 becomes 4 and -3 becomes 0.
    nStart = nStart < 0 ? 0 : (nStart >= nCount ? nCount - 1 : nStart);
    auto selectable = [this](int i) {
        CControlUI* pControl = ChildAt(i);
        return pControl->LookupInterface(L"ListItem") != nullptr && pControl->IsVisible() && pControl->IsEnabled();
    };
    if (!bForward) {
        for (int i = nStart; i >= 0; --i) {
            if (selectable(i)) {
                return i;
            }
        }
        // A backward search that finds nothing at or before the start falls back to a forward scan
        // from 0. For example, with items 0 to 2 unselectable and item 4 selectable, a start of 2
        // returns 4.
        return FindSelectable(0, true);
    }
    for (int i = nStart; i < nCount; ++i) {
        if (selectable(i)) {
            return i;
        }
    }
    // A forward search does not wrap around.
    return -1;
}

// ---- fields ---------------------------------------------------------------------------------

RECT CContainerUI::Inset() const
{
    return m_rcInset;
}

void CContainerUI::SetInset(RECT rcInset)
{
    m_rcInset = rcInset;
    // Inset and padding changes need a new layout; the flag setters below only store their values.
    MarkForLayout();
}

int CContainerUI::ChildPadding() const
{
    return m_iChildPadding;
}

void CContainerUI::SetChildPadding(int nPadding)
{
    m_iChildPadding = nPadding;
    MarkForLayout();
}

bool CContainerUI::IsAutoDestroy() const
{
    return m_bAutoDestroy;
}

void CContainerUI::SetAutoDestroy(bool bAuto)
{
    m_bAutoDestroy = bAuto;
}

bool CContainerUI::IsDelayedDestroy() const
{
    return m_bDelayedDestroy;
}

void CContainerUI::SetDelayedDestroy(bool bDelayed)
{
    // Read by DestroyChild when a removed child is deleted.
    m_bDelayedDestroy = bDelayed;
}

bool CContainerUI::IsMouseChildEnabled() const
{
    return m_bMouseChildEnabled;
}

void CContainerUI::SetMouseChildEnabled(bool bEnable)
{
    // When false, a hit test stops at the scroll bars and the container itself and never reaches
    // the children.
    m_bMouseChildEnabled = bEnable;
}

// ---- state propagation ----------------------------------------------------------------------

void CContainerUI::SetVisible(bool bVisible)
{
    if (m_bVisible == bVisible) {
        return;
    }
    CControlUI::SetVisible(bVisible);
    // IsVisible combines the own and ancestor flags, so children always receive the effective
    // state.
    PropagateAncestorVisibility();
}

void CContainerUI::SetAncestorVisible(bool bVisible)
{
    m_bAncestorVisible = bVisible;
    // A container that becomes hidden drops keyboard focus if it holds it, before the change is
    // passed on to its children.
    if (!bVisible && m_pManager != nullptr && m_pManager->FocusControl() == this) {
        m_pManager->SetFocusControl(nullptr);
    }
    PropagateAncestorVisibility();
}

void CContainerUI::PropagateAncestorVisibility()
{
    const bool bVisible = IsVisible();
    for (int i = 0; i < m_items.GetSize(); ++i) {
        ChildAt(i)->SetAncestorVisible(bVisible);
    }
}

void CContainerUI::SetEnabled(bool bEnabled)
{
    if (m_bEnabled == bEnabled) {
        return;
    }
    m_bEnabled = bEnabled;
    for (int i = 0; i < m_items.GetSize(); ++i) {
        // Each child is given the container's value, overwriting whatever the child had set for
        // itself.
        ChildAt(i)->SetEnabled(bEnabled);
    }
    Repaint();
}

void CContainerUI::SetMouseEnabled(bool bEnabled)
{
    for (CScrollBarUI* pBar : {m_pVerticalScrollBar, m_pHorizontalScrollBar}) {
        if (pBar != nullptr) {
            // The scroll bars follow the container's mouse setting, but the children do not.
            pBar->SetMouseEnabled(bEnabled);
        }
    }
    m_bMouseEnabled = bEnabled;
}

// ---- placement ------------------------------------------------------------------------------

RECT CContainerUI::ClientRect() const
{
    // With item 0,0 to 200,100, an inset of 5 on every side and a visible vertical bar of width
    // 10, the client rectangle is 5,5 to 185,95.
    RECT rc = Deflated(m_rcItem, m_rcInset);
    if (IsBarVisible(m_pVerticalScrollBar)) {
        rc.right -= m_pVerticalScrollBar->DeclaredWidth();
    }
    if (IsBarVisible(m_pHorizontalScrollBar)) {
        rc.bottom -= m_pHorizontalScrollBar->DeclaredHeight();
    }
    return rc;
}

RECT CContainerUI::InsetRect() const
{
    // Unlike ClientRect, the scroll bars are not subtracted here.
    return Deflated(m_rcItem, m_rcInset);
}

void CContainerUI::SetPosition(RECT rc)
{
    CControlUI::SetPosition(rc);
    const RECT rcClient = InsetRect();
    // The placement callback gives a child the whole inset rectangle, without space taken off for
    // the scroll bars.
    PlaceChildren([&](int, CControlUI* pChild) { pChild->SetPosition(rcClient); });
}

void CContainerUI::PlaceFloatingChild(int nIndex)
{
    CControlUI* pChild = ChildAt(nIndex);
    if (pChild == nullptr || !pChild->IsVisible() || !pChild->IsFloating()) {
        return;
    }
    const RECT& rcParent = m_rcItem;
    const SIZE szOffset = pChild->FixedOffset();
    const int w = pChild->DeclaredWidth();
    const int h = pChild->DeclaredHeight();
    RECT rc;
    // A non-negative offset is measured from the parent's left or top edge, a negative one from
    // the right or bottom: in a parent spanning 0 to 300, cx -20 with width 50 gives left 230 and
    // right 280.
    if (szOffset.cx >= 0) {
        rc.left = rcParent.left + szOffset.cx;
        rc.right = rc.left + w;
    } else {
        rc.right = rcParent.right + szOffset.cx;
        rc.left = rc.right - w;
    }
    if (szOffset.cy >= 0) {
        rc.top = rcParent.top + szOffset.cy;
        rc.bottom = rc.top + h;
    } else {
        rc.bottom = rcParent.bottom + szOffset.cy;
        rc.top = rc.bottom - h;
    }
    if (pChild->IsRelativePosition()) {
        const RelativePlacement rel = pChild->RelativePosition();
        const int W = rcParent.right - rcParent.left;
        const int H = rcParent.bottom - rcParent.top;
        const SIZE szWas = rel.parentSize;
        // A zero recorded width means no size has been recorded yet, so nothing moves. Otherwise,
        // with a recorded width of 200, a current width of 300 and moveXPercent 50, left moves by
        // 50, and zoomXPercent 100 adds 100 to the width.
        if (szWas.cx != 0) {
            rc.left += rel.moveXPercent * (W - szWas.cx) / 100;
            rc.top += (H - szWas.cy) * rel.moveYPercent / 100;
            rc.right = rc.left + w + (W - szWas.cx) * rel.zoomXPercent / 100;
            rc.bottom = rc.top + h + (H - szWas.cy) * rel.zoomYPercent / 100;
        }
        // The current parent size is recorded so the next placement measures its change from this
        // one.
        pChild->SetRelativeParentSize(W, H);
    }
    pChild->SetPosition(rc);
}

// ---- search ---------------------------------------------------------------------------------

CControlUI* CContainerUI::SearchTree(FindControlProc proc, void* pData, UINT uFlags)
{
    if (((uFlags & FindVisible) != 0 && !IsVisible()) || ((uFlags & FindEnabled) != 0 && !IsEnabled())) {
        return nullptr;
    }
    auto searchBars = [&]() -> CControlUI* {
        for (CScrollBarUI* pBar : {m_pVerticalScrollBar, m_pHorizontalScrollBar}) {
            if (pBar != nullptr) {
                if (CControlUI* pFound = pBar->SearchTree(proc, pData, uFlags)) {
                    return pFound;
                }
            }
        }
        return nullptr;
    };
    if ((uFlags & FindHitTest) != 0) {
        // Hit tests pass a POINT through pData; a point outside the container ends the search
        // here.
        if (pData == nullptr || !::PtInRect(&m_rcItem, *static_cast<const POINT*>(pData))) {
            return nullptr;
        }
        if (!m_bMouseChildEnabled) {
            CControlUI* pFound = searchBars();
            return pFound != nullptr ? pFound : CControlUI::SearchTree(proc, pData, uFlags);
        }
    }
    // The scroll bars are searched before the children, so they win where they overlap a child.
    if (CControlUI* pFound = searchBars()) {
        return pFound;
    }
    if ((uFlags & FindMeFirst) != 0) {
        if (CControlUI* pFound = CControlUI::SearchTree(proc, pData, uFlags)) {
            return pFound;
        }
    }
    if (CControlUI* pFound = SearchChildren(proc, pData, uFlags)) {
        return pFound;
    }
    // Without FindMeFirst, the container itself is tested only after every child fails.
    return (uFlags & FindMeFirst) != 0 ? nullptr : CControlUI::SearchTree(proc, pData, uFlags);
}

CControlUI* CContainerUI::SearchChildren(FindControlProc proc, void* pData, UINT uFlags)
{
    const int nCount = m_items.GetSize();
    const bool bTopFirst = (uFlags & FindTopFirst) != 0;
    const bool bHitTest = (uFlags & FindHitTest) != 0;
    const RECT rcClient = bHitTest ? ClientRect() : RECT{0, 0, 0, 0};
    for (int n = 0; n < nCount; ++n) {
        // Top-first walks from the last child, which PaintChildren draws last and therefore on
        // top.
        CControlUI* pFound = ChildAt(bTopFirst ? nCount - 1 - n : n)->SearchTree(proc, pData, uFlags);
        if (pFound == nullptr) {
            continue;
        }
        // A non-floating child's hit counts only when the point lies in the client area, so points
        // over the inset or the scroll bars do not reach it; floating children are exempt.
        if (!bHitTest || pFound->IsFloating() || ::PtInRect(&rcClient, *static_cast<const POINT*>(pData))) {
            return pFound;
        }
    }
    return nullptr;
}

// ---- events ---------------------------------------------------------------------------------

namespace {

using ScrollStep = void (CContainerUI::*)();

struct ScrollKey {
    WPARAM key;
    ScrollStep vertical;
    ScrollStep horizontal;
};

// Each key maps to one step for the vertical bar and one for the horizontal bar.
const ScrollKey ScrollKeys[] = {
    {VK_PRIOR, &CContainerUI::ScrollPageUp, &CContainerUI::ScrollPageLeft},
    {VK_NEXT, &CContainerUI::ScrollPageDown, &CContainerUI::ScrollPageRight},
    {VK_END, &CContainerUI::ScrollToBottom, &CContainerUI::ScrollToRightEnd},
    {VK_HOME, &CContainerUI::ScrollToTop, &CContainerUI::ScrollToLeftEnd},
    {VK_UP, &CContainerUI::ScrollLineUp, &CContainerUI::ScrollLineLeft},
    {VK_DOWN, &CContainerUI::ScrollLineDown, &CContainerUI::ScrollLineRight},
};

// The scroll step an event asks for on one axis, null when it asks for none.
ScrollStep StepFor(const ControlEvent& event, bool bVertical)
{
    if (event.type == EventKeyDown) {
        for (const ScrollKey& entry : ScrollKeys) {
            if (entry.key == event.wParam) {
                return bVertical ? entry.vertical : entry.horizontal;
            }
        }
    }
    if (event.type == EventScrollWheel) {
        // A wheel code of 0 steps one line up or left and 1 steps one line down or right; any
        // other code asks for no step.
        switch (LOWORD(event.wParam)) {
        case 0:
            return bVertical ? &CContainerUI::ScrollLineUp : &CContainerUI::ScrollLineLeft;
        case 1:
            return bVertical ? &CContainerUI::ScrollLineDown : &CContainerUI::ScrollLineRight;
        default:
            break;
        }
    }
    return nullptr;
}

} // namespace

void CContainerUI::HandleEvent(ControlEvent& event)
{
    // With mouse input disabled, mouse events go to the parent, or to the base handler when there
    // is no parent.
    if (!m_bMouseEnabled && IsMouseEvent(event.type)) {
        if (m_pParent != nullptr) {
            m_pParent->HandleEvent(event);
        } else {
            CControlUI::HandleEvent(event);
        }
        return;
    }
    if (event.type == EventSetFocus || event.type == EventKillFocus) {
        // Focus changes are only recorded and never reach the base handler.
        m_bFocused = event.type == EventSetFocus;
        return;
    }
    for (CScrollBarUI* pBar : {m_pVerticalScrollBar, m_pHorizontalScrollBar}) {
        if (pBar == nullptr || !pBar->IsVisible() || !pBar->IsEnabled()) {
            continue;
        }
        // The vertical bar is tried first and the loop returns on the first step, so a horizontal
        // scroll happens only when the vertical bar is absent, hidden or disabled.
        if (ScrollStep step = StepFor(event, pBar == m_pVerticalScrollBar)) {
            (this->*step)();
            return;
        }
    }
    CControlUI::HandleEvent(event);
}

// ---- attributes -----------------------------------------------------------------------------

void CContainerUI::ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName == nullptr) {
        return;
    }
    if (pstrValue == nullptr) {
        // A null value is treated as an empty string, so the parsers never receive null.
        pstrValue = L"";
    }
    auto is = [pstrName](const wchar_t* pstr) { return std::wcscmp(pstrName, pstr) == 0; };
    if (is(L"inset")) {
        SetInset(ParseAttributeRect(pstrValue));
    } else if (is(L"mousechild")) {
        SetMouseChildEnabled(ParseAttributeBool(pstrValue));
    } else if (is(L"vscrollbar")) {
        // The other bar's current presence is passed along unchanged, so only the named bar is
        // switched; a style attribute also turns its bar on before applying the style to it.
        EnableScrollBar(ParseAttributeBool(pstrValue), m_pHorizontalScrollBar != nullptr);
    } else if (is(L"vscrollbarstyle")) {
        EnableScrollBar(true, m_pHorizontalScrollBar != nullptr);
        if (m_pVerticalScrollBar != nullptr) {
            m_pVerticalScrollBar->ApplyAttributeString(pstrValue);
        }
    } else if (is(L"hscrollbar")) {
        EnableScrollBar(m_pVerticalScrollBar != nullptr, ParseAttributeBool(pstrValue));
    } else if (is(L"hscrollbarstyle")) {
        EnableScrollBar(m_pVerticalScrollBar != nullptr, true);
        if (m_pHorizontalScrollBar != nullptr) {
            m_pHorizontalScrollBar->ApplyAttributeString(pstrValue);
        }
    } else if (is(L"childpadding")) {
        SetChildPadding(ParseAttributeInt(pstrValue));
    } else if (is(L"scrollstepsize")) {
        SetScrollStepSize(ParseAttributeInt(pstrValue));
    } else {
        CControlUI::ApplyAttribute(pstrName, pstrValue);
    }
}

// ---- painting -------------------------------------------------------------------------------

void CContainerUI::Paint(HDC hDC, const RECT& rcPaint)
{
    RECT rcVisible;
    // Nothing is drawn when the dirty rectangle misses the container.
    if (!::IntersectRect(&rcVisible, &rcPaint, &m_rcItem)) {
        return;
    }
    UIClip clip;
    clip.ClipToRect(hDC, rcVisible);
    CControlUI::Paint(hDC, rcPaint);
    if (m_items.GetSize() > 0) {
        PaintChildren(hDC, rcPaint);
    }
    // The scroll bars are painted after the children and so cover them.
    PaintScrollBars(hDC, rcPaint);
}

void CContainerUI::PaintChildren(HDC hDC, const RECT& rcPaint)
{
    const RECT rcClient = ClientRect();
    RECT rcInner;
    const bool bClientMeets = ::IntersectRect(&rcInner, &rcPaint, &rcClient) != FALSE;
    UIClip childClip;
    // Without overlap between the dirty and client rectangles no clip is set, and only floating
    // children can be painted below.
    if (bClientMeets) {
        childClip.ClipToRect(hDC, rcInner);
    }
    for (int i = 0; i < m_items.GetSize(); ++i) {
        CControlUI* pChild = ChildAt(i);
        const RECT rcChild = pChild->Position();
        if (!pChild->IsVisible() || !RectsMeet(rcChild, rcPaint)) {
            continue;
        }
        if (pChild->IsFloating()) {
            if (!RectsMeet(rcChild, m_rcItem)) {
                continue;
            }
            // A floating child may cover the inset and the scroll bars.
            childClip.Restore();
            pChild->Paint(hDC, rcPaint);
            if (bClientMeets) {
                // The client clip is restored after the floating child so later non-floating
                // children stay inside it.
                childClip.ClipToRect(hDC, rcInner);
            }
        } else if (bClientMeets && RectsMeet(rcChild, rcClient)) {
            pChild->Paint(hDC, rcPaint);
        }
    }
}

void CContainerUI::PaintScrollBars(HDC hDC, const RECT& rcPaint)
{
    for (CScrollBarUI* pBar : {m_pVerticalScrollBar, m_pHorizontalScrollBar}) {
        // A bar is painted only when it is visible and meets the dirty rectangle.
        if (IsBarVisible(pBar) && RectsMeet(pBar->Position(), rcPaint)) {
            pBar->Paint(hDC, rcPaint);
        }
    }
}

} // namespace Tarvo
