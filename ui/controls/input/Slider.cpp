/*
 * Adds a draggable thumb to a progress control, which supplies the value and range; the thumb is
 * placed in proportion to the value, from the left or up from the bottom. Pressing on the thumb
 * marks the pointer pushed and records the value at the press. Moves map the point to a value
 * snapped to m_nStep and may send "movevaluechanged"; a release or lost focus sends "valuechanged"
 * only if the value differs from the pressed value. Clicks beside the thumb and navigation keys
 * step the value through Offset and Snap and notify at once. Position arithmetic runs in 64 bits.
 */
#include "controls/input/Slider.h"

#include "core/AttributeValue.h"
#include "core/SkinRender.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cwchar>
#include <iterator>

namespace Tarvo {

namespace {

using SliderSetter = void (*)(CSliderUI& slider, const wchar_t* pstrValue);

// Each entry maps a skin attribute name to a setter that parses the value and applies it;
// ApplyAttribute tries these before the progress control's attributes.
struct SliderAttribute {
    const wchar_t* name;
    SliderSetter setter;
};

const SliderAttribute kSliderAttributes[] = {
    {L"thumbimage", [](CSliderUI& s, const wchar_t* v) { s.SetThumbImage(v); }},
    {L"thumbhotimage", [](CSliderUI& s, const wchar_t* v) { s.SetThumbHotImage(v); }},
    {L"thumbpushedimage", [](CSliderUI& s, const wchar_t* v) { s.SetThumbPushedImage(v); }},
    {L"thumbsize", [](CSliderUI& s, const wchar_t* v) { s.SetThumbSize(ParseAttributeSize(v)); }},
    {L"step", [](CSliderUI& s, const wchar_t* v) { s.SetStep(ParseAttributeInt(v)); }},
    {L"sendmove", [](CSliderUI& s, const wchar_t* v) { s.SetSendMove(ParseAttributeBool(v)); }},
};

// part × numerator / denominator in 64 bits, rounded to the nearest; denominator > 0.
int64_t Scale(int64_t nPart, int64_t nNumerator, int64_t nDenominator)
{
    // Adds half the denominator, so 7 × 1 / 2 gives (7 + 1) / 2 = 4.
    return (nPart * nNumerator + nDenominator / 2) / nDenominator;
}

bool Contains(const RECT& rc, POINT pt)
{
    return ::PtInRect(&rc, pt) != FALSE;
}

} // namespace

CSliderUI::CSliderUI() = default;

CSliderUI::~CSliderUI() = default;

const wchar_t* CSliderUI::TypeName() const
{
    return L"SliderUI";
}

void* CSliderUI::LookupInterface(const wchar_t* pstrName)
{
    if (pstrName != nullptr && std::wcscmp(pstrName, L"Slider") == 0) {
        return this;
    }
    return CProgressUI::LookupInterface(pstrName);
}

UINT CSliderUI::InputFlags()
{
    return IsEnabled() && IsKeyboardEnabled() ? static_cast<UINT>(InputTabStop) : 0U;
}

void CSliderUI::SetEnabled(bool bEnabled)
{
    if (!bEnabled) {
        // Disabling drops any pushed or hover state, so a drag in progress ends with no
        // notification.
        m_pointer.Reset();
    }
    CProgressUI::SetEnabled(bEnabled);
}

void CSliderUI::ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName == nullptr) {
        return;
    }
    const wchar_t* v = pstrValue != nullptr ? pstrValue : L"";
    for (const SliderAttribute& entry : kSliderAttributes) {
        if (std::wcscmp(entry.name, pstrName) == 0) {
            entry.setter(*this, v);
            return;
        }
    }
    CProgressUI::ApplyAttribute(pstrName, pstrValue);
}

void CSliderUI::SetStep(int nStep)
{
    // Steps below 1 become 1, so Snap and Scale never divide by zero.
    m_nStep = std::max(nStep, 1);
}

void CSliderUI::SetThumbSize(SIZE szThumb)
{
    m_szThumb = {std::max<LONG>(szThumb.cx, 0), std::max<LONG>(szThumb.cy, 0)};
    Repaint();
}

void CSliderUI::SetThumbImage(const wchar_t* pstrImage)
{
    m_strThumbImage = pstrImage;
    Repaint();
}

void CSliderUI::SetThumbHotImage(const wchar_t* pstrImage)
{
    m_strThumbHotImage = pstrImage;
    Repaint();
}

void CSliderUI::SetThumbPushedImage(const wchar_t* pstrImage)
{
    m_strThumbPushedImage = pstrImage;
    Repaint();
}

