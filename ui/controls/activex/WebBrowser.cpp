/*
 * Hosts the system Web Browser object in a skinned control. Creation queries IWebBrowser2,
 * registers the control as a key translator with its window manager, optionally navigates to the
 * home page and advises DWebBrowserEvents2. The events are advised on a COM proxy rather than on
 * the control, so the browser's references pin only the proxy. The destructor detaches the
 * downloader and the proxy after the hosted object is closed. Keys reach the browser's in-place
 * active object only while the focus is inside the host window.
 */
#include "controls/activex/WebBrowser.h"

#include "controls/activex/WebBrowserComProxy.h"
#include "controls/activex/WebBrowserDownloader.h"
#include "core/AttributeValue.h"
#include "core/WindowManager.h"

#include <cwchar>

using Microsoft::WRL::ComPtr;

namespace Tarvo {

namespace {

// A VARIANT cleared at the end of the scope.
class CScopedVariant {
public:
    // Starts as VT_EMPTY, so the destructor's VariantClear is harmless when nothing was stored.
    CScopedVariant() { ::VariantInit(&m_value); }
    explicit CScopedVariant(const wchar_t* pstrText) : CScopedVariant()
    {
        // vt is set only when the allocation succeeded; otherwise the variant stays VT_EMPTY,
        // which NavigateTo reads as out of memory.
        m_value.bstrVal = ::SysAllocString(pstrText);
        if (m_value.bstrVal != nullptr) {
            m_value.vt = VT_BSTR;
        }
    }
    ~CScopedVariant() { ::VariantClear(&m_value); }
    CScopedVariant(const CScopedVariant&) = delete;
    CScopedVariant& operator=(const CScopedVariant&) = delete;
    VARIANT* Get() { return &m_value; }

private:
    VARIANT m_value;
};

} // namespace

// The proxy is created once with this control as owner and lives as long as anyone references it.
CWebBrowserUI::CWebBrowserUI() : m_pComProxy(UIAdoptNew(new CWebBrowserComProxy(this)))
{
    SetClassId(CLSID_WebBrowser);
}

CWebBrowserUI::~CWebBrowserUI()
{
    // Removes the translator and unadvises while the browser pointer is still held.
    CWebBrowserUI::ReleaseHostedObject();
    if (m_pDownloader) {
        // Stops the downloader calling back into a control that is going away.
        m_pDownloader->DetachOwner();
    }
    // The browser pointer is dropped before the base closes the object.
    m_pWebBrowser.Reset();
    // Closed here rather than by the base, so that what the object calls while closing still
    // finds this control whole.
    CActiveXUI::ReleaseHostedObject();
    // From here on, every call through the proxy is answered with E_UNEXPECTED.
    m_pComProxy->DetachOwner();
}

const wchar_t* CWebBrowserUI::TypeName() const
{
    return L"WebBrowserUI";
}

void* CWebBrowserUI::LookupInterface(const wchar_t* pstrName)
{
    if (pstrName != nullptr && std::wcscmp(pstrName, L"WebBrowser") == 0) {
        return this;
    }
    return CActiveXUI::LookupInterface(pstrName);
}

void CWebBrowserUI::ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName == nullptr) {
        return;
    }
    // Known attributes treat a null value as empty; other names reach the base with the original
    // pointer.
    const wchar_t* v = pstrValue != nullptr ? pstrValue : L"";
    if (std::wcscmp(pstrName, L"homepage") == 0) {
        SetHomePage(v);
    } else if (std::wcscmp(pstrName, L"autonavi") == 0) {
        SetAutoNavigate(ParseAttributeBool(v));
    } else {
        CActiveXUI::ApplyAttribute(pstrName, pstrValue);
    }
}

