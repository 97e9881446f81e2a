/*
 * Defaults for every virtual of CWebBrowserEventHandler. The browser events do nothing, and each
 * document-host call answers a fixed HRESULT without touching its inputs, so a subclass overrides
 * only what it needs. Calls with an out pointer clear that pointer where the default returns S_OK.
 */
#include "controls/activex/WebBrowserEventHandler.h"

namespace Tarvo {

namespace {

// Clears the out slot when one is given and reports success, so the caller sees S_OK with a null
// result rather than an uninitialised pointer.
template <class T> HRESULT NullOut(T** ppOut)
{
    if (ppOut != nullptr) {
        *ppOut = nullptr;
    }
    return S_OK;
}

} // namespace

void CWebBrowserEventHandler::BeforeNavigate2(IDispatch*, const VARIANT&, const VARIANT&, const VARIANT&,
                                              const VARIANT&, const VARIANT&, VARIANT_BOOL*)
{
}

void CWebBrowserEventHandler::NavigateError(IDispatch*, const VARIANT&, const VARIANT&, const VARIANT&, VARIANT_BOOL*)
{
}

void CWebBrowserEventHandler::NavigateComplete2(IDispatch*, const VARIANT&) {}

void CWebBrowserEventHandler::DocumentComplete(IDispatch*, const VARIANT&) {}

void CWebBrowserEventHandler::ReservedEvent(DWORD, DWORD) {}

void CWebBrowserEventHandler::NewWindow3(IDispatch**, VARIANT_BOOL*, DWORD, BSTR, BSTR) {}

void CWebBrowserEventHandler::CommandStateChange(long, VARIANT_BOOL) {}

HRESULT CWebBrowserEventHandler::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*)
{
    return S_OK;
}

HRESULT CWebBrowserEventHandler::GetHostInfo(DOCHOSTUIINFO*)
{
    return S_OK;
}

HRESULT CWebBrowserEventHandler::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                                        IOleInPlaceUIWindow*)
{
    // S_FALSE leaves the browser to show its own menus and toolbars.
    return S_FALSE;
}

HRESULT CWebBrowserEventHandler::HideUI()
{
    return S_OK;
}

HRESULT CWebBrowserEventHandler::UpdateUI()
{
    return S_OK;
}

HRESULT CWebBrowserEventHandler::EnableModeless(BOOL)
{
    return S_OK;
}

HRESULT CWebBrowserEventHandler::OnDocWindowActivate(BOOL)
{
    return S_OK;
}

HRESULT CWebBrowserEventHandler::OnFrameWindowActivate(BOOL)
{
    return S_OK;
}

HRESULT CWebBrowserEventHandler::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL)
{
    return S_OK;
}

HRESULT CWebBrowserEventHandler::TranslateAccelerator(LPMSG, const GUID*, DWORD)
{
    // S_FALSE reports the message as not handled here, so the browser goes on processing it.
    return S_FALSE;
}

HRESULT CWebBrowserEventHandler::GetOptionKeyPath(LPOLESTR* pchKey, DWORD)
{
    // Answers S_OK with a null key rather than E_NOTIMPL.
    return NullOut(pchKey);
}

HRESULT CWebBrowserEventHandler::GetDropTarget(IDropTarget*, IDropTarget**)
{
    // In the shown CWebBrowserUI, GetExternal is answered by the COM proxy and never reaches this
    // default, and neither do ShowContextMenu and GetHostInfo.
    return E_NOTIMPL;
}

HRESULT CWebBrowserEventHandler::GetExternal(IDispatch**)
{
    return E_NOTIMPL;
}

HRESULT CWebBrowserEventHandler::TranslateUrl(DWORD, LPWSTR, LPWSTR* ppchURLOut)
{
    return NullOut(ppchURLOut);
}

HRESULT CWebBrowserEventHandler::FilterDataObject(IDataObject*, IDataObject** ppDORet)
{
    return NullOut(ppDORet);
}

HRESULT CWebBrowserEventHandler::Download(IMoniker*, IBindCtx*, DWORD, LONG, BINDINFO*, LPCOLESTR, LPCOLESTR, UINT)
{
    // Returns S_OK without starting any transfer, so a download the downloader forwards ends here.
    return S_OK;
}

} // namespace Tarvo
