/*
 * Turns raw window messages into control events for one window manager. HandleWindowMessage runs
 * the installed message filters first, then dispatches by message to handlers that hit-test with
 * ControlAt and deliver through SendEvent. PreHandleMessage runs before translation and takes Tab
 * navigation and Alt shortcuts. The hover, click, key and focus targets live in members that the
 * handlers share, and several handlers check them again after sending an event, because event
 * handlers can change or remove controls. Mouse tracking and a tooltip window created on first use
 * together produce hover events and tooltips.
 */
#include "WindowManager.h"

#include "CommonControls.h"
#include "Control.h"

#include <windowsx.h>

namespace Tarvo {

namespace {

// The tooltip class is registered when the first tooltip is shown: a program whose windows show
// none (the launcher) does not load comctl32 at start-up.
bool RegisterCommonControlsOnce()
{
    // The function-local static runs the initialization once, on the first call, and every later
    // call returns the cached result.
    static const bool s_bReady = UIInitCommonControls(ICC_WIN95_CLASSES);
    return s_bReady;
}

// Added to a reflected message number, so WM_NOTIFY (0x004E) reaches the child as 0x204E.
constexpr UINT ReflectionOffset = 0x2000;
// Hover delay used until a tooltip window exists; after that, the tooltip's initial delay is used.
constexpr DWORD DefaultHoverTimeMs = 400;

// Builds the key-state flags from the live keyboard state; the high bit 0x8000 of GetKeyState
// means the key is down.
WORD KeyStateWord()
{
    WORD wState = 0;
    const auto down = [](int vk) { return (::GetKeyState(vk) & 0x8000) != 0; };
    if (down(VK_LBUTTON)) {
        wState |= KeyStateLeftButton;
    }
    if (down(VK_RBUTTON)) {
        wState |= KeyStateRightButton;
    }
    if (down(VK_SHIFT)) {
        wState |= KeyStateShift;
    }
    if (down(VK_CONTROL)) {
        wState |= KeyStateControl;
    }
    if (down(VK_MENU)) {
        wState |= KeyStateAlt;
    }
    return wState;
}

POINT PointOf(LPARAM lParam)
{
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

WCHAR UpperChar(WCHAR ch)
{
    // CharUpperW treats a pointer argument whose high word is zero as a single character and
    // returns it uppercased, so the character travels through the pointer type.
    return static_cast<WCHAR>(reinterpret_cast<UINT_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(ch))));
}

// State carried through one shortcut search; bPicked stays set once any visible control has
// matched.
struct ShortcutSearch {
    WCHAR ch;
    bool bPicked;
};

// Visitor for SearchTree that ends the search at the first visible non-label control at or after
// the first visible match. With a label whose shortcut is N followed by an edit, the label sets
// bPicked but is skipped, and the edit is returned.
CControlUI* ShortcutVisitor(CControlUI* pControl, void* pData)
{
    auto* pSearch = static_cast<ShortcutSearch*>(pData);
    // Hidden controls neither match nor get picked.
    if (!pControl->IsVisible()) {
        return nullptr;
    }
    if (UpperChar(pControl->Shortcut()) == pSearch->ch) {
        pSearch->bPicked = true;
    }
    // A label only names the control that comes after it.
    if (pSearch->bPicked && wcsstr(pControl->TypeName(), L"LabelUI") == nullptr) {
        return pControl;
    }
    return nullptr;
}

} // namespace

// A null target is ignored, so callers may pass m_pFocus or a hit-test result unchecked. The
// sender defaults to the target, and the mouse point is always the last one recorded, not one
// taken from the message.
void CWindowManagerUI::SendEvent(CControlUI* pControl, int type, WPARAM wParam, LPARAM lParam, WORD keyState,
                                 WCHAR keyChar, CControlUI* pSender)
{
    if (pControl == nullptr) {
        return;
    }
    ControlEvent event;
    event.type = type;
    event.sender = pSender != nullptr ? pSender : pControl;
    event.timestamp = ::GetTickCount();
    event.mousePoint = m_ptLastMouse;
    event.keyChar = keyChar;
    event.keyState = keyState;
    event.wParam = wParam;
    event.lParam = lParam;
    pControl->DispatchEvent(event);
}

