/*
 * Implements the browser's navigation log, its document hand-out and its single-sink event
 * connection, together with the document's COM identity and UI-handler slot.
 */
#include "FakeWebBrowser.h"

#include <olectl.h>

using Microsoft::WRL::ComPtr;

namespace activextest {

namespace {

// The only cookie Advise hands out and the only one Unadvise accepts.
constexpr DWORD kCookie = 0x5A;

} // namespace

STDMETHODIMP CFakeDocument::QueryInterface(REFIID riid, void** ppv)
{
    *ppv = nullptr;
    // The document answers IUnknown and IDispatch through IDispatch and ICustomDoc through
    // ICustomDoc; any other query clears *ppv and fails.
    if (riid == IID_IUnknown || riid == IID_IDispatch) {
        *ppv = static_cast<IDispatch*>(this);
    } else if (riid == __uuidof(ICustomDoc)) {
        *ppv = static_cast<ICustomDoc*>(this);
    } else {
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CFakeDocument::Release()
{
    const LONG nRef = --m_ref;
    if (nRef == 0) {
        delete this;
    }
    return static_cast<ULONG>(nRef);
}

STDMETHODIMP CFakeDocument::SetUIHandler(IDocHostUIHandler* pUIHandler)
{
    // Every call is counted, a null handler included, and the handler replaces any earlier one.
    ++handlerSets;
    uiHandler = pUIHandler;
    return S_OK;
}

// The document starts with one reference, held by the browser.
CFakeWebBrowser::CFakeWebBrowser(FakeOptions options) : CFakeOleObject(options), m_pDocument(new CFakeDocument) {}

CFakeWebBrowser::~CFakeWebBrowser()
{
    // Releases the browser's reference; a test still holding its own keeps the document alive.
    m_pDocument->Release();
}

IUnknown* CFakeWebBrowser::FindInterface(REFIID riid)
{
    // IDispatch is answered through IWebBrowser2 before the base class lookup; everything else
    // falls through to the OLE object's rules.
    if (riid == IID_IWebBrowser2 || riid == IID_IWebBrowser || riid == IID_IWebBrowserApp) {
        return static_cast<IWebBrowser2*>(this);
    }
    if (riid == IID_IDispatch) {
        return static_cast<IWebBrowser2*>(this);
    }
    if (riid == IID_IConnectionPointContainer) {
        return static_cast<IConnectionPointContainer*>(this);
    }
    return CFakeOleObject::FindInterface(riid);
}

STDMETHODIMP CFakeWebBrowser::Close(DWORD dwSaveOption)
{
    // A closed browser lets go of its document's host.
    m_pDocument->uiHandler.Reset();
    return CFakeOleObject::Close(dwSaveOption);
}

STDMETHODIMP CFakeWebBrowser::Navigate2(VARIANT* URL, VARIANT*, VARIANT*, VARIANT*, VARIANT*)
{
    // A null URL is typed VT_ILLEGAL, and anything but a non-null BSTR is stored as an empty
    // string, so both lists grow together and stay the same length.
    navigationTypes.push_back(URL != nullptr ? URL->vt : static_cast<VARTYPE>(VT_ILLEGAL));
    navigations.push_back(URL != nullptr && URL->vt == VT_BSTR && URL->bstrVal != nullptr ? URL->bstrVal : L"");
    Record("Navigate2");
    return S_OK;
}

STDMETHODIMP CFakeWebBrowser::get_Document(IDispatch** ppDisp)
{
    *ppDisp = nullptr;
    // With documentAvailable false the caller gets S_FALSE and a null pointer.
    if (!documentAvailable) {
        return S_FALSE;
    }
    *ppDisp = m_pDocument;
    // The caller receives its own reference.
    m_pDocument->AddRef();
    return S_OK;
}

STDMETHODIMP CFakeWebBrowser::put_Silent(VARIANT_BOOL bSilent)
{
    silent = bSilent != VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP CFakeWebBrowser::get_LocationURL(BSTR* LocationURL)
{
    *LocationURL = ::SysAllocString(navigations.empty() ? L"" : navigations.back().c_str());
    return S_OK;
}

STDMETHODIMP CFakeWebBrowser::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP)
{
    *ppCP = nullptr;
    // Only DWebBrowserEvents2 is offered, and the browser itself serves as that connection point.
    if (riid != DIID_DWebBrowserEvents2) {
        return CONNECT_E_NOCONNECTION;
    }
    *ppCP = this;
    AddRef();
    return S_OK;
}

STDMETHODIMP CFakeWebBrowser::Advise(IUnknown* pUnkSink, DWORD* pdwCookie)
{
    // Every attempt is counted, refused ones included. A second sink is refused while one is held,
    // and the sink must answer IDispatch; the cookie is written only on success.
    ++adviseCount;
    if (sink) {
        return CONNECT_E_ADVISELIMIT;
    }
    if (FAILED(pUnkSink->QueryInterface(IID_PPV_ARGS(sink.GetAddressOf())))) {
        return CONNECT_E_CANNOTCONNECT;
    }
    *pdwCookie = kCookie;
    return S_OK;
}

STDMETHODIMP CFakeWebBrowser::Unadvise(DWORD dwCookie)
{
    // Every call is counted; refuseUnadvise is checked before the cookie, so the sink stays held
    // even for a correct cookie.
    ++unadviseCount;
    if (refuseUnadvise) {
        return E_FAIL;
    }
    if (dwCookie != kCookie || !sink) {
        return CONNECT_E_NOCONNECTION;
    }
    sink.Reset();
    return S_OK;
}

HRESULT CFakeWebBrowser::Fire(DISPID id, DISPPARAMS& params, UINT* puArgErr)
{
    if (!sink) {
        return E_FAIL;
    }
    // The event goes out as a method call with no result or exception info; the sink's HRESULT is
    // returned as is.
    return sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, puArgErr);
}

} // namespace activextest
