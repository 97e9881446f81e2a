/*
 * Implements the single-line entry control, which paints its own text and opens a native edit
 * overlay while it has the focus. Focus events open and close the overlay. CEditWnd reports typing
 * through OnWindowTextChanged and the final text through OnWindowClosing, so m_strText follows the
 * native window. The style setters rebuild an open window through ReopenWindow. Attributes are
 * tried in order: the shared look, then the native colors, then the table, then the label base.
 */
#include "controls/input/Edit.h"

#include "core/AttributeValue.h"
#include "core/SkinRender.h"
#include "core/WindowManager.h"

#include <cwchar>
#include <string>

namespace Tarvo {

namespace {

using EditSetter = void (*)(CEditUI& edit, const wchar_t* pstrValue);

// One table row: an attribute name and the function that parses its value and calls the matching
// setter.
struct EditAttribute {
    const wchar_t* name;
    EditSetter setter;
};

// For "passwordchar" only the first character counts. An empty value gives 0, which
// SetPasswordChar ignores.
const EditAttribute kEditAttributes[] = {
    {L"readonly", [](CEditUI& e, const wchar_t* v) { e.SetReadOnly(ParseAttributeBool(v)); }},
    {L"numberonly", [](CEditUI& e, const wchar_t* v) { e.SetNumberOnly(ParseAttributeBool(v)); }},
    {L"password", [](CEditUI& e, const wchar_t* v) { e.SetPasswordMode(ParseAttributeBool(v)); }},
    {L"passwordchar", [](CEditUI& e, const wchar_t* v) { e.SetPasswordChar(v[0]); }},
    {L"maxchar", [](CEditUI& e, const wchar_t* v) { e.SetMaxChar(ParseAttributeInt(v)); }},
};

} // namespace

CEditUI::CEditUI()
{
    // Inner margin: 4 on the left and right, 3 on the top and bottom.
    m_rcTextPadding = {4, 3, 4, 3};
}

CEditUI::~CEditUI() = default;

const wchar_t* CEditUI::TypeName() const
{
    return L"EditUI";
}

void* CEditUI::LookupInterface(const wchar_t* pstrName)
{
    if (pstrName != nullptr && std::wcscmp(pstrName, L"Edit") == 0) {
        return this;
    }
    return CLabelUI::LookupInterface(pstrName);
}

UINT CEditUI::InputFlags()
{
    // InputSetCursor lets EventSetCursor reach HandleEvent, where the I-beam is chosen.
    return IsEnabled() ? InputTabStop | InputSetCursor : 0;
}

void CEditUI::SetText(const wchar_t* pstrText)
{
    // The base stores the text first, then any open window gets it. CEditWnd::SetText does not
    // raise "textchanged" for it.
    CLabelUI::SetText(pstrText);
    if (CEditWnd* pWindow = EditWindow()) {
        pWindow->SetText(m_strText);
    }
}

void CEditUI::SetReadOnly(bool bReadOnly)
{
    m_bReadOnly = bReadOnly;
    ReopenWindow();
}

void CEditUI::SetNumberOnly(bool bNumberOnly)
{
    m_bNumberOnly = bNumberOnly;
    ReopenWindow();
}

void CEditUI::SetPasswordMode(bool bPassword)
{
    m_bPassword = bPassword;
    ReopenWindow();
    // Repaints because, while no window is open, the painted text switches between the text and
    // the mask.
    Repaint();
}

void CEditUI::SetPasswordChar(WCHAR ch)
{
    // An empty value would hide the text for good: the mask keeps its character then.
    if (ch != 0) {
        m_chPassword = ch;
        ReopenWindow();
        Repaint();
    }
}

void CEditUI::SetMaxChar(int nMax)
{
    // The system's edit knows no negative limit; 0 and below mean none of our own.
    m_nMaxChar = nMax > 0 ? nMax : 0;
    ReopenWindow();
}

void CEditUI::SetTipValue(const wchar_t* pstrTip)
{
    // A null tip is stored as empty.
    m_look.tipValue = pstrTip != nullptr ? pstrTip : L"";
    Repaint();
}

DWORD CEditUI::NativeTextColor() const
{
    // A value of 0 counts as unset. The lookup falls back to the text color, then the manager's
    // default, then opaque black.
    if (m_dwNativeTextColor != 0) {
        return m_dwNativeTextColor;
    }
    if (m_dwTextColor != 0) {
        return m_dwTextColor;
    }
    return m_pManager != nullptr ? m_pManager->DefaultFontColor() : 0xFF000000;
}

DWORD CEditUI::NativeBkColor() const
{
    if (m_dwNativeBkColor != 0) {
        return m_dwNativeBkColor;
    }
    // Falls back to the control's back color, then to opaque white.
    return m_dwBackColor != 0 ? m_dwBackColor : 0xFFFFFFFF;
}

HFONT CEditUI::Font() const
{
    if (m_pManager == nullptr) {
        return nullptr;
    }
    const UIFontInfo* pFont = m_pManager->FontInfoAt(m_iFont);
    return pFont != nullptr ? pFont->hFont : nullptr;
}

RECT CEditUI::EditRect() const
{
    RECT rc = TextRect();
    // Example: with 30 pixels of room and a 16-pixel font, the top moves down by 7 and the bottom
    // becomes top + 16.
    const int nLine = FontHeight();
    const int nRoom = rc.bottom - rc.top;
    // When the font height is unknown (0) or the room is no taller than a line, the text rectangle
    // is used as it is.
    if (nLine > 0 && nRoom > nLine) {
        rc.top += (nRoom - nLine) / 2;
        rc.bottom = rc.top + nLine;
    }
    return rc;
}

void CEditUI::OpenWindow()
{
    if (EditWindow() != nullptr || !IsEnabled() || !IsVisible() || m_pManager == nullptr ||
        m_pManager->WindowHandle() == nullptr) {
        return;
    }
    m_overlay.Open<CEditWnd>(*this);
    // The repaint lets PaintTextContent stop drawing the text under the new window.
    Repaint();
}

// Style changes reach a native edit only when it is created: an open one is made again.
void CEditUI::ReopenWindow()
{
    if (EditWindow() == nullptr) {
        return;
    }
    m_overlay.Close();
    // The new window's Fill loads the current flags, font, limit and m_strText.
    OpenWindow();
}

void CEditUI::OnWindowTextChanged(const CUIString& strText)
{
    // Assigned directly, not through SetText, so the text is not written back into the window it
    // came from.
    m_strText = strText;
    SendNotification(L"textchanged");
}

void CEditUI::OnWindowReturn()
{
    SendNotification(L"return");
}

void CEditUI::OnWindowClosing(const CUIString& strText)
{
    m_strText = strText;
}

void CEditUI::HandleEvent(ControlEvent& event)
{
    if (!m_bMouseEnabled && IsMouseEvent(event.type)) {
        CLabelUI::HandleEvent(event);
        return;
    }
    // TrackHot reports a hot-state change, which needs a repaint.
    if (m_look.TrackHot(event.type)) {
        Repaint();
    }
    switch (event.type) {
    case EventSetCursor:
        ::SetCursor(::LoadCursorW(nullptr, IsEnabled() ? IDC_IBEAM : IDC_ARROW));
        return;
    case EventSetFocus:
        // Remembered so later clicks or typing can bring back a window that has gone.
        m_bFocused = true;
        OpenWindow();
        Repaint();
        return;
    case EventKillFocus:
        m_bFocused = false;
        // After the overlay closes, PaintTextContent draws the text again.
        m_overlay.Close();
        Repaint();
        return;
    case EventButtonDown:
    case EventDoubleClick:
        if (m_bFocused) {
            OpenWindow();
        }
        return;
    case EventChar:
        // The focus came back to the window after the edit window went: typing brings it back.
        if (m_bFocused && EditWindow() == nullptr) {
            OpenWindow();
            // OpenWindow can still fail, so the check is repeated. Forwarding the character keeps
            // the first keystroke from being lost.
            if (EditWindow() != nullptr) {
                ::SendMessageW(EditWindow()->WindowHandle(), WM_CHAR, event.keyChar, event.lParam);
            }
        }
        return;
    case EventWindowSize:
        // Moves the open window to the new EditRect.
        m_overlay.Place();
        return;
    default:
        break;
    }
    CLabelUI::HandleEvent(event);
}

void CEditUI::ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName == nullptr) {
        return;
    }
    // A null value becomes an empty string, so the setters never see null.
    const wchar_t* v = pstrValue != nullptr ? pstrValue : L"";
    if (m_look.Apply(pstrName, v)) {
        Repaint();
        return;
    }
    if (std::wcscmp(pstrName, L"nativetextcolor") == 0) {
        m_dwNativeTextColor = ParseAttributeColor(v, true);
        return;
    }
    if (std::wcscmp(pstrName, L"nativebkcolor") == 0) {
        m_dwNativeBkColor = ParseAttributeColor(v, true);
        return;
    }
    // A linear search; the first matching name wins.
    for (const EditAttribute& entry : kEditAttributes) {
        if (std::wcscmp(entry.name, pstrName) == 0) {
            entry.setter(*this, v);
            return;
        }
    }
    // The base gets the value as it was given, which may be null.
    CLabelUI::ApplyAttribute(pstrName, pstrValue);
}

