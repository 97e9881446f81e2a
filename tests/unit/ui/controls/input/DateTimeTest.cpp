/*
 * Unit tests for the date control that the "DateTime" element creates. They cover its names and
 * interfaces, its starting value of today with the hour at 0, the fixed-width text format, and
 * which text and SYSTEMTIME values it accepts. They also check that it opens no picker without a
 * window. A randomized driver sends thousands of mutated strings to SetText and compares each
 * result against OracleDate, a separate parser in this file. A string must either be taken as
 * exactly the date it names or leave the text unchanged.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "controls/input/DateTime.h"
#include "core/ControlRegistry.h"

#include <iterator>
#include <memory>
#include <random>
#include <string>

using namespace controltest;

TEST(DateTimeTest, ElementTypeNameAndInterfaces)
{
    // The element name is resolved through the control registry. The control answers as a Label
    // but not as an Edit.
    std::unique_ptr<CControlUI> pControl(CreateControlByElement(L"DateTime"));
    ASSERT_NE(pControl, nullptr);
    EXPECT_STREQ(pControl->TypeName(), L"DateTimeUI");
    EXPECT_EQ(pControl->LookupInterface(L"DateTime"), pControl.get());
    EXPECT_EQ(pControl->LookupInterface(L"Label"), pControl.get());
    EXPECT_EQ(pControl->LookupInterface(L"Edit"), nullptr);
}

TEST(DateTimeTest, StartsWithTodayAsText)
{
    SYSTEMTIME now = {};
    ::GetLocalTime(&now);
    CDateTimeUI date;
    // Only the year and month are compared with the clock reading taken just before; the hour must
    // be 0.
    const SYSTEMTIME value = date.Time();
    EXPECT_EQ(value.wYear, now.wYear);
    EXPECT_EQ(value.wMonth, now.wMonth);
    EXPECT_EQ(value.wHour, 0);
    EXPECT_EQ(date.Text(), CDateTimeUI::FormatDate(value));
    // The YYYY-MM-DD form is 10 characters long.
    EXPECT_EQ(date.Text().GetLength(), 10);
}

TEST(DateTimeTest, FormatPadsMonthAndDay)
{
    SYSTEMTIME date = {};
    date.wYear = 2024;
    date.wMonth = 3;
    date.wDay = 7;
    EXPECT_EQ(CDateTimeUI::FormatDate(date), L"2024-03-07");
    date.wYear = 999;
    EXPECT_EQ(CDateTimeUI::FormatDate(date), L" 999-03-07") << "%4d pads the year with blanks";
}

TEST(DateTimeTest, TextThatIsADateSetsItAndAnythingElseIsIgnored)
{
    CDateTimeUI date;
    // 2024 is a leap year. wDayOfWeek counts from Sunday as 0, so a Thursday is 4.
    date.SetText(L"2024-02-29");
    EXPECT_EQ(date.Text(), L"2024-02-29");
    EXPECT_EQ(date.Time().wDayOfWeek, 4) << "a Thursday";
    date.SetText(L"2000-1-2");
    EXPECT_EQ(date.Text(), L"2000-01-02") << "short fields are read and shown padded";
    // Every rejected text leaves 2000-01-02 in place. The list includes out-of-range months and
    // days, days past a month's end, February 29 in the non-leap years 2023 and 2100, and years
    // before 1601 or with five digits. It also has extra or missing characters, other separators,
    // and digits other than '0'–'9'.
    const wchar_t* notDates[] = {
        L"",
        L"tomorrow",
        L"2023-02-29",
        L"2024-13-01",
        L"2024-00-10",
        L"2024-04-31",
        L"2024-04-00",
        L"1600-12-31",
        L"10000-01-01",
        L"2024-01-01x",
        L" 2024-01-01",
        L"2024/01/01",
        L"2024-01",
        L"-2024-01-01",
        L"2024--01-01",
        L"2100-02-29",
        L"2023-06-31",
        L"\x0662\x0660\x0662\x0664-01-01",
    };
    for (const wchar_t* text : notDates) {
        date.SetText(text);
        EXPECT_EQ(date.Text(), L"2000-01-02") << std::wstring(text);
    }
    // A null pointer is ignored as well.
    date.SetText(nullptr);
    EXPECT_EQ(date.Text(), L"2000-01-02");
}

TEST(DateTimeTest, SetTimeRefusesDatesTheCalendarLacks)
{
    CDateTimeUI date;
    SYSTEMTIME valid = {};
    // 1601-01-01 is accepted while 1600-12-31 is not, and the hour of 13 is dropped.
    valid.wYear = 1601;
    valid.wMonth = 1;
    valid.wDay = 1;
    valid.wHour = 13;
    EXPECT_TRUE(date.SetTime(valid));
    EXPECT_EQ(date.Text(), L"1601-01-01");
    EXPECT_EQ(date.Time().wHour, 0) << "only the date is kept";
    SYSTEMTIME invalid = valid;
    invalid.wDay = 32;
    EXPECT_FALSE(date.SetTime(invalid));
    // A zeroed SYSTEMTIME has month and day 0, so it is refused. The text keeps the last good
    // date.
    invalid = {};
    EXPECT_FALSE(date.SetTime(invalid));
    EXPECT_EQ(date.Text(), L"1601-01-01");
}

TEST(DateTimeTest, NoPickerWithoutAWindow)
{
    ManagedTree<CDateTimeUI> tree(RECT{0, 0, 100, 20});
    // Without a window there is nothing to open. Once disabled, the control asks for no input.
    EXPECT_FALSE(tree.root->OpenPicker());
    EXPECT_EQ(tree.root->PickerWindow(), nullptr);
    tree.root->SetEnabled(false);
    EXPECT_EQ(tree.root->InputFlags(), 0u);
}

namespace {

// An independent reading of the date text: digits-dash-digits-dash-digits (1–4, 1–2, 1–2), a
// Gregorian date from 1601 to 9999. Gives the day of the week by Zeller's rule (0 = Sunday).
bool OracleDate(const std::wstring& text, int& nYear, int& nMonth, int& nDay, int& nWeekday)
{
    int fields[3] = {};
    size_t pos = 0;
    for (int k = 0; k < 3; ++k) {
        const size_t start = pos;
        // The year takes at most 4 digits, and the month and day at most 2. A fifth year digit is
        // therefore left where a dash is required, and the text is rejected.
        while (pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9' && pos - start < (k == 0 ? 4u : 2u)) {
            fields[k] = fields[k] * 10 + (text[pos++] - L'0');
        }
        // An empty field rejects the text, and so does a missing dash after either of the first
        // two fields.
        if (pos == start || (k < 2 && (pos >= text.size() || text[pos++] != L'-'))) {
            return false;
        }
    }
    // Anything after the day, as in "2024-01-01x", rejects the text.
    if (pos != text.size()) {
        return false;
    }
    nYear = fields[0];
    nMonth = fields[1];
    nDay = fields[2];
    // Gregorian rule: 2024 and 2000 are leap years, and 2100 is not.
    const bool leap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
    const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (nYear < 1601 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > days[nMonth - 1]) {
        return false;
    }
    // Zeller treats January and February as months 13 and 14 of the previous year. For 2024-02-29,
    // m is 14 and y is 2023, and h = (29 + 39 + 2023 + 505 − 20 + 5) % 7 = 5, a Thursday; (5 + 6)
    // % 7 then gives 4.
    const int m = nMonth < 3 ? nMonth + 12 : nMonth;
    const int y = nMonth < 3 ? nYear - 1 : nYear;
    const int h = (nDay + 13 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7; // 0 = Saturday
    nWeekday = (h + 6) % 7;
    return true;
}

} // namespace

// A mutation driver for the date text (a skin's "text", a program's SetText): seeded random
// strings near and far from a date are each taken as exactly the date they name, or ignored.
TEST(DateTimeTest, RandomTextIsTakenAsTheDateItNamesOrIgnored)
{
    // The seed comes from random_device and is traced, so a failing run can be repeated by fixing
    // it.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Dashes appear three times to make them more likely. std::size minus 1 below leaves out the
    // terminating null.
    const wchar_t alphabet[] = L"0123456789--- x/\x0660\xFF10\xD800";
    CDateTimeUI date;
    int nTaken = 0;
    for (int i = 0; i < 20000; ++i) {
        std::wstring text;
        if (random() % 2 == 0) {
            // Near a date: fields of random widths and values, then a few mutations.
            text = std::to_wstring(random() % 12000) + L"-" + std::to_wstring(random() % 15) + L"-" +
                   std::to_wstring(random() % 33);
            // Years up to 11999, months 0–14 and days 0–32 reach past each limit. Up to two
            // erases, inserts or replacements then follow at random places.
            for (unsigned n = random() % 3; n > 0 && !text.empty(); --n) {
                const size_t at = random() % text.size();
                switch (random() % 3) {
                case 0: text.erase(at, 1); break;
                case 1: text.insert(at, 1, alphabet[random() % (std::size(alphabet) - 1)]); break;
                default: text[at] = alphabet[random() % (std::size(alphabet) - 1)]; break;
                }
            }
        } else {
            // Otherwise the text is up to 13 alphabet characters, and it may be empty.
            for (unsigned n = random() % 14; n > 0; --n) {
                text += alphabet[random() % (std::size(alphabet) - 1)];
            }
        }
        // This is the text that an ignored string must leave unchanged.
        const CUIString before = date.Text();
        date.SetText(text.c_str());
        int nYear = 0;
        int nMonth = 0;
        int nDay = 0;
        int nWeekday = 0;
        // When the oracle accepts, the fields and weekday must match, and the shown text must
        // parse and format back to itself.
        if (OracleDate(text, nYear, nMonth, nDay, nWeekday)) {
            ++nTaken;
            const SYSTEMTIME value = date.Time();
            ASSERT_EQ(value.wYear, nYear) << std::wstring(text);
            ASSERT_EQ(value.wMonth, nMonth) << std::wstring(text);
            ASSERT_EQ(value.wDay, nDay) << std::wstring(text);
            ASSERT_EQ(value.wDayOfWeek, nWeekday) << std::wstring(text);
            // What is shown reads back as the same date.
            SYSTEMTIME again = {};
            ASSERT_TRUE(CDateTimeUI::ParseDate(date.Text().GetData(), again)) << std::wstring(text);
            ASSERT_EQ(CDateTimeUI::FormatDate(again), date.Text());
        } else {
            ASSERT_EQ(date.Text(), before) << std::wstring(text);
        }
    }
    EXPECT_GT(nTaken, 100) << "the driver reaches real dates";
}
