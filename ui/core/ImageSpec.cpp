/*
 * Parses an image description string of key='value' pairs, plus an optional modifier string, into
 * a list of UIImageSpec entries. ParseImageSpec feeds both strings through one CImageSpecParser in
 * turn, so pairs in the modifier overwrite fields of the entry the description left current. Text
 * that does not start with a well-formed pair stops parsing at once, and the whole description
 * then stays the name. Within one string, each file or res key that follows a file key pushes the
 * entry built so far and goes on with a copy of its fields; Finish appends the last entry. Numbers
 * saturate at the LONG range instead of wrapping.
 */
#include "ImageSpec.h"

#include <algorithm>
#include <climits>
#include <cwchar>

namespace Tarvo {

namespace {

bool IsBlank(wchar_t ch)
{
    // NUL is excluded so that every skip loop stops at the end of the string; tabs, newlines and
    // other control characters count as blanks.
    return ch != L'\0' && ch <= L' ';
}

const wchar_t* SkipBlanks(const wchar_t* p)
{
    while (IsBlank(*p)) {
        ++p;
    }
    return p;
}

LONG ClampToLong(long long value)
{
    return static_cast<LONG>(std::clamp<long long>(value, LONG_MIN, LONG_MAX));
}

// Like wcstol: leading blanks and a sign; p stays where it was when there are no digits.
LONG ReadInteger(const wchar_t*& p)
{
    const wchar_t* q = SkipBlanks(p);
    bool bNegative = false;
    if (*q == L'+' || *q == L'-') {
        bNegative = *q++ == L'-';
    }
    // With no digits p does not move, so "-x" leaves p on the '-' and the caller sees that nothing
    // was read.
    if (*q < L'0' || *q > L'9') {
        return 0;
    }
    long long value = 0;
    for (; *q >= L'0' && *q <= L'9'; ++q) {
        // The cap of 2^40 after each digit keeps value * 10 inside long long however long the run
        // is; ClampToLong then saturates, so "5000000000" gives LONG_MAX.
        value = std::min<long long>(value * 10 + (*q - L'0'), 1LL << 40);
    }
    p = q;
    return ClampToLong(bNegative ? -value : value);
}

RECT ReadRect(const std::wstring& value)
{
    LONG values[4] = {};
    // Values not present stay 0: "1,2" gives {1, 2, 0, 0}.
    ParseIntList(value.c_str(), values, 4);
    return {values[0], values[1], values[2], values[3]};
}

DWORD ReadHexColor(const std::wstring& value)
{
    const wchar_t* p = value.c_str();
    // The '#' is optional; "#FF00FF" and "FF00FF" both give 0xFF00FF, and text that is not hex
    // gives 0.
    if (*p == L'#') {
        ++p;
    }
    return static_cast<DWORD>(std::wcstoul(p, nullptr, 16));
}

BYTE ReadFade(const std::wstring& value)
{
    const wchar_t* p = value.c_str();
    // Out-of-range fades saturate: "-5" gives 0, "300" gives 255, and non-numeric text gives 0.
    return static_cast<BYTE>(std::clamp<LONG>(ReadInteger(p), 0, 255));
}

// All four offsets count from the item's left and top, and only right and bottom are capped at the
// item. Item {100,50,300,150} with "10,5,500,20" gives {110,55,300,70}.
RECT DestInItem(const RECT& rcOffsets, const RECT& rcItem)
{
    RECT rc;
    rc.left = ClampToLong(static_cast<long long>(rcItem.left) + rcOffsets.left);
    rc.top = ClampToLong(static_cast<long long>(rcItem.top) + rcOffsets.top);
    rc.right = std::min(ClampToLong(static_cast<long long>(rcItem.left) + rcOffsets.right), rcItem.right);
    rc.bottom = std::min(ClampToLong(static_cast<long long>(rcItem.top) + rcOffsets.bottom), rcItem.bottom);
    return rc;
}

class CImageSpecParser {
public:
    // The current entry starts with the whole description as its name and the whole item as its
    // dest, so a plain file name needs no keys.
    CImageSpecParser(const wchar_t* pstrDescription, const RECT& rcItem) : m_rcItem(rcItem)
    {
        m_current.name = pstrDescription;
        m_current.dest = rcItem;
    }

