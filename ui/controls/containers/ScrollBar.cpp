/*
 * Implements a scroll bar that works standalone or as a container's owned bar. Every SetPosition
 * recomputes the button and thumb rectangles from the item rect, range and position, and the range
 * and position setters clamp and then recompute them. A press records its kind, performs one step
 * at once and starts a repeat timer that calls RepeatPress until the button is released, while a
 * thumb drag maps the pointer offset onto the range. With an owner, steps call the owner's scroll
 * methods and moves go through the owner's SetScrollPosition, which moves this bar in turn; a
 * standalone bar moves itself and sends a "scroll" notification. Part images are chosen per part
 * and state from attributes, falling back to the normal image.
 */
#include "controls/containers/ScrollBar.h"

#include "controls/containers/Container.h"
#include "core/AttributeValue.h"
#include "core/SkinRender.h"
#include "core/WindowManager.h"

#include <algorithm>
#include <cwchar>

namespace Tarvo {

namespace {

// Order must match the Part and PartState values, because ParseImageAttribute turns a table index
// straight into the enum.
const wchar_t* const PartNames[CScrollBarUI::PartCount] = {L"button1", L"button2", L"thumb", L"rail", L"bk"};
const wchar_t* const StateNames[CScrollBarUI::StateCount] = {L"normal", L"hot", L"pushed", L"disabled"};

// "button1normalimage" and its siblings: part, state, "image".
bool ParseImageAttribute(const wchar_t* pstrName, CScrollBarUI::Part& part, CScrollBarUI::PartState& state)
{
    for (int p = 0; p < CScrollBarUI::PartCount; ++p) {
        const size_t nPart = std::wcslen(PartNames[p]);
        if (std::wcsncmp(pstrName, PartNames[p], nPart) != 0) {
            continue;
        }
        for (int s = 0; s < CScrollBarUI::StateCount; ++s) {
            const size_t nState = std::wcslen(StateNames[s]);
            if (std::wcsncmp(pstrName + nPart, StateNames[s], nState) == 0 &&
                std::wcscmp(pstrName + nPart + nState, L"image") == 0) {
                part = static_cast<CScrollBarUI::Part>(p);
                state = static_cast<CScrollBarUI::PartState>(s);
                return true;
            }
        }
    }
    return false;
}

} // namespace

CScrollBarUI::CScrollBarUI()
{
    // A new bar is shaped vertical: DefaultThickness wide, 0 tall.
    m_szDeclared = {DefaultThickness, 0};
}

CScrollBarUI::~CScrollBarUI()
{
    if (m_pManager != nullptr) {
        // Stops the repeat timer that OnButtonDown may have started, so it cannot fire for a
        // destroyed bar.
        m_pManager->StopTimer(this, RepeatTimerId);
    }
}

const wchar_t* CScrollBarUI::TypeName() const
{
    return L"ScrollBarUI";
}

void* CScrollBarUI::LookupInterface(const wchar_t* pstrName)
{
    if (pstrName != nullptr && std::wcscmp(pstrName, L"ScrollBar") == 0) {
        return this;
    }
    return CControlUI::LookupInterface(pstrName);
}

void CScrollBarUI::SetHorizontal(bool bHorizontal)
{
    if (m_bHorizontal == bHorizontal) {
        return;
    }
    m_bHorizontal = bHorizontal;
    // The axes are swapped only when the new thickness axis is 0, so a size set explicitly on that
    // axis is kept.
    if (bHorizontal && m_szDeclared.cy == 0) {
        m_szDeclared = {0, DefaultThickness};
    } else if (!bHorizontal && m_szDeclared.cx == 0) {
        m_szDeclared = {DefaultThickness, 0};
    }
    // An owned bar takes space from its owner, so the owner is laid out rather than this bar's
    // parent.
    if (m_pOwner != nullptr) {
        m_pOwner->MarkForLayout();
    } else {
        MarkParentForLayout();
    }
}

void CScrollBarUI::SetScrollRange(int nRange)
{
    // A negative range becomes 0, and the position is pulled back inside. Example: range 300 at
    // position 250 set to range 100 leaves position 100.
    m_nRange = std::max(nRange, 0);
    m_nScrollPos = std::min(m_nScrollPos, m_nRange);
    SetPosition(m_rcItem);
}

void CScrollBarUI::SetScrollPos(int nPos)
{
    // Clamped to 0..range, so with range 0 every position becomes 0.
    m_nScrollPos = std::clamp(nPos, 0, m_nRange);
    SetPosition(m_rcItem);
}

void CScrollBarUI::SetLineSize(int nSize)
{
    if (nSize > 0) {
        m_nLineSize = nSize;
    }
}

bool CScrollBarUI::IsButtonShown(Part part) const
{
    // Only the two buttons can be hidden; every other part reports false.
    return part == PartButton1 ? m_bShowButton1 : part == PartButton2 ? m_bShowButton2 : false;
}

void CScrollBarUI::SetButtonShown(Part part, bool bShow)
{
    if (part == PartButton1) {
        m_bShowButton1 = bShow;
    } else if (part == PartButton2) {
        m_bShowButton2 = bShow;
    }
    SetPosition(m_rcItem);
}

void CScrollBarUI::SetPartImage(Part part, PartState state, const wchar_t* pstrImage)
{
    // Values outside the tables are ignored without repainting.
    if (part < PartCount && state < StateCount) {
        m_images[part][state] = pstrImage;
        Repaint();
    }
}

RECT CScrollBarUI::PartRect(Part part) const
{
    switch (part) {
    case PartButton1:
        return m_rcButton1;
    case PartButton2:
        return m_rcButton2;
    case PartThumb:
        return m_rcThumb;
    default:
        // Rail, back and any other value use the whole bar rect.
        return m_rcItem;
    }
}

void CScrollBarUI::SetEnabled(bool bEnabled)
{
    if (!bEnabled) {
        // Disabling releases any press and stops the repeat timer first.
        OnButtonUp();
    }
    CControlUI::SetEnabled(bEnabled);
}

void CScrollBarUI::SetVisible(bool bVisible)
{
    if (m_bVisible == bVisible) {
        return;
    }
    if (!bVisible) {
        OnButtonUp();
    }
    if (m_pOwner == nullptr) {
        CControlUI::SetVisible(bVisible);
        return;
    }
    // An owned bar takes space from its owner's client area, so the owner is laid out again.
    m_bVisible = bVisible;
    // The focus flag is cleared on every visibility change of an owned bar, and focus is taken
    // from the manager when it is hidden.
    m_bFocused = false;
    if (!bVisible && m_pManager != nullptr && m_pManager->FocusControl() == this) {
        m_pManager->SetFocusControl(nullptr);
    }
    m_pOwner->MarkForLayout();
}

// ---- geometry -------------------------------------------------------------------------------

int CScrollBarUI::TrackLength() const
{
    // Bar length less both button lengths from the last SetPosition, never below 0.
    const int nLength = IsVertical() ? m_rcItem.bottom - m_rcItem.top : m_rcItem.right - m_rcItem.left;
    const int nButtons = IsVertical() ? (m_rcButton1.bottom - m_rcButton1.top) + (m_rcButton2.bottom - m_rcButton2.top)
                                      : (m_rcButton1.right - m_rcButton1.left) + (m_rcButton2.right - m_rcButton2.left);
    return std::max(nLength - nButtons, 0);
}

int CScrollBarUI::ThumbTravel() const
{
    const int nThumb = IsVertical() ? m_rcThumb.bottom - m_rcThumb.top : m_rcThumb.right - m_rcThumb.left;
    // How far the thumb can travel; 0 when it fills the track or there is no thumb.
    return std::max(TrackLength() - nThumb, 0);
}

void CScrollBarUI::SetPosition(RECT rc)
{
    CControlUI::SetPosition(rc);
    const RECT& r = m_rcItem;
    // Work on a vertical picture: (along, across); a horizontal bar swaps the axes at the end.
    const int nStart = IsVertical() ? r.top : r.left;
    const int nEnd = IsVertical() ? r.bottom : r.right;
    const int nThickness = IsVertical() ? r.right - r.left : r.bottom - r.top;
    const int nLength = nEnd - nStart;
    // Buttons are square but share a bar shorter than both of them.
    const int nButtonSpace = (m_bShowButton1 ? 1 : 0) + (m_bShowButton2 ? 1 : 0);
    // Example: a bar 17 thick and 30 long with both buttons gives each button min(17, 15) = 15.
    const int nButton = nButtonSpace == 0 ? 0 : std::min(nThickness, nLength / nButtonSpace);
    const int nButton1 = m_bShowButton1 ? nButton : 0;
    const int nButton2 = m_bShowButton2 ? nButton : 0;
    const int nTrack = std::max(nLength - nButton1 - nButton2, 0);
    int nThumb = 0;
    int nThumbStart = nStart + nButton1;
    if (m_nRange > 0 && nTrack > 0) {
        // Thumb length is the track share of track plus range. Example: track 200 and range 300
        // give 200*200/500 = 80; the 64-bit products keep large ranges from overflowing.
        nThumb =
            static_cast<int>(static_cast<long long>(nTrack) * nTrack / (nTrack + static_cast<long long>(m_nRange)));
        // At least as long as the bar is thick, but never longer than the track.
        nThumb = std::clamp(std::max(nThumb, nThickness), 0, nTrack);
        // Offset is proportional to the position. Example: thumb 80 in track 200 with range 300 at
        // position 150 starts 120*150/300 = 60 pixels after the first button.
        nThumbStart += static_cast<int>(static_cast<long long>(nTrack - nThumb) * m_nScrollPos / m_nRange);
    }
    auto make = [&](int nFrom, int nTo) {
        return IsVertical() ? RECT{r.left, nFrom, r.right, nTo} : RECT{nFrom, r.top, nTo, r.bottom};
    };
    m_rcButton1 = make(nStart, nStart + nButton1);
    m_rcButton2 = make(nEnd - nButton2, nEnd);
    // With range 0 or no track the thumb is an empty rect, so hit tests and painting skip it.
    m_rcThumb = nThumb > 0 ? make(nThumbStart, nThumbStart + nThumb) : RECT{0, 0, 0, 0};
}

// ---- scrolling ------------------------------------------------------------------------------

void CScrollBarUI::MoveTo(int nPos)
{
    // The owner clamps through this bar and shifts its children; no "scroll" notification is sent
    // on this path.
    if (m_pOwner != nullptr) {
        const SIZE sz = m_pOwner->ScrollPosition();
        m_pOwner->SetScrollPosition(IsVertical() ? SIZE{sz.cx, nPos} : SIZE{nPos, sz.cy});
        return;
    }
    const int nOld = m_nScrollPos;
    SetScrollPos(nPos);
    // Notifies only when clamping left an actual change.
    if (m_nScrollPos != nOld) {
        Repaint();
        SendNotification(L"scroll");
    }
}

void CScrollBarUI::StepLine(int nSign)
{
    if (m_pOwner == nullptr) {
        MoveTo(m_nScrollPos + nSign * m_nLineSize);
    } else if (IsVertical()) {
        nSign < 0 ? m_pOwner->ScrollLineUp() : m_pOwner->ScrollLineDown();
    } else {
        nSign < 0 ? m_pOwner->ScrollLineLeft() : m_pOwner->ScrollLineRight();
    }
}

void CScrollBarUI::StepPage(int nSign)
{
    if (m_pOwner == nullptr) {
        // A standalone page is the track length, and at least one line.
        MoveTo(m_nScrollPos + nSign * std::max(TrackLength(), m_nLineSize));
    } else if (IsVertical()) {
        nSign < 0 ? m_pOwner->ScrollPageUp() : m_pOwner->ScrollPageDown();
    } else {
        nSign < 0 ? m_pOwner->ScrollPageLeft() : m_pOwner->ScrollPageRight();
    }
}

// ---- events ---------------------------------------------------------------------------------

void CScrollBarUI::HandleEvent(ControlEvent& event)
{
    // A bar with the mouse disabled leaves mouse events to the base handling.
    if (!IsMouseEnabled() && IsMouseEvent(event.type)) {
        CControlUI::HandleEvent(event);
        return;
    }
    switch (event.type) {
    case EventButtonDown:
    // A double-click counts as another press.
    case EventDoubleClick:
        if (IsEnabled()) {
            OnButtonDown(event.mousePoint);
        }
        return;
    case EventButtonUp:
        OnButtonUp();
        return;
    case EventMouseMove:
        OnMouseMove(event.mousePoint);
        return;
    case EventMouseEnter:
        m_pointer.TrackHover(event.type, true);
        Repaint();
        return;
    case EventMouseLeave:
        m_pointer.TrackHover(event.type, true);
        // PartCount stands for no hot part.
        m_hotPart = PartCount;
        Repaint();
        return;
    case EventTimer:
        if (event.wParam == RepeatTimerId) {
            RepeatPress();
            return;
        }
        break;
    case EventScrollWheel:
    case EventKeyDown:
        // Wheel and key events on an owned bar go to the owner, so they scroll the container.
        if (m_pOwner != nullptr) {
            m_pOwner->HandleEvent(event);
            return;
        }
        break;
    default:
        break;
    }
    CControlUI::HandleEvent(event);
}

void CScrollBarUI::OnButtonDown(const POINT& pt)
{
    m_ptLastMouse = pt;
    m_ptPress = pt;
    // The position at the press is the base for a thumb drag, so drag rounding never builds up.
    m_nPressScrollPos = m_nScrollPos;
    if (::PtInRect(&m_rcButton1, pt)) {
        m_press = PressButton1;
    } else if (::PtInRect(&m_rcButton2, pt)) {
        m_press = PressButton2;
    } else if (::PtInRect(&m_rcThumb, pt)) {
        // A thumb press neither steps nor starts the timer; the drag is handled in OnMouseMove.
        m_press = PressThumb;
        Repaint();
        return;
    } else if (::PtInRect(&m_rcItem, pt)) {
        const int nThumbStart = IsVertical() ? m_rcThumb.top : m_rcThumb.left;
        // The side of the rail is chosen by comparing the point with the thumb's leading edge.
        m_press = MainOf(pt) < nThumbStart ? PressRailBefore : PressRailAfter;
    } else {
        return;
    }
    // One step happens at once; the timer repeats it until OnButtonUp.
    RepeatPress();
    if (m_pManager != nullptr && m_press != PressNone) {
        m_pManager->StartTimer(this, RepeatTimerId, RepeatIntervalMs);
    }
    Repaint();
}

void CScrollBarUI::OnButtonUp()
{
    // Safe to call repeatedly, as SetEnabled and SetVisible both call it.
    if (m_press == PressNone) {
        return;
    }
    m_press = PressNone;
    if (m_pManager != nullptr) {
        m_pManager->StopTimer(this, RepeatTimerId);
    }
    Repaint();
}

void CScrollBarUI::OnMouseMove(const POINT& pt)
{
    m_ptLastMouse = pt;
    if (m_press == PressThumb) {
        const int nTravel = ThumbTravel();
        if (nTravel > 0) {
            // Pointer offset along the bar is scaled by range over travel. Example: travel 120 and
            // range 300 turn a 24-pixel drag into 60.
            const long long nDelta = MainOf(pt) - MainOf(m_ptPress);
            MoveTo(m_nPressScrollPos + static_cast<int>(nDelta * m_nRange / nTravel));
        }
        return;
    }
    Part hot = PartCount;
    for (Part part : {PartButton1, PartButton2, PartThumb}) {
        const RECT rc = PartRect(part);
        if (::PtInRect(&rc, pt)) {
            hot = part;
        }
    }
    // Repaints only when the hovered part changes.
    if (hot != m_hotPart) {
        m_hotPart = hot;
        Repaint();
    }
}

bool CScrollBarUI::ThumbPassed(const POINT& pt) const
{
    const int nPoint = MainOf(pt);
    // Before the thumb: paging stops once the thumb's leading edge reaches the point; after the
    // thumb, once its trailing edge passes it.
    if (m_press == PressRailBefore) {
        return nPoint >= (IsVertical() ? m_rcThumb.top : m_rcThumb.left);
    }
    return nPoint < (IsVertical() ? m_rcThumb.bottom : m_rcThumb.right);
}

void CScrollBarUI::RepeatPress()
{
    switch (m_press) {
    case PressButton1:
        StepLine(-1);
        break;
    case PressButton2:
        StepLine(+1);
        break;
    case PressRailBefore:
    case PressRailAfter:
        // The rail stops paging once the thumb has reached the pressed point.
        if (!ThumbPassed(m_ptLastMouse)) {
            StepPage(m_press == PressRailBefore ? -1 : +1);
        }
        break;
    default:
        break;
    }
}

// ---- attributes and painting ----------------------------------------------------------------

void CScrollBarUI::ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName == nullptr) {
        return;
    }
    if (pstrValue == nullptr) {
        // A null value is treated as empty, so an image attribute with no value clears that image.
        pstrValue = L"";
    }
    Part part = PartCount;
    PartState state = StateCount;
    // Image names are tried first; unknown names go to the base control.
    if (ParseImageAttribute(pstrName, part, state)) {
        SetPartImage(part, state, pstrValue);
    } else if (std::wcscmp(pstrName, L"linesize") == 0) {
        SetLineSize(ParseAttributeInt(pstrValue));
    } else if (std::wcscmp(pstrName, L"range") == 0) {
        SetScrollRange(ParseAttributeInt(pstrValue));
    } else if (std::wcscmp(pstrName, L"value") == 0) {
        SetScrollPos(ParseAttributeInt(pstrValue));
    } else if (std::wcscmp(pstrName, L"showbutton1") == 0) {
        SetButtonShown(PartButton1, ParseAttributeBool(pstrValue));
    } else if (std::wcscmp(pstrName, L"showbutton2") == 0) {
        SetButtonShown(PartButton2, ParseAttributeBool(pstrValue));
    } else {
        CControlUI::ApplyAttribute(pstrName, pstrValue);
    }
}

