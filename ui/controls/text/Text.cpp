/*
 * Lets the mouse act on links found in markup text, ahead of the label's default event handling.
 * PaintTextContent records where the painter drew links, and HandleEvent hit-tests the mouse point
 * against those rectangles, so hit tests always reflect the most recent paint. The hover index
 * repaints when it changes and is reset when painting finds fewer links.
 */
#include "controls/text/Text.h"

#include "core/WindowManager.h"

#include <cwchar>

namespace Tarvo {

namespace {

// Right and bottom edge used for measuring when no declared width limits the text.
constexpr int kUnboundedExtent = 9999;

} // namespace

CTextUI::CTextUI() = default;

CTextUI::~CTextUI() = default;

const wchar_t* CTextUI::TypeName() const
{
    return L"TextUI";
}

void* CTextUI::LookupInterface(const wchar_t* pstrName)
{
    if (pstrName != nullptr && std::wcscmp(pstrName, L"Text") == 0) {
        return this;
    }
    return CLabelUI::LookupInterface(pstrName);
}

UINT CTextUI::InputFlags()
{
    // Only an enabled control with painted links asks for set-cursor input, which lets the hand
    // cursor appear.
    return IsEnabled() && m_links.Count() > 0 ? static_cast<UINT>(InputSetCursor) : 0U;
}

void CTextUI::SetHoverLink(int nLink)
{
    if (m_nHoverLink != nLink) {
        m_nHoverLink = nLink;
        Repaint();
    }
}

// True when the event is done with.
bool CTextUI::HandleLinkEvent(ControlEvent& event)
{
    // Looked up once for every event type; it is -1 when no link lies under the point, as before
    // the first paint.
    const int nLink = m_links.At(event.mousePoint);
    switch (event.type) {
    case EventSetCursor:
        if (nLink < 0) {
            return false;
        }
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return true;
    case EventButtonDown:
    case EventDoubleClick:
        if (nLink < 0 || !IsEnabled()) {
            return false;
        }
        Repaint();
        return true;
    case EventButtonUp:
        if (nLink < 0 || !IsEnabled()) {
            return false;
        }
        SendNotification(L"link", static_cast<WPARAM>(nLink));
        return true;
    case EventMouseMove:
        SetHoverLink(nLink);
        // With links present, a move is consumed even off every link, so base handling never sees
        // it.
        return m_links.Count() > 0;
    case EventMouseLeave:
        SetHoverLink(-1);
        return false;
    default:
        return false;
    }
}

void CTextUI::HandleEvent(ControlEvent& event)
{
    // With the mouse disabled, mouse events skip the link logic and go to the parent, or to base
    // handling for a root.
    if (!IsMouseEnabled() && IsMouseEvent(event.type)) {
        if (m_pParent != nullptr) {
            m_pParent->HandleEvent(event);
        } else {
            CControlUI::HandleEvent(event);
        }
        return;
    }
    if (HandleLinkEvent(event)) {
        return;
    }
    switch (event.type) {
    case EventContextMenu:
        return;
    case EventSetFocus:
    case EventKillFocus:
        m_bFocused = event.type == EventSetFocus;
        return;
    default:
        CControlUI::HandleEvent(event);
        return;
    }
}

SIZE CTextUI::MeasureSize(SIZE)
{
    // Example: declared width 200 and right text padding 4 give a right edge of 196; auto width
    // uses 9999 − 4 = 9995 instead.
    const int nRight = (m_bAutoCalcWidth ? kUnboundedExtent : m_szDeclared.cx) - m_rcTextPadding.right;
    const RECT rc = {m_rcTextPadding.left, 0, nRight, kUnboundedExtent};
    const int nWidth = MeasureTextWidth(rc, m_uTextStyle, m_bShowHtml);
    if (m_bAutoCalcWidth) {
        StoreMeasuredWidth(nWidth);
    }
    return m_szDeclared;
}

void CTextUI::PaintTextContent(HDC hDC)
{
    FillDefaultColors();
    if (m_bEffectMode || m_strText.IsEmpty()) {
        // Clearing the count keeps rectangles from an earlier paint from being hit.
        m_links.SetCount(0);
        return;
    }
    const DWORD dwColor = IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor;
    // Passes the capacity in and gets the number found back; SetCount turns a count outside
    // 0..MaxLinks into 0.
    int nLinks = MaxLinks;
    PaintLabelText(hDC, TextRect(), dwColor, m_uTextStyle, m_links.Rects(), m_links.Targets(), &nLinks);
    m_links.SetCount(nLinks);
    // Fewer links than before would leave the hover index naming a link that is gone.
    if (m_nHoverLink >= m_links.Count()) {
        m_nHoverLink = -1;
    }
}

} // namespace Tarvo
