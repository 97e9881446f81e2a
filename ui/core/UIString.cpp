/*
 * A wide string that keeps short text in an inline buffer and longer text on the heap. m_nCapacity
 * counts characters without the terminator, which always sits at m_pstr[m_nLength]. Every
 * constructor, assignment and concatenation goes through Assign and Append. Only Append grows
 * storage, through Reserve, and ReleaseHeap returns to the inline buffer. A failed allocation
 * leaves an Append unchanged and an Assign empty, reported only by a bool that the operators
 * ignore.
 */
#include "UIString.h"

#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <new>

namespace Tarvo {

namespace {

// A negative length means up to the terminator; otherwise the count stops at the first null even
// when it is larger than the text.
int TextLength(const wchar_t* pstr, int nLength)
{
    if (pstr == nullptr) {
        return 0;
    }
    if (nLength < 0) {
        return static_cast<int>(wcslen(pstr));
    }
    return static_cast<int>(wcsnlen(pstr, static_cast<size_t>(nLength)));
}

const wchar_t* OrEmpty(const wchar_t* pstr)
{
    return pstr != nullptr ? pstr : L"";
}

} // namespace

CUIString::CUIString() : m_pstr(m_szBuffer), m_nLength(0), m_nCapacity(MAX_LOCAL_STRING_LEN)
{
    m_szBuffer[0] = L'\0';
}

CUIString::CUIString(const wchar_t* pstr, int nLength) : CUIString()
{
    Assign(pstr, nLength);
}

CUIString::CUIString(wchar_t ch) : CUIString()
{
    Assign(&ch, 1);
}

CUIString::CUIString(const CUIString& src) : CUIString()
{
    Assign(src.m_pstr, src.m_nLength);
}

// Starts as an empty inline string so the move assignment has a valid buffer to release.
CUIString::CUIString(CUIString&& src) noexcept : CUIString()
{
    *this = static_cast<CUIString&&>(src);
}

CUIString::~CUIString()
{
    ReleaseHeap();
}

CUIString& CUIString::operator=(const CUIString& src)
{
    if (this != &src) {
        Assign(src.m_pstr, src.m_nLength);
    }
    return *this;
}

CUIString& CUIString::operator=(CUIString&& src) noexcept
{
    if (this == &src) {
        return *this;
    }
    // Inline text must be copied because it lives inside the source object; a heap buffer is taken
    // over and the source goes back to its inline buffer.
    if (src.IsLocal()) {
        Assign(src.m_pstr, src.m_nLength); // fits locally, cannot fail
    } else {
        ReleaseHeap();
        m_pstr = src.m_pstr;
        m_nLength = src.m_nLength;
        m_nCapacity = src.m_nCapacity;
        src.m_pstr = src.m_szBuffer;
        src.m_nCapacity = MAX_LOCAL_STRING_LEN;
    }
    src.m_nLength = 0;
    src.m_pstr[0] = L'\0';
    return *this;
}

CUIString& CUIString::operator=(const wchar_t* pstr)
{
    Assign(pstr);
    return *this;
}

CUIString& CUIString::operator=(wchar_t ch)
{
    Assign(&ch, 1);
    return *this;
}

wchar_t CUIString::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nLength ? m_pstr[nIndex] : L'\0';
}

void CUIString::SetAt(int nIndex, wchar_t ch)
{
    // Writing a null would cut the text while m_nLength still counted past it, so it is refused.
    if (nIndex >= 0 && nIndex < m_nLength && ch != L'\0') {
        m_pstr[nIndex] = ch;
    }
}

void CUIString::ReleaseHeap()
{
    if (!IsLocal()) {
        delete[] m_pstr;
        m_pstr = m_szBuffer;
        m_nCapacity = MAX_LOCAL_STRING_LEN;
    }
}

bool CUIString::Reserve(int nLength)
{
    if (nLength <= m_nCapacity) {
        return true;
    }
    // Grows to twice the capacity or to the needed length, whichever is larger: capacity 100
    // needing 150 becomes 200, and needing 250 becomes 250.
    int nCapacity = m_nCapacity * 2 > nLength ? m_nCapacity * 2 : nLength;
    wchar_t* pNew = new (std::nothrow) wchar_t[static_cast<size_t>(nCapacity) + 1];
    if (pNew == nullptr) {
        return false;
    }
    // Copies the terminator too, then frees the old heap buffer if there was one.
    wmemcpy(pNew, m_pstr, static_cast<size_t>(m_nLength) + 1);
    ReleaseHeap();
    m_pstr = pNew;
    m_nCapacity = nCapacity;
    return true;
}

void CUIString::Empty()
{
    ReleaseHeap();
    m_nLength = 0;
    m_szBuffer[0] = L'\0';
}

bool CUIString::Assign(const wchar_t* pstr, int nLength)
{
    nLength = TextLength(pstr, nLength);
    // pstr may point into this string, even at its terminator. TextLength then stops at our own
    // terminator, so the piece is never longer than the text and wmemmove copes with the overlap.
    if (pstr >= m_pstr && pstr <= m_pstr + m_nLength) {
        // Part of ourselves: a shorter piece of the same buffer, moved down.
        wmemmove(m_pstr, pstr, static_cast<size_t>(nLength));
        m_nLength = nLength;
        m_pstr[m_nLength] = L'\0';
        return true;
    }
    // Otherwise the string is emptied first, so a failed Append leaves it empty.
    m_nLength = 0;
    m_pstr[0] = L'\0';
    return Append(pstr, nLength);
}