RECT CSliderUI::ThumbRect()
{
    // RepairRange runs first because the span below is a divisor.
    RepairRange();
    const int64_t nSpan = static_cast<int64_t>(MaxValue()) - MinValue();
    const int64_t nDone = static_cast<int64_t>(Value()) - MinValue();
    const LONG cx = m_szThumb.cx;
    const LONG cy = m_szThumb.cy;
    if (IsHorizontal()) {
        // Example: an item from 0 to 110 with a 10-pixel thumb gives a track of 100; with range
        // 0–200 and value 50 the thumb's left edge is at 100 × 50 / 200 = 25.
        const int64_t nTrack = std::max<int64_t>(static_cast<int64_t>(m_rcItem.right) - m_rcItem.left - cx, 0);
        const LONG left = m_rcItem.left + static_cast<LONG>(nTrack * nDone / nSpan);
        const LONG top = m_rcItem.top + (m_rcItem.bottom - m_rcItem.top - cy) / 2;
        return RECT{left, top, left + cx, top + cy};
    }
    const int64_t nTrack = std::max<int64_t>(static_cast<int64_t>(m_rcItem.bottom) - m_rcItem.top - cy, 0);
    // Vertical sliders grow upward: the minimum puts the thumb at the bottom.
    const LONG top = m_rcItem.bottom - cy - static_cast<LONG>(nTrack * nDone / nSpan);
    const LONG left = m_rcItem.left + (m_rcItem.right - m_rcItem.left - cx) / 2;
    return RECT{left, top, left + cx, top + cy};
}

// Values at or beyond either end are clamped; others are rounded to the nearest step counted from
// the minimum. With min 0, step 5 and max 9, 8 gives (8 + 2) / 5 = 2 steps, which is 10, held to 9
// by the min.
int CSliderUI::Snap(long long nValue) const
{
    if (nValue >= MaxValue()) {
        return MaxValue();
    }
    if (nValue <= MinValue()) {
        return MinValue();
    }
    const int64_t nSteps = Scale(nValue - MinValue(), 1, m_nStep);
    return static_cast<int>(std::min<int64_t>(MinValue() + nSteps * m_nStep, MaxValue()));
}

int CSliderUI::Offset(int nBy) const
{
    // The sum is taken in long long so that Value() plus a step cannot overflow int before Snap
    // clamps it.
    return Snap(static_cast<long long>(Value()) + nBy);
}

// The point is shifted by half the thumb so the thumb's centre follows the pointer. A track of
// zero or less keeps the current value. Example: left edge 0, thumb 10, track 100, range 0–200 and
// x = 60 give position 55, then 55 × 200 / 100 = 110, which is then snapped.
int CSliderUI::ValueAtPoint(POINT pt)
{
    RepairRange();
    int64_t nTrack = 0;
    int64_t nPos = 0;
    if (IsHorizontal()) {
        nTrack = static_cast<int64_t>(m_rcItem.right) - m_rcItem.left - m_szThumb.cx;
        nPos = static_cast<int64_t>(pt.x) - m_rcItem.left - m_szThumb.cx / 2;
    } else {
        nTrack = static_cast<int64_t>(m_rcItem.bottom) - m_rcItem.top - m_szThumb.cy;
        nPos = static_cast<int64_t>(m_rcItem.bottom) - pt.y - m_szThumb.cy / 2;
    }
    if (nTrack <= 0) {
        return Value();
    }
    nPos = std::clamp<int64_t>(nPos, 0, nTrack);
    const int64_t nSpan = static_cast<int64_t>(MaxValue()) - MinValue();
    return Snap(MinValue() + Scale(nPos, nSpan, nTrack));
}

// Returns true only when the value read back after SetValue is the one requested.
bool CSliderUI::ChangeValue(int nValue)
{
    if (nValue == Value()) {
        return false;
    }
    SetValue(nValue);
    return Value() == nValue;
}

bool CSliderUI::OnButtonDown(POINT pt)
{
    // A disabled slider or a point outside the item is not consumed.
    if (!IsEnabled() || !Contains(m_rcItem, pt)) {
        return false;
    }
    if (Contains(ThumbRect(), pt)) {
        m_pointer.SetPushed(true);
        m_nValueAtPress = Value();
        Repaint();
        return true;
    }
    // A click beside the thumb moves it one step towards the click.
    const RECT rcThumb = ThumbRect();
    // Horizontally, a click at or right of the thumb's right edge steps up; vertically, a click
    // above the thumb's top steps up, matching values growing upward.
    const bool bUp = IsHorizontal() ? pt.x >= rcThumb.right : pt.y < rcThumb.top;
    if (ChangeValue(Offset(bUp ? m_nStep : -m_nStep))) {
        SendNotification(L"valuechanged");
    }
    return true;
}

void CSliderUI::OnMouseMove(POINT pt)
{
    // "movevaluechanged" goes out only when sendmove is set; the final "valuechanged" waits for
    // the release.
    if (ChangeValue(ValueAtPoint(pt)) && m_bSendMove) {
        SendNotification(L"movevaluechanged");
    }
}

