/*
 * Builds the shared setup for the portal browser tests. SetUp starts OLE, creates a visible popup
 * window for the host and connects the UI handler to the event sink. CreateAndEmbed starts a
 * session with a scenario, then creates, embeds and advises the browser; Navigate and WaitIdle
 * drive it and pump messages. ReleaseBrowser undoes the embedding and may be called more than
 * once. TearDown then requires the live objects and every host object's reference count to be back
 * at zero before OLE is shut down.
 */
#include "PortalBrowserFixture.h"

#include "../../testbed/portal_browser/PortalBrowserApi.h"
#include "core/ModuleProc.h"

#include <chrono>

using Microsoft::WRL::ComPtr;

namespace {

constexpr const wchar_t* kWindowClass = L"PortalBrowserTestWindow";

// Runs on every SetUp; later registrations of the same class name fail and are ignored, so the
// first registration stays in use.
void RegisterTestWindowClass()
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kWindowClass;
    RegisterClassExW(&wc);
}

} // namespace

// Returns 0 when the module is not loaded, since no object can then exist. It returns -1 when the
// counting export is missing, so a test that expects zero fails instead of passing.
LONG PortalLiveObjects()
{
    const HMODULE module = GetModuleHandleW(kPortalBrowserDll);
    if (module == nullptr)
        return 0;
    const auto live = Tarvo::ModuleProc<WxlmPortalLiveObjectsFn>(module, kPortalLiveObjectsExport);
    return live != nullptr ? live() : -1;
}

void PortalBrowserFixture::SetUp()
{
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    RegisterTestWindowClass();
    // The right and bottom of kPlace are passed as width and height. WS_CLIPCHILDREN keeps the
    // host window from painting over the page child.
    window =
        CreateWindowExW(0, kWindowClass, L"Portal browser test", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, kPlace.left,
                        kPlace.top, kPlace.right, kPlace.bottom, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    site.Place(window, kPlace);
    sink.uiHandler = &handler;
}

// ReleaseBrowser must run first so that the counts can reach zero. The session is reset after the
// window is destroyed, and OleUninitialize runs last, once every COM object is released.
void PortalBrowserFixture::TearDown()
{
    ReleaseBrowser();
    EXPECT_EQ(PortalLiveObjects(), 0);
    EXPECT_EQ(site.Refs(), 0);
    EXPECT_EQ(handler.Refs(), 0);
    EXPECT_EQ(external.Refs(), 0);
    EXPECT_EQ(sink.Refs(), 0);
    if (window != nullptr)
        DestroyWindow(window);
    session.reset();
    OleUninitialize();
}

void PortalBrowserFixture::CreateAndEmbed(const std::string& scenario)
{
    session.reset(); // the old session puts the environment back before the new one sets it
    session = std::make_unique<wxlmtest::PortalBrowserSession>(scenario);
    // The system class ID is used, so creation goes through TreatAs. The object is then put
    // through the host sequence: set the client site, call InitNew, activate in place, then
    // advise.
    ASSERT_EQ(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object)), S_OK);
    ASSERT_EQ(object.As(&web), S_OK);
    ComPtr<IUnknown> identity;
    ASSERT_EQ(object.As(&identity), S_OK);
    // The IUnknown pointer is the object's COM identity. The sink holds it without a reference,
    // and ReleaseBrowser clears it.
    sink.browser = identity.Get();

    ASSERT_EQ(object->SetClientSite(&site), S_OK);
    ComPtr<IPersistStreamInit> persist;
    ASSERT_EQ(object.As(&persist), S_OK);
    ASSERT_EQ(persist->InitNew(), S_OK);
    RECT place = kPlace;
    ASSERT_EQ(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &site, 0, window, &place), S_OK);

    ComPtr<IConnectionPointContainer> container;
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(object.As(&container), S_OK);
    ASSERT_EQ(container->FindConnectionPoint(DIID_DWebBrowserEvents2, &point), S_OK);
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(&sink), &cookie), S_OK);
}

HRESULT PortalBrowserFixture::Navigate(const std::wstring& url)
{
    VARIANT target;
    target.vt = VT_BSTR;
    target.bstrVal = SysAllocString(url.c_str());
    // The BSTR belongs to the local VARIANT, and VariantClear frees it after Navigate2 returns.
    const HRESULT hr = web->Navigate2(&target, nullptr, nullptr, nullptr, nullptr);
    VariantClear(&target);
    return hr;
}

// Dispatches messages until the condition holds, for at most 20 seconds, and checks the condition
// once more at the deadline. Each round waits up to 10 ms for new input so the loop does not spin.
bool PortalBrowserFixture::PumpUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

bool PortalBrowserFixture::WaitIdle()
{
    return PumpUntil([this] {
        VARIANT_BOOL busy = VARIANT_TRUE;
        // With no browser the condition never holds, so the pump runs to its deadline and returns
        // false.
        return web && SUCCEEDED(web->get_Busy(&busy)) && busy == VARIANT_FALSE;
    });
}

void PortalBrowserFixture::ReleaseBrowser()
{
    // Clearing the cookie and the object makes a second call do nothing, which lets tests release
    // early and TearDown call this again.
    if (!object)
        return;
    ComPtr<IConnectionPointContainer> container;
    ComPtr<IConnectionPoint> point;
    if (cookie != 0 && SUCCEEDED(object.As(&container)) &&
        SUCCEEDED(container->FindConnectionPoint(DIID_DWebBrowserEvents2, &point)))
        point->Unadvise(cookie);
    cookie = 0;
    point.Reset();
    container.Reset();
    // Close and clearing the client site make the object drop the host objects it holds before the
    // test's last reference goes.
    object->Close(OLECLOSE_NOSAVE);
    object->SetClientSite(nullptr);
    web.Reset();
    object.Reset();
    sink.browser = nullptr;
}

HWND PortalBrowserFixture::PageWindow() const
{
    ComPtr<IOleInPlaceObject> inPlace;
    HWND page = nullptr;
    // Null when there is no object or it gives no in-place interface.
    if (object && SUCCEEDED(object.As(&inPlace)))
        inPlace->GetWindow(&page);
    return page;
}
