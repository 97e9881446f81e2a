/*
 * Hosts the Shockwave Flash ActiveX object and receives its events through the control's own
 * IDispatch. Creating the hosted object advises that sink on the Flash event interface. Releasing
 * the object or destroying the control unadvises it, and the cookie recorded in m_dwEventCookie
 * decides whether there is anything to undo. Invoke checks each event's arguments before reading
 * them and forwards them to an optional CFlashEventHandler, turning null BSTRs into empty strings.
 * AddRef and Release only count references.
 */
#include "controls/activex/Flash.h"

#include "controls/activex/FlashEventHandler.h"
#include "controls/activex/WebBrowserEventArgs.h"

#include <cwchar>

namespace Tarvo {

namespace {

// Handlers never see a null string: a null BSTR becomes an empty wide string.
const wchar_t* TextOf(BSTR bstr)
{
    return bstr != nullptr ? bstr : L"";
}

} // namespace

CFlashUI::CFlashUI()
{
    // The class id is set at construction, before any creation through the base.
    SetClassId(CLSID_UIShockwaveFlash);
}

CFlashUI::~CFlashUI()
{
    // Stops the object calling into this sink before the control's members go; with no advise
    // recorded this returns early and does nothing.
    ConnectEvents(false);
}

const wchar_t* CFlashUI::TypeName() const
{
    return L"Flash";
}

void* CFlashUI::LookupInterface(const wchar_t* pstrName)
{
    // A null or non-matching name falls through to the base.
    if (pstrName != nullptr && std::wcscmp(pstrName, L"Flash") == 0) {
        return this;
    }
    return CActiveXUI::LookupInterface(pstrName);
}

bool CFlashUI::CreateHostedObject()
{
    // Events are advised only once the base has created an object to advise.
    if (!CActiveXUI::CreateHostedObject()) {
        return false;
    }
    ConnectEvents(true);
    return true;
}

void CFlashUI::ReleaseHostedObject()
{
    // Unadvises while the hosted object still exists, before the base releases it.
    ConnectEvents(false);
    CActiveXUI::ReleaseHostedObject();
}

HRESULT CFlashUI::ConnectEvents(bool bConnect)
{
    // Only a disconnect with no recorded cookie is skipped, reporting S_FALSE; connect requests
    // always go through.
    if (!bConnect && m_dwEventCookie == 0) {
        return S_FALSE;
    }
    return ConnectHostedEvents(DIID_UIShockwaveFlashEvents, static_cast<IDispatch*>(this), m_dwEventCookie, bConnect);
}

STDMETHODIMP CFlashUI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (ppvObject == nullptr) {
        return E_POINTER;
    }
    // All three ids resolve to the single IDispatch base, so every query returns the same pointer.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == DIID_UIShockwaveFlashEvents) {
        *ppvObject = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CFlashUI::AddRef()
{
    // Counts only. The control's lifetime stays with its tree, so Release never ends it.
    return static_cast<ULONG>(::InterlockedIncrement(&m_comRefCount));
}

STDMETHODIMP_(ULONG) CFlashUI::Release()
{
    return static_cast<ULONG>(::InterlockedDecrement(&m_comRefCount));
}

STDMETHODIMP CFlashUI::GetTypeInfoCount(UINT* pctinfo)
{
    // No type information is offered, so the count is reported as 0.
    if (pctinfo != nullptr) {
        *pctinfo = 0;
    }
    return E_NOTIMPL;
}

STDMETHODIMP CFlashUI::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo != nullptr) {
        *ppTInfo = nullptr;
    }
    return E_NOTIMPL;
}

STDMETHODIMP CFlashUI::GetIDsOfNames(REFIID, LPOLESTR*, UINT cNames, LCID, DISPID* rgDispId)
{
    // The sink dispatches by id only, so every requested name is marked unknown.
    for (UINT i = 0; rgDispId != nullptr && i < cNames; ++i) {
        rgDispId[i] = DISPID_UNKNOWN;
    }
    return DISP_E_UNKNOWNNAME;
}

// Events whose arguments do not match their declaration are refused before anything is read.
STDMETHODIMP CFlashUI::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD, DISPPARAMS* pDispParams, VARIANT*,
                              EXCEPINFO*, UINT* puArgErr)
{
    // Event calls carry IID_NULL; any other interface id is refused before the arguments are
    // touched.
    if (riid != IID_NULL) {
        return DISP_E_UNKNOWNINTERFACE;
    }
    // Each case runs Check against the declared argument list before any accessor reads an
    // argument.
    const CWebBrowserEventArgs args(pDispParams);
    HRESULT hr = S_OK;
    switch (dispIdMember) {
    case DispIdReadyStateChange:
        // The Check result goes back to the object even when no handler is set.
        if (SUCCEEDED(hr = args.Check({UIEventArg::Long}, puArgErr)) && m_pEventHandler != nullptr) {
            m_pEventHandler->OnReadyStateChange(args.Long(0));
        }
        return hr;
    case DispIdProgress:
        if (SUCCEEDED(hr = args.Check({UIEventArg::Long}, puArgErr)) && m_pEventHandler != nullptr) {
            m_pEventHandler->OnProgress(args.Long(0));
        }
        return hr;
    case DispIdFSCommand:
        if (SUCCEEDED(hr = args.Check({UIEventArg::String, UIEventArg::String}, puArgErr)) &&
            m_pEventHandler != nullptr) {
            m_pEventHandler->FSCommand(TextOf(args.String(0)), TextOf(args.String(1)));
        }
        return hr;
    case DispIdFlashCall:
        if (SUCCEEDED(hr = args.Check({UIEventArg::String}, puArgErr)) && m_pEventHandler != nullptr) {
            m_pEventHandler->FlashCall(TextOf(args.String(0)));
        }
        return hr;
    default:
        // Any id not listed here, including ones the object may add, is answered as not found.
        return DISP_E_MEMBERNOTFOUND;
    }
}

} // namespace Tarvo
