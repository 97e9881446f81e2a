/*
 * Implements a borderless, skinned window on top of the paint manager m_pm. WM_CREATE strips the
 * caption, binds m_pm to the window, locates the skin, builds the control tree and attaches it,
 * then calls InitWindow. Every message is handled in a fixed order: modal bookkeeping first, then
 * a table-driven virtual handler, then OnCustomMessage, then m_pm, and finally the previous window
 * procedure. A handler that clears bHandled lets the message go on to the next stage. Process-wide
 * globals track the current and previous modal box and an eight-tick one-pixel jitter that draws
 * attention to the modal box when its owner is clicked.
 */
#include "WindowImplBase.h"

#include "Control.h"
#include "ResourceSettings.h"
#include "StartupMarks.h"

#include <windowsx.h>

#include <cwchar>
#include <cwctype>

namespace Tarvo {

namespace {

// Process-wide state of modal boxes and their attention jitter.
HWND g_hCurrentModal = nullptr;
// Set only when a new modal box opens while the current one is still live, so a click on the older
// box's owner can still reach a modal box.
HWND g_hPreviousModal = nullptr;
// Counts ticks of the running jitter; an odd value means the window sits one pixel up and left of
// its place.
int g_nAttentionCounter = 0;
// Records the window the last tick moved, so a jitter that is cut short can be put back.
HWND g_hAttentionWindow = nullptr;

// Must stay even because ticks alternate -1 and +1, so an even count returns the window to where
// it started. At the 80 ms period, 8 ticks last about 640 ms.
constexpr int AttentionSteps = 8;

// Checks for null first because IsWindow alone would also be asked about a handle that was never
// set.
bool IsLive(HWND hWnd)
{
    return hWnd != nullptr && ::IsWindow(hWnd);
}

// Moves only the position; size, Z order and activation are left as they are.
void MoveWindowBy(HWND hWnd, int dx, int dy)
{
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    ::SetWindowPos(hWnd, nullptr, rc.left + dx, rc.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Ignores other timers and windows that are already destroyed.
void CALLBACK AttentionTimerProc(HWND hWnd, UINT /*uMsg*/, UINT_PTR idEvent, DWORD /*dwTime*/)
{
    if (idEvent != ModalAttentionTimerId || !::IsWindow(hWnd)) {
        return;
    }
    // Recorded on every tick, so a new request that interrupts this run knows which window to
    // correct.
    g_hAttentionWindow = hWnd;
    ++g_nAttentionCounter;
    // Tick 1 moves the window to (-1,-1), tick 2 moves it back, and so on; tick 8 leaves it at its
    // original place.
    const int nStep = (g_nAttentionCounter % 2 != 0) ? -1 : 1;
    MoveWindowBy(hWnd, nStep, nStep);
    // After the last step the run is reset and the timer stops, so the window stays still until
    // the next request.
    if (g_nAttentionCounter == AttentionSteps) {
        g_nAttentionCounter = 0;
        ::ShowWindow(hWnd, SW_SHOW);
        ::KillTimer(hWnd, ModalAttentionTimerId);
    }
}

// Controls that take clicks themselves; anything else inside the caption drags the window.
bool TakesClicks(const wchar_t* pstrType)
{
    // The comparison ignores case. Any type not in this list, custom controls included, counts as
    // drag area.
    static const wchar_t* const kClickable[] = {L"ButtonUI",   L"OptionUI",   L"TextUI", L"SliderUI",
                                                L"RichEditUI", L"CheckBoxUI", L"EditUI", L"ScrollBarUI"};
    // Stops at the first match in the list.
    for (const wchar_t* pstrName : kClickable) {
        if (::lstrcmpiW(pstrType, pstrName) == 0) {
            return true;
        }
    }
    return false;
}

// rcBox holds border thicknesses, not a rectangle. Corners take precedence over edges. Example:
// client 0..400 by 0..300 and a box of 4 on each side: (2,2) gives HTTOPLEFT, (200,298) gives
// HTBOTTOM because 298 > 296, and (200,150) gives HTNOWHERE.
LRESULT ResizeBorderAt(POINT pt, const RECT& rcClient, const RECT& rcBox)
{
    // The comparisons are strict, so a point exactly at the border width is already inside the
    // window.
    const bool bLeft = pt.x < rcClient.left + rcBox.left;
    const bool bRight = pt.x > rcClient.right - rcBox.right;
    if (pt.y < rcClient.top + rcBox.top) {
        return bLeft ? HTTOPLEFT : (bRight ? HTTOPRIGHT : HTTOP);
    }
    if (pt.y > rcClient.bottom - rcBox.bottom) {
        return bLeft ? HTBOTTOMLEFT : (bRight ? HTBOTTOMRIGHT : HTBOTTOM);
    }
    if (bLeft) {
        return HTLEFT;
    }
    // HTNOWHERE tells the caller to go on to the caption test.
    return bRight ? HTRIGHT : HTNOWHERE;
}

// Decimal text as a resource id; other text names the resource.
LPCWSTR ResourceIdOf(const CUIString& text)
{
    // Only the first character is checked. For "123abc", wcstol stops at the letter and gives 123.
    // Empty text or "abc" is returned unchanged as a name.
    const wchar_t* pstr = text;
    if (*pstr == L'\0' || !std::iswdigit(*pstr)) {
        return pstr;
    }
    // The number is cut to 16 bits, because that is the size of an integer resource id.
    return MAKEINTRESOURCEW(static_cast<WORD>(std::wcstol(pstr, nullptr, 10)));
}

// The "default" of a handler: not handled, result 0.
LRESULT NotHandled(bool& bHandled)
{
    // Clearing bHandled sends the message on to OnCustomMessage, m_pm and the previous procedure.
    bHandled = false;
    return 0;
}

} // namespace

WindowImplBase::~WindowImplBase() = default;

UINT WindowImplBase::WindowClassStyle() const
{
    // Lets the window receive double-click messages for its controls.
    return CS_DBLCLKS;
}

// Reverses the registrations OnCreate made and clears m_pm's cached pointers to the root, so m_pm
// does not call into this object after the window is gone.
void WindowImplBase::OnFinalWindowMessage(HWND /*hWnd*/)
{
    m_pm.RemovePreFilter(this);
    m_pm.RemoveListener(this);
    m_pm.ForgetControl(m_pm.Root());
}

void WindowImplBase::InitWindow() {}

// Dispatches on the sender's name. Close is posted, so it runs only after the current notification
// has finished. The minimise, maximise and restore commands are sent and take effect at once.
void WindowImplBase::OnClickNotification(UINotification& notification)
{
    if (notification.sender == nullptr) {
        return;
    }
    const CUIString name = notification.sender->Name();
    if (name == L"closebtn") {
        if (::IsWindow(WindowHandle())) {
            ::PostMessageW(WindowHandle(), WM_CLOSE, 1, 0);
        }
    } else if (name == L"minbtn") {
        ::SendMessageW(WindowHandle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else if (name == L"maxbtn") {
        ::SendMessageW(WindowHandle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    } else if (name == L"restorebtn") {
        ::SendMessageW(WindowHandle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    }
}

bool WindowImplBase::WantsDefaultKey(WPARAM wKey)
{
    // This result becomes FilterMessage's return value for Return and Escape key-downs; by default
    // only Escape returns 1.
    return wKey == VK_ESCAPE;
}

UISkinSourceKind WindowImplBase::SkinSourceKind() const
{
    // The default source is a skin file. Subclasses that choose a zip source also override
    // SkinZipName or SkinResourceId.
    return SkinFromFile;
}

CUIString WindowImplBase::SkinZipName()
{
    return CUIString();
}

CUIString WindowImplBase::SkinResourceId()
{
    return CUIString();
}

const NotifyMap* WindowImplBase::ClassNotifyMap()
{
    // Built once, on the first call. It maps every "click" notification to OnClickNotification and
    // chains to CNotifyPump's map for anything else.
    static const NotifyMapEntry entries[] = {
        MakeNotifyEntry<WindowImplBase>(L"click", L"", &WindowImplBase::OnClickNotification),
        NotifyMapEnd(),
    };
    static const struct NotifyMap map = {&CNotifyPump::ClassNotifyMap, entries};
    return &map;
}

const NotifyMap* WindowImplBase::NotifyMap() const
{
    // Subclasses that add entries override this so that dispatch uses their own chained map.
    return ClassNotifyMap();
}

void WindowImplBase::OnNotification(UINotification& notification)
{
    // A notification claimed by a virtual window never reaches the notify map.
    if (DispatchToVirtualWindow(notification)) {
        return;
    }
    DispatchNotification(notification);
}

LRESULT WindowImplBase::FilterMessage(UINT uMsg, WPARAM wParam, LPARAM /*lParam*/, bool& /*bHandled*/)
{
    // Only Return and Escape key-downs get an answer; bHandled is left untouched.
    if (uMsg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        return WantsDefaultKey(wParam) ? 1 : 0;
    }
    return 0;
}

CControlUI* WindowImplBase::CreateCustomControl(const wchar_t* /*pstrClass*/)
{
    // Returning null means the builder has no custom class for this name. Subclasses override this
    // to build their own controls.
    return nullptr;
}

// Message routing.

WindowImplBase::Handler WindowImplBase::HandlerFor(UINT uMsg)
{
    // Built once and searched linearly over 21 entries. Calling through these member pointers
    // still reaches subclass overrides, because the handlers are virtual.
    static const struct {
        UINT message;
        Handler handler;
    } kRoutes[] = {
        {WM_CREATE, &WindowImplBase::OnCreate},
        {WM_DESTROY, &WindowImplBase::OnDestroy},
        {WM_SIZE, &WindowImplBase::OnSize},
        {WM_SETFOCUS, &WindowImplBase::OnSetFocus},
        {WM_KILLFOCUS, &WindowImplBase::OnKillFocus},
        {WM_CLOSE, &WindowImplBase::OnClose},
        {WM_ERASEBKGND, &WindowImplBase::OnEraseBackground},
        {WM_GETMINMAXINFO, &WindowImplBase::OnGetMinMaxInfo},
        {WM_NCCALCSIZE, &WindowImplBase::OnNcCalcSize},
        {WM_NCHITTEST, &WindowImplBase::OnNcHitTest},
        {WM_NCPAINT, &WindowImplBase::OnNcPaint},
        {WM_NCACTIVATE, &WindowImplBase::OnNcActivate},
        {WM_KEYDOWN, &WindowImplBase::OnKeyDown},
        {WM_CHAR, &WindowImplBase::OnChar},
        {WM_SYSCOMMAND, &WindowImplBase::OnSysCommand},
        {WM_MOUSEMOVE, &WindowImplBase::OnMouseMove},
        {WM_LBUTTONDOWN, &WindowImplBase::OnLButtonDown},
        {WM_LBUTTONUP, &WindowImplBase::OnLButtonUp},
        {WM_MOUSEWHEEL, &WindowImplBase::OnMouseWheel},
        {WM_MOUSEHOVER, &WindowImplBase::OnMouseHover},
        {WM_MOUSELEAVE, &WindowImplBase::OnMouseLeave},
    };
    for (const auto& route : kRoutes) {
        if (route.message == uMsg) {
            return route.handler;
        }
    }
    // Messages not in the table skip straight to OnCustomMessage.
    return nullptr;
}

LRESULT WindowImplBase::ProcessWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    LRESULT lRes = 0;
    // The two modal messages are consumed here and never reach handlers or m_pm.
    if (HandleModalMessage(uMsg, lParam, lRes)) {
        return lRes;
    }
    // A left click over this window asks an owned modal box to jitter. The click itself is still
    // processed below.
    if (uMsg == WM_SETCURSOR && HIWORD(lParam) == WM_LBUTTONDOWN) {
        AskModalForAttention();
    }
    // A handler may run a nested message loop in which the window is destroyed: then nothing more
    // is done with it here.
    bool bHandled = true;
    // bHandled starts true, so a handler that never touches it, such as OnNcHitTest, ends
    // processing with its own result.
    if (const Handler handler = HandlerFor(uMsg)) {
        lRes = (this->*handler)(uMsg, wParam, lParam, bHandled);
        if (bHandled || IsWindowGone()) {
            return lRes;
        }
    }
    // Reset so that an override must set bHandled explicitly to claim the message.
    bHandled = false;
    lRes = OnCustomMessage(uMsg, wParam, lParam, bHandled);
    if (bHandled || IsWindowGone()) {
        return lRes;
    }
    // What m_pm does not claim goes to the previous window procedure.
    if (m_pm.HandleWindowMessage(uMsg, wParam, lParam, lRes)) {
        return lRes;
    }
    return CallPreviousProc(uMsg, wParam, lParam);
}

bool WindowImplBase::HandleModalMessage(UINT uMsg, LPARAM lParam, LRESULT& lRes)
{
    if (uMsg == WM_UI_MODAL_OPENED) {
        // Only a live current box becomes the previous one; a dead one leaves the previous slot as
        // it was.
        if (IsLive(g_hCurrentModal)) {
            g_hPreviousModal = g_hCurrentModal;
        }
        g_hCurrentModal = reinterpret_cast<HWND>(lParam);
    } else if (uMsg == WM_UI_MODAL_ATTENTION) {
        ::KillTimer(g_hCurrentModal, ModalAttentionTimerId);
        ::KillTimer(g_hPreviousModal, ModalAttentionTimerId);
        // A sequence cut short at an odd step left its window one pixel up and left.
        if (g_nAttentionCounter % 2 != 0 && IsLive(g_hAttentionWindow)) {
            // Example: a run stopped at tick 3 left the window at (-1,-1); this moves it back to
            // (0,0) before the new run starts.
            MoveWindowBy(g_hAttentionWindow, 1, 1);
        }
        // The new run starts from zero on this window's own timer, so the box that receives the
        // request is the one that jitters.
        g_nAttentionCounter = 0;
        ::SetTimer(WindowHandle(), ModalAttentionTimerId, ModalAttentionPeriodMs, &AttentionTimerProc);
    } else {
        return false;
    }
    lRes = 0;
    return true;
}

void WindowImplBase::AskModalForAttention() const
{
    // Only modal boxes owned by this window count.
    const auto ownedLive = [this](HWND hModal) {
        return IsLive(hModal) && ::GetWindow(hModal, GW_OWNER) == WindowHandle();
    };
    // If only the previous box belongs to this window, the request goes to the live current box
    // instead, so the newest modal box is the one that jitters.
    if (ownedLive(g_hCurrentModal)) {
        ::SendMessageW(g_hCurrentModal, WM_UI_MODAL_ATTENTION, 0, 0);
    } else if (ownedLive(g_hPreviousModal)) {
        ::SendMessageW(IsLive(g_hCurrentModal) ? g_hCurrentModal : g_hPreviousModal, WM_UI_MODAL_ATTENTION, 0, 0);
    }
}

// Handlers.

LRESULT WindowImplBase::OnClose(UINT, WPARAM, LPARAM, bool& bHandled)
{
    // Overrides can set bHandled to true to keep WM_CLOSE from going any further.
    return NotHandled(bHandled);
}

LRESULT WindowImplBase::OnDestroy(UINT, WPARAM, LPARAM, bool& bHandled)
{
    return NotHandled(bHandled);
}

LRESULT WindowImplBase::OnEraseBackground(UINT, WPARAM, LPARAM, bool& bHandled)
{
    // bHandled is false, so background erasing continues to OnCustomMessage and m_pm.
    bHandled = false;
    return 1;
}

LRESULT WindowImplBase::OnNcActivate(UINT, WPARAM wParam, LPARAM, bool& bHandled)
{
    // Only a minimised window falls through to default handling; otherwise the default non-client
    // frame is never drawn.
    if (::IsIconic(WindowHandle())) {
        bHandled = false;
    }
    // For a deactivation (wParam 0), TRUE lets the deactivation go ahead.
    return wParam == 0 ? TRUE : FALSE;
}

LRESULT WindowImplBase::OnNcCalcSize(UINT, WPARAM, LPARAM lParam, bool& /*bHandled*/)
{
    // Returning 0 keeps the proposed rectangle, so the client area covers the whole window and
    // there is no frame.
    if (!::IsZoomed(WindowHandle())) {
        return 0;
    }
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ::GetMonitorInfoW(::MonitorFromWindow(WindowHandle(), MONITOR_DEFAULTTONEAREST), &info);
    // The work area itself rather than its size at 0,0: a monitor right of or below the primary
    // one, or a task bar at the top or left, puts the work area elsewhere.
    *reinterpret_cast<RECT*>(lParam) = info.rcWork;
    // Whether wParam is set or not, lParam points first to the rectangle that becomes the client
    // area, so it can be written as a RECT.
    return WVR_REDRAW;
}

LRESULT WindowImplBase::OnNcPaint(UINT, WPARAM, LPARAM, bool& /*bHandled*/)
{
    // Handled with no painting, so no system frame is drawn.
    return 0;
}

LRESULT WindowImplBase::OnNcHitTest(UINT, WPARAM, LPARAM lParam, bool& /*bHandled*/)
{
    // GET_X_LPARAM keeps the sign, because screen coordinates are negative on monitors left of or
    // above the primary one.
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ScreenToClient(WindowHandle(), &pt);
    RECT rcClient = {};
    ::GetClientRect(WindowHandle(), &rcClient);
    // A maximised window cannot be resized from its borders.
    if (!::IsZoomed(WindowHandle())) {
        const LRESULT border = ResizeBorderAt(pt, rcClient, m_pm.SizeBox());
        if (border != HTNOWHERE) {
            return border;
        }
    }
    const RECT rcCaption = m_pm.CaptionRect();
    // The left and right values of the caption are insets from the client edges, while top and
    // bottom are measured from the client top. Example: a caption of 0,0,0,32 makes any point
    // above y = 32 over a label drag the window.
    if (pt.x >= rcClient.left + rcCaption.left && pt.x < rcClient.right - rcCaption.right && pt.y >= rcCaption.top &&
        pt.y < rcCaption.bottom) {
        const CControlUI* pControl = m_pm.ControlAt(pt);
        // A point over a button, or over no control at all, stays HTCLIENT so the click reaches
        // the controls.
        if (pControl != nullptr && !TakesClicks(pControl->TypeName())) {
            return HTCAPTION;
        }
    }
    return HTCLIENT;
}

LRESULT WindowImplBase::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, bool& bHandled)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ::GetMonitorInfoW(::MonitorFromWindow(WindowHandle(), MONITOR_DEFAULTTONEAREST), &info);
    auto* pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
    // The maximised position is relative to the monitor's origin. Example: a task bar 40 px wide
    // on the left gives an x of 40.
    pInfo->ptMaxPosition = {info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top};
    pInfo->ptMaxTrackSize = {info.rcWork.right - info.rcWork.left, info.rcWork.bottom - info.rcWork.top};
    // The minimum tracking size comes from m_pm.
    pInfo->ptMinTrackSize = {m_pm.MinTrackSize().cx, m_pm.MinTrackSize().cy};
    // Passed on after filling, so m_pm also sees the message.
    bHandled = false;
    return 0;
}

LRESULT WindowImplBase::OnSize(UINT, WPARAM, LPARAM, bool& bHandled)
{
    bHandled = false;
    // Nothing is set while minimised; the next restore size rebuilds the region.
    if (::IsIconic(WindowHandle())) {
        return 0;
    }
    RECT rc = {};
    ::GetWindowRect(WindowHandle(), &rc);
    ::OffsetRect(&rc, -rc.left, -rc.top);
    // Example: a corner size of 0,0 gives a plain rectangle; 6,6 gives corners rounded with a 6 by
    // 6 ellipse.
    const SIZE szRound = m_pm.RoundCorner();
    const HRGN hRgn = (szRound.cx == 0 && szRound.cy == 0)
                          ? ::CreateRectRgn(0, 0, rc.right + 1, rc.bottom + 1)
                          : ::CreateRoundRectRgn(0, 0, rc.right + 1, rc.bottom + 1, szRound.cx, szRound.cy);
    // The window owns the region once it is set.
    if (hRgn != nullptr && ::SetWindowRgn(WindowHandle(), hRgn, TRUE) == 0) {
        ::DeleteObject(hRgn);
    }
    // bHandled was cleared above, so m_pm still lays out for the new size.
    return 0;
}

LRESULT WindowImplBase::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& /*bHandled*/)
{
    // Turning SC_CLOSE into a sent WM_CLOSE makes closing go through OnClose.
    if (wParam == SC_CLOSE) {
        ::SendMessageW(WindowHandle(), WM_CLOSE, 0, 0);
        return 0;
    }
    // Handled here, the command never reaches the paint manager, which must still see a restore.
    m_pm.NoteSystemCommand(wParam);
    // bHandled stays true, so m_pm does not process the command a second time.
    return CallPreviousProc(uMsg, wParam, lParam);
}

LRESULT WindowImplBase::OnCreate(UINT, WPARAM, LPARAM, bool& /*bHandled*/)
{
    // These steps run in order: the frame change first, then binding m_pm, which the skin builder
    // and every later step rely on.
    const HWND hWnd = WindowHandle();
    const LONG_PTR style = ::GetWindowLongPtrW(hWnd, GWL_STYLE);
    ::SetWindowLongPtrW(hWnd, GWL_STYLE, (style & ~WS_CAPTION) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    RECT rcClient = {};
    ::GetClientRect(hWnd, &rcClient);
    // The client rectangle starts at 0,0; moving there would throw away the position given to Create.
    ::SetWindowPos(hWnd, nullptr, 0, 0, rcClient.right - rcClient.left, rcClient.bottom - rcClient.top,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pm.Init(hWnd);
    m_pm.AddPreFilter(this);
    // Without usable resources the window stays empty and registers no listener.
    if (!LoadSkinResources()) {
        return 0;
    }
    CSkinBuilder builder;
    const CUIString strFile = SkinFile();
    // A resource skin is looked up with the type "xml". File and zip skins pass the name on as
    // text.
    CControlUI* pRoot = SkinSourceKind() == SkinFromResource
                            ? builder.Create(ResourceIdOf(strFile), L"xml", this, &m_pm)
                            : builder.Create(strFile, nullptr, this, &m_pm);
    CStartupMarksUI::Mark(L"skin built");
    // ReportSkinFailure ends the process, so a null root is never attached.
    if (pRoot == nullptr) {
        ReportSkinFailure();
    }
    m_pm.AttachRoot(pRoot);
    m_pm.AddListener(this);
    // Called last, so overrides can look up named controls in the attached tree.
    InitWindow();
    return 0;
}

bool WindowImplBase::LoadSkinResources()
{
    // A path set earlier is kept. Otherwise it becomes the module's folder plus SkinFolder, for
    // example dir\app.exe with "skin\" gives dir\skin\.
    if (CResourceSettingsUI::ResourcePath().IsEmpty()) {
        wchar_t szModule[MAX_PATH] = {};
        ::GetModuleFileNameW(CWindowManagerUI::Instance(), szModule, MAX_PATH);
        // If the module path has no backslash, it is kept whole.
        if (wchar_t* pstrSlash = std::wcsrchr(szModule, L'\\')) {
            pstrSlash[1] = L'\0';
        }
        CUIString strPath(szModule);
        strPath += SkinFolder();
        CResourceSettingsUI::SetResourcePath(strPath);
    }
    switch (SkinSourceKind()) {
    case SkinFromZipFile:
        CResourceSettingsUI::SetResourceZip(SkinZipName(), true);
        return true;
    case SkinFromZipResource:
        return UseZipResource();
    // File and resource skins need no archive.
    default:
        return true;
    }
}

// An absent or empty resource leaves the window without skin, quietly; a resource that is there but
// is no readable archive can never give a skin, so it fails like a skin that does not build.
bool WindowImplBase::UseZipResource()
{
    // Any result other than the two listed means the resource is absent or empty.
    switch (CResourceSettingsUI::SetResourceZipFromResource(ResourceIdOf(SkinResourceId()))) {
    case ZipResourceOpened:
        CStartupMarksUI::Mark(L"skin zip opened");
        return true;
    case ZipResourceUnreadable:
        ReportSkinFailure();
        return false;
    default:
        return false;
    }
}

// The box has no owner and is titled with the skin file name. ExitProcess never returns, so no
// code after a call to this runs.
void WindowImplBase::ReportSkinFailure()
{
    ::MessageBoxW(nullptr, L"加载资源失败！", SkinFile(), MB_ICONERROR);
    ::ExitProcess(1);
}

LRESULT WindowImplBase::OnMouseWheel(UINT, WPARAM, LPARAM, bool& bHandled)
{
    return NotHandled(bHandled);
}

LRESULT WindowImplBase::OnMouseHover(UINT, WPARAM, LPARAM, bool& bHandled)
{
    return NotHandled(bHandled);
}

LRESULT WindowImplBase::OnMouseLeave(UINT, WPARAM, LPARAM, bool& bHandled)
{
    return NotHandled(bHandled);
}

LRESULT WindowImplBase::OnChar(UINT, WPARAM, LPARAM, bool& bHandled)
{
    return NotHandled(bHandled);
}

LRESULT WindowImplBase::OnKeyDown(UINT, WPARAM, LPARAM, bool& bHandled)
{
    return NotHandled(bHandled);
}

LRESULT WindowImplBase::OnKillFocus(UINT, WPARAM, LPARAM, bool& bHandled)
{
    return NotHandled(bHandled);
}

LRESULT WindowImplBase::OnSetFocus(UINT, WPARAM, LPARAM, bool& bHandled)
{
    return NotHandled(bHandled);
}

LRESULT WindowImplBase::OnLButtonDown(UINT, WPARAM, LPARAM, bool& bHandled)
{
    return NotHandled(bHandled);
}

LRESULT WindowImplBase::OnLButtonUp(UINT, WPARAM, LPARAM, bool& bHandled)
{
    return NotHandled(bHandled);
}

LRESULT WindowImplBase::OnMouseMove(UINT, WPARAM, LPARAM, bool& bHandled)
{
    return NotHandled(bHandled);
}

LRESULT WindowImplBase::OnCustomMessage(UINT, WPARAM, LPARAM, bool& bHandled)
{
    // Overrides see every message that was not claimed before them and set bHandled to stop it
    // here.
    return NotHandled(bHandled);
}

LONG WindowImplBase::WindowStyle()
{
    // Returns the live style with the caption bits masked out.
    return static_cast<LONG>(::GetWindowLongPtrW(WindowHandle(), GWL_STYLE) & ~WS_CAPTION);
}

} // namespace Tarvo