void CEditUI::PaintStateImages(HDC hDC)
{
    m_look.PaintImages(hDC, m_pManager, m_rcItem, m_rcPaint, IsEnabled(), m_bFocused);
}

CUIString CEditUI::ShownText() const
{
    if (!m_bPassword) {
        return m_strText;
    }
    // One mask character per text character: "abc" with '*' is shown as "***".
    const std::wstring strMask(static_cast<size_t>(m_strText.GetLength()), m_chPassword);
    return CUIString(strMask.c_str(), static_cast<int>(strMask.size()));
}

void CEditUI::PaintTextContent(HDC hDC)
{
    // Runs before the early return, so default colors are filled even while the window is open.
    FillDefaultColors();
    // The open edit window shows the text itself.
    if (EditWindow() != nullptr) {
        return;
    }
    // Only the horizontal alignment is taken from the style; the text is always one line, centred
    // vertically, with '&' drawn as itself.
    const UINT uStyle = (m_uTextStyle & (DT_CENTER | DT_RIGHT)) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    if (m_strText.IsEmpty()) {
        // Empty text shows the tip in its place.
        m_look.PaintTip(hDC, m_pManager, TextRect(), m_iFont, uStyle);
        return;
    }
    RECT rc = TextRect();
    const DWORD dwColor = IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor;
    CSkinRender::PaintText(hDC, m_pManager, rc, ShownText(), dwColor, m_iFont, uStyle);
}

} // namespace Tarvo
