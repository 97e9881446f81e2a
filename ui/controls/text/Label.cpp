/*
 * Draws one piece of text, plain or in markup, inside the control's rectangle less its padding.
 * Size requests are answered from the font height and, when asked for, the measured text width.
 * ApplyAttribute handles the effect flag itself and maps other markup names to setters through a
 * constant table; most setters store the value and repaint. In effect mode the text getter and
 * setter use a separate string and the ordinary text painting draws nothing. Colours still 0 at
 * paint time take the manager's defaults.
 */
#include "controls/text/Label.h"

#include "core/AttributeValue.h"
#include "core/GdiResources.h"
#include "core/SkinRender.h"
#include "core/WindowManager.h"

#include <cwchar>

namespace Tarvo {

namespace {

using LabelSetter = void (*)(CLabelUI& label, const wchar_t* pstrValue);

// One row of kLabelAttributes: a markup name and the function that applies its value.
struct LabelAttribute {
    const wchar_t* name;
    LabelSetter setter;
};

// Substring test, so a value may list several words and each is found anywhere in it.
bool Contains(const wchar_t* pstrValue, const wchar_t* pstrWord)
{
    return std::wcsstr(pstrValue, pstrWord) != nullptr;
}

// Each word is checked on its own and later ones override earlier ones; e.g. "left right" ends
// with DT_RIGHT. DT_LEFT is 0, so "left" works only by clearing the centre and right bits.
UINT AlignedStyle(UINT uStyle, const wchar_t* v)
{
    if (Contains(v, L"left")) {
        uStyle &= ~(DT_CENTER | DT_RIGHT | DT_SINGLELINE);
    }
    if (Contains(v, L"center")) {
        uStyle = (uStyle & ~DT_RIGHT) | DT_CENTER;
    }
    if (Contains(v, L"right")) {
        uStyle = (uStyle & ~(DT_CENTER | DT_SINGLELINE)) | DT_RIGHT;
    }
    return uStyle;
}

// Each vertical choice also sets DT_SINGLELINE, because DrawText honours the vertical flags only
// on single-line text.
UINT VerticallyAlignedStyle(UINT uStyle, const wchar_t* v)
{
    if (Contains(v, L"top")) {
        uStyle = (uStyle & ~(DT_VCENTER | DT_BOTTOM)) | DT_SINGLELINE;
    }
    if (Contains(v, L"vcenter")) {
        uStyle = (uStyle & ~DT_BOTTOM) | DT_VCENTER | DT_SINGLELINE;
    }
    if (Contains(v, L"bottom")) {
        uStyle = (uStyle & ~DT_VCENTER) | DT_BOTTOM | DT_SINGLELINE;
    }
    return uStyle;
}

// Built once at namespace scope; entries go through public setters, so every name except auto
// width repaints as it applies.
const LabelAttribute kLabelAttributes[] = {
    {L"align", [](CLabelUI& l, const wchar_t* v) { l.SetTextStyle(AlignedStyle(l.TextStyle(), v)); }},
    {L"valign", [](CLabelUI& l, const wchar_t* v) { l.SetTextStyle(VerticallyAlignedStyle(l.TextStyle(), v)); }},
    {L"endellipsis",
     [](CLabelUI& l, const wchar_t* v) {
         // Clears the ellipsis bit first so a false value removes it.
         const UINT uStyle = l.TextStyle() & ~static_cast<UINT>(DT_END_ELLIPSIS);
         l.SetTextStyle(ParseAttributeBool(v) ? uStyle | DT_END_ELLIPSIS : uStyle);
     }},
    {L"font", [](CLabelUI& l, const wchar_t* v) { l.SetFont(ParseAttributeInt(v)); }},
    {L"textcolor", [](CLabelUI& l, const wchar_t* v) { l.SetTextColor(ParseAttributeColor(v, true)); }},
    {L"disabledtextcolor", [](CLabelUI& l, const wchar_t* v) { l.SetDisabledTextColor(ParseAttributeColor(v, true)); }},
    {L"textpadding", [](CLabelUI& l, const wchar_t* v) { l.SetTextPadding(ParseAttributeRect(v)); }},
    {L"showhtml", [](CLabelUI& l, const wchar_t* v) { l.SetShowHtml(ParseAttributeBool(v)); }},
    {L"autocalcwidth", [](CLabelUI& l, const wchar_t* v) { l.SetAutoCalcWidth(ParseAttributeBool(v)); }},
};

} // namespace

CLabelUI::CLabelUI() = default;

CLabelUI::~CLabelUI() = default;

const wchar_t* CLabelUI::TypeName() const
{
    return L"LabelUI";
}

void* CLabelUI::LookupInterface(const wchar_t* pstrName)
{
    if (pstrName != nullptr && std::wcscmp(pstrName, L"Label") == 0) {
        return this;
    }
    return CControlUI::LookupInterface(pstrName);
}

CUIString CLabelUI::Text() const
{
    // In effect mode the effect string is reported, not the drawn text.
    return m_bEffectMode ? m_strEffectText : m_strText;
}

void CLabelUI::SetText(const wchar_t* pstrText)
{
    // Effect mode diverts new text into the effect string and leaves m_strText unchanged.
    if (m_bEffectMode) {
        m_strEffectText = pstrText;
        return;
    }
    CControlUI::SetText(pstrText);
}

void CLabelUI::HandleEvent(ControlEvent& event)
{
    // Labels only record focus; every other event goes to the control.
    if (event.type == EventSetFocus || event.type == EventKillFocus) {
        m_bFocused = event.type == EventSetFocus;
        return;
    }
    CControlUI::HandleEvent(event);
}

void CLabelUI::ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName == nullptr) {
        return;
    }
    const wchar_t* v = pstrValue != nullptr ? pstrValue : L"";
    // Checked before the table; the flag changes without a repaint.
    if (std::wcscmp(pstrName, L"enabledeffect") == 0) {
        m_bEffectMode = ParseAttributeBool(v);
        return;
    }
    for (const LabelAttribute& entry : kLabelAttributes) {
        if (std::wcscmp(entry.name, pstrName) == 0) {
            entry.setter(*this, v);
            return;
        }
    }
    // Unmatched names go to the control's own attributes with the original value pointer.
    CControlUI::ApplyAttribute(pstrName, pstrValue);
}

