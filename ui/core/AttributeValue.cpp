/*
 * Turns skin attribute text into ints, rects, sizes, bools and 32-bit colours without ever
 * failing. ParseAttributeInt is the base: ParseAttributeInts chains it by feeding each end pointer
 * back in, and the rect and size forms call that with four and two slots. Colours use their own
 * hexadecimal loop built on HexDigit.
 */
#include "AttributeValue.h"

#include <cwchar>
#include <cwctype>

namespace Tarvo {

namespace {

// Skin numbers beyond this are nonsense for any screen; clamping keeps the layout sums
// (offset + size + padding over thousands of children) inside int.
constexpr long long AttributeIntLimit = 1000000;

int HexDigit(wchar_t ch)
{
    if (ch >= L'0' && ch <= L'9') {
        return ch - L'0';
    }
    if (ch >= L'a' && ch <= L'f') {
        return ch - L'a' + 10;
    }
    if (ch >= L'A' && ch <= L'F') {
        return ch - L'A' + 10;
    }
    return -1;
}

} // namespace

int ParseAttributeInt(const wchar_t* pstrValue, const wchar_t** pstrEnd)
{
    const wchar_t* p = pstrValue != nullptr ? pstrValue : L"";
    const wchar_t* const pStart = p;
    while (*p != L'\0' && std::iswspace(*p)) {
        ++p;
    }
    bool bNegative = false;
    if (*p == L'+' || *p == L'-') {
        bNegative = *p == L'-';
        ++p;
    }
    // With no digit after the optional sign, the end points back at the input start, so callers
    // see nothing consumed.
    if (*p < L'0' || *p > L'9') {
        if (pstrEnd != nullptr) {
            *pstrEnd = pStart;
        }
        return 0;
    }
    long long value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        // Digits past the limit are still consumed but no longer added, so value cannot overflow;
        // "99999999999" reads 9999999, then clamps to 1000000.
        if (value <= AttributeIntLimit) {
            value = value * 10 + (*p - L'0');
        }
    }
    if (value > AttributeIntLimit) {
        value = AttributeIntLimit;
    }
    if (pstrEnd != nullptr) {
        *pstrEnd = p;
    }
    // The sign applies after clamping, so results lie in −1000000..1000000.
    return static_cast<int>(bNegative ? -value : value);
}

void ParseAttributeInts(const wchar_t* pstrValue, int* pValues, int nCount)
{
    const wchar_t* p = pstrValue != nullptr ? pstrValue : L"";
    for (int i = 0; i < nCount; ++i) {
        pValues[i] = ParseAttributeInt(p, &p);
        // Exactly one character is skipped: "10,20" gives 10 and 20, while "10,,20" gives 10, 0
        // and 20.
        if (*p != L'\0') {
            ++p;
        }
    }
}

RECT ParseAttributeRect(const wchar_t* pstrValue)
{
    int values[4] = {};
    ParseAttributeInts(pstrValue, values, 4);
    return RECT{values[0], values[1], values[2], values[3]};
}

SIZE ParseAttributeSize(const wchar_t* pstrValue)
{
    int values[2] = {};
    ParseAttributeInts(pstrValue, values, 2);
    return SIZE{values[0], values[1]};
}

bool ParseAttributeBool(const wchar_t* pstrValue)
{
    return pstrValue != nullptr && std::wcscmp(pstrValue, L"true") == 0;
}

DWORD ParseAttributeColor(const wchar_t* pstrValue, bool bSkipBlanks)
{
    const wchar_t* p = pstrValue != nullptr ? pstrValue : L"";
    if (bSkipBlanks) {
        while (*p != L'\0' && *p <= L' ') {
            ++p;
        }
    }
    if (*p == L'#') {
        ++p;
    }
    unsigned long long value = 0;
    for (int digit = HexDigit(*p); digit >= 0; digit = HexDigit(*++p)) {
        value = value * 16 + static_cast<unsigned>(digit);
        // Checked after each digit, so a ninth significant hex digit saturates to 0xFFFFFFFF
        // instead of wrapping.
        if (value > 0xFFFFFFFFull) {
            return 0xFFFFFFFF;
        }
    }
    return static_cast<DWORD>(value);
}

} // namespace Tarvo
