// CWebBrowserUI against a browser-like fake registered for CLSID_WebBrowser in this process:
// attributes, navigation, events, the document host, services, commands and accelerators.

#include "WebBrowserTestSupport.h"

#include "core/SkinBuilder.h"
#include "core/WindowManager.h"

#include <gmock/gmock.h>

#include <downloadmgr.h>
#include <exdispid.h>

#include <iterator>
#include <random>
#include <string>

using namespace activextest;
using namespace Tarvo;
using Microsoft::WRL::ComPtr;
using ::testing::ElementsAre;

namespace {

using WebBrowserTest = WebBrowserFixture;

// The clsid attribute every skin in the ordering test carries, so the builder creates its browser
// from that class id.
#define FAKE_CLASS_ATTRIBUTE L"clsid=\"{6E1F0C52-3B7A-4C1D-9A55-2F40D1E3A901}\""

// The command group in which the control answers OLECMDID_SHOWSCRIPTERROR; a null group or any
// other GUID gets OLECMDERR_E_UNKNOWNGROUP.
constexpr GUID kDocHostCommandGroup = {0xf38bc242, 0xb950, 0x11d1, {0x89, 0x18, 0x00, 0xc0, 0x4f, 0xc2, 0xc8, 0x36}};

// The HRESULT of QueryInterface is ignored; on refusal the returned ComPtr is empty, which the
// comparisons then catch as a mismatch.
ComPtr<IDispatch> DispatchOf(CWebBrowserUI* pControl)
{
    ComPtr<IDispatch> pDispatch;
    pControl->QueryInterface(IID_PPV_ARGS(pDispatch.GetAddressOf()));
    return pDispatch;
}

// Callback for EnumThreadWindows: counts the visible windows through the int behind lParam and
// returns TRUE so the enumeration goes on to the end.
BOOL CALLBACK CountVisible(HWND hWnd, LPARAM lParam)
{
    if (::IsWindowVisible(hWnd)) {
        ++*reinterpret_cast<int*>(lParam);
    }
    return TRUE;
}

// Number of visible windows of the calling thread; comparing it before and after a call shows
// whether that call opened a dialog.
int CountThreadWindows()
{
    int nCount = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountVisible, reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

} // namespace

// The control acts on attributes in the order the skin gives them: delaycreate="false" creates the
// browser at once and navigates only if autonavi was already read.
TEST_F(WebBrowserTest, AttributeOrderDecidesWhetherTheHomePageOpensDuringBuilding)
{
    struct Case {
        const wchar_t* skin;
        std::vector<std::wstring> expected;
    };
    const Case cases[] = {
        // The launcher's order: created at "delaycreate", before "autonavi" is known.
        {L"<Window><WebBrowser " FAKE_CLASS_ATTRIBUTE L" homepage=\"http://home.test/\" delaycreate=\"false\" autonavi=\"true\"/></Window>", {}},
        {L"<Window><WebBrowser " FAKE_CLASS_ATTRIBUTE L" homepage=\"http://home.test/\" autonavi=\"true\" delaycreate=\"false\"/></Window>",
         {L"http://home.test/"}},
        // Without a home page nothing opens.
        {L"<Window><WebBrowser " FAKE_CLASS_ATTRIBUTE L" autonavi=\"true\" delaycreate=\"false\"/></Window>", {}},
        // Waiting for the placement creates nothing while building.
        {L"<Window><WebBrowser " FAKE_CLASS_ATTRIBUTE L" homepage=\"http://home.test/\" autonavi=\"true\"/></Window>", {}},
    };
    // Whether a browser was made is read from the factory's count before and after building; only
    // then are its navigations compared, and each must have been passed as a VT_BSTR.
    for (const Case& c : cases) {
        const int nBefore = fake->factory.created;
        CSkinBuilder builder;
        CControlUI* pBuilt = builder.Create(c.skin, nullptr, nullptr, &host.Manager(), nullptr);
        ASSERT_NE(pBuilt, nullptr);
        EXPECT_STREQ(pBuilt->TypeName(), L"WebBrowserUI");
        if (fake->factory.created > nBefore) {
            EXPECT_EQ(Browser()->navigations, c.expected);
            for (VARTYPE vt : Browser()->navigationTypes) {
                EXPECT_EQ(vt, VT_BSTR);
            }
        } else {
            EXPECT_TRUE(c.expected.empty());
        }
        delete pBuilt;
    }
    // The three skins with delaycreate="false" each create a browser; the one waiting for
    // placement creates none, so 3 in all.
    EXPECT_EQ(fake->factory.created, 3);
}

// Before a class id and a position there is no browser: NavigateTo returns S_FALSE, ConnectEvents
// E_PENDING and the factory creates nothing.
TEST_F(WebBrowserTest, NavigateToNeedsABrowserAndAUrl)
{
    auto* pControl = AddControl<CWebBrowserUI>();
    EXPECT_EQ(pControl->NavigateTo(L"http://before.test/"), S_FALSE);
    EXPECT_EQ(pControl->ConnectEvents(true), E_PENDING);
    EXPECT_EQ(fake->factory.created, 0);

    pControl->SetClassId(CLSID_FakeOleObject);
    pControl->SetPosition(kItem);
    ASSERT_NE(pControl->WebBrowser(), nullptr);
    // Null and empty URLs are answered S_FALSE without navigating; a real URL reaches the browser
    // unchanged, query string included.
    EXPECT_EQ(pControl->NavigateTo(nullptr), S_FALSE);
    EXPECT_EQ(pControl->NavigateTo(L""), S_FALSE);
    EXPECT_EQ(pControl->NavigateTo(L"http://after.test/a?b=1"), S_OK);
    EXPECT_EQ(Browser()->navigations, (std::vector<std::wstring>{L"http://after.test/a?b=1"}));
}

// Creation advises the control's own IDispatch as the browser's event sink exactly once; asking
// again is answered S_FALSE and advises nothing more.
TEST_F(WebBrowserTest, CreationConnectsTheControlAsEventSinkOnce)
{
    CWebBrowserUI* pControl = PlaceBrowser();
    ASSERT_NE(Browser()->sink, nullptr);
    EXPECT_EQ(Browser()->sink.Get(), DispatchOf(pControl).Get());
    EXPECT_EQ(Browser()->adviseCount, 1u);
    EXPECT_EQ(pControl->ConnectEvents(true), S_FALSE) << "already connected";
    EXPECT_EQ(Browser()->adviseCount, 1u);
    EXPECT_STREQ(pControl->TypeName(), L"WebBrowserUI");
    EXPECT_EQ(pControl->LookupInterface(L"WebBrowser"), pControl);
    EXPECT_EQ(pControl->LookupInterface(L"ActiveX"), pControl);
}

TEST_F(WebBrowserTest, EachEventReachesTheHandlerWithItsArguments)
{
    CWebBrowserUI* pControl = PlaceBrowser();
    RecordingHandler handler;
    pControl->SetEventHandler(&handler);
    EXPECT_EQ(pControl->EventHandler(), &handler);

    // The arguments are held outside the cases so the references the events carry stay valid
    // across both loops.
    StringVariant url(L"http://page.test/");
    StringVariant frame(L"main");
    StringVariant headers(L"X: 1");
    VARIANT flags = {};
    flags.vt = VT_I4;
    flags.lVal = 64;
    VARIANT empty = {};
    VARIANT status = {};
    status.vt = VT_I4;
    // The error status goes in as a VT_I4; the handler's entry shows it as the signed decimal of
    // that LONG.
    status.lVal = static_cast<LONG>(0x800C0005);
    VARIANT_BOOL cancel = VARIANT_FALSE;
    IDispatch* pNewWindow = nullptr;
    ScopedBstr context(L"http://ref.test/");
    ScopedBstr target(L"http://new.test/");

    struct Case {
        DISPID id;
        EventArgs args;
        std::vector<std::wstring> expected;
    };
    // Each case fires one event with its arguments and lists what the recording handler should
    // log; a status-text change logs nothing.
    Case cases[] = {
        {DISPID_STATUSTEXTCHANGE, EventArgs().String(target.Get()), {}},
        {DISPID_COMMANDSTATECHANGE, EventArgs().Long(2).Bool(VARIANT_TRUE), {L"CommandStateChange 2 on"}},
        {DISPID_BEFORENAVIGATE2,
         EventArgs().Dispatch(nullptr).VariantRef(url.Get()).VariantRef(&flags).VariantRef(frame.Get())
             .VariantRef(&empty).VariantRef(headers.Get()).BoolRef(&cancel),
         {L"BeforeNavigate2 http://page.test/ 64 main empty X: 1"}},
        {DISPID_NAVIGATECOMPLETE2, EventArgs().Dispatch(nullptr).VariantRef(url.Get()),
         {L"NavigateComplete2 http://page.test/"}},
        {DISPID_DOCUMENTCOMPLETE, EventArgs().Dispatch(nullptr).VariantRef(url.Get()),
         {L"DocumentComplete http://page.test/"}},
        {DISPID_NAVIGATEERROR,
         EventArgs().Dispatch(nullptr).VariantRef(url.Get()).VariantRef(frame.Get()).VariantRef(&status).BoolRef(&cancel),
         {L"NavigateError http://page.test/ main " + std::to_wstring(static_cast<LONG>(0x800C0005))}},
        {DISPID_NEWWINDOW3,
         EventArgs().DispatchRef(&pNewWindow).BoolRef(&cancel).Long(6).String(context.Get()).String(target.Get()),
         {L"NewWindow3 6 http://ref.test/ http://new.test/ slot-empty"}},
    };
    for (Case& c : cases) {
        handler.events.clear();
        // cancel is reset before each event, so a VARIANT_TRUE afterwards can only come from that
        // event.
        cancel = VARIANT_FALSE;
        EXPECT_EQ(Browser()->Fire(c.id, *c.args.Params()), S_OK) << c.id;
        EXPECT_EQ(handler.events, c.expected) << c.id;
        // Only these three events carry a VARIANT_BOOL reference; for them the handler's cancel
        // answer must be written back through it, and for the others cancel stays false.
        const bool bHasCancel = c.id == DISPID_BEFORENAVIGATE2 || c.id == DISPID_NAVIGATEERROR || c.id == DISPID_NEWWINDOW3;
        EXPECT_EQ(cancel, bHasCancel ? VARIANT_TRUE : VARIANT_FALSE) << "the handler's cancel reaches the browser";
    }

    // Without a handler every event is acknowledged and dropped.
    pControl->SetEventHandler(nullptr);
    // With no handler each event still returns S_OK and nothing is logged.
    handler.events.clear();
    for (Case& c : cases) {
        EXPECT_EQ(Browser()->Fire(c.id, *c.args.Params()), S_OK) << c.id;
    }
    EXPECT_TRUE(handler.events.empty());
}

// Malformed calls are refused with a DISP_E code before any work: no handler entry, and a refused
// NavigateComplete2 sets no UI handler on the document.
TEST_F(WebBrowserTest, EventsWithWrongArgumentsAreRefusedBeforeTheHandlerSeesThem)
{
    CWebBrowserUI* pControl = PlaceBrowser();
    RecordingHandler handler;
    pControl->SetEventHandler(&handler);
    StringVariant url(L"http://page.test/");
    VARIANT_BOOL cancel = VARIANT_FALSE;
    IDispatch* pNewWindow = nullptr;
    // The URL's BSTR passed by reference (VT_BYREF | VT_BSTR) where the event wants a variant
    // reference.
    BSTR bstrRef = url.Get()->bstrVal;
    // A variant that is itself a reference; passing a reference to it yields a reference to a
    // reference, which is refused.
    VARIANT nestedRef = {};
    nestedRef.vt = VT_BYREF | VT_VARIANT;
    nestedRef.pvarVal = url.Get();

    struct Case {
        const char* name;
        DISPID id;
        EventArgs args;
        HRESULT expected;
    };
    Case cases[] = {
        {"no arguments", DISPID_BEFORENAVIGATE2, EventArgs(), DISP_E_BADPARAMCOUNT},
        {"one argument short", DISPID_NAVIGATECOMPLETE2, EventArgs().Dispatch(nullptr), DISP_E_BADPARAMCOUNT},
        {"one argument too many", DISPID_DOCUMENTCOMPLETE,
         EventArgs().Dispatch(nullptr).VariantRef(url.Get()).Long(1), DISP_E_BADPARAMCOUNT},
        {"URL as a string reference", DISPID_DOCUMENTCOMPLETE,
         EventArgs().Dispatch(nullptr).Raw(VT_BYREF | VT_BSTR, &bstrRef), DISP_E_TYPEMISMATCH},
        {"null variant reference", DISPID_NAVIGATECOMPLETE2,
         EventArgs().Dispatch(nullptr).VariantRef(nullptr), DISP_E_TYPEMISMATCH},
        {"reference to a reference", DISPID_NAVIGATECOMPLETE2,
         EventArgs().Dispatch(nullptr).VariantRef(&nestedRef), DISP_E_TYPEMISMATCH},
        {"dispatch as a number", DISPID_DOCUMENTCOMPLETE, EventArgs().Long(5).VariantRef(url.Get()),
         DISP_E_TYPEMISMATCH},
        {"cancel by value", DISPID_NAVIGATEERROR,
         EventArgs().Dispatch(nullptr).VariantRef(url.Get()).VariantRef(url.Get()).VariantRef(url.Get()).Bool(0),
         DISP_E_TYPEMISMATCH},
        {"null cancel pointer", DISPID_BEFORENAVIGATE2,
         EventArgs().Dispatch(nullptr).VariantRef(url.Get()).VariantRef(url.Get()).VariantRef(url.Get())
             .VariantRef(url.Get()).VariantRef(url.Get()).BoolRef(nullptr),
         DISP_E_TYPEMISMATCH},
        {"new-window slot by value", DISPID_NEWWINDOW3,
         EventArgs().Dispatch(nullptr).BoolRef(&cancel).Long(0).String(nullptr).String(nullptr), DISP_E_TYPEMISMATCH},
        {"new-window URL as a number", DISPID_NEWWINDOW3,
         EventArgs().DispatchRef(&pNewWindow).BoolRef(&cancel).Long(0).String(nullptr).Long(3), DISP_E_TYPEMISMATCH},
        {"command as a string", DISPID_COMMANDSTATECHANGE, EventArgs().String(nullptr).Bool(0), DISP_E_TYPEMISMATCH},
        {"unknown member", 999, EventArgs(), DISP_E_MEMBERNOTFOUND},
    };
    // Each case must give its exact error code, so a check that passes on the wrong ground still
    // fails.
    for (Case& c : cases) {
        EXPECT_EQ(Browser()->Fire(c.id, *c.args.Params()), c.expected) << c.name;
    }
    EXPECT_TRUE(handler.events.empty());
    EXPECT_EQ(Browser()->Document()->handlerSets, 0);

    // The index of the offending argument, in the array's order, and the other refusals.
    UINT nArgErr = 99;
    // The DISPPARAMS array holds arguments in reverse order, so cancel, the last argument given by
    // value, sits at index 0 and that is what nArgErr reports.
    EventArgs badCancel = EventArgs().Dispatch(nullptr).VariantRef(url.Get()).VariantRef(url.Get())
                              .VariantRef(url.Get()).Bool(0);
    EXPECT_EQ(Browser()->Fire(DISPID_NAVIGATEERROR, *badCancel.Params(), &nArgErr), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(nArgErr, 0u);
    ComPtr<IDispatch> pDispatch = DispatchOf(pControl);
    EventArgs good = EventArgs().Dispatch(nullptr).VariantRef(url.Get());
    // Invoke on the control directly: a riid other than IID_NULL gives E_INVALIDARG, as does a
    // null DISPPARAMS.
    EXPECT_EQ(pDispatch->Invoke(DISPID_DOCUMENTCOMPLETE, IID_IDispatch, 0, DISPATCH_METHOD, good.Params(), nullptr,
                                nullptr, nullptr),
              E_INVALIDARG);
    EXPECT_EQ(pDispatch->Invoke(DISPID_DOCUMENTCOMPLETE, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr,
                                nullptr),
              E_INVALIDARG);
    // Writing into good's DISPPARAMS gives it one named argument, which the control refuses with
    // DISP_E_NONAMEDARGS.
    DISPID named = 0;
    DISPPARAMS* pNamed = good.Params();
    pNamed->cNamedArgs = 1;
    pNamed->rgdispidNamedArgs = &named;
    EXPECT_EQ(pDispatch->Invoke(DISPID_DOCUMENTCOMPLETE, IID_NULL, 0, DISPATCH_METHOD, pNamed, nullptr, nullptr,
                                nullptr),
              DISP_E_NONAMEDARGS);
    // Two arguments claimed with no array behind them are refused with E_INVALIDARG, not read.
    DISPPARAMS noArray = {nullptr, nullptr, 2, 0};
    EXPECT_EQ(pDispatch->Invoke(DISPID_DOCUMENTCOMPLETE, IID_NULL, 0, DISPATCH_METHOD, &noArray, nullptr, nullptr,
                                nullptr),
              E_INVALIDARG);
    EXPECT_TRUE(handler.events.empty());
}

// Handling NavigateComplete2 sets the control's IDocHostUIHandler on the browser's document, once
// per event.
TEST_F(WebBrowserTest, NavigateCompleteMakesTheControlTheDocumentsUIHandler)
{
    CWebBrowserUI* pControl = PlaceBrowser();
    StringVariant url(L"http://page.test/");
    EventArgs args = EventArgs().Dispatch(nullptr).VariantRef(url.Get());
    ASSERT_EQ(Browser()->Fire(DISPID_NAVIGATECOMPLETE2, *args.Params()), S_OK);
    EXPECT_EQ(Browser()->Document()->handlerSets, 1);
    ComPtr<IDocHostUIHandler> pExpected;
    pControl->QueryInterface(IID_PPV_ARGS(pExpected.GetAddressOf()));
    EXPECT_EQ(Browser()->Document()->uiHandler.Get(), pExpected.Get());

    // A browser without a document still has its event delivered.
    RecordingHandler handler;
    pControl->SetEventHandler(&handler);
    // With no document to reach, the event is still delivered to the handler and still answered
    // S_OK.
    Browser()->documentAvailable = false;
    EXPECT_EQ(Browser()->Fire(DISPID_NAVIGATECOMPLETE2, *args.Params()), S_OK);
    EXPECT_EQ(handler.events.size(), 1u);
}

// ReleaseHostedObject unadvises the sink and drops the translator but keeps the object; removing
// the control then gives back every reference the browser and document held.
TEST_F(WebBrowserTest, ReleaseDisconnectsAndDestructionGivesBackEveryReference)
{
    CWebBrowserUI* pControl = PlaceBrowser();
    StringVariant url(L"http://page.test/");
    EventArgs args = EventArgs().Dispatch(nullptr).VariantRef(url.Get());
    Browser()->Fire(DISPID_NAVIGATECOMPLETE2, *args.Params());
    // Two COM references on the control after navigation: the browser's sink and the document's UI
    // handler.
    EXPECT_EQ(pControl->ComRefCount(), 2u) << "the sink and the document's UI handler";

    // Releasing unadvises once and clears the sink; only the document's reference to the handler
    // remains, and the control no longer counts as created.
    pControl->ReleaseHostedObject();
    EXPECT_EQ(Browser()->sink, nullptr);
    EXPECT_EQ(Browser()->unadviseCount, 1u);
    EXPECT_EQ(pControl->ComRefCount(), 1u) << "the document keeps its handler while the object lives";
    EXPECT_FALSE(pControl->IsCreated());
    void* pStill = nullptr;
    // QueryHostedObject adds a reference to the object it hands out, so the test releases it right
    // after.
    EXPECT_EQ(pControl->QueryHostedObject(IID_IOleObject, &pStill), S_OK) << "the object stays";
    static_cast<IUnknown*>(pStill)->Release();
    // The translator went with the release: keys are no longer offered.
    ::SetFocus(Browser()->OwnWindow());
    // A Tab key-down for the browser's own window, with the focus there: after the release
    // PreDispatch must not pass it to the browser's TranslateAccelerator.
    MSG msg = guitest::MakeMsg(Browser()->OwnWindow(), WM_KEYDOWN, VK_TAB, 0);
    Browser()->calls.clear();
    CWindowManagerUI::PreDispatch(&msg);
    EXPECT_TRUE(Browser()->CallsStartingWith("TranslateAccelerator").empty());

    // Holding the object here keeps it alive past the control, so its count can be read after
    // removal: only the factory's and this reference remain, the document's handler is cleared and
    // the host window is destroyed.
    Microsoft::WRL::ComPtr<CFakeOleObject> pObject = fake->Object();
    const HWND hwndHost = pControl->HostWindow();
    root->RemoveChild(pControl);
    EXPECT_EQ(pObject->RefCount(), 2) << "the factory's and the test's";
    EXPECT_EQ(Browser()->Document()->uiHandler, nullptr);
    EXPECT_FALSE(::IsWindow(hwndHost));
}

// Setting delaycreate and the class id again creates a second browser; the first is unadvised and
// released down to the test's own reference, and the control now serves the new one.
TEST_F(WebBrowserTest, RecreationReleasesTheEarlierBrowser)
{
    CWebBrowserUI* pControl = PlaceBrowser();
    Microsoft::WRL::ComPtr<CFakeOleObject> pFirst = fake->Object();
    pControl->SetDelayCreate(false);
    pControl->SetClassId(CLSID_FakeOleObject);
    ASSERT_EQ(fake->factory.created, 2);
    EXPECT_EQ(pFirst->RefCount(), 1) << "only the test's reference";
    EXPECT_EQ(static_cast<CFakeWebBrowser*>(pFirst.Get())->sink, nullptr);
    EXPECT_EQ(Browser()->adviseCount, 1u);
    EXPECT_EQ(pControl->WebBrowser(), static_cast<IWebBrowser2*>(Browser()));
}

// GetHostInfo works without a browser: it sets cbSize, adds its own flags to those the caller
// passed (SCROLL_NO stays), resets dwDoubleClick to 0 and refuses a null pointer with E_POINTER.
TEST_F(WebBrowserTest, HostInfoAddsDialogAndBorderFlags)
{
    CWebBrowserUI* pControl = AddControl<CWebBrowserUI>();
    DOCHOSTUIINFO info = {};
    info.dwFlags = DOCHOSTUIFLAG_SCROLL_NO;
    info.dwDoubleClick = 7;
    EXPECT_EQ(pControl->GetHostInfo(&info), S_OK);
    EXPECT_EQ(info.cbSize, sizeof(DOCHOSTUIINFO));
    EXPECT_EQ(info.dwFlags, 0x200005u | DOCHOSTUIFLAG_SCROLL_NO);
    EXPECT_EQ(info.dwDoubleClick, 0u);
    EXPECT_EQ(pControl->GetHostInfo(nullptr), E_POINTER);
}

// Only the pair of download-manager service and download-manager interface is served; any other
// service or interface gets E_NOINTERFACE.
TEST_F(WebBrowserTest, DownloadManagerOnlyForItsServiceAndInterface)
{
    CWebBrowserUI* pControl = AddControl<CWebBrowserUI>();
    const GUID& downloadManager = __uuidof(IDownloadManager);
    struct Case {
        const char* name;
        GUID service;
        IID iid;
        HRESULT expected;
    };
    const Case cases[] = {
        {"download manager", downloadManager, downloadManager, S_OK},
        {"other service", IID_IWebBrowserApp, downloadManager, E_NOINTERFACE},
        {"other interface", downloadManager, IID_IUnknown, E_NOINTERFACE},
        {"both other", IID_IOleObject, IID_IDispatch, E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        // The out pointer starts non-null so the check can tell it was written: null on refusal,
        // an interface (released right after) on success.
        void* pService = reinterpret_cast<void*>(1);
        EXPECT_EQ(pControl->QueryService(c.service, c.iid, &pService), c.expected) << c.name;
        EXPECT_EQ(pService != nullptr, c.expected == S_OK) << c.name;
        if (pService != nullptr) {
            static_cast<IUnknown*>(pService)->Release();
        }
    }

    ComPtr<IDownloadManager> pManager;
    ASSERT_EQ(pControl->QueryService(downloadManager, downloadManager, reinterpret_cast<void**>(pManager.GetAddressOf())),
              S_OK);
    // Without a handler the download is answered S_OK; with one it is reported to the handler,
    // with the last Download argument in its entry, and refused with E_ABORT.
    EXPECT_EQ(pManager->Download(nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, 936), S_OK) << "no handler";
    RecordingHandler handler;
    pControl->SetEventHandler(&handler);
    EXPECT_EQ(pManager->Download(nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, 936), E_ABORT);
    EXPECT_EQ(handler.events, (std::vector<std::wstring>{L"Download 936"}));
    // The browser may hold the manager longer than the control lives.
    root->RemoveChild(pControl);
    EXPECT_EQ(pManager->Download(nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, 936), E_UNEXPECTED);
}

TEST_F(WebBrowserTest, ScriptErrorKeepsScriptsRunningWithoutADialog)
{
    CWebBrowserUI* pControl = PlaceBrowser();
    const int nWindowsBefore = CountThreadWindows();
    ComPtr<IDispatch> pDocument;
    Browser()->get_Document(pDocument.GetAddressOf());
    // Three inputs: an empty variant, a dispatch that is a document but no HTML document, and a
    // VT_I4 with no object in it.
    VARIANT inputs[3] = {};
    inputs[1].vt = VT_DISPATCH;
    inputs[1].pdispVal = pDocument.Get(); // a document that is no HTML document
    inputs[2].vt = VT_I4;                 // not an object at all
    for (VARIANT& in : inputs) {
        VARIANT out = {};
        // For every input the script error is answered S_OK with VARIANT_TRUE in out, telling the
        // browser to keep running scripts; the window count shows no dialog opened.
        EXPECT_EQ(pControl->Exec(&kDocHostCommandGroup, OLECMDID_SHOWSCRIPTERROR, 0, &in, &out), S_OK);
        EXPECT_EQ(out.vt, VT_BOOL);
        EXPECT_EQ(out.boolVal, VARIANT_TRUE);
    }
    // Null input and output pointers are taken too.
    EXPECT_EQ(pControl->Exec(&kDocHostCommandGroup, OLECMDID_SHOWSCRIPTERROR, 0, nullptr, nullptr), S_OK);
    EXPECT_EQ(CountThreadWindows(), nWindowsBefore);

    VARIANT out = {};
    // A null group and a group other than the document host's are unknown; another command in that
    // group is not supported and leaves out untouched as VT_EMPTY.
    EXPECT_EQ(pControl->Exec(nullptr, OLECMDID_SHOWSCRIPTERROR, 0, nullptr, &out), OLECMDERR_E_UNKNOWNGROUP);
    EXPECT_EQ(pControl->Exec(&IID_IDispatch, OLECMDID_SHOWSCRIPTERROR, 0, nullptr, &out), OLECMDERR_E_UNKNOWNGROUP);
    EXPECT_EQ(pControl->Exec(&kDocHostCommandGroup, OLECMDID_PRINT, 0, nullptr, &out), OLECMDERR_E_NOTSUPPORTED);
    EXPECT_EQ(out.vt, VT_EMPTY);
    OLECMD cmd = {OLECMDID_SHOWSCRIPTERROR, 0};
    // QueryStatus supports no command, the script-error one included.
    EXPECT_EQ(pControl->QueryStatus(&kDocHostCommandGroup, 1, &cmd, nullptr), OLECMDERR_E_NOTSUPPORTED);
}

// Without a handler the document host calls get fixed answers; with one, ShowUI, EnableModeless,
// TranslateAccelerator and TranslateUrl go to it and the rest get the handler base's defaults.
TEST_F(WebBrowserTest, DocumentHostCallsGoToTheHandlerOrAnswerTheirDefaults)
{
    CWebBrowserUI* pControl = AddControl<CWebBrowserUI>();
    // Out pointers start non-null so the checks can see them set to null.
    LPWSTR pOut = reinterpret_cast<LPWSTR>(1);
    IDataObject* pData = reinterpret_cast<IDataObject*>(1);
    EXPECT_EQ(pControl->ShowContextMenu(0, nullptr, nullptr, nullptr), S_FALSE);
    EXPECT_EQ(pControl->ShowUI(0, nullptr, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(pControl->HideUI(), S_OK);
    EXPECT_EQ(pControl->UpdateUI(), S_OK);
    EXPECT_EQ(pControl->EnableModeless(TRUE), E_NOTIMPL);
    EXPECT_EQ(pControl->OnDocWindowActivate(TRUE), E_NOTIMPL);
    EXPECT_EQ(pControl->OnFrameWindowActivate(TRUE), E_NOTIMPL);
    EXPECT_EQ(pControl->ResizeBorder(nullptr, nullptr, TRUE), E_NOTIMPL);
    EXPECT_EQ(pControl->GetOptionKeyPath(&pOut, 0), E_NOTIMPL);
    EXPECT_EQ(pControl->TranslateAccelerator(nullptr, nullptr, 0), S_FALSE);
    EXPECT_EQ(pControl->GetDropTarget(nullptr, nullptr), S_FALSE);
    pOut = reinterpret_cast<LPWSTR>(1);
    EXPECT_EQ(pControl->TranslateUrl(0, nullptr, &pOut), E_NOTIMPL);
    EXPECT_EQ(pOut, nullptr);
    EXPECT_EQ(pControl->FilterDataObject(nullptr, &pData), E_NOTIMPL);
    EXPECT_EQ(pData, nullptr);
    ComPtr<IDispatch> pExternal;
    // window.external is the control's own IDispatch.
    EXPECT_EQ(pControl->GetExternal(pExternal.GetAddressOf()), S_OK);
    EXPECT_EQ(pExternal.Get(), DispatchOf(pControl).Get());

    RecordingHandler handler;
    pControl->SetEventHandler(&handler);
    EXPECT_EQ(pControl->ShowUI(0, nullptr, nullptr, nullptr, nullptr), S_OK);
    // The handler's answers differ from the answers without one, which is how each forwarded call
    // is recognised besides its log entry.
    EXPECT_EQ(pControl->EnableModeless(TRUE), S_FALSE);
    EXPECT_EQ(pControl->TranslateAccelerator(nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(pControl->TranslateUrl(0, nullptr, &pOut), S_FALSE);
    // Defaults of the handler base.
    EXPECT_EQ(pControl->HideUI(), S_OK);
    // Without a handler GetDropTarget was S_FALSE; the handler base answers E_NOTIMPL, and
    // FilterDataObject S_OK with a null out object.
    EXPECT_EQ(pControl->GetDropTarget(nullptr, nullptr), E_NOTIMPL);
    pData = reinterpret_cast<IDataObject*>(1);
    EXPECT_EQ(pControl->FilterDataObject(nullptr, &pData), S_OK);
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(handler.events, (std::vector<std::wstring>{L"ShowUI", L"EnableModeless", L"TranslateAccelerator",
                                                         L"TranslateUrl"}));
}

TEST_F(WebBrowserTest, KeysAreOfferedToTheBrowserOnlyWhileTheFocusIsInsideItsWindow)
{
    // A control with no browser refuses every key with E_NOTIMPL.
    auto* pEarly = AddControl<CWebBrowserUI>();
    MSG early = guitest::MakeMsg(host.Hwnd(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(pEarly->TranslateKey(&early), E_NOTIMPL) << "no browser yet";
    root->RemoveChild(pEarly);

    CWebBrowserUI* pControl = PlaceBrowser();
    const HWND hwndInside = Browser()->OwnWindow();
    ASSERT_NE(hwndInside, nullptr);
    ASSERT_EQ(::GetParent(hwndInside), pControl->HostWindow());

    ::SetFocus(host.Hwnd());
    // Focus on the host window, outside the browser: the key is not offered and TranslateKey
    // answers S_FALSE.
    Browser()->calls.clear();
    MSG key = guitest::MakeMsg(host.Hwnd(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(pControl->TranslateKey(&key), S_FALSE);
    EXPECT_TRUE(Browser()->CallsStartingWith("TranslateAccelerator").empty());

    ::SetFocus(hwndInside);
    ASSERT_EQ(::GetFocus(), hwndInside);
    Browser()->calls.clear();
    key.hwnd = hwndInside;
    // With the focus in the browser's window a key-down is offered and taken (S_OK); a mouse
    // message is not a key and gets S_FALSE.
    EXPECT_EQ(pControl->TranslateKey(&key), S_OK);
    MSG mouse = guitest::MakeMsg(hwndInside, WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(pControl->TranslateKey(&mouse), S_FALSE);
    // Through the manager's message loop the browser consumes the key.
    EXPECT_TRUE(CWindowManagerUI::PreDispatch(&key));
    // Two calls with 0x100, WM_KEYDOWN: one from the direct TranslateKey, one from PreDispatch,
    // since the calls were cleared before both.
    EXPECT_THAT(Browser()->CallsStartingWith("TranslateAccelerator"),
                ElementsAre("TranslateAccelerator(0x100)", "TranslateAccelerator(0x100)"));
}

TEST_F(WebBrowserTest, ScriptNamesMapToTheirIdsAndNoneIsServed)
{
    CWebBrowserUI* pControl = AddControl<CWebBrowserUI>();
    struct Case {
        const wchar_t* name;
        DISPID id;
    };
    // Three names have ids 1 to 3, matched case-sensitively; any other name gets DISPID_UNKNOWN
    // while the call still returns S_OK.
    const Case cases[] = {
        {L"CB_LocalWeatherInfo", 1}, {L"CB_NewsUrlOpenInfo", 2}, {L"CB_NewsRef", 3},
        {L"cb_newsref", DISPID_UNKNOWN}, {L"g_callCppFunc", DISPID_UNKNOWN},
    };
    for (const Case& c : cases) {
        LPOLESTR names[2] = {const_cast<LPOLESTR>(c.name), const_cast<LPOLESTR>(L"second")};
        DISPID ids[2] = {0, 0};
        EXPECT_EQ(pControl->GetIDsOfNames(IID_NULL, names, 2, 0, ids), S_OK);
        EXPECT_EQ(ids[0], c.id);
        // The second name gets the same id as the first.
        EXPECT_EQ(ids[1], c.id) << "every requested name gets the first name's id";
        DISPPARAMS none = {};
        if (c.id > 0) {
            // Even a known id is not served: Invoke answers DISP_E_MEMBERNOTFOUND.
            EXPECT_EQ(pControl->Invoke(c.id, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
                      DISP_E_MEMBERNOTFOUND);
        }
    }
    // GetTypeInfoCount refuses and sets the count to 0, overwriting the 5.
    UINT nCount = 5;
    EXPECT_EQ(pControl->GetTypeInfoCount(&nCount), E_NOTIMPL);
    EXPECT_EQ(nCount, 0u);
}

// The browser may keep what the control handed it (event sink, UI handler, window.external) after
// the control is gone; calls through them must not reach the deleted control.
TEST_F(WebBrowserTest, WhatTheBrowserKeepsAnswersUnexpectedOnceTheControlIsGone)
{
    CWebBrowserUI* pControl = PlaceBrowser();
    StringVariant url(L"http://page.test/");
    EventArgs args = EventArgs().Dispatch(nullptr).VariantRef(url.Get());
    ASSERT_EQ(Browser()->Fire(DISPID_NAVIGATECOMPLETE2, *args.Params()), S_OK);
    // Everything the browser could keep is gathered before removal: the sink, the document's UI
    // handler, window.external, and the service and command interfaces reached from the handler.
    const ComPtr<IDispatch> pSink = Browser()->sink;
    const ComPtr<IDocHostUIHandler> pHandler = Browser()->Document()->uiHandler;
    ComPtr<IDispatch> pExternal;
    ASSERT_EQ(pHandler->GetExternal(pExternal.GetAddressOf()), S_OK);
    ComPtr<IServiceProvider> pServices;
    ComPtr<IOleCommandTarget> pCommands;
    ASSERT_EQ(pHandler.As(&pServices), S_OK);
    ASSERT_EQ(pHandler.As(&pCommands), S_OK);
    ASSERT_TRUE(pSink && pExternal);

    // Removing the control deletes it, while these references stay alive.
    root->RemoveChild(pControl);

    EXPECT_EQ(pSink->Invoke(DISPID_NAVIGATECOMPLETE2, IID_NULL, 0, DISPATCH_METHOD, args.Params(), nullptr, nullptr,
                            nullptr),
              E_UNEXPECTED);
    DOCHOSTUIINFO info = {};
    EXPECT_EQ(pHandler->GetHostInfo(&info), E_UNEXPECTED);
    // Out pointers start at 1, and the refusal must still set them to null.
    IDispatch* pNoExternal = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(pHandler->GetExternal(&pNoExternal), E_UNEXPECTED);
    EXPECT_EQ(pNoExternal, nullptr);
    LPOLESTR pName = const_cast<LPOLESTR>(L"g_callCppFunc");
    DISPID id = 0;
    EXPECT_EQ(pExternal->GetIDsOfNames(IID_NULL, &pName, 1, 0, &id), E_UNEXPECTED);
    void* pService = reinterpret_cast<void*>(1);
    EXPECT_EQ(pServices->QueryService(__uuidof(IDownloadManager), __uuidof(IDownloadManager), &pService),
              E_UNEXPECTED);
    EXPECT_EQ(pService, nullptr);
    EXPECT_EQ(pCommands->Exec(&kDocHostCommandGroup, OLECMDID_SHOWSCRIPTERROR, 0, nullptr, nullptr), E_UNEXPECTED);
}

// The fake browser refuses Unadvise; the release still counts one attempt, and the next
// CreateHostedObject makes a new browser and advises it once.
TEST_F(WebBrowserTest, ARefusedUnadviseStillLetsTheNextBrowserBeAdvised)
{
    CWebBrowserUI* pControl = PlaceBrowser();
    ASSERT_EQ(Browser()->adviseCount, 1u);
    Browser()->refuseUnadvise = true;
    pControl->ReleaseHostedObject();
    EXPECT_EQ(Browser()->unadviseCount, 1u);
    const int nCreated = fake->factory.created;
    ASSERT_TRUE(pControl->CreateHostedObject());
    ASSERT_EQ(fake->factory.created, nCreated + 1) << "a new browser object";
    EXPECT_EQ(Browser()->adviseCount, 1u);
    EXPECT_NE(Browser()->sink, nullptr);
}

TEST_F(WebBrowserTest, ComIdentityIsSharedByTheFourInterfaces)
{
    CWebBrowserUI* pControl = AddControl<CWebBrowserUI>();
    // The count before any query, to show the queries below give back every reference they took.
    const ULONG nBefore = pControl->ComRefCount();
    ComPtr<IUnknown> pIdentity;
    ASSERT_EQ(pControl->QueryInterface(IID_PPV_ARGS(pIdentity.GetAddressOf())), S_OK);
    // Each of the four interfaces must lead back to the same IUnknown pointer, the COM identity.
    for (const IID& iid : {IID_IDocHostUIHandler, IID_IServiceProvider, IID_IOleCommandTarget, IID_IDispatch}) {
        ComPtr<IUnknown> pInterface;
        ASSERT_EQ(pControl->QueryInterface(iid, reinterpret_cast<void**>(pInterface.GetAddressOf())), S_OK);
        ComPtr<IUnknown> pBack;
        pInterface.As(&pBack);
        EXPECT_EQ(pBack.Get(), pIdentity.Get());
    }
    void* pNone = reinterpret_cast<void*>(1);
    // The control does not expose IOleObject itself, and the refusal nulls the out pointer.
    EXPECT_EQ(pControl->QueryInterface(IID_IOleObject, &pNone), E_NOINTERFACE);
    EXPECT_EQ(pNone, nullptr);
    pIdentity.Reset();
    // The loop's ComPtrs are released as each iteration ends, and resetting the identity gives
    // back the last one, so the count returns to its start.
    EXPECT_EQ(pControl->ComRefCount(), nBefore);
}

// A mutation driver for the events a browser fires: seeded random event ids, argument counts
// and argument kinds. Every pointer is valid, as the browser's marshalling guarantees; ids,
// counts and kinds are what may vary. Each call is taken or refused before the handler sees it.
TEST_F(WebBrowserTest, RandomEventArgumentsAreTakenOrRefusedWhole)
{
    CWebBrowserUI* pControl = PlaceBrowser();
    RecordingHandler handler;
    pControl->SetEventHandler(&handler);
    StringVariant url(L"http://page.test/");
    VARIANT number = {};
    number.vt = VT_I4;
    number.lVal = 7;
    VARIANT empty = {};
    VARIANT_BOOL cancel = VARIANT_FALSE;
    IDispatch* pSlot = nullptr;
    // The URL's BSTR, used as a by-reference string argument, a kind every event refuses where a
    // variant reference is expected.
    BSTR bstrRef = url.Get()->bstrVal;
    ScopedBstr text(L"x");
    // Eight event ids the control may know and three, 0, -1 and 999, it does not, so unknown
    // members are drawn too.
    const DISPID ids[] = {DISPID_BEFORENAVIGATE2, DISPID_NAVIGATECOMPLETE2, DISPID_DOCUMENTCOMPLETE,
                          DISPID_NAVIGATEERROR,   DISPID_NEWWINDOW3,        DISPID_COMMANDSTATECHANGE,
                          DISPID_TITLECHANGE,     DISPID_PROGRESSCHANGE,    0,
                          -1,                     999};
    // The seed is shown in every failure message, so a failing run can be repeated by setting it
    // here.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int nTaken = 0;
    int nRefused = 0;
    for (int i = 0; i < 20000; ++i) {
        EventArgs args;
        // 0 to 8 arguments per call, one more than the longest event takes, so both short and
        // over-long calls occur.
        const int nCount = static_cast<int>(random() % 9);
        for (int k = 0; k < nCount; ++k) {
            // Ten kinds: nine built from valid values and pointers, and the by-reference BSTR as
            // the tenth.
            switch (random() % 10) {
            case 0: args.Dispatch(nullptr); break;
            case 1: args.VariantRef(url.Get()); break;
            case 2: args.VariantRef(&number); break;
            case 3: args.VariantRef(&empty); break;
            case 4: args.BoolRef(&cancel); break;
            case 5: args.DispatchRef(&pSlot); break;
            case 6: args.Long(static_cast<LONG>(random())); break;
            case 7: args.Bool(random() % 2 ? VARIANT_TRUE : VARIANT_FALSE); break;
            case 8: args.String(random() % 2 ? text.Get() : nullptr); break;
            default: args.Raw(VT_BYREF | VT_BSTR, &bstrRef); break;
            }
        }
        const size_t nBefore = handler.events.size();
        // The id is drawn after the arguments, so any id may meet any argument list.
        const HRESULT hr = Browser()->Fire(ids[random() % std::size(ids)], *args.Params());
        if (SUCCEEDED(hr)) {
            ++nTaken;
        } else {
            ++nRefused;
            // A refusal may only be one of the three argument or member errors, and the handler's
            // log must not have grown.
            ASSERT_TRUE(hr == DISP_E_BADPARAMCOUNT || hr == DISP_E_TYPEMISMATCH || hr == DISP_E_MEMBERNOTFOUND)
                << std::hex << hr;
            ASSERT_EQ(handler.events.size(), nBefore) << "refused, yet the handler saw it";
        }
        // No event, taken or refused, may store anything in the new-window slot.
        ASSERT_EQ(pSlot, nullptr) << "nothing is put into a new-window slot";
    }
    // Over 20000 calls both outcomes occur, so neither branch of the checks went unused.
    EXPECT_GT(nTaken, 0);
    EXPECT_GT(nRefused, 0);
    // The control still takes a well-formed event.
    handler.events.clear();
    // After the random calls a well-formed DocumentComplete is still taken and logged.
    EXPECT_EQ(Browser()->Fire(DISPID_DOCUMENTCOMPLETE, *EventArgs().Dispatch(nullptr).VariantRef(url.Get()).Params()),
              S_OK);
    EXPECT_THAT(handler.events, ElementsAre(L"DocumentComplete http://page.test/"));
}
