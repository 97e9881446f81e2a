/*
 * Turns a label into a clickable control: mouse and keyboard events drive a bit set of hot,
 * pushed, captured, focused and disabled states, and a completed click sends "click" and can
 * select a page of a named tab layout. HandleEvent is the entry point. It forwards mouse events to
 * the parent when the mouse is off, turns Space or Return into Invoke, and hands press, drag and
 * release to HandleMouseButton. Painting reads the same bits: PaintStateImages picks one state
 * look, then the normal and foreground images as that choice allows, and PaintTextContent picks a
 * text colour by a similar priority. Markup attributes reach the fields through a static
 * name-to-setter table, and unknown names go on to the label.
 */
#include "controls/text/Button.h"

#include "controls/layouts/TabLayout.h"
#include "core/AttributeValue.h"
#include "core/SkinRender.h"
#include "core/WindowManager.h"

#include <cwchar>

namespace Tarvo {

namespace {

using ButtonSetter = void (*)(CButtonUI& button, const wchar_t* pstrValue);

// One row of the attribute table: the markup name and a plain function pointer that applies the
// value to a button.
struct ButtonAttribute {
    const wchar_t* name;
    ButtonSetter setter;
};

// Switches between one-line and wrapped text by swapping DT_SINGLELINE and DT_WORDBREAK and leaves
// alignment bits alone; e.g. DT_SINGLELINE | DT_VCENTER | DT_CENTER with bMultiline true becomes
// DT_WORDBREAK | DT_VCENTER | DT_CENTER.
UINT MultilineStyle(UINT uStyle, bool bMultiline)
{
    return bMultiline ? (uStyle & ~static_cast<UINT>(DT_SINGLELINE)) | DT_WORDBREAK
                      : (uStyle & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE;
}

} // namespace

CButtonUI::CButtonUI()
{
    // Buttons start centred on one line, where a label starts with DT_VCENTER alone.
    m_uTextStyle = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
}

CButtonUI::~CButtonUI() = default;

const wchar_t* CButtonUI::TypeName() const
{
    return L"ButtonUI";
}

void* CButtonUI::LookupInterface(const wchar_t* pstrName)
{
    // Answers "Button" itself and asks the label for every other name, so a lookup for "Label" on
    // a button also succeeds.
    if (pstrName != nullptr && std::wcscmp(pstrName, L"Button") == 0) {
        return this;
    }
    return CLabelUI::LookupInterface(pstrName);
}

UINT CButtonUI::InputFlags()
{
    // Tab stops follow keyboard enablement and the hand cursor follows enablement; a disabled
    // button with the keyboard off reports 0.
    return (IsKeyboardEnabled() ? static_cast<UINT>(InputTabStop) : 0U) |
           (IsEnabled() ? static_cast<UINT>(InputSetCursor) : 0U);
}

void CButtonUI::SendClickAndSwitchTab()
{
    // Without a manager neither the notification nor the tab switch can happen, so nothing is
    // sent.
    if (m_pManager == nullptr) {
        return;
    }
    SendNotification(L"click");
    // A binding needs both a name and a non-negative index; the index starts at -1, so a name
    // alone switches nothing.
    if (m_strBindTabLayoutName.IsEmpty() || m_iBindTabIndex < 0) {
        return;
    }
    // A name that belongs to something other than a tab layout switches nothing.
    CControlUI* pControl = m_pManager->ControlByName(m_strBindTabLayoutName);
    auto* pTab = pControl != nullptr ? static_cast<CTabLayoutUI*>(pControl->LookupInterface(L"TabLayout")) : nullptr;
    if (pTab != nullptr) {
        pTab->SelectItem(m_iBindTabIndex);
    }
}

bool CButtonUI::Invoke()
{
    // Hidden or disabled buttons refuse, so the keyboard and mouse paths alike send no click; the
    // result tells the caller whether the click went out.
    if (!IsVisible() || !IsEnabled()) {
        return false;
    }
    SendClickAndSwitchTab();
    return true;
}

void CButtonUI::SetEnabled(bool bEnabled)
{
    // Repaints only on a real change.
    if (m_bEnabled != bEnabled) {
        m_bEnabled = bEnabled;
        Repaint();
    }
    // A disabled button keeps no hot, pushed or captured bits, so a drag in progress ends and the
    // next enable starts from the plain look.
    if (!m_bEnabled) {
        m_uButtonState = 0;
    }
}

// Pressing, dragging and releasing: true when the event is done with.
bool CButtonUI::HandleMouseButton(ControlEvent& event)
{
    const bool bInside = ::PtInRect(&m_rcItem, event.mousePoint) != FALSE;
    switch (event.type) {
    case EventButtonDown:
    case EventDoubleClick:
        // Presses outside the rectangle or on a disabled button change nothing but still count as
        // handled; Captured marks that this button owns the drag until release.
        if (bInside && IsEnabled()) {
            m_uButtonState |= ButtonStatePushed | ButtonStateCaptured;
            Repaint();
        }
        return true;
    case EventMouseMove:
        // While captured, leaving the rectangle drops Pushed and coming back restores it, so the
        // pushed look follows the pointer.
        if ((m_uButtonState & ButtonStateCaptured) != 0) {
            m_uButtonState = bInside ? m_uButtonState | ButtonStatePushed : m_uButtonState & ~ButtonStatePushed;
            Repaint();
        }
        return true;
    case EventButtonUp:
        if ((m_uButtonState & ButtonStateCaptured) != 0) {
            // Clear first: "click" may disable or hide the button.
            m_uButtonState &= ~(ButtonStatePushed | ButtonStateCaptured);
            // Only a release inside the rectangle clicks; dragging out and releasing cancels the
            // press.
            if (bInside) {
                Invoke();
            }
            Repaint();
        }
        return true;
    // Every other event goes on to HandleEvent's own switch.
    default:
        return false;
    }
}

void CButtonUI::HandleEvent(ControlEvent& event)
{
    // With the mouse off, mouse events go to the parent, or to the label's handling when there is
    // no parent, and the button's state stays untouched.
    if (!IsMouseEnabled() && IsMouseEvent(event.type)) {
        if (m_pParent != nullptr) {
            m_pParent->HandleEvent(event);
        } else {
            CLabelUI::HandleEvent(event);
        }
        return;
    }
    if (event.type == EventSetFocus || event.type == EventKillFocus) {
        // Repaints so the focused image and colour follow; the focus flag itself is set in the
        // switch below.
        Repaint();
    }
    // Space and Return click through Invoke, so they obey the same visible-and-enabled rule as the
    // mouse.
    if (event.type == EventKeyDown && IsKeyboardEnabled() &&
        (event.keyChar == VK_SPACE || event.keyChar == VK_RETURN)) {
        Invoke();
        return;
    }
    if (HandleMouseButton(event)) {
        return;
    }
    switch (event.type) {
    case EventContextMenu:
        if (IsContextMenuEnabled()) {
            SendNotification(L"menu", event.wParam, event.lParam);
        }
        return;
    case EventMouseEnter:
    case EventMouseLeave:
        // Enter sets and Leave clears the Hot bit; both events then also reach the control's base
        // handling.
        if (IsEnabled()) {
            m_uButtonState =
                event.type == EventMouseEnter ? m_uButtonState | ButtonStateHot : m_uButtonState & ~ButtonStateHot;
            Repaint();
        }
        break;
    case EventSetCursor:
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return;
    case EventSetFocus:
    case EventKillFocus:
        m_bFocused = event.type == EventSetFocus;
        return;
    default:
        break;
    }
    CControlUI::HandleEvent(event);
}

// Shared by the button's and the option's setter tables: stores the image description and repaints
// the given control.
void CButtonUI::StoreImage(CControlUI& control, CUIString& field, const wchar_t* pstrValue)
{
    field = pstrValue;
    control.Repaint();
}

void CButtonUI::ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName == nullptr) {
        return;
    }
    // A missing value reaches the setters as an empty string, while the label still receives the
    // original pointer.
    const wchar_t* v = pstrValue != nullptr ? pstrValue : L"";
    // Captureless lambdas inside a member keep the member's access to the fields.
    static const ButtonAttribute table[] = {
        {L"normalimage", [](CButtonUI& b, const wchar_t* s) { StoreImage(b, b.m_strNormalImage, s); }},
        {L"hotimage", [](CButtonUI& b, const wchar_t* s) { StoreImage(b, b.m_strHotImage, s); }},
        {L"pushedimage", [](CButtonUI& b, const wchar_t* s) { StoreImage(b, b.m_strPushedImage, s); }},
        {L"focusedimage", [](CButtonUI& b, const wchar_t* s) { StoreImage(b, b.m_strFocusedImage, s); }},
        {L"disabledimage", [](CButtonUI& b, const wchar_t* s) { StoreImage(b, b.m_strDisabledImage, s); }},
        {L"foreimage", [](CButtonUI& b, const wchar_t* s) { StoreImage(b, b.m_strForeImage, s); }},
        {L"hotforeimage", [](CButtonUI& b, const wchar_t* s) { StoreImage(b, b.m_strHotForeImage, s); }},
        {L"pushedforeimage", [](CButtonUI& b, const wchar_t* s) { StoreImage(b, b.m_strPushedForeImage, s); }},
        {L"bindtabindex",
         [](CButtonUI& b, const wchar_t* s) {
             // A negative index is ignored and the previous binding stays.
             const int nIndex = ParseAttributeInt(s);
             if (nIndex >= 0) {
                 b.m_iBindTabIndex = nIndex;
             }
         }},
        {L"bindtablayoutname", [](CButtonUI& b, const wchar_t* s) { b.m_strBindTabLayoutName = s; }},
        {L"hotbkcolor", [](CButtonUI& b, const wchar_t* s) { b.m_dwHotBkColor = ParseAttributeColor(s, true); }},
        {L"hottextcolor", [](CButtonUI& b, const wchar_t* s) { b.m_dwHotTextColor = ParseAttributeColor(s, true); }},
        {L"pushedtextcolor",
         [](CButtonUI& b, const wchar_t* s) { b.m_dwPushedTextColor = ParseAttributeColor(s, true); }},
        {L"focusedtextcolor",
         [](CButtonUI& b, const wchar_t* s) { b.m_dwFocusedTextColor = ParseAttributeColor(s, true); }},
        {L"multiline",
         [](CButtonUI& b, const wchar_t* s) { b.SetTextStyle(MultilineStyle(b.m_uTextStyle, ParseAttributeBool(s))); }},
    };
    // Linear search by exact, case-sensitive name; the first match handles the attribute and ends
    // the search.
    for (const ButtonAttribute& entry : table) {
        if (std::wcscmp(entry.name, pstrName) == 0) {
            entry.setter(*this, v);
            return;
        }
    }
    // Names not in the table fall through to the label's attributes.
    CLabelUI::ApplyAttribute(pstrName, pstrValue);
}

