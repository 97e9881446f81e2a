/*
 * Binds a C++ object to a Win32 window. Create registers either an own class or a superclass of an
 * existing class. ObjectProc stores the object on WM_NCCREATE and routes each later message to
 * ProcessWindowMessage. A CFrame counts nested calls into the object, and the final message
 * recorded at WM_NCDESTROY is delivered only when the outermost frame ends, since that hook may
 * delete the object. CenterWindow and ShowModal position a window and run a modal loop over it.
 */
#include "WindowWnd.h"

#include "WindowManager.h"

namespace Tarvo {

namespace {

// Property name under which superclassed windows keep their object.
constexpr wchar_t kObjectProperty[] = L"WndX";

// Set by every WM_MOUSELEAVE; the next WM_MOUSEMOVE asks for hover and leave tracking again.
bool g_bTrackMouseNeeded = true;

// One flag serves all windows in the process; the hover time asked for is 5 ms.
void TrackMouseAfterLeave(HWND hWnd, UINT uMsg)
{
    if (uMsg == WM_MOUSELEAVE) {
        g_bTrackMouseNeeded = true;
    } else if (uMsg == WM_MOUSEMOVE && g_bTrackMouseNeeded) {
        TRACKMOUSEEVENT tme = {};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_HOVER | TME_LEAVE;
        tme.hwndTrack = hWnd;
        tme.dwHoverTime = 5;
        ::TrackMouseEvent(&tme);
        g_bTrackMouseNeeded = false;
    }
}

// The program's module; the process image until start-up names one.
HINSTANCE ProgramModule()
{
    const HINSTANCE hInstance = CWindowManagerUI::Instance();
    return hInstance != nullptr ? hInstance : ::GetModuleHandleW(nullptr);
}

// ERROR_CLASS_ALREADY_EXISTS counts as success so later windows reuse the registered class;
// GetLastError is read only when registration returned 0.
bool Registered(ATOM atom)
{
    return atom != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace

// Null selects an own window class; an override names the class to superclass.
LPCWSTR CWindowWnd::SuperclassName() const
{
    return nullptr;
}

UINT CWindowWnd::WindowClassStyle() const
{
    return 0;
}

// Default handling forwards the message to the previous window procedure.
LRESULT CWindowWnd::ProcessWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return CallPreviousProc(uMsg, wParam, lParam);
}

// Hook that runs once after the window is destroyed and no frame is active; the object may delete
// itself here.
void CWindowWnd::OnFinalWindowMessage(HWND /*hWnd*/) {}

// One of the object's frames. The last to end runs the final message that a destroyed window left
// waiting; that may delete the object, so nothing touches it afterwards.
class CWindowWnd::CFrame {
public:
    explicit CFrame(CWindowWnd& window) : m_window(window) { ++m_window.m_nFrameDepth; }
    ~CFrame()
    {
        if (--m_window.m_nFrameDepth == 0 && m_window.m_bFinalPending) {
            m_window.m_bFinalPending = false;
            m_window.OnFinalWindowMessage(m_window.m_hFinalWnd);
        }
    }
    CFrame(const CFrame&) = delete;
    CFrame& operator=(const CFrame&) = delete;

private:
    CWindowWnd& m_window;
};

LRESULT CWindowWnd::CallPreviousProc(UINT uMsg, WPARAM wParam, LPARAM lParam) const
{
    return ::CallWindowProcW(m_pfnPreviousProc, m_hWnd, uMsg, wParam, lParam);
}

HWND CWindowWnd::Create(HWND hWndParent, LPCWSTR pstrTitle, DWORD dwStyle, DWORD dwExStyle, int x, int y, int cx,
                        int cy, HMENU /*hMenu*/)
{
    const bool bRegistered = SuperclassName() != nullptr ? RegisterSuperclass() : RegisterWindowClass();
    if (!bRegistered) {
        return nullptr;
    }
    // WM_NCCREATE stores the handle; a window destroyed during its creation is finished when this
    // frame ends.
    const CFrame frame(*this);
    // The object is passed as the creation parameter that ObjectProc reads on WM_NCCREATE; no menu
    // is passed, whatever hMenu holds.
    const HWND hWnd = ::CreateWindowExW(dwExStyle, WindowClassName(), pstrTitle, dwStyle, x, y, cx, cy, hWndParent,
                                        nullptr, ProgramModule(), this);
    // If the window was destroyed during creation, FinalMessage has set m_bWindowGone and null is
    // returned.
    return m_bWindowGone ? nullptr : hWnd;
}

bool CWindowWnd::RegisterWindowClass() const
{
    WNDCLASSW wc = {};
    wc.style = WindowClassStyle();
    wc.lpfnWndProc = &CWindowWnd::ObjectProc<UserDataSlot>;
    wc.hInstance = ProgramModule();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = WindowClassName();
    return Registered(::RegisterClassW(&wc));
}

bool CWindowWnd::RegisterSuperclass()
{
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    // The class is looked up among system classes first, then in the program module.
    if (!::GetClassInfoExW(nullptr, SuperclassName(), &wc) &&
        !::GetClassInfoExW(ProgramModule(), SuperclassName(), &wc)) {
        return false;
    }
    // The original procedure is kept so ObjectProc and CallPreviousProc can forward messages to
    // it.
    m_pfnPreviousProc = wc.lpfnWndProc;
    wc.lpfnWndProc = &CWindowWnd::ObjectProc<PropertySlot>;
    wc.hInstance = ProgramModule();
    wc.lpszClassName = WindowClassName();
    return Registered(::RegisterClassExW(&wc));
}

// Where a window keeps its object: the user data for our own classes, the property "WndX" for
// superclassed ones (whose user data belongs to the original class).
struct CWindowWnd::UserDataSlot {
    static void Set(HWND hWnd, CWindowWnd* pThis)
    {
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pThis));
    }
    static CWindowWnd* Get(HWND hWnd)
    {
        return reinterpret_cast<CWindowWnd*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    }
    static void Clear(HWND hWnd) { ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0); }
};

