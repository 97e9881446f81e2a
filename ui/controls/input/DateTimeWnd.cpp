/*
 * Builds the native date picker overlay for CDateTimeUI. PlaceRect, Fill and CopyBack are the
 * overlay's hooks for position, initial content and the hand-back of the picked date. Contains and
 * HandleMessage decide when editing ends. Owner() casts the overlay's owner control, so this
 * window is opened only for a CDateTimeUI.
 */
#include "controls/input/DateTimeWnd.h"

#include "controls/input/DateTime.h"
#include "core/CommonControls.h"
#include "core/WindowManager.h"

namespace Tarvo {

// Without the date classes the superclass is not found and the window is refused.
CDateTimeWnd::CDateTimeWnd(COverlaySlot& slot, CDateTimeUI& /*owner*/)
    : COverlayWnd(slot, {WS_CHILD | WS_CLIPSIBLINGS | DTS_SHORTDATEFORMAT, 0, SW_SHOW})
{
    UIInitCommonControls(ICC_DATE_CLASSES);
}

LPCWSTR CDateTimeWnd::WindowClassName() const
{
    return L"DateTimeWnd";
}

LPCWSTR CDateTimeWnd::SuperclassName() const
{
    return DATETIMEPICK_CLASSW;
}

CDateTimeUI* CDateTimeWnd::Owner() const
{
    return static_cast<CDateTimeUI*>(OwnerControl());
}

RECT CDateTimeWnd::PlaceRect() const
{
    // Covers the control's whole rectangle, unlike the edit overlay, which is one line high.
    return Owner()->Position();
}

void CDateTimeWnd::Fill()
{
    const HWND hWnd = WindowHandle();
    const CDateTimeUI& owner = *Owner();
    // The picker shows the date as the control does.
    ::SendMessageW(hWnd, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"yyyy'-'MM'-'dd"));
    // A local copy, because DTM_SETSYSTEMTIME takes a pointer. GDT_VALID sets a date rather than
    // clearing one.
    SYSTEMTIME date = owner.Time();
    ::SendMessageW(hWnd, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
    // When the control's font index has no font, the picker keeps its own default font.
    if (const UIFontInfo* pFont = owner.Manager()->FontInfoAt(owner.FontIndex()); pFont != nullptr) {
        ::SendMessageW(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->hFont), FALSE);
    }
}

void CDateTimeWnd::CopyBack(CControlUI& owner)
{
    SYSTEMTIME date = {};
    // Copies back only when the picker reports a valid date. SetTime still checks the date, so one
    // it refuses changes nothing.
    if (::SendMessageW(WindowHandle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date)) == GDT_VALID) {
        static_cast<CDateTimeUI&>(owner).SetTime(date);
    }
}

// The drop-down calendar is a popup of the picker: focus moving there stays inside.
bool CDateTimeWnd::Contains(HWND hWnd) const
{
    // DTM_GETMONTHCAL gives null while the drop-down is closed; then only the picker itself counts
    // as inside.
    const auto hCalendar = reinterpret_cast<HWND>(::SendMessageW(WindowHandle(), DTM_GETMONTHCAL, 0, 0));
    return COverlayWnd::Contains(hWnd) || (hCalendar != nullptr && IsWithin(hWnd, hCalendar));
}

LRESULT CDateTimeWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Return copies the date back and Escape discards it. Both keys are swallowed, so the picker
    // itself never sees them.
    if (uMsg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        Close(wParam == VK_ESCAPE ? OverlayClose::Discard : OverlayClose::CopyBack);
        return 0;
    }
    // Every other message goes to the superclassed picker procedure.
    return CallPreviousProc(uMsg, wParam, lParam);
}

} // namespace Tarvo