void CSliderUI::OnButtonUp(POINT pt)
{
    // Each "valuechanged" compares with the value at the press, so a drag that ends where it began
    // sends nothing.
    ChangeValue(ValueAtPoint(pt));
    m_pointer.SetPushed(false);
    Repaint();
    if (Value() != m_nValueAtPress) {
        SendNotification(L"valuechanged");
    }
}

bool CSliderUI::OnKeyDown(WPARAM vk)
{
    RepairRange();
    // A page is a tenth of the range, at least one step: 0–1000 with step 1 gives 100, and 0–20
    // with step 5 gives max(2, 5) = 5. It is held to INT_MAX before the int cast.
    const int64_t nPage = std::max<int64_t>((static_cast<int64_t>(MaxValue()) - MinValue()) / 10, m_nStep);
    const int nPageSteps = static_cast<int>(std::min<int64_t>(nPage, INT_MAX));
    int nValue = Value();
    switch (vk) {
    case VK_RIGHT:
    case VK_UP:
        nValue = Offset(m_nStep);
        break;
    case VK_LEFT:
    case VK_DOWN:
        nValue = Offset(-m_nStep);
        break;
    case VK_PRIOR:
        nValue = Offset(nPageSteps);
        break;
    case VK_NEXT:
        nValue = Offset(-nPageSteps);
        break;
    case VK_HOME:
        // Home and End go straight to the ends without snapping.
        nValue = MinValue();
        break;
    case VK_END:
        nValue = MaxValue();
        break;
    default:
        // Other keys return false, so HandleEvent passes them to the progress control.
        return false;
    }
    if (ChangeValue(nValue)) {
        SendNotification(L"valuechanged");
    }
    return true;
}

void CSliderUI::HandleEvent(ControlEvent& event)
{
    // With the mouse disabled, mouse events go to the parent, or to the progress control when
    // there is no parent.
    if (!IsMouseEnabled() && IsMouseEvent(event.type)) {
        if (m_pParent != nullptr) {
            m_pParent->HandleEvent(event);
        } else {
            CProgressUI::HandleEvent(event);
        }
        return;
    }
    // The button and move cases return without calling the base; the key, focus and hover cases
    // fall through to CProgressUI::HandleEvent.
    switch (event.type) {
    case EventButtonDown:
    case EventDoubleClick:
        OnButtonDown(event.mousePoint);
        return;
    case EventMouseMove:
        if (m_pointer.IsPushed()) {
            OnMouseMove(event.mousePoint);
        }
        return;
    case EventButtonUp:
        if (m_pointer.IsPushed()) {
            OnButtonUp(event.mousePoint);
        }
        return;
    case EventKeyDown:
        if (IsEnabled() && IsKeyboardEnabled() && OnKeyDown(event.wParam)) {
            return;
        }
        break;
    case EventKillFocus:
        // The pointer is no longer ours: the drag ends where the thumb is.
        if (m_pointer.IsPushed()) {
            m_pointer.SetPushed(false);
            Repaint();
            if (Value() != m_nValueAtPress) {
                SendNotification(L"valuechanged");
            }
        }
        break;
    case EventMouseEnter:
    case EventMouseLeave:
        // Hover is tracked only while enabled, so a disabled slider keeps its normal thumb.
        if (IsEnabled() && m_pointer.TrackHover(event.type, true)) {
            Repaint();
        }
        break;
    default:
        break;
    }
    CProgressUI::HandleEvent(event);
}

const CUIString& CSliderUI::ThumbImageForState() const
{
    // The pushed image comes first, then the hot image, each falling back to the normal thumb
    // image when empty.
    if (m_pointer.IsPushed() && !m_strThumbPushedImage.IsEmpty()) {
        return m_strThumbPushedImage;
    }
    if (m_pointer.IsHot() && !m_strThumbHotImage.IsEmpty()) {
        return m_strThumbHotImage;
    }
    return m_strThumbImage;
}

void CSliderUI::PaintStateImages(HDC hDC)
{
    CProgressUI::PaintStateImages(hDC);
    const CUIString& image = ThumbImageForState();
    if (image.IsEmpty()) {
        return;
    }
    const RECT rc = ThumbRect();
    wchar_t szModifier[64] = {};
    // The thumb rectangle is given relative to the item: a thumb at {125,40,135,60} in an item
    // whose top left is (100,30) gives "dest='25,10,35,30'".
    std::swprintf(szModifier, std::size(szModifier), L"dest='%ld,%ld,%ld,%ld'", rc.left - m_rcItem.left,
                  rc.top - m_rcItem.top, rc.right - m_rcItem.left, rc.bottom - m_rcItem.top);
    CSkinRender::PaintImageSpec(hDC, m_pManager, m_rcItem, m_rcPaint, image, szModifier);
}

} // namespace Tarvo
