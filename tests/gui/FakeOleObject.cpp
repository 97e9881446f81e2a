/*
 * Records what an OLE container does to an embedded object so tests can check the order and
 * arguments of its calls. CFakeOleObject answers QueryInterface as its FakeOptions allow, logging
 * queried interface names in queried and each call as text in calls; DoVerb drives in-place
 * activation, either windowed with a child window under the site's window or windowless, and then
 * optional UI activation, while InPlaceDeactivate and Close unwind these steps in reverse.
 * CFakeClassFactory builds objects through an optional maker and keeps the last one and a count,
 * and ScopedClassRegistration registers a factory with COM for its own lifetime. RectText formats
 * rectangles as "left,top,right,bottom" for these logs and for the edit tests.
 */
#include "FakeOleObject.h"

#include "controls/activex/ComRefCount.h"

#include <algorithm>

using Microsoft::WRL::ComPtr;

namespace activextest {

// {6E1F0C52-3B7A-4C1D-9A55-2F40D1E3A901}
const CLSID CLSID_FakeOleObject = {0x6e1f0c52, 0x3b7a, 0x4c1d, {0x9a, 0x55, 0x2f, 0x40, 0xd1, 0xe3, 0xa9, 0x01}};

namespace {

constexpr wchar_t kFakeWindowClass[] = L"FakeOleObjectWindow";

// Called on every windowed activation; after the first, RegisterClassW fails because the class
// exists, and the result is ignored.
void RegisterFakeWindowClass()
{
    WNDCLASSW wc = {};
    // DefWindowProcW gives the child window no behaviour beyond existing and being moved.
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kFakeWindowClass;
    ::RegisterClassW(&wc);
}

struct NamedIid {
    const IID* iid;
    const char* name;
};

// Only interfaces listed here are logged in queried; IUnknown and IOleWindow queries are answered
// without a log entry.
const NamedIid kIidNames[] = {
    {&IID_IOleObject, "IOleObject"},
    {&IID_IOleInPlaceObject, "IOleInPlaceObject"},
    {&IID_IOleInPlaceObjectWindowless, "IOleInPlaceObjectWindowless"},
    {&IID_IOleInPlaceActiveObject, "IOleInPlaceActiveObject"},
    {&IID_IViewObject, "IViewObject"},
    {&IID_IViewObject2, "IViewObject2"},
    {&IID_IViewObjectEx, "IViewObjectEx"},
    {&IID_IPersistStreamInit, "IPersistStreamInit"},
    {&IID_IObjectWithSite, "IObjectWithSite"},
    {&IID_IOleControl, "IOleControl"},
    {&IID_IRunnableObject, "IRunnableObject"},
    {&IID_IDispatch, "IDispatch"},
};

} // namespace

// For {1,2,3,4} this gives "1,2,3,4".
std::string RectText(const RECT& rc)
{
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

CFakeOleObject::CFakeOleObject(FakeOptions options) : m_options(options) {}

CFakeOleObject::~CFakeOleObject()
{
    // A child window left over from windowed activation is destroyed with the object.
    if (m_hWnd != nullptr) {
        ::DestroyWindow(m_hWnd);
    }
}

std::vector<std::string> CFakeOleObject::CallsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> result;
    // rfind with position 0 matches only at the start, so this is a prefix test; an empty prefix
    // keeps every call.
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(result),
                 [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    return result;
}

bool CFakeOleObject::Called(const std::string& call) const
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// IUnknown always resolves through the IOleObject base, so identity holds even when hasOleObject
// is false. IOleWindow and IOleInPlaceObject are always served, while the windowless, view,
// persist, site and runnable interfaces depend on the options. Subclasses override this to add
// interfaces.
IUnknown* CFakeOleObject::FindInterface(REFIID riid)
{
    if (riid == IID_IUnknown) {
        return static_cast<IOleObject*>(this);
    }
    if (riid == IID_IOleObject) {
        return m_options.hasOleObject ? static_cast<IOleObject*>(this) : nullptr;
    }
    if (riid == IID_IOleWindow || riid == IID_IOleInPlaceObject) {
        return static_cast<IOleInPlaceObjectWindowless*>(this);
    }
    if (riid == IID_IOleInPlaceObjectWindowless) {
        return m_options.windowless ? static_cast<IOleInPlaceObjectWindowless*>(this) : nullptr;
    }
    if (riid == IID_IOleInPlaceActiveObject) {
        return static_cast<IOleInPlaceActiveObject*>(this);
    }
    if (riid == IID_IViewObject || riid == IID_IViewObject2 || riid == IID_IViewObjectEx) {
        return m_options.hasView ? static_cast<IViewObjectEx*>(this) : nullptr;
    }
    if (riid == IID_IPersistStreamInit) {
        return m_options.hasPersist ? static_cast<IPersistStreamInit*>(this) : nullptr;
    }
    if (riid == IID_IObjectWithSite) {
        return m_options.hasObjectWithSite ? static_cast<IObjectWithSite*>(this) : nullptr;
    }
    if (riid == IID_IOleControl) {
        return static_cast<IOleControl*>(this);
    }
    if (riid == IID_IRunnableObject) {
        return m_options.runnable ? static_cast<IRunnableObject*>(this) : nullptr;
    }
    return nullptr;
}

STDMETHODIMP CFakeOleObject::QueryInterface(REFIID riid, void** ppv)
{
    // Logging comes before the lookup, so refused queries are recorded too, and each repeat adds
    // another entry.
    for (const NamedIid& entry : kIidNames) {
        if (*entry.iid == riid) {
            queried.push_back(entry.name);
        }
    }
    *ppv = FindInterface(riid);
    if (*ppv == nullptr) {
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CFakeOleObject::AddRef()
{
    return static_cast<ULONG>(++m_ref);
}

STDMETHODIMP_(ULONG) CFakeOleObject::Release()
{
    // The object deletes itself when the count reaches zero; the decremented count is returned.
    const LONG nRef = --m_ref;
    if (nRef == 0) {
        delete this;
    }
    return static_cast<ULONG>(nRef);
}

STDMETHODIMP CFakeOleObject::SetClientSite(IOleClientSite* pClientSite)
{
    // Only whether a site was passed is logged; the site itself is kept for GetClientSite.
    Record(pClientSite != nullptr ? "SetClientSite(site)" : "SetClientSite(null)");
    m_pClientSite = pClientSite;
    return S_OK;
}

STDMETHODIMP CFakeOleObject::GetClientSite(IOleClientSite** ppClientSite)
{
    return m_pClientSite.CopyTo(ppClientSite);
}

STDMETHODIMP CFakeOleObject::SetHostNames(LPCOLESTR szContainerApp, LPCOLESTR szContainerObj)
{
    std::string app;
    // Each wide character is narrowed to char, which keeps plain ASCII names readable; a null name
    // logs as empty, e.g. "SetHostNames(,null)".
    for (const wchar_t* p = szContainerApp; p != nullptr && *p != 0; ++p) {
        app += static_cast<char>(*p);
    }
    Record("SetHostNames(" + app + (szContainerObj == nullptr ? ",null)" : ",obj)"));
    return S_OK;
}

STDMETHODIMP CFakeOleObject::Close(DWORD dwSaveOption)
{
    Record("Close(" + std::to_string(dwSaveOption) + ")");
    InPlaceDeactivate();
    return S_OK;
}

// The verb and, when given, the rectangle are logged first. In-place activation runs for every
// verb; UI activation follows only for OLEIVERB_UIACTIVATE and only once, with the flag set before
// OnUIActivate and the frame then told of the active object.
STDMETHODIMP CFakeOleObject::DoVerb(LONG iVerb, LPMSG, IOleClientSite* pActiveSite, LONG, HWND hwndParent,
                                    LPCRECT lprcPosRect)
{
    Record("DoVerb(" + std::to_string(iVerb) + ")");
    if (lprcPosRect != nullptr) {
        Record("DoVerbRect(" + RectText(*lprcPosRect) + ")");
    }
    const HRESULT hr = ActivateInPlace(pActiveSite, hwndParent);
    if (FAILED(hr) || iVerb != OLEIVERB_UIACTIVATE || m_bUIActive) {
        return hr;
    }
    m_bUIActive = true;
    m_pInPlaceSite->OnUIActivate();
    if (m_pFrame) {
        m_pFrame->SetActiveObject(this, nullptr);
    }
    return S_OK;
}

// Repeat calls return S_OK once active. On any refusal or failure the in-place site is released
// and m_bInPlace stays false, so a later DoVerb can try again.
HRESULT CFakeOleObject::ActivateInPlace(IOleClientSite* pActiveSite, HWND hwndParent)
{
    if (m_bInPlace) {
        return S_OK;
    }
    if (pActiveSite == nullptr || FAILED(pActiveSite->QueryInterface(IID_PPV_ARGS(m_pInPlaceSite.ReleaseAndGetAddressOf())))) {
        return E_INVALIDARG;
    }
    if (m_pInPlaceSite->CanInPlaceActivate() != S_OK) {
        m_pInPlaceSite.Reset();
        return E_FAIL;
    }
    const HRESULT hr = m_options.windowless ? ActivateWindowless() : ActivateWindowed(hwndParent);
    if (FAILED(hr)) {
        m_pInPlaceSite.Reset();
        return hr;
    }
    m_bInPlace = true;
    RECT rcPos = {};
    RECT rcClip = {};
    OLEINPLACEFRAMEINFO info = {};
    // cb is filled in before the call, and the logged cb and accelerator count show what the site
    // wrote back; " frame=parent" appears when the frame window equals the parent given to DoVerb.
    info.cb = sizeof(info);
    m_pInPlaceSite->GetWindowContext(m_pFrame.ReleaseAndGetAddressOf(), m_pDoc.ReleaseAndGetAddressOf(), &rcPos,
                                     &rcClip, &info);
    Record("WindowContext(" + RectText(rcPos) + " cb=" + std::to_string(info.cb) +
           " accel=" + std::to_string(info.cAccelEntries) + (info.hwndFrame == hwndParent ? " frame=parent" : "") +
           ")");
    return S_OK;
}

// The site must supply a window; the log says whether it is the parent passed to DoVerb.
// OnInPlaceActivate comes before the child is created at zero size, which SetObjectRects later
// moves and sizes.
HRESULT CFakeOleObject::ActivateWindowed(HWND hwndParent)
{
    HWND hwndSite = nullptr;
    if (FAILED(m_pInPlaceSite->GetWindow(&hwndSite)) || hwndSite == nullptr) {
        return E_FAIL;
    }
    Record(hwndSite == hwndParent ? "SiteWindow(parent)" : "SiteWindow(own)");
    m_pInPlaceSite->OnInPlaceActivate();
    RegisterFakeWindowClass();
    m_hWnd = ::CreateWindowExW(0, kFakeWindowClass, L"fake", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwndSite, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
    return m_hWnd != nullptr ? S_OK : E_FAIL;
}

// Windowless activation needs the site to support IOleInPlaceSiteWindowless and to agree; the
// result of OnInPlaceActivateEx becomes the activation result.
HRESULT CFakeOleObject::ActivateWindowless()
{
    ComPtr<IOleInPlaceSiteWindowless> pWindowless;
    if (FAILED(m_pInPlaceSite.As(&pWindowless)) || pWindowless->CanWindowlessActivate() != S_OK) {
        return E_FAIL;
    }
    BOOL bNoRedraw = FALSE;
    return pWindowless->OnInPlaceActivateEx(&bNoRedraw, ACTIVATE_WINDOWLESS);
}

// UI deactivation runs first, while the site and frame are still held; the site is told after the
// child window is gone, and then the site, frame and document are released. Calling it when
// inactive does nothing.
STDMETHODIMP CFakeOleObject::InPlaceDeactivate()
{
    if (!m_bInPlace) {
        return S_OK;
    }
    UIDeactivate();
    m_bInPlace = false;
    if (m_hWnd != nullptr) {
        ::DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
    m_pInPlaceSite->OnInPlaceDeactivate();
    m_pInPlaceSite.Reset();
    m_pFrame.Reset();
    m_pDoc.Reset();
    return S_OK;
}

STDMETHODIMP CFakeOleObject::UIDeactivate()
{
    if (!m_bUIActive) {
        return S_OK;
    }
    // The flag is cleared before the frame and site are called.
    m_bUIActive = false;
    if (m_pFrame) {
        m_pFrame->SetActiveObject(nullptr, nullptr);
    }
    m_pInPlaceSite->OnUIDeactivate(FALSE);
    return S_OK;
}

STDMETHODIMP CFakeOleObject::SetExtent(DWORD dwDrawAspect, SIZEL* psizel)
{
    Record("SetExtent(" + std::to_string(dwDrawAspect) + "," + std::to_string(psizel->cx) + "," +
           std::to_string(psizel->cy) + ")");
    return S_OK;
}

STDMETHODIMP CFakeOleObject::GetMiscStatus(DWORD, DWORD* pdwStatus)
{
    *pdwStatus = m_options.miscStatus;
    return S_OK;
}

STDMETHODIMP CFakeOleObject::GetWindow(HWND* phwnd)
{
    *phwnd = m_hWnd;
    // Inactive or windowless objects report no window with E_FAIL.
    return m_hWnd != nullptr ? S_OK : E_FAIL;
}

STDMETHODIMP CFakeOleObject::SetObjectRects(LPCRECT lprcPosRect, LPCRECT lprcClipRect)
{
    // The position is logged, with " clip" appended when the clip rectangle differs from it; the
    // child window is moved without a repaint.
    Record("SetObjectRects(" + RectText(*lprcPosRect) + (::EqualRect(lprcPosRect, lprcClipRect) ? ")" : " clip)"));
    if (m_hWnd != nullptr) {
        ::MoveWindow(m_hWnd, lprcPosRect->left, lprcPosRect->top, lprcPosRect->right - lprcPosRect->left,
                     lprcPosRect->bottom - lprcPosRect->top, FALSE);
    }
    return S_OK;
}

// A message is logged in hex, e.g. 0x201 as "OnWindowMessage(0x201)", and answered with 77 so
// tests can see whether the host returns the object's result.
STDMETHODIMP CFakeOleObject::OnWindowMessage(UINT msg, WPARAM, LPARAM, LRESULT* plResult)
{
    char text[32];
    std::snprintf(text, sizeof text, "OnWindowMessage(0x%X)", msg);
    Record(text);
    *plResult = 77;
    return S_OK;
}

STDMETHODIMP CFakeOleObject::TranslateAccelerator(LPMSG lpmsg)
{
    char text[40];
    // A null message logs as 0x0.
    std::snprintf(text, sizeof text, "TranslateAccelerator(0x%X)", lpmsg != nullptr ? lpmsg->message : 0);
    Record(text);
    return S_OK;
}

STDMETHODIMP CFakeOleObject::Draw(DWORD dwDrawAspect, LONG lindex, void*, DVTARGETDEVICE*, HDC, HDC hdcDraw,
                                  LPCRECTL lprcBounds, LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR)
{
    // The log shows aspect, lindex and the bounds, as the host passed them.
    const RECT rc = {lprcBounds->left, lprcBounds->top, lprcBounds->right, lprcBounds->bottom};
    Record("Draw(" + std::to_string(dwDrawAspect) + "," + std::to_string(lindex) + "," + RectText(rc) + ")");
    // A visible mark for the pixel checks: the object's rectangle in pure blue.
    const HBRUSH hBrush = ::CreateSolidBrush(RGB(0, 0, 255));
    ::FillRect(hdcDraw, &rc, hBrush);
    ::DeleteObject(hBrush);
    return S_OK;
}

STDMETHODIMP CFakeOleObject::QueryHitPoint(DWORD, LPCRECT pRectBounds, POINT ptlLoc, LONG, DWORD* pHitResult)
{
    *pHitResult = ::PtInRect(pRectBounds, ptlLoc) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
    return S_OK;
}

STDMETHODIMP CFakeOleObject::InitNew()
{
    Record("InitNew");
    // The configured result lets tests make initialisation fail.
    return m_options.initNewResult;
}

STDMETHODIMP CFakeOleObject::SetSite(IUnknown* pUnkSite)
{
    Record(pUnkSite != nullptr ? "SetSite(site)" : "SetSite(null)");
    m_pSite = pUnkSite;
    return S_OK;
}

STDMETHODIMP CFakeOleObject::LockRunning(BOOL fLock, BOOL)
{
    Record(fLock ? "LockRunning(1)" : "LockRunning(0)");
    // Each lock adds one and each unlock takes one away, so balanced calls bring m_nLocks back to
    // its start.
    m_nLocks += fLock ? 1 : -1;
    return S_OK;
}

// ---- factory and registration ----------------------------------------------------------------------

CFakeClassFactory::CFakeClassFactory(FakeOptions options, Maker maker) : m_options(options), m_maker(maker) {}

STDMETHODIMP CFakeClassFactory::QueryInterface(REFIID riid, void** ppv)
{
    // The factory answers only IUnknown and IClassFactory.
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP CFakeClassFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv)
{
    *ppv = nullptr;
    if (pUnkOuter != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    // The maker, when set, builds the object, so a factory can produce subclasses such as the
    // browser.
    ComPtr<CFakeOleObject> pObject =
        Tarvo::UIAdoptNew(m_maker != nullptr ? m_maker(m_options) : new CFakeOleObject(m_options));
    const HRESULT hr = pObject->QueryInterface(riid, ppv);
    // Only an object whose interface query succeeded becomes last and is counted in created.
    if (SUCCEEDED(hr)) {
        last = pObject;
        ++created;
    }
    return hr;
}

ScopedClassRegistration::ScopedClassRegistration(REFCLSID clsid, IClassFactory* pFactory)
{
    // A zero cookie marks a failed registration, so the destructor revokes nothing.
    if (FAILED(::CoRegisterClassObject(clsid, pFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_dwCookie))) {
        m_dwCookie = 0;
    }
}

ScopedClassRegistration::~ScopedClassRegistration()
{
    if (m_dwCookie != 0) {
        ::CoRevokeClassObject(m_dwCookie);
    }
}

} // namespace activextest