bool CLabelUI::IsAutoCalcWidth() const
{
    return m_bAutoCalcWidth;
}

void CLabelUI::SetAutoCalcWidth(bool bAutoCalc)
{
    // No repaint here: the width takes effect at the next measure.
    m_bAutoCalcWidth = bAutoCalc;
}

void CLabelUI::SetTextColor(DWORD dwColor)
{
    m_dwTextColor = dwColor;
    Repaint();
}

void CLabelUI::SetDisabledTextColor(DWORD dwColor)
{
    m_dwDisabledTextColor = dwColor;
    Repaint();
}

void CLabelUI::SetFont(int iFont)
{
    m_iFont = iFont;
    Repaint();
}

void CLabelUI::SetTextStyle(UINT uStyle)
{
    m_uTextStyle = uStyle;
    Repaint();
}

void CLabelUI::SetTextPadding(RECT rc)
{
    m_rcTextPadding = rc;
    Repaint();
}

void CLabelUI::SetShowHtml(bool bShowHtml)
{
    // Repaints only on a real change.
    if (m_bShowHtml != bShowHtml) {
        m_bShowHtml = bShowHtml;
        Repaint();
    }
}

int CLabelUI::FontHeight() const
{
    // 0 without a manager or when the font index has no info, so default heights fall back to the
    // fixed padding alone.
    if (m_pManager == nullptr) {
        return 0;
    }
    const UIFontInfo* pFont = m_pManager->FontInfoAt(m_iFont);
    return pFont != nullptr ? pFont->metrics.tmHeight : 0;
}

