/*
 * Forwards every COM call the browser makes to the owning CWebBrowserUI while m_pOwner is set, and
 * answers E_UNEXPECTED once DetachOwner has cleared it. QueryInterface hands out the proxy's own
 * interface pointers, never the control's, so any references the browser keeps pin only the proxy,
 * whose count comes from CUIComRefCount. On the detached path, calls with an out-pointer also set
 * that pointer to null, so a caller that reads it without checking the result gets null.
 */
#include "controls/activex/WebBrowserComProxy.h"

#include "controls/activex/WebBrowser.h"

#include <exdisp.h>

namespace Tarvo {

namespace {

// An out-pointer the caller would otherwise read uninitialised.
template <class T> HRESULT GoneWithNullOut(T** ppOut)
{
    // The out-pointer is cleared only when one is given; the result is always E_UNEXPECTED.
    if (ppOut != nullptr) {
        *ppOut = nullptr;
    }
    return E_UNEXPECTED;
}

} // namespace

STDMETHODIMP CWebBrowserComProxy::QueryInterface(REFIID riid, void** ppvObject)
{
    if (ppvObject == nullptr) {
        return E_POINTER;
    }
    IUnknown* pInterface = nullptr;
    // IUnknown maps to the IDocHostUIHandler base, so every query for IUnknown yields the same
    // pointer, as COM identity requires.
    if (riid == IID_IUnknown || riid == IID_IDocHostUIHandler) {
        pInterface = static_cast<IDocHostUIHandler*>(this);
    } else if (riid == IID_IServiceProvider) {
        pInterface = static_cast<IServiceProvider*>(this);
    } else if (riid == IID_IOleCommandTarget) {
        pInterface = static_cast<IOleCommandTarget*>(this);
    } else if (riid == IID_IDispatch || riid == DIID_DWebBrowserEvents2) {
        pInterface = static_cast<IDispatch*>(this);
    }
    // Every id ends in this one call, whether it was matched or not.
    return UIHandOutInterface(pInterface, ppvObject);
}

STDMETHODIMP_(ULONG) CWebBrowserComProxy::AddRef()
{
    // Counting is done by the private CUIComRefCount base, whose friendship reaches the private
    // destructor.
    return AddReference();
}

STDMETHODIMP_(ULONG) CWebBrowserComProxy::Release()
{
    return ReleaseReference();
}

STDMETHODIMP CWebBrowserComProxy::ShowContextMenu(DWORD dwID, POINT* ppt, IUnknown* pcmdtReserved,
                                                  IDispatch* pdispReserved)
{
    // m_pOwner is checked on every call, so a call that arrives after the control's destructor
    // never reaches it.
    return m_pOwner ? m_pOwner->ShowContextMenu(dwID, ppt, pcmdtReserved, pdispReserved) : E_UNEXPECTED;
}

STDMETHODIMP CWebBrowserComProxy::GetHostInfo(DOCHOSTUIINFO* pInfo)
{
    return m_pOwner ? m_pOwner->GetHostInfo(pInfo) : E_UNEXPECTED;
}

STDMETHODIMP CWebBrowserComProxy::ShowUI(DWORD dwID, IOleInPlaceActiveObject* pActiveObject,
                                         IOleCommandTarget* pCommandTarget, IOleInPlaceFrame* pFrame,
                                         IOleInPlaceUIWindow* pDoc)
{
    return m_pOwner ? m_pOwner->ShowUI(dwID, pActiveObject, pCommandTarget, pFrame, pDoc) : E_UNEXPECTED;
}

STDMETHODIMP CWebBrowserComProxy::HideUI()
{
    return m_pOwner ? m_pOwner->HideUI() : E_UNEXPECTED;
}

STDMETHODIMP CWebBrowserComProxy::UpdateUI()
{
    return m_pOwner ? m_pOwner->UpdateUI() : E_UNEXPECTED;
}

STDMETHODIMP CWebBrowserComProxy::EnableModeless(BOOL fEnable)
{
    return m_pOwner ? m_pOwner->EnableModeless(fEnable) : E_UNEXPECTED;
}

STDMETHODIMP CWebBrowserComProxy::OnDocWindowActivate(BOOL fActivate)
{
    return m_pOwner ? m_pOwner->OnDocWindowActivate(fActivate) : E_UNEXPECTED;
}

STDMETHODIMP CWebBrowserComProxy::OnFrameWindowActivate(BOOL fActivate)
{
    return m_pOwner ? m_pOwner->OnFrameWindowActivate(fActivate) : E_UNEXPECTED;
}

STDMETHODIMP CWebBrowserComProxy::ResizeBorder(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow, BOOL fRameWindow)
{
    return m_pOwner ? m_pOwner->ResizeBorder(prcBorder, pUIWindow, fRameWindow) : E_UNEXPECTED;
}

STDMETHODIMP CWebBrowserComProxy::TranslateAccelerator(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID)
{
    return m_pOwner ? m_pOwner->TranslateAccelerator(lpMsg, pguidCmdGroup, nCmdID) : E_UNEXPECTED;
}

STDMETHODIMP CWebBrowserComProxy::GetOptionKeyPath(LPOLESTR* pchKey, DWORD dw)
{
    // This and the calls below with an out-pointer clear it when detached.
    return m_pOwner ? m_pOwner->GetOptionKeyPath(pchKey, dw) : GoneWithNullOut(pchKey);
}

STDMETHODIMP CWebBrowserComProxy::GetDropTarget(IDropTarget* pDropTarget, IDropTarget** ppDropTarget)
{
    return m_pOwner ? m_pOwner->GetDropTarget(pDropTarget, ppDropTarget) : GoneWithNullOut(ppDropTarget);
}

STDMETHODIMP CWebBrowserComProxy::GetExternal(IDispatch** ppDispatch)
{
    return m_pOwner ? m_pOwner->GetExternal(ppDispatch) : GoneWithNullOut(ppDispatch);
}

STDMETHODIMP CWebBrowserComProxy::TranslateUrl(DWORD dwTranslate, LPWSTR pchURLIn, LPWSTR* ppchURLOut)
{
    return m_pOwner ? m_pOwner->TranslateUrl(dwTranslate, pchURLIn, ppchURLOut) : GoneWithNullOut(ppchURLOut);
}

STDMETHODIMP CWebBrowserComProxy::FilterDataObject(IDataObject* pDO, IDataObject** ppDORet)
{
    return m_pOwner ? m_pOwner->FilterDataObject(pDO, ppDORet) : GoneWithNullOut(ppDORet);
}

STDMETHODIMP CWebBrowserComProxy::QueryService(REFGUID guidService, REFIID riid, void** ppvObject)
{
    // ppvObject is nulled on the detached path.
    return m_pOwner ? m_pOwner->QueryService(guidService, riid, ppvObject) : GoneWithNullOut(ppvObject);
}

STDMETHODIMP CWebBrowserComProxy::QueryStatus(const GUID* pguidCmdGroup, ULONG cCmds, OLECMD prgCmds[],
                                              OLECMDTEXT* pCmdText)
{
    // On the detached path, prgCmds and pCmdText are left as they were.
    return m_pOwner ? m_pOwner->QueryStatus(pguidCmdGroup, cCmds, prgCmds, pCmdText) : E_UNEXPECTED;
}

STDMETHODIMP CWebBrowserComProxy::Exec(const GUID* pguidCmdGroup, DWORD nCmdID, DWORD nCmdexecopt, VARIANT* pvaIn,
                                       VARIANT* pvaOut)
{
    return m_pOwner ? m_pOwner->Exec(pguidCmdGroup, nCmdID, nCmdexecopt, pvaIn, pvaOut) : E_UNEXPECTED;
}

STDMETHODIMP CWebBrowserComProxy::GetTypeInfoCount(UINT* pctinfo)
{
    // When detached, pctinfo is left untouched.
    return m_pOwner ? m_pOwner->GetTypeInfoCount(pctinfo) : E_UNEXPECTED;
}

STDMETHODIMP CWebBrowserComProxy::GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo)
{
    return m_pOwner ? m_pOwner->GetTypeInfo(iTInfo, lcid, ppTInfo) : GoneWithNullOut(ppTInfo);
}

STDMETHODIMP CWebBrowserComProxy::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                                DISPID* rgDispId)
{
    // When detached, rgDispId is left as it was.
    return m_pOwner ? m_pOwner->GetIDsOfNames(riid, rgszNames, cNames, lcid, rgDispId) : E_UNEXPECTED;
}

STDMETHODIMP CWebBrowserComProxy::Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                         DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                                         UINT* puArgErr)
{
    // Events that still arrive after detaching are dropped with E_UNEXPECTED and never reach a
    // handler.
    return m_pOwner ? m_pOwner->Invoke(dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr)
                    : E_UNEXPECTED;
}

} // namespace Tarvo