SIZE CButtonUI::MeasureSize(SIZE)
{
    // Without a declared height the button is font height plus 8 tall and keeps its declared width
    // with no remeasuring; e.g. a 16-pixel font gives 24.
    if (m_szDeclared.cy == 0) {
        return SIZE{m_szDeclared.cx, FontHeight() + 8};
    }
    // With a declared height, auto width is remeasured first so the returned size carries it.
    if (m_bAutoCalcWidth) {
        RecalculateWidth();
    }
    return m_szDeclared;
}

void CButtonUI::RefreshStateBits()
{
    // Mirrors the control's focus and enablement into the bits, so painting never acts on a stale
    // Focused or Disabled bit.
    m_uButtonState = IsFocused() ? m_uButtonState | ButtonStateFocused : m_uButtonState & ~ButtonStateFocused;
    m_uButtonState = !IsEnabled() ? m_uButtonState | ButtonStateDisabled : m_uButtonState & ~ButtonStateDisabled;
}

bool CButtonUI::DrawStateImage(HDC hDC, CUIString& strImage)
{
    if (strImage.IsEmpty()) {
        return false;
    }
    // A description the renderer rejects is emptied, so later paints skip it and the next look in
    // line is used.
    if (!CSkinRender::PaintImageSpec(hDC, m_pManager, m_rcItem, m_rcPaint, strImage)) {
        strImage.Empty();
        return false;
    }
    return true;
}