int CLabelUI::MeasureTextWidth(RECT rc, UINT uStyle, bool bMarkup)
{
    if (m_pManager == nullptr) {
        return 0;
    }
    // Measuring needs no window: a memory DC stands in before the manager has one.
    CUIMemoryDC memoryDC;
    HDC hDC = m_pManager->PaintDC();
    if (hDC == nullptr) {
        memoryDC.Reset(::CreateCompatibleDC(nullptr));
        hDC = memoryDC.Get();
    }
    const CUIString strText = m_strText;
    // DT_CALCRECT makes both painters resize rc instead of drawing, so rc's width is the answer;
    // markup measuring passes no link arrays.
    if (bMarkup) {
        int nLinks = 0;
        CSkinRender::PaintHtmlText(hDC, m_pManager, rc, strText, 0, nullptr, nullptr, nLinks, uStyle | DT_CALCRECT);
    } else {
        CSkinRender::PaintText(hDC, m_pManager, rc, strText, 0, m_iFont, uStyle | DT_CALCRECT);
    }
    // E.g. starting from a zero rectangle, text measured 57 pixels wide leaves rc.right at 57 and
    // returns 57.
    return rc.right - rc.left;
}

void CLabelUI::RecalculateWidth()
{
    // Always measures plain text from an empty rectangle with the label's style, whatever the
    // markup setting.
    const int nWidth = MeasureTextWidth(RECT{0, 0, 0, 0}, m_uTextStyle, false);
    StoreMeasuredWidth(nWidth);
}

void CLabelUI::StoreMeasuredWidth(int nTextWidth)
{
    // E.g. a text width of 60 with paddings 4 and 6 gives cx 70; a negative sum leaves the old
    // width.
    const int cx = nTextWidth + m_rcTextPadding.left + m_rcTextPadding.right;
    // Only the parent's layout measures, and it places this control with the new width in the
    // same pass: asking it for another layout would only repeat the pass.
    if (cx >= 0) {
        m_szDeclared.cx = cx;
    }
}

SIZE CLabelUI::MeasureSize(SIZE)
{
    // Auto width is remeasured at every size request, before the height decision.
    if (m_bAutoCalcWidth) {
        RecalculateWidth();
    }
    if (m_szDeclared.cy != 0) {
        return m_szDeclared;
    }
    // With no declared height the label is font height plus 4 tall; e.g. a 16-pixel font gives 20.
    return SIZE{m_szDeclared.cx, FontHeight() + 4};
}

void CLabelUI::FillDefaultColors()
{
    if (m_pManager == nullptr) {
        return;
    }
    // 0 means unset, so a colour later set to 0 is replaced again at the next paint.
    if (m_dwTextColor == 0) {
        m_dwTextColor = m_pManager->DefaultFontColor();
    }
    if (m_dwDisabledTextColor == 0) {
        m_dwDisabledTextColor = m_pManager->DefaultDisabledColor();
    }
}

RECT CLabelUI::TextRect() const
{
    // Insets the item rectangle by the padding on each side; large paddings can make it empty or
    // inverted.
    return RECT{m_rcItem.left + m_rcTextPadding.left, m_rcItem.top + m_rcTextPadding.top,
                m_rcItem.right - m_rcTextPadding.right, m_rcItem.bottom - m_rcTextPadding.bottom};
}

void CLabelUI::PaintLabelText(HDC hDC, RECT rc, DWORD dwColor, UINT uStyle, RECT* prcLinks, CUIString* pLinkTexts,
                              int* pnLinks)
{
    // Markup path: the link count goes in from *pnLinks (0 when null) and the painter's count is
    // written back.
    if (m_bShowHtml) {
        int nLinks = pnLinks != nullptr ? *pnLinks : 0;
        CSkinRender::PaintHtmlText(hDC, m_pManager, rc, m_strText, dwColor, prcLinks, pLinkTexts, nLinks, uStyle);
        if (pnLinks != nullptr) {
            *pnLinks = nLinks;
        }
        return;
    }
    // Plain text has no links, so the caller's count is reset to 0.
    if (pnLinks != nullptr) {
        *pnLinks = 0;
    }
    CSkinRender::PaintText(hDC, m_pManager, rc, m_strText, dwColor, m_iFont, uStyle);
}

void CLabelUI::PaintTextContent(HDC hDC)
{
    FillDefaultColors();
    // Effect mode and empty text draw nothing here.
    if (m_bEffectMode || m_strText.IsEmpty()) {
        return;
    }
    const DWORD dwColor = IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor;
    // DT_SINGLELINE is always added, so a label never wraps whatever its style says.
    PaintLabelText(hDC, TextRect(), dwColor, m_uTextStyle | DT_SINGLELINE);
}

} // namespace Tarvo
