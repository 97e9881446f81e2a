/*
 * Wraps the system "Edit" control as the overlay CEditUI uses while it has the focus. The style is
 * fixed at construction from the owner's flags, so the owner reopens the window to change it. Fill
 * loads the font, limit, mask and text and puts the caret at the end. The paint manager reflects
 * the edit's parent notifications back here: change notifications become OnWindowTextChanged
 * calls, and color queries are answered from the owner's native colors with a cached brush.
 */
#include "controls/input/EditWnd.h"

#include "controls/input/Edit.h"
#include "core/UITypes.h"
#include "core/WindowManager.h"

#include <vector>

namespace Tarvo {

namespace {

// The paint manager reflects these parent notifications to the child window that sent them.
constexpr UINT ReflectedOffset = 0x2000;
// Example: WM_COMMAND (0x0111) arrives as 0x2111.
constexpr UINT ReflectedCommand = ReflectedOffset + WM_COMMAND;
constexpr UINT ReflectedColorEdit = ReflectedOffset + WM_CTLCOLOREDIT;
constexpr UINT ReflectedColorStatic = ReflectedOffset + WM_CTLCOLORSTATIC;

DWORD EditStyle(const CEditUI& owner)
{
    // ES_AUTOHSCROLL lets the text run past the width by scrolling sideways.
    DWORD dwStyle = WS_CHILD | ES_AUTOHSCROLL;
    if (owner.IsReadOnly()) {
        dwStyle |= ES_READONLY;
    }
    if (owner.IsNumberOnly()) {
        dwStyle |= ES_NUMBER;
    }
    if (owner.IsPasswordMode()) {
        dwStyle |= ES_PASSWORD;
    }
    const UINT uAlign = owner.TextStyle();
    // If both flags are set, centre wins over right.
    if ((uAlign & DT_CENTER) != 0) {
        dwStyle |= ES_CENTER;
    } else if ((uAlign & DT_RIGHT) != 0) {
        dwStyle |= ES_RIGHT;
    }
    return dwStyle;
}

} // namespace

// SW_SHOWNOACTIVATE shows the window without activating it.
CEditWnd::CEditWnd(COverlaySlot& slot, CEditUI& owner) : COverlayWnd(slot, {EditStyle(owner), 0, SW_SHOWNOACTIVATE}) {}

LPCWSTR CEditWnd::WindowClassName() const
{
    return L"EditWnd";
}

LPCWSTR CEditWnd::SuperclassName() const
{
    return L"Edit";
}

CEditUI* CEditWnd::Owner() const
{
    return static_cast<CEditUI*>(OwnerControl());
}

RECT CEditWnd::PlaceRect() const
{
    return Owner()->EditRect();
}

void CEditWnd::Fill()
{
    const HWND hWnd = WindowHandle();
    const CEditUI& owner = *Owner();
    ::SendMessageW(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(owner.Font()), FALSE);
    // EM_LIMITTEXT 0 gives the largest limit the system has.
    ::SendMessageW(hWnd, EM_LIMITTEXT, static_cast<WPARAM>(owner.MaxChar()), 0);
    if (owner.IsPasswordMode()) {
        ::SendMessageW(hWnd, EM_SETPASSWORDCHAR, owner.PasswordChar(), 0);
    }
    SetText(owner.Text());
    // Both selection ends are set to the length, which puts the caret after the last character.
    const LRESULT nLength = ::SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0);
    ::SendMessageW(hWnd, EM_SETSEL, static_cast<WPARAM>(nLength), nLength);
}

void CEditWnd::SetText(const wchar_t* pstrText)
{
    // Before the window exists there is nothing to set.
    if (WindowHandle() == nullptr) {
        return;
    }
    // Text put in by the program is no edit of the user's: no "textchanged" for it.
    m_bSettingText = true;
    ::SetWindowTextW(WindowHandle(), pstrText);
    // Cleared only after the call, so any EN_CHANGE that arrives during it is ignored.
    m_bSettingText = false;
}

CUIString CEditWnd::WindowText() const
{
    const int nLength = ::GetWindowTextLengthW(WindowHandle());
    // An empty window gives an empty string without allocating a buffer.
    if (nLength <= 0) {
        return CUIString();
    }
    // The +1 leaves room for the terminator. nCopied is used as the length because fewer
    // characters may be copied than were counted.
    std::vector<wchar_t> buffer(static_cast<size_t>(nLength) + 1, L'\0');
    const int nCopied = ::GetWindowTextW(WindowHandle(), buffer.data(), nLength + 1);
    return CUIString(buffer.data(), nCopied > 0 ? nCopied : 0);
}

void CEditWnd::CopyBack(CControlUI& owner)
{
    static_cast<CEditUI&>(owner).OnWindowClosing(WindowText());
}

LRESULT CEditWnd::PaintColors(HDC hDC)
{
    const CEditUI* pOwner = Owner();
    // Without an owner, the system window brush is returned.
    if (pOwner == nullptr) {
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
    }
    const COLORREF bk = UIColorToColorRef(pOwner->NativeBkColor());
    ::SetTextColor(hDC, UIColorToColorRef(pOwner->NativeTextColor()));
    ::SetBkColor(hDC, bk);
    // The brush is made again only when the background color changes.
    if (!m_brush.IsValid() || m_brushColor != bk) {
        m_brush.Reset(::CreateSolidBrush(bk));
        m_brushColor = bk;
    }
    return reinterpret_cast<LRESULT>(m_brush.Get());
}

LRESULT CEditWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case ReflectedCommand:
        // HIWORD(wParam) carries the notification code; only EN_CHANGE is acted on.
        if (HIWORD(wParam) == EN_CHANGE && !m_bSettingText && Owner() != nullptr) {
            Owner()->OnWindowTextChanged(WindowText());
        }
        return 0;
    case ReflectedColorEdit:
    case ReflectedColorStatic:
        return PaintColors(reinterpret_cast<HDC>(wParam));
    case WM_KEYDOWN:
        // Return is reported to the owner and swallowed; every other key reaches the edit.
        if (wParam == VK_RETURN && Owner() != nullptr) {
            Owner()->OnWindowReturn();
            return 0;
        }
        break;
    case WM_CHAR:
        // A single-line edit beeps at these; Enter is reported above, Tab moves the focus.
        if (wParam == L'\r' || wParam == L'\t') {
            return 0;
        }
        break;
    default:
        break;
    }
    return CallPreviousProc(uMsg, wParam, lParam);
}

} // namespace Tarvo