// What a state's own look leaves to draw after it.
CButtonUI::StateImageStep CButtonUI::PaintStateWithFore(HDC hDC, CUIString& strImage, CUIString& strForeImage)
{
    // An empty state image leaves the whole job to the normal image.
    if (strImage.IsEmpty()) {
        return StateImageStep::Normal;
    }
    DrawStateImage(hDC, strImage);
    // A drawn state-specific foreground ends painting; otherwise the shared foreground image still
    // goes on top.
    return DrawStateImage(hDC, strForeImage) ? StateImageStep::Stop : StateImageStep::Foreground;
}

CButtonUI::StateImageStep CButtonUI::PaintStateBody(HDC hDC)
{
    // Priority is disabled, pushed, hot, then focused; only the first set bit among these decides.
    const UINT uState = m_uButtonState;
    if ((uState & ButtonStateDisabled) != 0) {
        // A drawn disabled image replaces the normal image; without one the normal image stands
        // in.
        return DrawStateImage(hDC, m_strDisabledImage) ? StateImageStep::Foreground : StateImageStep::Normal;
    }
    if ((uState & ButtonStatePushed) != 0) {
        return PaintStateWithFore(hDC, m_strPushedImage, m_strPushedForeImage);
    }
    if ((uState & ButtonStateHot) != 0) {
        if (!m_strHotImage.IsEmpty()) {
            return PaintStateWithFore(hDC, m_strHotImage, m_strHotForeImage);
        }
        // Without a hot image, a non-zero hot colour fills the paint rectangle and nothing else is
        // drawn, foreground included.
        if (m_dwHotBkColor != 0) {
            CSkinRender::FillColor(hDC, m_rcPaint, m_dwHotBkColor);
            return StateImageStep::Stop;
        }
        return StateImageStep::Normal;
    }
    // A focused image that draws replaces the normal image; one that is missing or rejected leaves
    // the normal image.
    if ((uState & ButtonStateFocused) != 0 && DrawStateImage(hDC, m_strFocusedImage)) {
        return StateImageStep::Foreground;
    }
    return StateImageStep::Normal;
}

