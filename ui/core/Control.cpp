/*
 * Base control holding geometry, visibility, enablement, focus and size limits, and turning
 * changes into repaint or layout requests on the window manager. Size setters go through
 * ApplySizeChange, which marks the control itself when floating and otherwise its parent. Events
 * pass registered handlers in DispatchEvent before HandleEvent, whose unhandled cases bubble to
 * the parent. Every invalidation is clipped to all ancestors' rectangles first.
 */
#include "Control.h"

#include "WindowManager.h"

#include <algorithm>

namespace Tarvo {

CControlUI::CControlUI() = default;

CControlUI::~CControlUI()
{
    // Destroy handlers run while the manager still knows the control; forgetting comes after.
    m_destroyHandlers.Invoke(this);
    if (m_pManager != nullptr) {
        m_pManager->ForgetControl(this);
    }
}

CUIString CControlUI::Name() const
{
    return m_strName;
}

void CControlUI::SetName(const wchar_t* pstrName)
{
    m_strName = pstrName;
}

const wchar_t* CControlUI::TypeName() const
{
    return L"ControlUI";
}

void* CControlUI::LookupInterface(const wchar_t* pstrName)
{
    return pstrName != nullptr && wcscmp(pstrName, L"Control") == 0 ? this : nullptr;
}

UINT CControlUI::InputFlags()
{
    return 0;
}

bool CControlUI::Invoke()
{
    // Only reports whether the control could act; nothing is sent or changed.
    return IsVisible() && IsEnabled();
}

CWindowManagerUI* CControlUI::Manager() const
{
    return m_pManager;
}

void CControlUI::AttachTo(CWindowManagerUI* pManager, CControlUI* pParent, bool bInitialize)
{
    m_pManager = pManager;
    m_pParent = pParent;
    // Initialize runs only when asked and a parent is given, so attaching a root never initializes
    // it here.
    if (bInitialize && pParent != nullptr) {
        Initialize();
    }
}

CControlUI* CControlUI::Parent() const
{
    return m_pParent;
}

CUIString CControlUI::Text() const
{
    return m_strText;
}

void CControlUI::SetText(const wchar_t* pstrText)
{
    // Unchanged text causes no repaint.
    if (m_strText == pstrText) {
        return;
    }
    m_strText = pstrText;
    Repaint();
}

RECT CControlUI::Position() const
{
    return m_rcItem;
}

void CControlUI::SetPosition(RECT rc)
{
    // An inverted rectangle collapses onto its left and top edges: {10,0,5,0} becomes {10,0,10,0}.
    rc.right = std::max(rc.right, rc.left);
    rc.bottom = std::max(rc.bottom, rc.top);
    RECT rcOld = m_rcItem;
    // On first placement the old rectangle is empty, so only the new area gets invalidated below.
    if (::IsRectEmpty(&rcOld)) {
        rcOld = rc;
    }
    m_rcItem = rc;
    // Without a manager the rectangle is only stored: no handlers, offsets or invalidation.
    if (m_pManager == nullptr) {
        return;
    }
    // Guards against a size handler that calls SetPosition from re-entering the handlers.
    if (!m_bPlacingNow) {
        m_bPlacingNow = true;
        m_sizeHandlers.Invoke(this);
        m_bPlacingNow = false;
    }
    if (m_bFloating && m_pParent != nullptr) {
        const RECT rcParent = m_pParent->Position();
        // A negative offset anchors to the parent's right or bottom edge and keeps that anchor:
        // parent right 500, item right 480 gives −20; parent left 100, item left 130 gives 30.
        m_szFixedOffset.cx = m_szFixedOffset.cx < 0 ? m_rcItem.right - rcParent.right : m_rcItem.left - rcParent.left;
        m_szFixedOffset.cy = m_szFixedOffset.cy < 0 ? m_rcItem.bottom - rcParent.bottom : m_rcItem.top - rcParent.top;
        // The declared size follows the placed rectangle, so later layouts keep it.
        m_szDeclared = {m_rcItem.right - m_rcItem.left, m_rcItem.bottom - m_rcItem.top};
    }
    m_bUpdateNeeded = false;
    // Old and new areas are joined so both vacated and newly covered pixels redraw: {0,0,50,20}
    // and {30,0,80,20} give {0,0,80,20}.
    const RECT rcUnion = {std::min(rcOld.left, rc.left), std::min(rcOld.top, rc.top), std::max(rcOld.right, rc.right),
                          std::max(rcOld.bottom, rc.bottom)};
    const RECT rcInvalid = ClippedByAncestors(rcUnion);
    if (!::IsRectEmpty(&rcInvalid)) {
        m_pManager->Invalidate(rcInvalid);
    }
}

int CControlUI::Width() const
{
    return m_rcItem.right - m_rcItem.left;
}

int CControlUI::Height() const
{
    return m_rcItem.bottom - m_rcItem.top;
}

int CControlUI::Left() const
{
    return m_rcItem.left;
}

int CControlUI::Top() const
{
    return m_rcItem.top;
}

RECT CControlUI::Padding() const
{
    return m_rcPadding;
}

void CControlUI::SetPadding(RECT rcPadding)
{
    m_rcPadding = rcPadding;
    MarkParentForLayout();
}

SIZE CControlUI::FixedOffset() const
{
    return m_szFixedOffset;
}

void CControlUI::SetFixedOffset(int cx, int cy)
{
    m_szFixedOffset = {cx, cy};
    ApplySizeChange();
}

int CControlUI::DeclaredWidth() const
{
    return m_szDeclared.cx;
}

void CControlUI::SetDeclaredWidth(int cx)
{
    // An unchanged size must not mark anything: measuring sets it at every layout pass.
    if (cx < 0 || m_szDeclared.cx == cx) {
        return;
    }
    m_szDeclared.cx = cx;
    ApplySizeChange();
}

int CControlUI::DeclaredHeight() const
{
    return m_szDeclared.cy;
}

void CControlUI::SetDeclaredHeight(int cy)
{
    // An unchanged size must not mark anything: measuring sets it at every layout pass.
    if (cy < 0 || m_szDeclared.cy == cy) {
        return;
    }
    m_szDeclared.cy = cy;
    ApplySizeChange();
}

namespace {

// The common rule of the four limit setters: negative or unchanged values are ignored.
bool StoreLimit(LONG& field, int value)
{
    if (value < 0 || field == value) {
        return false;
    }
    field = value;
    return true;
}

} // namespace

int CControlUI::MinWidth() const
{
    return m_szMin.cx;
}

void CControlUI::SetMinWidth(int cx)
{
    if (StoreLimit(m_szMin.cx, cx)) {
        ApplySizeChange();
    }
}

int CControlUI::MaxWidth() const
{
    return m_szMax.cx;
}

void CControlUI::SetMaxWidth(int cx)
{
    if (StoreLimit(m_szMax.cx, cx)) {
        ApplySizeChange();
    }
}

int CControlUI::MinHeight() const
{
    return m_szMin.cy;
}

void CControlUI::SetMinHeight(int cy)
{
    if (StoreLimit(m_szMin.cy, cy)) {
        ApplySizeChange();
    }
}

int CControlUI::MaxHeight() const
{
    return m_szMax.cy;
}

void CControlUI::SetMaxHeight(int cy)
{
    if (StoreLimit(m_szMax.cy, cy)) {
        ApplySizeChange();
    }
}

void CControlUI::SetRelativePosition(int moveX, int moveY, int zoomX, int zoomY)
{
    // Only records the placement; nothing is laid out or repainted here.
    m_relativePlacement.enabled = true;
    m_relativePlacement.moveXPercent = moveX;
    m_relativePlacement.moveYPercent = moveY;
    m_relativePlacement.zoomXPercent = zoomX;
    m_relativePlacement.zoomYPercent = zoomY;
}

void CControlUI::SetRelativeParentSize(int cx, int cy)
{
    m_relativePlacement.parentSize = {cx, cy};
}

RelativePlacement CControlUI::RelativePosition() const
{
    return m_relativePlacement;
}

bool CControlUI::IsRelativePosition() const
{
    return m_relativePlacement.enabled;
}

CUIString CControlUI::ToolTip() const
{
    return m_strToolTip;
}

void CControlUI::SetToolTip(const wchar_t* pstrText)
{
    CUIString strText(pstrText != nullptr ? pstrText : L"");
    // Null becomes empty text, and each "<n>" becomes a CRLF line break.
    strText.Replace(L"<n>", L"\r\n");
    m_strToolTip = strText;
}

void CControlUI::SetToolTipWidth(int nWidth)
{
    m_nToolTipWidth = nWidth;
}

int CControlUI::ToolTipWidth() const
{
    return m_nToolTipWidth;
}

WCHAR CControlUI::Shortcut() const
{
    return m_chShortcut;
}

void CControlUI::SetShortcut(WCHAR ch)
{
    m_chShortcut = ch;
}

bool CControlUI::IsContextMenuEnabled() const
{
    return m_bContextMenuEnabled;
}

void CControlUI::SetContextMenuEnabled(bool bEnabled)
{
    m_bContextMenuEnabled = bEnabled;
}

CUIString CControlUI::UserData() const
{
    return m_strUserData;
}

void CControlUI::SetUserData(const wchar_t* pstrText)
{
    m_strUserData = pstrText;
}

UINT_PTR CControlUI::Tag() const
{
    return m_uTag;
}

void CControlUI::SetTag(UINT_PTR tag)
{
    m_uTag = tag;
}

bool CControlUI::IsVisible() const
{
    // Effective visibility needs the control's own flag and the flag set from its ancestors.
    return m_bVisible && m_bAncestorVisible;
}

void CControlUI::SetVisible(bool bVisible)
{
    if (m_bVisible == bVisible) {
        return;
    }
    // Effective visibility is compared before and after: under a hidden ancestor the flag change
    // leaves layout as it was, so the parent is not marked.
    const bool bWasVisible = IsVisible();
    m_bVisible = bVisible;
    // The focus flag clears on any change; the manager's focus is dropped only when hiding.
    m_bFocused = false;
    if (!bVisible && m_pManager != nullptr && m_pManager->FocusControl() == this) {
        m_pManager->SetFocusControl(nullptr);
    }
    if (IsVisible() != bWasVisible) {
        MarkParentForLayout();
    }
}

// Marks no layout and does not compare with the old value; only a hidden ancestor costs focus.
void CControlUI::SetAncestorVisible(bool bVisible)
{
    m_bAncestorVisible = bVisible;
    if (!bVisible && m_pManager != nullptr && m_pManager->FocusControl() == this) {
        m_pManager->SetFocusControl(nullptr);
    }
}

bool CControlUI::IsEnabled() const
{
    return m_bEnabled;
}

void CControlUI::SetEnabled(bool bEnabled)
{
    if (m_bEnabled == bEnabled) {
        return;
    }
    m_bEnabled = bEnabled;
    Repaint();
}

bool CControlUI::IsMouseEnabled() const
{
    return m_bMouseEnabled;
}

void CControlUI::SetMouseEnabled(bool bEnabled)
{
    m_bMouseEnabled = bEnabled;
}

bool CControlUI::IsKeyboardEnabled() const
{
    return m_bKeyboardEnabled;
}

void CControlUI::SetKeyboardEnabled(bool bEnabled)
{
    m_bKeyboardEnabled = bEnabled;
}

bool CControlUI::IsFocused() const
{
    return m_bFocused;
}

void CControlUI::RequestFocus()
{
    if (m_pManager != nullptr) {
        m_pManager->SetFocusControl(this);
    }
}

bool CControlUI::IsFloating() const
{
    return m_bFloating;
}

void CControlUI::SetFloating(bool bFloating)
{
    if (m_bFloating == bFloating) {
        return;
    }
    m_bFloating = bFloating;
    MarkParentForLayout();
}

CControlUI* CControlUI::SearchTree(FindControlProc proc, void* pData, UINT uFlags)
{
    if ((uFlags & FindVisible) != 0 && !IsVisible()) {
        return nullptr;
    }
    if ((uFlags & FindEnabled) != 0 && !IsEnabled()) {
        return nullptr;
    }
    // For hit tests pData must point to a POINT; a null pData or a mouse-disabled control prunes
    // the search.
    if ((uFlags & FindHitTest) != 0 &&
        (!IsMouseEnabled() || pData == nullptr || !::PtInRect(&m_rcItem, *static_cast<const POINT*>(pData)))) {
        return nullptr;
    }
    // Any failed filter prunes; otherwise proc alone decides what is returned.
    return proc(this, pData);
}

void CControlUI::Initialize()
{
    // The subclass hook runs before the registered init handlers.
    InitializeHook();
    m_initHandlers.Invoke(this);
}

void CControlUI::InitializeHook() {}

void CControlUI::DispatchEvent(ControlEvent& event)
{
    // A handler returning false consumes the event and HandleEvent never runs.
    if (!m_eventHandlers.Invoke(&event)) {
        return;
    }
    HandleEvent(event);
}

void CControlUI::HandleEvent(ControlEvent& event)
{
    switch (event.type) {
    // Cursor, focus and timer cases return without bubbling; context menu returns only when
    // enabled; hover and leave notify and still bubble.
    case EventSetCursor:
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return;
    case EventSetFocus:
        m_bFocused = true;
        Repaint();
        return;
    case EventKillFocus:
        m_bFocused = false;
        Repaint();
        return;
    case EventTimer:
        SendNotification(L"timer", event.wParam, event.lParam);
        return;
    case EventContextMenu:
        if (m_bContextMenuEnabled) {
            SendNotification(L"menu", event.wParam, event.lParam);
            return;
        }
        // A disabled context menu falls through and bubbles to the parent.
        break;
    case EventMouseHover:
        SendNotification(L"mouseenter", event.wParam, event.lParam);
        break;
    case EventMouseLeave:
        SendNotification(L"mouseleave", event.wParam, event.lParam);
        break;
    default:
        break;
    }
    if (m_pParent != nullptr) {
        m_pParent->HandleEvent(event);
    }
}

SIZE CControlUI::MeasureSize(SIZE)
{
    return m_szDeclared;
}

void CControlUI::PaintStateImages(HDC) {}

void CControlUI::PaintTextContent(HDC) {}

void CControlUI::PaintPost(HDC, const RECT&) {}

void CControlUI::Repaint()
{
    // Hidden or unattached controls invalidate nothing.
    if (!IsVisible() || m_pManager == nullptr) {
        return;
    }
    const RECT rc = ClippedByAncestors(m_rcItem);
    if (!::IsRectEmpty(&rc)) {
        m_pManager->Invalidate(rc);
    }
}

void CControlUI::MarkForLayout()
{
    // A hidden control is not marked and requests no layout itself.
    if (!IsVisible()) {
        return;
    }
    m_bUpdateNeeded = true;
    Repaint();
    if (m_pManager != nullptr) {
        m_pManager->RequestLayout();
    }
}

void CControlUI::MarkParentForLayout()
{
    // The parent is marked, or the control itself when it is a root.
    if (m_pParent != nullptr) {
        m_pParent->MarkForLayout();
        m_pParent->Repaint();
    } else {
        MarkForLayout();
    }
    // Layout is requested here even when MarkForLayout returned early for a hidden control.
    if (m_pManager != nullptr) {
        m_pManager->RequestLayout();
    }
}

CUIString CControlUI::VirtualWindowName() const
{
    // The name is taken from the nearest ancestor that has one, and is empty when none does.
    if (!m_strVirtualWindowName.IsEmpty()) {
        return m_strVirtualWindowName;
    }
    return m_pParent != nullptr ? m_pParent->VirtualWindowName() : CUIString();
}

void CControlUI::SetVirtualWindowName(const wchar_t* pstrName)
{
    m_strVirtualWindowName = pstrName;
    // Any call with a manager, even with an empty name, switches the manager to virtual window
    // use.
    if (m_pManager != nullptr) {
        m_pManager->SetUseVirtualWindow(true);
    }
}

RECT CControlUI::ClippedByAncestors(RECT rc) const
{
    for (const CControlUI* pAncestor = m_pParent; pAncestor != nullptr; pAncestor = pAncestor->Parent()) {
        const RECT rcAncestor = pAncestor->Position();
        // Narrows rc by each ancestor up to the root: rc {0,0,100,100} inside a parent at
        // {50,50,200,200} becomes {50,50,100,100}; no overlap gives an empty rectangle at once.
        if (!::IntersectRect(&rc, &rc, &rcAncestor)) {
            return RECT{0, 0, 0, 0};
        }
    }
    return rc;
}

void CControlUI::ApplySizeChange()
{
    if (m_bFloating) {
        MarkForLayout();
    } else {
        MarkParentForLayout();
    }
}

void CControlUI::SendNotification(const wchar_t* pstrType, WPARAM wParam, LPARAM lParam)
{
    // Without a manager the notification is dropped.
    if (m_pManager != nullptr) {
        m_pManager->SendNotification(this, pstrType, wParam, lParam);
    }
}

} // namespace Tarvo
