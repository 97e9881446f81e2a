/*
 * This file turns browser events into posted messages for the main window. A connection failure of
 * the top-level browser marks navigation as failed and posts one message. Every completed document
 * posts a page-loaded message until that mark is set. Requests for new windows are always
 * cancelled. Their address goes to the shell only when IsWebAddress accepts it. Log lines carry
 * addresses that are shortened and stripped of control characters.
 */
#include "WebBrowserEvent.h"

#include "LoaderMessages.h"
#include "Logger.h"

#include <shellapi.h>
#include <wininet.h>
#include <wrl/client.h>

#include <string>

namespace {

// INET_E_RESOURCE_NOT_FOUND: the server or the resource could not be reached.
constexpr LONG PortalUnreachable = static_cast<LONG>(0x800C0005);

// A page chooses these addresses, so LoggedUrl keeps at most this many characters of one.
constexpr size_t LoggedUrlLength = 200;

bool HasControlCharacter(const wchar_t* text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < 0x20 || text[i] == 0x7F)
            return true;
    }
    return false;
}

std::wstring LoggedUrl(BSTR bstrUrl)
{
    if (bstrUrl == nullptr)
        return {};
    // SysStringLen keeps any embedded NUL, and the loop below turns it into '?' together with the
    // other control characters, so each address stays on one log line.
    std::wstring url(bstrUrl, SysStringLen(bstrUrl));
    if (url.size() > LoggedUrlLength)
        url.resize(LoggedUrlLength);
    for (wchar_t& c : url) {
        if (c < 0x20 || c == 0x7F)
            c = L'?';
    }
    return url;
}

} // namespace

CWebBrowserEvent::CWebBrowserEvent(HWND hMainWnd) : m_hMainWnd(hMainWnd) {}

void CWebBrowserEvent::SetTopLevelBrowser(IUnknown* pBrowser)
{
    Microsoft::WRL::ComPtr<IUnknown> identity;
    if (pBrowser != nullptr)
        pBrowser->QueryInterface(IID_PPV_ARGS(&identity));
    // Only the raw identity pointer is kept once the ComPtr releases its reference. If the query
    // fails it stays null, no event matches it, and every failure is then treated as a frame's.
    m_pTopLevelIdentity = identity.Get();
}

// COM identity: the event may name the browser through any of its interfaces.
bool CWebBrowserEvent::IsTopLevel(IDispatch* pDisp) const
{
    Microsoft::WRL::ComPtr<IUnknown> identity;
    if (pDisp == nullptr || FAILED(pDisp->QueryInterface(IID_PPV_ARGS(&identity))))
        return false;
    return identity.Get() == m_pTopLevelIdentity;
}

void CWebBrowserEvent::NavigateError(IDispatch* pDisp, const VARIANT& url, const VARIANT& /*targetFrameName*/,
                                     const VARIANT& statusCode, VARIANT_BOOL* /*pCancel*/)
{
    // Any other status, or a status that is not a VT_I4, is ignored completely and changes
    // nothing.
    if (statusCode.vt != VT_I4 || statusCode.lVal != PortalUnreachable)
        return;
    // A frame (an advert, a counter) that cannot be reached leaves the page as it is.
    if (!IsTopLevel(pDisp)) {
        LOG_ERROR("CWebBrowserEvent::NavigateError",
                  L"frame not reachable: " << (url.vt == VT_BSTR ? LoggedUrl(url.bstrVal) : std::wstring()));
        return;
    }
    // The flag is set before the post, so a DocumentComplete that follows the error no longer
    // reports a loaded page.
    m_bNavigateFailed = true;
    PostMessageW(m_hMainWnd, WM_LOADER_NAVIGATE_FAILED, 0, 0);
}

void CWebBrowserEvent::DocumentComplete(IDispatch* /*pDisp*/, const VARIANT& /*url*/)
{
    // pDisp is not checked, so frames that complete also post this message, and the window may
    // receive it several times.
    if (!m_bNavigateFailed)
        PostMessageW(m_hMainWnd, WM_LOADER_PAGE_LOADED, 0, 0);
}

// The request is cancelled before the address is checked, so no browser window opens whatever the
// outcome.
void CWebBrowserEvent::NewWindow3(IDispatch** /*ppDisp*/, VARIANT_BOOL* pCancel, DWORD /*dwFlags*/,
                                  BSTR /*bstrUrlContext*/, BSTR bstrUrl)
{
    *pCancel = VARIANT_TRUE;
    if (!IsWebAddress(bstrUrl)) {
        LOG_ERROR("CWebBrowserEvent::NewWindow3", L"not a web address, not opened: " << LoggedUrl(bstrUrl));
        return;
    }
    ShellExecuteW(nullptr, L"open", bstrUrl, nullptr, nullptr, SW_SHOWNORMAL);
}

bool CWebBrowserEvent::IsWebAddress(BSTR bstrUrl)
{
    if (bstrUrl == nullptr)
        return false;
    const size_t length = SysStringLen(bstrUrl);
    // An embedded NUL would hand the shell a different address than the one checked here.
    if (length == 0 || length > INTERNET_MAX_URL_LENGTH || wcslen(bstrUrl) != length ||
        HasControlCharacter(bstrUrl, length))
        return false;
    URL_COMPONENTSW parts = {};
    parts.dwStructSize = sizeof(parts);
    parts.dwSchemeLength = 1;
    parts.dwHostNameLength = 1;
    if (!InternetCrackUrlW(bstrUrl, static_cast<DWORD>(length), 0, &parts))
        return false;
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)
        return false;
    return parts.dwHostNameLength > 0;
}
