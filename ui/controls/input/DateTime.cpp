/*
 * Reads, checks and formats the date held by the date control, and opens the native picker over
 * it. Text passed to SetText goes through ParseDate, which reads "yyyy-mm-dd" digit by digit and
 * hands the fields to CompleteDate. CompleteDate checks the day against the month's length, then
 * converts to FILETIME and back, so the day of the week is filled and the time of day is zero.
 * SetTime stores only dates that pass and rewrites the label text through the base class, which
 * keeps the shown text and m_sysTime in step.
 */
#include "controls/input/DateTime.h"

#include "core/WindowManager.h"

#include <cwchar>
#include <cwctype>
#include <iterator>

namespace Tarvo {

namespace {

// Reads 1 to nMaxDigits decimal digits; false when there is none.
bool ReadNumber(const wchar_t*& p, int nMaxDigits, int& nValue)
{
    // Reset before reading, so a read that finds no digit leaves 0.
    nValue = 0;
    int nDigits = 0;
    // The digit cap stops the read early. For example, "20245-01-01" reads 2024 and then finds '5'
    // where ParseDate wants '-', so the text is refused.
    while (nDigits < nMaxDigits && *p >= L'0' && *p <= L'9') {
        nValue = nValue * 10 + (*p - L'0');
        ++p;
        ++nDigits;
    }
    return nDigits > 0;
}

bool IsLeapYear(int nYear)
{
    // Gregorian rule: 2000 is a leap year (divisible by 400); 1900 is not (divisible by 100).
    return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
}

// Checked here: not every SystemTimeToFileTime refuses a day past the end of its month.
bool IsCalendarDate(const SYSTEMTIME& date)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 1601 is the first year a FILETIME can hold.
    if (date.wYear < 1601 || date.wYear > 9999 || date.wMonth < 1 || date.wMonth > 12 || date.wDay < 1) {
        return false;
    }
    // Example: February 2024 gives 28 + 1 = 29, so day 29 passes and day 30 fails.
    const int nDays = kDays[date.wMonth - 1] + (date.wMonth == 2 && IsLeapYear(date.wYear) ? 1 : 0);
    return date.wDay <= nDays;
}

// The date with its day of the week, when the calendar has it.
bool CompleteDate(SYSTEMTIME& sysTime)
{
    // Only year, month and day are copied into a zeroed struct, so hours and minutes (for instance
    // from GetLocalTime) are dropped and the result is midnight.
    SYSTEMTIME date = {};
    date.wYear = sysTime.wYear;
    date.wMonth = sysTime.wMonth;
    date.wDay = sysTime.wDay;
    FILETIME fileTime = {};
    // The round trip through FILETIME is what fills wDayOfWeek. On any failure, sysTime is left
    // untouched.
    if (!IsCalendarDate(date) || !::SystemTimeToFileTime(&date, &fileTime) ||
        !::FileTimeToSystemTime(&fileTime, &date)) {
        return false;
    }
    sysTime = date;
    return true;
}

SYSTEMTIME Today()
{
    SYSTEMTIME now = {};
    ::GetLocalTime(&now);
    CompleteDate(now);
    return now;
}

} // namespace

// m_sysTime is set in the initialiser list, so it holds today before the text is formatted from
// it.
CDateTimeUI::CDateTimeUI() : m_sysTime(Today())
{
    // Calls the base SetText directly, skipping this class's override, which would parse the text
    // again.
    CLabelUI::SetText(FormatDate(m_sysTime));
}

const wchar_t* CDateTimeUI::TypeName() const
{
    return L"DateTimeUI";
}

void* CDateTimeUI::LookupInterface(const wchar_t* pstrName)
{
    if (pstrName != nullptr && std::wcscmp(pstrName, L"DateTime") == 0) {
        return this;
    }
    return CLabelUI::LookupInterface(pstrName);
}

UINT CDateTimeUI::InputFlags()
{
    return IsEnabled() && IsKeyboardEnabled() ? static_cast<UINT>(InputTabStop) : 0U;
}

bool CDateTimeUI::ParseDate(const wchar_t* pstrText, SYSTEMTIME& sysTime)
{
    if (pstrText == nullptr) {
        return false;
    }
    const wchar_t* p = pstrText;
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
    // Each separator test advances p past the character it reads. The final *p test refuses
    // trailing text. "2024-2-5" is accepted (1 or 2 digits are allowed); "24-01-01" parses but
    // fails later, because year 24 is before 1601.
    if (!ReadNumber(p, 4, nYear) || *p++ != L'-' || !ReadNumber(p, 2, nMonth) || *p++ != L'-' ||
        !ReadNumber(p, 2, nDay) || *p != L'\0') {
        return false;
    }
    SYSTEMTIME date = {};
    // With at most 4 digits each value is at most 9999, so the WORD casts keep it whole.
    date.wYear = static_cast<WORD>(nYear);
    date.wMonth = static_cast<WORD>(nMonth);
    date.wDay = static_cast<WORD>(nDay);
    if (!CompleteDate(date)) {
        return false;
    }
    sysTime = date;
    return true;
}

CUIString CDateTimeUI::FormatDate(const SYSTEMTIME& sysTime)
{
    wchar_t szText[32] = {};
    // %4d pads with spaces, but valid years start at 1601 and so always have four digits. Month
    // and day are zero-padded: 2024-3-5 becomes "2024-03-05".
    std::swprintf(szText, std::size(szText), L"%4d-%02d-%02d", sysTime.wYear, sysTime.wMonth, sysTime.wDay);
    return CUIString(szText);
}

bool CDateTimeUI::SetTime(const SYSTEMTIME& sysTime)
{
    SYSTEMTIME date = sysTime;
    if (!CompleteDate(date)) {
        return false;
    }
    // Assigned only after validation, so a false return leaves both the value and the text as they
    // were.
    m_sysTime = date;
    CLabelUI::SetText(FormatDate(m_sysTime));
    return true;
}

void CDateTimeUI::SetText(const wchar_t* pstrText)
{
    SYSTEMTIME date = {};
    // Text that does not parse is dropped, and the label keeps its previous date.
    if (ParseDate(pstrText, date)) {
        SetTime(date);
    }
}

bool CDateTimeUI::OpenPicker()
{
    if (PickerWindow() != nullptr || !IsEnabled() || !IsVisible() || m_pManager == nullptr ||
        m_pManager->WindowHandle() == nullptr) {
        return false;
    }
    // Open builds a CDateTimeWnd with this control as its owner; a null result means the window
    // was not made.
    return m_overlay.Open<CDateTimeWnd>(*this) != nullptr;
}

void CDateTimeUI::ClosePicker()
{
    m_overlay.Close();
}

void CDateTimeUI::HandleEvent(ControlEvent& event)
{
    // With the mouse disabled, mouse events never open the picker and go straight to the base.
    if (!IsMouseEnabled() && IsMouseEvent(event.type)) {
        CLabelUI::HandleEvent(event);
        return;
    }
    // A button press inside the control opens the picker and is not passed on to the base.
    if (event.type == EventButtonDown && ::PtInRect(&m_rcItem, event.mousePoint)) {
        OpenPicker();
        return;
    }
    if (event.type == EventKeyDown && IsKeyboardEnabled() &&
        (event.wParam == VK_SPACE || event.wParam == VK_RETURN || event.wParam == VK_F4)) {
        OpenPicker();
        return;
    }
    CLabelUI::HandleEvent(event);
}

} // namespace Tarvo