    void Parse(const wchar_t* pstr)
    {
        // The count restarts for each string, so the modifier's first file key renames the current
        // entry instead of pushing it.
        m_nFileCount = 0;
        std::wstring key;
        std::wstring value;
        // Pairs must be separated by text starting with a space; a tab, comma or malformed pair
        // ends the loop, and pairs already read stay applied.
        while (pstr != nullptr && *pstr != L'\0' && ReadPair(pstr, key, value)) {
            Apply(key, value);
            if (*pstr != L' ') {
                break;
            }
            ++pstr;
        }
    }

    std::vector<UIImageSpec> Finish()
    {
        // The current entry is always appended, so the result has at least one element, even for
        // an empty description.
        m_images.push_back(m_current);
        return std::move(m_images);
    }

private:
    // key='value'; false on any deviation from that form.
    static bool ReadPair(const wchar_t*& p, std::wstring& key, std::wstring& value)
    {
        // The key ends at '=' or a blank. The value runs to the next quote with no escape, so a
        // value cannot contain a quote.
        key.clear();
        value.clear();
        p = SkipBlanks(p);
        while (*p != L'\0' && *p != L'=' && *p > L' ') {
            key += *p++;
        }
        p = SkipBlanks(p);
        if (*p != L'=') {
            return false;
        }
        p = SkipBlanks(p + 1);
        if (*p != L'\'') {
            return false;
        }
        ++p;
        while (*p != L'\0' && *p != L'\'') {
            value += *p++;
        }
        if (*p != L'\'') {
            return false;
        }
        ++p;
        return true;
    }

    void Apply(const std::wstring& key, const std::wstring& value)
    {
        // An empty value changes nothing: file='' neither renames the entry nor counts as a file.
        if (value.empty()) {
            return;
        }
        // res renames the entry but is not counted. So "res='a' file='b'" yields one entry named
        // b, while "file='a' res='b' file='c'" yields three: a, b and c.
        if (key == L"file" || key == L"res") {
            if (m_nFileCount > 0) {
                m_images.push_back(m_current);
            }
            m_current.name = value;
            if (key == L"file") {
                ++m_nFileCount;
            }
        } else if (key == L"restype") {
            m_current.resourceType = value;
        } else if (key == L"dest") {
            // dest is stored already resolved against the item rectangle, not as raw offsets.
            m_current.dest = DestInItem(ReadRect(value), m_rcItem);
        } else if (key == L"source") {
            m_current.source = ReadRect(value);
        } else if (key == L"corner") {
            m_current.corner = ReadRect(value);
        } else if (key == L"mask") {
            m_current.mask = ReadHexColor(value);
        } else if (key == L"fade") {
            m_current.fade = ReadFade(value);
        } else if (key == L"hole") {
            // Only the exact lowercase "true" sets these flags; any other non-empty value clears
            // them.
            m_current.hole = value == L"true";
        } else if (key == L"xtiled") {
            m_current.xTiled = value == L"true";
        } else if (key == L"ytiled") {
            m_current.yTiled = value == L"true";
        }
    }

    RECT m_rcItem;
    UIImageSpec m_current;
    std::vector<UIImageSpec> m_images;
    // Number of file keys seen in the current Parse call.
    int m_nFileCount = 0;
};

} // namespace

// Reads count integers, skipping one character after each. "1,,3,4" gives {1,0,3,4}, because the
// empty field reads 0 without moving. A null string gives all zeros; pValues must hold count
// entries.
void ParseIntList(const wchar_t* pstrValue, LONG* pValues, int count)
{
    const wchar_t* p = pstrValue != nullptr ? pstrValue : L"";
    for (int i = 0; i < count; ++i) {
        pValues[i] = ReadInteger(p);
        if (*p != L'\0') {
            ++p;
        }
    }
}

std::vector<UIImageSpec> ParseImageSpec(const wchar_t* pstrDescription, const wchar_t* pstrModifier, const RECT& rcItem)
{
    // A null description becomes an empty name, and Parse itself stops on a null string.
    CImageSpecParser parser(pstrDescription != nullptr ? pstrDescription : L"", rcItem);
    parser.Parse(pstrDescription);
    parser.Parse(pstrModifier);
    return parser.Finish();
}

} // namespace Tarvo