void CButtonUI::PaintStateImages(HDC hDC)
{
    RefreshStateBits();
    const StateImageStep step = PaintStateBody(hDC);
    // Stop means the state look has already finished painting.
    if (step == StateImageStep::Stop) {
        return;
    }
    // Normal draws the normal image first; Foreground skips it because a state image covers it.
    // Either way the shared foreground image is drawn last.
    if (step == StateImageStep::Normal) {
        DrawStateImage(hDC, m_strNormalImage);
    }
    DrawStateImage(hDC, m_strForeImage);
}

DWORD CButtonUI::StateTextColor() const
{
    // Pushed, hot and focused colours win in that order, each only when non-zero, since 0 counts
    // as unset; e.g. a hot, pushed button with no pushed colour uses the hot colour.
    if ((m_uButtonState & ButtonStatePushed) != 0 && m_dwPushedTextColor != 0) {
        return m_dwPushedTextColor;
    }
    if ((m_uButtonState & ButtonStateHot) != 0 && m_dwHotTextColor != 0) {
        return m_dwHotTextColor;
    }
    if ((m_uButtonState & ButtonStateFocused) != 0 && m_dwFocusedTextColor != 0) {
        return m_dwFocusedTextColor;
    }
    return IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor;
}

void CButtonUI::PaintTextInColor(HDC hDC, DWORD dwColor)
{
    // Empty text draws nothing.
    if (m_strText.IsEmpty()) {
        return;
    }
    // Uses the button's own style, so multiline wrapping applies, where the label forces
    // DT_SINGLELINE.
    PaintLabelText(hDC, TextRect(), dwColor, m_uTextStyle);
}

void CButtonUI::PaintTextContent(HDC hDC)
{
    // Bits and default colours are brought up to date before choosing, so with a manager the
    // fallback colours are never 0.
    RefreshStateBits();
    FillDefaultColors();
    PaintTextInColor(hDC, StateTextColor());
}

} // namespace Tarvo