struct CWindowWnd::PropertySlot {
    static void Set(HWND hWnd, CWindowWnd* pThis) { ::SetPropW(hWnd, kObjectProperty, pThis); }
    static CWindowWnd* Get(HWND hWnd) { return static_cast<CWindowWnd*>(::GetPropW(hWnd, kObjectProperty)); }
    // A property left on a destroyed window leaks its atom.
    static void Clear(HWND hWnd) { ::RemovePropW(hWnd, kObjectProperty); }
};

// Messages that arrive before WM_NCCREATE find no object and go to DefWindowProcW.
template <class Slot> LRESULT CALLBACK CWindowWnd::ObjectProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CWindowWnd* pThis = nullptr;
    if (uMsg == WM_NCCREATE) {
        pThis = static_cast<CWindowWnd*>(reinterpret_cast<LPCREATESTRUCTW>(lParam)->lpCreateParams);
        pThis->m_hWnd = hWnd;
        pThis->m_bWindowGone = false;
        Slot::Set(hWnd, pThis);
    } else {
        pThis = Slot::Get(hWnd);
    }
    TrackMouseAfterLeave(hWnd, uMsg);
    if (pThis == nullptr) {
        return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
    const CFrame frame(*pThis);
    // WM_NCDESTROY is forwarded first. The slot is then cleared so later messages find no object,
    // and the final hook is armed for when this frame ends.
    if (uMsg == WM_NCDESTROY) {
        const LRESULT lRes = ::CallWindowProcW(pThis->m_pfnPreviousProc, hWnd, uMsg, wParam, lParam);
        Slot::Clear(hWnd);
        return pThis->FinalMessage(hWnd, lRes);
    }
    return pThis->ProcessWindowMessage(uMsg, wParam, lParam);
}

// Undoes subclassing and forgets the handle; OnFinalWindowMessage itself runs from CFrame's
// destructor.
LRESULT CWindowWnd::FinalMessage(HWND hWnd, LRESULT lResult)
{
    if (m_bSubclassed) {
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnPreviousProc));
        m_pfnPreviousProc = ::DefWindowProcW;
        m_bSubclassed = false;
    }
    m_hWnd = nullptr;
    m_bWindowGone = true;
    m_hFinalWnd = hWnd;
    m_bFinalPending = true;
    return lResult;
}

// Centers on the owner's window rectangle, or on the work area when there is no owner, then clamps
// into the work area of the monitor nearest the owner. For example, an owner spanning x 100 to 900
// and a window 400 wide give x = 500 - 200 = 300.
void CWindowWnd::CenterWindow()
{
    RECT rcWindow = {};
    ::GetWindowRect(m_hWnd, &rcWindow);
    const HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ::GetMonitorInfoW(::MonitorFromWindow(hOwner != nullptr ? hOwner : m_hWnd, MONITOR_DEFAULTTONEAREST), &info);
    const RECT rcWork = info.rcWork;
    RECT rcReference = rcWork;
    if (hOwner != nullptr) {
        ::GetWindowRect(hOwner, &rcReference);
    }
    const int cx = rcWindow.right - rcWindow.left;
    const int cy = rcWindow.bottom - rcWindow.top;
    int x = (rcReference.left + rcReference.right) / 2 - cx / 2;
    int y = (rcReference.top + rcReference.bottom) / 2 - cy / 2;
    if (x < rcWork.left) {
        x = rcWork.left;
    } else if (x + cx > rcWork.right) {
        x = rcWork.right - cx;
    }
    if (y < rcWork.top) {
        y = rcWork.top;
    } else if (y + cy > rcWork.bottom) {
        y = rcWork.bottom - cy;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Disables the owner and pumps messages until the window is destroyed.
UINT CWindowWnd::ShowModal()
{
    const HWND hWnd = m_hWnd;
    const HWND hOwner = ::GetWindow(hWnd, GW_OWNER);
    ::ShowWindow(hWnd, SW_SHOWNORMAL);
    ::EnableWindow(hOwner, FALSE);
    ::SendMessageW(hOwner, WM_UI_MODAL_OPENED, 0, reinterpret_cast<LPARAM>(hWnd));
    UINT nResult = 0;
    MSG msg = {};
    bool bQuit = false;
    while (::IsWindow(hWnd)) {
        const BOOL bGot = ::GetMessageW(&msg, nullptr, 0, 0);
        // A return of 0 means WM_QUIT and -1 an error; both end the loop.
        if (bGot == 0 || bGot == -1) {
            bQuit = bGot == 0;
            break;
        }
        // The wParam of a WM_CLOSE posted to the window becomes the result. The owner is enabled
        // before the dialog is destroyed, so it can take activation when the dialog goes.
        if (msg.message == WM_CLOSE && msg.hwnd == hWnd) {
            nResult = static_cast<UINT>(msg.wParam);
            ::EnableWindow(hOwner, TRUE);
            ::SetFocus(hOwner);
        }
        // PreDispatch returning true means the message is consumed and not dispatched.
        if (!CWindowManagerUI::PreDispatch(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    ::EnableWindow(hOwner, TRUE);
    ::SetFocus(hOwner);
    // This loop took the quit message, so it is posted again for the outer loop to see.
    if (bQuit) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
    }
    return nResult;
}

} // namespace Tarvo
