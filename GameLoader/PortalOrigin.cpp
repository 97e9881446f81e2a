#include "PortalOrigin.h"

#include <algorithm>

namespace {

// Schemes and host names compare without regard to case; only ASCII letters occur in both.
wchar_t FoldAscii(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool EqualIgnoringAsciiCase(const std::wstring& a, const std::wstring& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return FoldAscii(x) == FoldAscii(y); });
}

} // namespace

std::wstring LocationOrigin(const std::wstring& url)
{
    const size_t scheme = url.find(L"://");
    if (scheme == std::wstring::npos)
        return url;
    // A browser reads a backslash after the host as a slash.
    return url.substr(0, url.find_first_of(L"/?#\\", scheme + 3));
}

bool IsPortalLocation(const std::wstring& url)
{
    return EqualIgnoringAsciiCase(LocationOrigin(url), std::wstring(L"https://") + WXLM_PORTAL_HOST);
}