// Filters run in registration order; the first that sets bHandled stops the loop and supplies the
// result.
bool CWindowManagerUI::FilterMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    for (int i = 0; i < m_messageFilters.GetSize(); ++i) {
        bool bHandled = false;
        const LRESULT lResult =
            static_cast<IMessageFilterUI*>(m_messageFilters.GetAt(i))->FilterMessage(uMsg, wParam, lParam, bHandled);
        if (bHandled) {
            lRes = lResult;
            return true;
        }
    }
    return false;
}

// Returns true when the message is fully handled and lRes holds the result; false lets the caller
// pass it on, which most mouse and key cases do even after sending their events.
bool CWindowManagerUI::HandleWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    // The result stays 0 for every handled case that does not set it.
    lRes = 0;
    if (m_hWnd == nullptr) {
        return false;
    }
    if (FilterMessage(uMsg, wParam, lParam, lRes)) {
        return true;
    }
    switch (uMsg) {
    case WM_PAINT:
        OnPaint();
        return true;
    case WM_ERASEBKGND:
        // A nonzero result tells Windows the background is erased; painting covers the update area
        // from a back buffer.
        lRes = 1;
        return true;
    case WM_SIZE:
        return OnSize();
    case WM_CLOSE:
        OnClose();
        return false;
    case WM_SYSCOMMAND:
        // Only noted: the command itself must still reach the default procedure.
        NoteSystemCommand(wParam);
        return false;
    case WM_TIMER:
        OnTimer(wParam);
        return false;
    case WM_MOUSEMOVE:
        OnMouseMove(lParam);
        return false;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return false;
    case WM_MOUSEHOVER:
        return OnMouseHover(lParam);
    case WM_LBUTTONDOWN:
        OnButtonDown(EventButtonDown, wParam, lParam);
        return false;
    case WM_LBUTTONUP:
        OnButtonUp(wParam, lParam);
        return false;
    case WM_LBUTTONDBLCLK:
        OnDoubleClick(wParam, lParam);
        return false;
    case WM_RBUTTONDOWN:
        OnButtonDown(EventRightButtonDown, wParam, lParam);
        return false;
    case WM_CONTEXTMENU:
        OnContextMenu(lParam);
        return false;
    case WM_MOUSEWHEEL:
        OnMouseWheel(wParam, lParam);
        return false;
    case WM_SETCURSOR:
        if (OnSetCursor(wParam, lParam)) {
            lRes = TRUE;
            return true;
        }
        return false;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(lParam);
        return false;
    case WM_KEYDOWN:
        if (m_pFocus != nullptr) {
            // Remembered so the key-up goes to the control that got the key-down, even if focus
            // has moved since.
            m_pKeyControl = m_pFocus;
            SendEvent(m_pFocus, EventKeyDown, wParam, lParam, KeyStateWord(), static_cast<WCHAR>(wParam));
        }
        return false;
    case WM_KEYUP:
        if (CControlUI* pKeyControl = m_pKeyControl) {
            // Cleared before sending, so a handler that re-enters sees no pending key-up.
            m_pKeyControl = nullptr;
            SendEvent(pKeyControl, EventKeyUp, wParam, lParam, KeyStateWord(), static_cast<WCHAR>(wParam));
        }
        return false;
    case WM_CHAR:
        // m_pFocus may be null here; SendEvent ignores that.
        SendEvent(m_pFocus, EventChar, wParam, lParam, KeyStateWord(), static_cast<WCHAR>(wParam));
        return false;
    case WM_KILLFOCUS:
        OnKillFocus(wParam);
        return false;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        return ReflectToChild(uMsg, wParam, lParam, lRes);
    // Objects queued for deletion are freed when this posted message comes back through the queue.
    case WM_UI_DELETE_LATER:
        DeletePendingObjects();
        return false;
    default:
        return false;
    }
}

