/*
 * Pins the text-to-value rules of the attribute parsers with tables of input text and expected
 * result. Each test loops over its table and prints the input text when a row fails. The tables
 * cover integers, integer lists (with their rectangle and size wrappers), booleans and hexadecimal
 * colours, including null, empty and overflowing input.
 */
#include <gtest/gtest.h>

#include "core/AttributeValue.h"

#include <vector>

using namespace Tarvo;

namespace {

// One row for the integer parser: the text given and the value it must return.
struct IntCase {
    const wchar_t* text;
    int expected;
};

struct ListCase {
    const wchar_t* text;
    std::vector<int> expected;
};

// skipBlanks is passed straight to ParseAttributeColor; the two "  #FF000080" rows show that it
// decides whether leading blanks are passed over before the hash.
struct ColorCase {
    const wchar_t* text;
    bool skipBlanks;
    DWORD expected;
};

} // namespace

TEST(AttributeValueTest, IntegersReadLikeDecimalTextAndStopAtTheFirstStranger)
{
    const IntCase cases[] = {
        {L"42", 42},
        {L"  17", 17},
        {L"-58", -58},
        {L"+7", 7},
        {L"12px", 12},
        {L"", 0},
        {L"abc", 0},
        {L"-", 0},
        {L" - 5", 0},
        {L"3.9", 3},
        {L"0x10", 0},
        {L"\t\n8", 8},
        // Enormous numbers clamp instead of wrapping into negative sizes.
        {L"99999999999999999999", 1000000},
        {L"-2147483649", -1000000},
    };
    for (const IntCase& c : cases) {
        // The input is printed as a std::wstring so that a failing row shows its text instead of a
        // pointer value.
        EXPECT_EQ(ParseAttributeInt(c.text), c.expected) << testing::PrintToString(std::wstring(c.text));
    }
    // Null is accepted and reads as zero, the same as empty text.
    EXPECT_EQ(ParseAttributeInt(nullptr), 0);
}

TEST(AttributeValueTest, IntegerListsSkipExactlyOneSeparatorAndMissingNumbersAreZero)
{
    const ListCase cases[] = {
        {L"1,2,3,4", {1, 2, 3, 4}},   {L"1;2 3x4", {1, 2, 3, 4}},           {L"1,,3,4", {1, 0, 3, 4}},
        {L"1, 2", {1, 2, 0, 0}}, // the blank after the separator is skipped by the number
        {L"1,,,,,,,,", {1, 0, 0, 0}}, {L"-58,6,-34,30", {-58, 6, -34, 30}}, {L"", {0, 0, 0, 0}},
        {L"7", {7, 0, 0, 0}},         {L"a,b,c,d", {0, 0, 0, 0}},           {L"1,2,3,4,5,6", {1, 2, 3, 4}},
    };
    for (const ListCase& c : cases) {
        // Every slot starts at -1, so the expectations prove that all four slots are written even
        // when the text runs out: missing numbers become 0 rather than being left alone.
        std::vector<int> values(4, -1);
        ParseAttributeInts(c.text, values.data(), 4);
        EXPECT_EQ(values, c.expected) << testing::PrintToString(std::wstring(c.text));
    }
    // The rectangle wrapper reads four numbers as left, top, right and bottom, so "902,6,926,30"
    // puts 902 in left and 30 in bottom.
    const RECT rc = ParseAttributeRect(L"902,6,926,30");
    EXPECT_EQ(rc.left, 902);
    EXPECT_EQ(rc.bottom, 30);
    const SIZE sz = ParseAttributeSize(L"5,7");
    EXPECT_EQ(sz.cx, 5);
    EXPECT_EQ(sz.cy, 7);
}

TEST(AttributeValueTest, OnlyTheLowerCaseWordTrueIsTrue)
{
    EXPECT_TRUE(ParseAttributeBool(L"true"));
    for (const wchar_t* text : {L"True", L"TRUE", L"1", L"yes", L"", L" true", L"true ", L"truex"}) {
        EXPECT_FALSE(ParseAttributeBool(text)) << testing::PrintToString(std::wstring(text));
    }
    EXPECT_FALSE(ParseAttributeBool(nullptr));
}

TEST(AttributeValueTest, ColoursAreHexadecimalWithAnOptionalHash)
{
    const ColorCase cases[] = {
        {L"#FF112233", true, 0xFF112233},
        {L"FF112233", false, 0xFF112233},
        {L"#444444", true, 0x00444444}, // six digits: alpha 0
        {L"#ffffffff", false, 0xFFFFFFFF},
        {L"  #FF000080", true, 0xFF000080},
        {L"  #FF000080", false, 0}, // border colours do not skip blanks
        {L"##FF", true, 0},
        {L"", true, 0},
        {L"#", false, 0},
        {L"#GG", false, 0},
        {L"#12zz", false, 0x12},
        {L"#123456789ABC", true, 0xFFFFFFFF}, // too many digits saturate
    };
    for (const ColorCase& c : cases) {
        EXPECT_EQ(ParseAttributeColor(c.text, c.skipBlanks), c.expected)
            << testing::PrintToString(std::wstring(c.text));
    }
}