bool CUIString::Append(const wchar_t* pstr, int nLength)
{
    nLength = TextLength(pstr, nLength);
    if (nLength == 0) {
        return true;
    }
    if (pstr >= m_pstr && pstr <= m_pstr + m_nLength) {
        CUIString copy(pstr, nLength); // Reserve may free the buffer pstr points into
        return Append(copy.m_pstr, copy.m_nLength);
    }
    // Caps the length at 0x3FFFFFFF so that the capacity, its doubling in Reserve and the
    // terminator slot all stay within int.
    if (nLength > 0x3FFFFFFF - m_nLength || !Reserve(m_nLength + nLength)) {
        return false;
    }
    wmemcpy(m_pstr + m_nLength, pstr, static_cast<size_t>(nLength));
    m_nLength += nLength;
    m_pstr[m_nLength] = L'\0';
    return true;
}

CUIString& CUIString::operator+=(const CUIString& src)
{
    Append(src.m_pstr, src.m_nLength);
    return *this;
}

CUIString& CUIString::operator+=(const wchar_t* pstr)
{
    Append(pstr);
    return *this;
}

CUIString& CUIString::operator+=(wchar_t ch)
{
    Append(&ch, 1);
    return *this;
}

CUIString CUIString::operator+(const CUIString& src) const
{
    CUIString result(*this);
    result += src;
    return result;
}

CUIString CUIString::operator+(const wchar_t* pstr) const
{
    CUIString result(*this);
    result += pstr;
    return result;
}

int CUIString::Compare(const wchar_t* pstr) const
{
    // A null argument compares as the empty string.
    return wcscmp(m_pstr, OrEmpty(pstr));
}

int CUIString::CompareNoCase(const wchar_t* pstr) const
{
    return _wcsicmp(m_pstr, OrEmpty(pstr));
}

// The user32 case mapping covers all of Unicode; the C runtime's only knows its current locale.
void CUIString::MakeUpper()
{
    ::CharUpperBuffW(m_pstr, static_cast<DWORD>(m_nLength));
}

void CUIString::MakeLower()
{
    ::CharLowerBuffW(m_pstr, static_cast<DWORD>(m_nLength));
}

CUIString CUIString::Left(int nLength) const
{
    return Mid(0, nLength);
}

CUIString CUIString::Mid(int nPos, int nLength) const
{
    if (nPos < 0) {
        nPos = 0;
    }
    if (nPos > m_nLength) {
        nPos = m_nLength;
    }
    // Positions are clamped: "hello".Mid(3, 10) starts at 3, finds 2 characters available and
    // gives "lo"; a negative length also means the rest.
    int nAvailable = m_nLength - nPos;
    if (nLength < 0 || nLength > nAvailable) {
        nLength = nAvailable;
    }
    return CUIString(m_pstr + nPos, nLength);
}

CUIString CUIString::Right(int nLength) const
{
    if (nLength < 0) {
        nLength = 0;
    }
    if (nLength > m_nLength) {
        nLength = m_nLength;
    }
    // Right(2) of "hello" copies from index 3, giving "lo"; the length is clamped to the range 0
    // to the string's length.
    return CUIString(m_pstr + m_nLength - nLength, nLength);
}

int CUIString::Find(wchar_t ch, int nPos) const
{
    // A null ch is refused because wcschr would find the terminator; an nPos equal to the length
    // is allowed and finds nothing.
    if (nPos < 0 || nPos > m_nLength || ch == L'\0') {
        return -1;
    }
    const wchar_t* p = wcschr(m_pstr + nPos, ch);
    return p == nullptr ? -1 : static_cast<int>(p - m_pstr);
}

int CUIString::Find(const wchar_t* pstrSub, int nPos) const
{
    if (nPos < 0 || nPos > m_nLength || pstrSub == nullptr || *pstrSub == L'\0') {
        return -1;
    }
    const wchar_t* p = wcsstr(m_pstr + nPos, pstrSub);
    return p == nullptr ? -1 : static_cast<int>(p - m_pstr);
}

int CUIString::ReverseFind(wchar_t ch) const
{
    if (ch == L'\0') {
        return -1;
    }
    const wchar_t* p = wcsrchr(m_pstr, ch);
    return p == nullptr ? -1 : static_cast<int>(p - m_pstr);
}

int CUIString::Replace(const wchar_t* pstrFrom, const wchar_t* pstrTo)
{
    if (pstrFrom == nullptr || *pstrFrom == L'\0') {
        return 0;
    }
    int nFromLength = static_cast<int>(wcslen(pstrFrom));
    CUIString result;
    int nCount = 0;
    int nStart = 0;
    // Matches are found left to right without overlap: replacing "aa" with "b" in "aaa" matches
    // only at 0, giving "ba". A null pstrTo appends nothing, so the matches are deleted.
    for (int nPos = Find(pstrFrom); nPos >= 0; nPos = Find(pstrFrom, nStart)) {
        result.Append(m_pstr + nStart, nPos - nStart);
        result.Append(pstrTo);
        nStart = nPos + nFromLength;
        ++nCount;
    }
    // With no match the string is left untouched; otherwise the built result is moved in.
    if (nCount > 0) {
        result.Append(m_pstr + nStart);
        *this = static_cast<CUIString&&>(result);
    }
    return nCount;
}

int CUIString::Format(const wchar_t* pstrFormat, ...)
{
    wchar_t szBuffer[MAX_LOCAL_STRING_LEN + 1] = {};
    va_list args;
    va_start(args, pstrFormat);
    // Truncation returns -1 and leaves no terminator; the zeroed last slot is ours.
    _vsnwprintf(szBuffer, MAX_LOCAL_STRING_LEN, OrEmpty(pstrFormat), args);
    va_end(args);
    // Text past MAX_LOCAL_STRING_LEN characters is lost, since the buffer holds no more.
    Assign(szBuffer);
    return m_nLength;
}

} // namespace Tarvo