CScrollBarUI::PartState CScrollBarUI::StateOf(Part part) const
{
    // Disabled outranks pressed and hot.
    if (!IsEnabled()) {
        return StateDisabled;
    }
    const bool bPressed = (part == PartButton1 && m_press == PressButton1) ||
                          (part == PartButton2 && m_press == PressButton2) ||
                          (part == PartThumb && m_press == PressThumb) ||
                          ((part == PartRail || part == PartBack) && m_press != PressNone);
    if (bPressed) {
        return StatePushed;
    }
    if (part == PartRail || part == PartBack) {
        return m_pointer.IsHot() ? StateHot : StateNormal;
    }
    return m_hotPart == part ? StateHot : StateNormal;
}

void CScrollBarUI::PaintPart(HDC hDC, Part part, const RECT& rc)
{
    // Hidden buttons and a missing thumb have empty rects and draw nothing.
    if (::IsRectEmpty(&rc)) {
        return;
    }
    const PartState state = StateOf(part);
    // A missing state image falls back to the normal one.
    const CUIString& strImage = m_images[part][state].IsEmpty() ? m_images[part][StateNormal] : m_images[part][state];
    if (!strImage.IsEmpty()) {
        // Drawing is clipped to m_rcPaint.
        CSkinRender::PaintImageSpec(hDC, m_pManager, rc, m_rcPaint, strImage);
    }
}

void CScrollBarUI::PaintBackgroundImage(HDC hDC)
{
    CControlUI::PaintBackgroundImage(hDC);
    // The back image covers the whole bar, on top of the base background.
    PaintPart(hDC, PartBack, m_rcItem);
}

void CScrollBarUI::PaintStateImages(HDC hDC)
{
    // Parts are drawn in order, so the thumb image is drawn last and covers what is under it.
    PaintPart(hDC, PartButton1, m_rcButton1);
    PaintPart(hDC, PartButton2, m_rcButton2);
    PaintPart(hDC, PartRail, m_rcThumb);
    PaintPart(hDC, PartThumb, m_rcThumb);
}

} // namespace Tarvo