bool CWebBrowserUI::CreateHostedObject()
{
    // Cleared first, so a failed creation leaves no browser pointer from an earlier object.
    m_pWebBrowser.Reset();
    if (!CActiveXUI::CreateHostedObject()) {
        return false;
    }
    // Registers only once; the manager is remembered so removal works even after the control is
    // detached from it.
    if (m_pTranslatorManager == nullptr && m_pManager != nullptr) {
        m_pTranslatorManager = m_pManager;
        m_pTranslatorManager->AddTranslator(this);
    }
    // The result is not checked: if the query fails, m_pWebBrowser stays empty and NavigateTo
    // returns S_FALSE.
    QueryHostedObject(IID_PPV_ARGS(m_pWebBrowser.GetAddressOf()));
    // Navigation happens only with autonavi on and a non-empty home page.
    if (m_bAutoNavigate && !m_strHomePage.IsEmpty()) {
        NavigateTo(m_strHomePage);
    }
    ConnectEvents(true);
    return true;
}

// The object itself stays until the control goes (or a new one is created).
void CWebBrowserUI::ReleaseHostedObject()
{
    AllowRecreation();
    RemoveTranslator();
    ConnectEvents(false);
}

void CWebBrowserUI::RemoveTranslator()
{
    if (m_pTranslatorManager != nullptr) {
        m_pTranslatorManager->RemoveTranslator(this);
        m_pTranslatorManager = nullptr;
    }
}

HRESULT CWebBrowserUI::NavigateTo(const wchar_t* pstrUrl)
{
    // A null or empty URL, or no browser yet, gives S_FALSE without navigating.
    if (pstrUrl == nullptr || *pstrUrl == L'\0' || !m_pWebBrowser) {
        return S_FALSE;
    }
    CScopedVariant url(pstrUrl);
    if (url.Get()->vt != VT_BSTR) {
        return E_OUTOFMEMORY;
    }
    // The optional Navigate2 arguments are passed as VT_EMPTY variants.
    CScopedVariant flags;
    CScopedVariant targetFrame;
    CScopedVariant postData;
    CScopedVariant headers;
    return m_pWebBrowser->Navigate2(url.Get(), flags.Get(), targetFrame.Get(), postData.Get(), headers.Get());
}

void CWebBrowserUI::SetEventHandler(CWebBrowserEventHandler* pHandler)
{
    if (m_pEventHandler != pHandler) {
        m_pEventHandler = pHandler;
    }
}

HRESULT CWebBrowserUI::ConnectEvents(bool bConnect)
{
    // The sink is the proxy's IDispatch, so the browser's hold on the sink keeps the proxy alive,
    // not the control.
    return ConnectHostedEvents(DIID_DWebBrowserEvents2, static_cast<IDispatch*>(m_pComProxy.Get()), m_dwEventCookie,
                               bConnect);
}

LRESULT CWebBrowserUI::TranslateKey(MSG* pMsg)
{
    // Non-key messages get S_FALSE and carry on normally.
    if (pMsg == nullptr || !IsUIKeyMessage(pMsg->message)) {
        return S_FALSE;
    }
    if (!m_pWebBrowser) {
        // E_NOTIMPL tells callers there is no browser, as distinct from S_FALSE for a key left
        // unhandled.
        return E_NOTIMPL;
    }
    if (!HasFocusInside()) {
        return S_FALSE;
    }
    ComPtr<IOleInPlaceActiveObject> pActive;
    if (FAILED(m_pWebBrowser.As(&pActive))) {
        return S_FALSE;
    }
    return pActive->TranslateAccelerator(pMsg);
}

bool CWebBrowserUI::HasFocusInside() const
{
    const HWND hwndHost = HostWindow();
    if (hwndHost == nullptr) {
        return false;
    }
    // Walks from the focused window up through its parents. For example, focus in a grandchild of
    // the host window matches after two steps up.
    for (HWND hWnd = ::GetFocus(); hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        if (hWnd == hwndHost) {
            return true;
        }
    }
    return false;
}

} // namespace Tarvo