// The low four bits of a system command value are used by the system, so they are masked before
// comparing. A restore makes the next layered paint redraw the whole client area.
void CWindowManagerUI::NoteSystemCommand(WPARAM wCommand)
{
    if ((wCommand & 0xFFF0) == SC_RESTORE) {
        m_bRestorePending = true;
    }
}

// Lets the focused control react and marks the visible root for layout; the layout itself runs at
// the next paint.
bool CWindowManagerUI::OnSize()
{
    SendEvent(m_pFocus, EventWindowSize);
    if (m_pRoot != nullptr && m_pRoot->IsVisible()) {
        m_pRoot->MarkForLayout();
    }
    return true;
}

// Ends any hover and pressed-button state before the window closes, clears the focus control and
// gives keyboard focus back to the owner window if there is one.
void CWindowManagerUI::OnClose()
{
    if (CControlUI* pHover = m_pHoverControl) {
        SendEvent(pHover, EventMouseLeave);
    }
    if (CControlUI* pClick = m_pClickControl) {
        SendEvent(pClick, EventButtonUp);
    }
    SetFocusControl(nullptr);
    if (HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER)) {
        ::SetFocus(hOwner);
    }
}

// The caret timer toggles visibility and repaints only the caret rectangle. Other timers are
// matched by window and system id, and the first matching timer that is not stopped gets an
// EventTimer carrying its local id as wParam.
void CWindowManagerUI::OnTimer(WPARAM wParam)
{
    if (wParam == CaretTimerId) {
        m_bCaretVisible = !m_bCaretVisible;
        Invalidate(m_rcCaret);
        return;
    }
    for (int i = 0; i < m_timers.GetSize(); ++i) {
        const auto* pTimer = static_cast<const UITimerInfo*>(m_timers.GetAt(i));
        if (pTimer->window == m_hWnd && pTimer->systemId == wParam && !pTimer->stopped) {
            SendEvent(pTimer->sender, EventTimer, pTimer->localId);
            return;
        }
    }
}

