// The browser control's COM identity and its IDispatch: the browser's event sink.

#include "controls/activex/WebBrowser.h"

#include "controls/activex/ComRefCount.h"
#include "controls/activex/WebBrowserComProxy.h"
#include "controls/activex/WebBrowserEventArgs.h"
#include "controls/activex/WebBrowserEventHandler.h"

#include <exdispid.h>

#include <cwchar>

using Microsoft::WRL::ComPtr;

namespace Tarvo {

namespace {

using Arg = UIEventArg;

// A name a page may look up, and the dispatch id GetIDsOfNames gives it.
struct ScriptName {
    const wchar_t* name;
    DISPID id;
};

// Names a page may look up; none of them is served by Invoke.
constexpr ScriptName kScriptNames[] = {
    {L"CB_LocalWeatherInfo", 1},
    {L"CB_NewsUrlOpenInfo", 2},
    {L"CB_NewsRef", 3},
};

} // namespace

// All three IUnknown calls go to the proxy, so the control's interfaces share the proxy's identity
// and count.
STDMETHODIMP CWebBrowserUI::QueryInterface(REFIID riid, void** ppvObject)
{
    return m_pComProxy->QueryInterface(riid, ppvObject);
}

STDMETHODIMP_(ULONG) CWebBrowserUI::AddRef()
{
    return m_pComProxy->AddRef();
}

STDMETHODIMP_(ULONG) CWebBrowserUI::Release()
{
    return m_pComProxy->Release();
}

ULONG CWebBrowserUI::ComRefCount() const
{
    // The proxy's count includes the reference held by m_pComProxy. For example, a count of 3
    // means 2 references held from outside.
    return m_pComProxy->References() - 1; // the control's own
}

STDMETHODIMP CWebBrowserUI::GetTypeInfoCount(UINT* pctinfo)
{
    // No type information is offered.
    if (pctinfo != nullptr) {
        *pctinfo = 0;
    }
    return E_NOTIMPL;
}

STDMETHODIMP CWebBrowserUI::GetTypeInfo(UINT /*iTInfo*/, LCID /*lcid*/, ITypeInfo** ppTInfo)
{
    if (ppTInfo != nullptr) {
        *ppTInfo = nullptr;
    }
    return E_NOTIMPL;
}

STDMETHODIMP CWebBrowserUI::GetIDsOfNames(REFIID /*riid*/, LPOLESTR* rgszNames, UINT cNames, LCID /*lcid*/,
                                          DISPID* rgDispId)
{
    // Both arrays are needed before anything is written.
    if (rgszNames == nullptr || rgDispId == nullptr) {
        return E_POINTER;
    }
    // An empty request is rejected rather than answered with S_OK.
    if (cNames == 0) {
        return E_INVALIDARG;
    }
    DISPID id = DISPID_UNKNOWN;
    // Only rgszNames[0] is looked up. Its id, or DISPID_UNKNOWN, is written to every slot, and the
    // result is S_OK either way.
    for (const ScriptName& entry : kScriptNames) {
        if (rgszNames[0] != nullptr && std::wcscmp(rgszNames[0], entry.name) == 0) {
            id = entry.id;
        }
    }
    for (UINT i = 0; i < cNames; ++i) {
        rgDispId[i] = id;
    }
    return S_OK;
}

STDMETHODIMP CWebBrowserUI::Invoke(DISPID dispIdMember, REFIID riid, LCID /*lcid*/, WORD /*wFlags*/,
                                   DISPPARAMS* pDispParams, VARIANT* /*pVarResult*/, EXCEPINFO* /*pExcepInfo*/,
                                   UINT* puArgErr)
{
    // Browser events arrive with IID_NULL; any other interface id is rejected.
    if (riid != IID_NULL) {
        return E_INVALIDARG;
    }
    switch (dispIdMember) {
    // Status text is acknowledged but not forwarded.
    case DISPID_STATUSTEXTCHANGE:
        return S_OK;
    case DISPID_COMMANDSTATECHANGE:
        return OnCommandStateChange(pDispParams, puArgErr);
    case DISPID_BEFORENAVIGATE2:
        return OnBeforeNavigate2(pDispParams, puArgErr);
    case DISPID_NAVIGATECOMPLETE2:
        return OnNavigateComplete2(pDispParams, puArgErr);
    case DISPID_DOCUMENTCOMPLETE:
        return OnDocumentComplete(pDispParams, puArgErr);
    case DISPID_NAVIGATEERROR:
        return OnNavigateError(pDispParams, puArgErr);
    case DISPID_NEWWINDOW3:
        return OnNewWindow3(pDispParams, puArgErr);
    // Every other id, including the ids in kScriptNames, is answered as not found.
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT CWebBrowserUI::OnCommandStateChange(DISPPARAMS* pDispParams, UINT* puArgErr)
{
    const CWebBrowserEventArgs args(pDispParams);
    // If the argument check fails, its result goes back to the browser and the handler is not
    // called.
    const HRESULT hr = args.Check({Arg::Long, Arg::Bool}, puArgErr);
    if (SUCCEEDED(hr) && m_pEventHandler != nullptr) {
        m_pEventHandler->CommandStateChange(args.Long(0), args.Bool(1));
    }
    return hr;
}

HRESULT CWebBrowserUI::OnBeforeNavigate2(DISPPARAMS* pDispParams, UINT* puArgErr)
{
    const CWebBrowserEventArgs args(pDispParams);
    // Seven arguments. The last is a by-reference bool that the handler can set, for example to
    // cancel the navigation.
    const HRESULT hr =
        args.Check({Arg::Dispatch, Arg::Value, Arg::Value, Arg::Value, Arg::Value, Arg::Value, Arg::BoolRef}, puArgErr);
    if (SUCCEEDED(hr) && m_pEventHandler != nullptr) {
        m_pEventHandler->BeforeNavigate2(args.Dispatch(0), args.Value(1), args.Value(2), args.Value(3), args.Value(4),
                                         args.Value(5), args.BoolRef(6));
    }
    return hr;
}

HRESULT CWebBrowserUI::OnNavigateComplete2(DISPPARAMS* pDispParams, UINT* puArgErr)
{
    const CWebBrowserEventArgs args(pDispParams);
    const HRESULT hr = args.Check({Arg::Dispatch, Arg::Value}, puArgErr);
    if (FAILED(hr)) {
        return hr;
    }
    // Runs after every valid NavigateComplete2, even with no handler, because each navigation can
    // bring a new document that needs the host installed.
    BecomeDocumentHost();
    if (m_pEventHandler != nullptr) {
        m_pEventHandler->NavigateComplete2(args.Dispatch(0), args.Value(1));
    }
    // Once the arguments check out, the result is S_OK.
    return S_OK;
}

// Each new document gets the control as its UI handler (host flags, window.external, script errors).
void CWebBrowserUI::BecomeDocumentHost()
{
    // Does nothing without a browser, for example when creation failed.
    if (!m_pWebBrowser) {
        return;
    }
    ComPtr<IDispatch> pDocument;
    ComPtr<ICustomDoc> pCustomDoc;
    // get_Document can succeed with a null document, so the pointer is checked before querying
    // ICustomDoc.
    if (SUCCEEDED(m_pWebBrowser->get_Document(pDocument.GetAddressOf())) && pDocument &&
        SUCCEEDED(pDocument.As(&pCustomDoc))) {
        // The proxy is installed rather than the control, so a document that keeps it never
        // reaches a destroyed control.
        pCustomDoc->SetUIHandler(m_pComProxy.Get());
    }
}

HRESULT CWebBrowserUI::OnDocumentComplete(DISPPARAMS* pDispParams, UINT* puArgErr)
{
    const CWebBrowserEventArgs args(pDispParams);
    const HRESULT hr = args.Check({Arg::Dispatch, Arg::Value}, puArgErr);
    if (SUCCEEDED(hr) && m_pEventHandler != nullptr) {
        m_pEventHandler->DocumentComplete(args.Dispatch(0), args.Value(1));
    }
    return hr;
}

HRESULT CWebBrowserUI::OnNavigateError(DISPPARAMS* pDispParams, UINT* puArgErr)
{
    const CWebBrowserEventArgs args(pDispParams);
    const HRESULT hr = args.Check({Arg::Dispatch, Arg::Value, Arg::Value, Arg::Value, Arg::BoolRef}, puArgErr);
    if (SUCCEEDED(hr) && m_pEventHandler != nullptr) {
        m_pEventHandler->NavigateError(args.Dispatch(0), args.Value(1), args.Value(2), args.Value(3),
                                       args.BoolRef(4));
    }
    return hr;
}

HRESULT CWebBrowserUI::OnNewWindow3(DISPPARAMS* pDispParams, UINT* puArgErr)
{
    const CWebBrowserEventArgs args(pDispParams);
    // NewWindow3's third argument arrives as a Long and is cast to DWORD, so a value of -1 becomes
    // 0xFFFFFFFF.
    const HRESULT hr =
        args.Check({Arg::DispatchRef, Arg::BoolRef, Arg::Long, Arg::String, Arg::String}, puArgErr);
    if (SUCCEEDED(hr) && m_pEventHandler != nullptr) {
        // The two strings go to the handler as they arrived, without mapping null to empty.
        m_pEventHandler->NewWindow3(args.DispatchRef(0), args.BoolRef(1), static_cast<DWORD>(args.Long(2)),
                                    args.String(3), args.String(4));
    }
    return hr;
}

} // namespace Tarvo