// Asks for hover and leave messages. The hover delay follows the tooltip's initial delay, so hover
// events arrive when a tooltip would appear.
void CWindowManagerUI::StartMouseTracking()
{
    DWORD dwHoverTime = DefaultHoverTimeMs;
    if (m_hToolTipWnd != nullptr) {
        dwHoverTime = static_cast<DWORD>(::SendMessageW(m_hToolTipWnd, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
    }
    TRACKMOUSEEVENT tme = {sizeof tme, TME_HOVER | TME_LEAVE, m_hWnd, dwHoverTime};
    ::TrackMouseEvent(&tme);
    m_bMouseTracking = true;
}

// Starts tracking on the first move after tracking lapsed. Moves over a control owned by another
// manager are ignored.
void CWindowManagerUI::OnMouseMove(LPARAM lParam)
{
    if (!m_bMouseTracking) {
        StartMouseTracking();
    }
    m_ptLastMouse = PointOf(lParam);
    CControlUI* pFound = ControlAt(m_ptLastMouse);
    if (pFound != nullptr && pFound->Manager() != this) {
        return;
    }
    if (pFound != m_pHoverControl) {
        if (CControlUI* pOld = m_pHoverControl) {
            // Cleared before the leave event so its handlers see no stale hover control.
            m_pHoverControl = nullptr;
            SendEvent(pOld, EventMouseLeave);
        }
        HideToolTip();
        m_pHoverControl = pFound;
        SendEvent(pFound, EventMouseEnter);
        // The enter event may have removed the control.
        if (m_pHoverControl != pFound) {
            return;
        }
    }
    // While a button is held, the click control keeps receiving moves even outside itself;
    // otherwise the control under the pointer gets them.
    SendEvent(m_pClickControl != nullptr ? m_pClickControl : pFound, EventMouseMove);
}

// Reuses the mouse-move path with the point (-1, -1), left of and above the client area, to update
// the hover control; the next real move then restarts tracking.
void CWindowManagerUI::OnMouseLeave()
{
    HideToolTip();
    if (m_bMouseTracking) {
        ::SendMessageW(m_hWnd, WM_MOUSEMOVE, 0, static_cast<LPARAM>(-1));
    }
    m_bMouseTracking = false;
}

bool CWindowManagerUI::OnMouseHover(LPARAM lParam)
{
    // Hover tracking ends when the hover message is sent, so the next mouse move must ask for it
    // again.
    m_bMouseTracking = false;
    CControlUI* pFound = ControlAt(PointOf(lParam));
    if (pFound == nullptr) {
        return false;
    }
    // The hover event goes to the current hover control, which may differ from the control found
    // at the hover point.
    SendEvent(m_pHoverControl, EventMouseHover);
    // The hover event may have removed the control under the mouse.
    pFound = ControlAt(PointOf(lParam));
    if (pFound != nullptr && !pFound->ToolTip().IsEmpty()) {
        ShowToolTip(pFound);
    }
    return true;
}

// Takes keyboard focus for the window, then records the click control before asking it to take
// focus. Capture makes the button-up reach this window even if the button is released outside it.
// The event's key state is the MK_ flags in the low word of wParam.
void CWindowManagerUI::OnButtonDown(int type, WPARAM wParam, LPARAM lParam)
{
    ::SetFocus(m_hWnd);
    m_ptLastMouse = PointOf(lParam);
    CControlUI* pFound = ControlAt(m_ptLastMouse);
    if (pFound == nullptr || pFound->Manager() != this) {
        return;
    }
    m_pClickControl = pFound;
    pFound->RequestFocus();
    if (m_pClickControl != pFound) {
        return; // removed by a focus handler
    }
    ::SetCapture(m_hWnd);
    m_bMouseCaptured = true;
    SendEvent(pFound, type, wParam, lParam, LOWORD(wParam));
}

// Only a press recorded by OnButtonDown or OnDoubleClick produces a button-up; the click control
// is cleared and capture released before the event is sent.
void CWindowManagerUI::OnButtonUp(WPARAM wParam, LPARAM lParam)
{
    m_ptLastMouse = PointOf(lParam);
    CControlUI* pClick = m_pClickControl;
    if (pClick == nullptr) {
        return;
    }
    m_pClickControl = nullptr;
    m_bMouseCaptured = false;
    ::ReleaseCapture();
    SendEvent(pClick, EventButtonUp, wParam, lParam, LOWORD(wParam));
}

// Sets up the same capture and click control as a press, so the following button-up is delivered,
// but does not ask the control to take focus.
void CWindowManagerUI::OnDoubleClick(WPARAM wParam, LPARAM lParam)
{
    ::SetFocus(m_hWnd);
    m_ptLastMouse = PointOf(lParam);
    CControlUI* pFound = ControlAt(m_ptLastMouse);
    if (pFound == nullptr || pFound->Manager() != this) {
        return;
    }
    ::SetCapture(m_hWnd);
    m_bMouseCaptured = true;
    m_pClickControl = pFound;
    SendEvent(pFound, EventDoubleClick, 0, 0, LOWORD(wParam));
}

// The message's point is in screen coordinates. The event goes only to the control pressed last (a
// right press sets it), ends that press, and carries the control pointer in lParam.
void CWindowManagerUI::OnContextMenu(LPARAM lParam)
{
    POINT pt = PointOf(lParam);
    ::ScreenToClient(m_hWnd, &pt);
    m_ptLastMouse = pt;
    CControlUI* pClick = m_pClickControl;
    if (pClick == nullptr) {
        return;
    }
    m_pClickControl = nullptr;
    m_bMouseCaptured = false;
    ::ReleaseCapture();
    SendEvent(pClick, EventContextMenu, 0, reinterpret_cast<LPARAM>(pClick));
}

// The wheel point arrives in screen coordinates. The event's wParam is 1 for a negative delta
// (rotation toward the user): -120 gives 1 and +120 gives 0. The synthetic move afterwards updates
// hover state for content that scrolled under the pointer.
void CWindowManagerUI::OnMouseWheel(WPARAM wParam, LPARAM lParam)
{
    POINT pt = PointOf(lParam);
    ::ScreenToClient(m_hWnd, &pt);
    m_ptLastMouse = pt;
    CControlUI* pFound = ControlAt(pt);
    if (pFound == nullptr || pFound->Manager() != this) {
        return;
    }
    const bool bTowardsUser = GET_WHEEL_DELTA_WPARAM(wParam) < 0;
    SendEvent(pFound, EventScrollWheel, bTowardsUser ? 1 : 0, lParam, KeyStateWord());
    ::SendMessageW(m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
}

// Only the client area is handled. While the mouse is captured, returning true keeps the current
// cursor. Otherwise the control under the cursor must opt in with InputSetCursor, and a true
// return sets lRes to TRUE, which stops further cursor processing.
bool CWindowManagerUI::OnSetCursor(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(lParam) != HTCLIENT) {
        return false;
    }
    if (m_bMouseCaptured) {
        return true;
    }
    POINT pt = {0, 0};
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    CControlUI* pFound = ControlAt(pt);
    if (pFound == nullptr || (pFound->InputFlags() & InputSetCursor) == 0) {
        return false;
    }
    SendEvent(pFound, EventSetCursor, wParam, lParam, KeyStateWord());
    return true;
}

// Zero or negative limits leave the system's default track sizes in place.
void CWindowManagerUI::OnGetMinMaxInfo(LPARAM lParam)
{
    auto* pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
    if (pInfo == nullptr) {
        return;
    }
    if (m_szMinTrack.cx > 0) {
        pInfo->ptMinTrackSize.x = m_szMinTrack.cx;
    }
    if (m_szMinTrack.cy > 0) {
        pInfo->ptMinTrackSize.y = m_szMinTrack.cy;
    }
    if (m_szMaxTrack.cx > 0) {
        pInfo->ptMaxTrackSize.x = m_szMaxTrack.cx;
    }
    if (m_szMaxTrack.cy > 0) {
        pInfo->ptMaxTrackSize.y = m_szMaxTrack.cy;
    }
}

// wParam is the window gaining focus, and zero means none. The focus control moves only when a
// RichEditUI has focus and the cursor is over a WebBrowserUI that does not have focus.
void CWindowManagerUI::OnKillFocus(WPARAM wParam)
{
    if (wParam == 0 || m_pFocus == nullptr || wcscmp(m_pFocus->TypeName(), L"RichEditUI") != 0) {
        return;
    }
    POINT pt = {0, 0};
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    CControlUI* pFound = ControlAt(pt);
    if (pFound != nullptr && !pFound->IsFocused() && wcscmp(pFound->TypeName(), L"WebBrowserUI") == 0) {
        SetFocusControl(pFound);
    }
}

// WM_NOTIFY names its source in the NMHDR header; the other reflected messages carry the child
// handle in lParam. The child's reply becomes this message's result.
bool CWindowManagerUI::ReflectToChild(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    HWND hChild = nullptr;
    if (uMsg == WM_NOTIFY) {
        const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        hChild = pHeader != nullptr ? pHeader->hwndFrom : nullptr;
    } else {
        hChild = reinterpret_cast<HWND>(lParam);
    }
    if (hChild == nullptr || !::IsWindow(hChild)) {
        return false;
    }
    lRes = ::SendMessageW(hChild, uMsg + ReflectionOffset, wParam, lParam);
    return true;
}

// Runs before translation and dispatch; pre-filters get the first chance, in the same way as in
// FilterMessage.
bool CWindowManagerUI::PreHandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    for (int i = 0; i < m_preFilters.GetSize(); ++i) {
        bool bHandled = false;
        const LRESULT lResult =
            static_cast<IMessageFilterUI*>(m_preFilters.GetAt(i))->FilterMessage(uMsg, wParam, lParam, bHandled);
        if (bHandled) {
            lRes = lResult;
            return true;
        }
    }
    switch (uMsg) {
    case WM_KEYDOWN:
        // Only Tab is consumed here; other keys continue to the WM_KEYDOWN handling.
        if (wParam != VK_TAB) {
            return false;
        }
        // With Shift held, focus moves backward; otherwise it moves forward.
        MoveFocus((::GetKeyState(VK_SHIFT) & 0x8000) == 0);
        return true;
    case WM_SYSKEYDOWN:
        // Reported to the focused control but not consumed, so system keys keep their default
        // behavior.
        SendEvent(m_pFocus, EventSysKey, wParam, lParam, KeyStateWord(), static_cast<WCHAR>(wParam));
        return false;
    case WM_SYSCHAR: {
        // On an Alt+character press, a matching control is focused and invoked, and the character
        // is consumed so it does not reach the default procedure.
        CControlUI* pTarget = FindShortcutTarget(static_cast<WCHAR>(wParam));
        if (pTarget == nullptr) {
            return false;
        }
        pTarget->RequestFocus();
        pTarget->Invoke();
        return true;
    }
    default:
        return false;
    }
}

CControlUI* CWindowManagerUI::FindShortcutTarget(WCHAR ch) const
{
    // A nul character would match every control without a shortcut.
    if (m_pRoot == nullptr || ch == 0) {
        return nullptr;
    }
    // Both sides are uppercased, so shortcuts match regardless of case; only enabled controls are
    // searched.
    ShortcutSearch search = {UpperChar(ch), false};
    return m_pRoot->SearchTree(ShortcutVisitor, &search, FindEnabled | FindTopFirst | FindMeFirst);
}

// Creates the tooltip window on first use and registers one tool identified by this window's
// handle. The text is kept in m_strToolTipText because the tool info points into it. If creation
// fails, the next hover tries again. Every call updates the text, rectangle and maximum width,
// then activates tracking.
void CWindowManagerUI::ShowToolTip(CControlUI* pControl)
{
    m_strToolTipText = pControl->ToolTip();
    if (m_hToolTipWnd == nullptr) {
        RegisterCommonControlsOnce();
        m_hToolTipWnd =
            ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, Instance(), nullptr);
        if (m_hToolTipWnd == nullptr) {
            return;
        }
        m_toolInfo = {};
        m_toolInfo.cbSize = sizeof m_toolInfo;
        m_toolInfo.uFlags = TTF_IDISHWND;
        m_toolInfo.hwnd = m_hWnd;
        m_toolInfo.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
        m_toolInfo.hinst = Instance();
        m_toolInfo.lpszText = const_cast<LPWSTR>(m_strToolTipText.GetData());
        m_toolInfo.rect = pControl->Position();
        ::SendMessageW(m_hToolTipWnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&m_toolInfo));
    }
    m_toolInfo.lpszText = const_cast<LPWSTR>(m_strToolTipText.GetData());
    m_toolInfo.rect = pControl->Position();
    ::SendMessageW(m_hToolTipWnd, TTM_SETMAXTIPWIDTH, 0, pControl->ToolTipWidth());
    ::SendMessageW(m_hToolTipWnd, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&m_toolInfo));
    ::SendMessageW(m_hToolTipWnd, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&m_toolInfo));
}

// Deactivates tracking; the tooltip window is kept for reuse.
void CWindowManagerUI::HideToolTip()
{
    if (m_hToolTipWnd != nullptr) {
        ::SendMessageW(m_hToolTipWnd, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&m_toolInfo));
    }
}

} // namespace Tarvo
