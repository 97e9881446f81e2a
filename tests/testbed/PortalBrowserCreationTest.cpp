/*
 * Checks that the registry sends the system web-browser class to the portal browser module through
 * TreatAs, and that the object made through COM, or straight from the module's exports, acts as a
 * windowed browser control. The tests check the interfaces it answers, its in-place activation
 * order, the page window it places and moves, and that it gives back every host object and lets
 * its module unload. Tests that use CreateAndEmbed get a session and an embedded object from the
 * fixture. The others build a PortalBrowserSession themselves before they create anything, so the
 * session's environment is in place first. PortalLiveObjects counts the module's live objects, and
 * TearDown expects that count back at zero.
 */
#include "PortalBrowserFixture.h"

#include "../../testbed/portal_browser/PortalBrowserApi.h"
#include "core/ModuleProc.h"
#include "TestPaths.h"
#include "TestRegistry.h"

#include <ocidl.h>
#include <olectl.h>

using Microsoft::WRL::ComPtr;
using namespace wxlmtest;

namespace {

// Gives the braced text form that registry key names use; 64 characters is more than the 39 that
// StringFromGUID2 writes, terminator included.
std::wstring GuidText(const GUID& guid)
{
    wchar_t text[64];
    StringFromGUID2(guid, text, 64);
    return text;
}

// Sets an environment variable for the scope.
class ScopedEnv {
public:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does. The
    // destructor deletes the variable rather than restoring an earlier value, so any value set
    // before the scope is lost.
    ScopedEnv(const wchar_t* name, const wchar_t* value) : m_name(name) { SetEnvironmentVariableW(name, value); }
    ~ScopedEnv() { SetEnvironmentVariableW(m_name, nullptr); }

private:
    const wchar_t* m_name;
};

using GetClassObjectFn = decltype(&::DllGetClassObject);
using CanUnloadNowFn = decltype(&::DllCanUnloadNow);

// Typed lookup of a module export; callers assert a non-null result before they call it.
template <class Fn> Fn Export(HMODULE module, const char* name)
{
    return Tarvo::ModuleProc<Fn>(module, name);
}

} // namespace

// Reads the machine-wide registration: the TreatAs default value of the system browser class must
// name the portal class, and that class's InprocServer32 must use apartment threading and point at
// the testbed DLL. The path is compared ordinally but case-insensitively (the TRUE argument), so a
// difference in letter case alone still passes.
TEST(PortalBrowserRegistration, ThePrefixBindsTheBrowserClassToTheStandIn)
{
    const std::wstring classes = L"Software\\Classes\\CLSID\\";
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, classes + GuidText(CLSID_WebBrowser) + L"\\TreatAs", L""),
              GuidText(CLSID_PortalBrowser));
    const std::wstring server = classes + GuidText(CLSID_PortalBrowser) + L"\\InprocServer32";
    EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, server, L"ThreadingModel"), L"Apartment");
    const auto path = ReadRegString(HKEY_LOCAL_MACHINE, server, L"");
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(FileExists(*path)) << Narrow(*path);
    EXPECT_EQ(CompareStringOrdinal(path->c_str(), -1, TestbedPath(kPortalBrowserDll).c_str(), -1, TRUE), CSTR_EQUAL)
        << Narrow(*path);
}

TEST_F(PortalBrowserFixture, CreatingTheBrowserClassMakesTheStandIn)
{
    CLSID treatAs{};
    // COM's own TreatAs lookup must agree with the registry test above before anything is created.
    EXPECT_EQ(CoGetTreatAsClass(CLSID_WebBrowser, &treatAs), S_OK);
    EXPECT_EQ(treatAs, CLSID_PortalBrowser);

    // The first "object" record is the creation itself, and its third field names the kind that
    // was made.
    CreateAndEmbed();
    EXPECT_GT(PortalLiveObjects(), 0);
    const auto created = session->Record(L"object");
    ASSERT_FALSE(created.empty());
    EXPECT_TRUE(created[0].Is(L"object", L"created"));
    EXPECT_EQ(created[0].Field(2), L"browser");

    // It presents itself as the browser class, like the object it stands in for.
    ComPtr<IPersistStreamInit> persist;
    // Persistence reports the system browser's class ID rather than the portal ID, so a host that
    // saves and reloads the object gets the class it asked for.
    ASSERT_EQ(object.As(&persist), S_OK);
    CLSID clsid{};
    EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_WebBrowser);
    DWORD misc = 0;
    // OLEMISC_SETCLIENTSITEFIRST tells a host to call SetClientSite before InitNew, which is the
    // order CreateAndEmbed uses.
    EXPECT_EQ(object->GetMiscStatus(DVASPECT_CONTENT, &misc), S_OK);
    EXPECT_EQ(misc, static_cast<DWORD>(OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT |
                                       OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE));
}

TEST_F(PortalBrowserFixture, ActivatesInPlaceAsAWindowedControl)
{
    // Only in-place activation happened, so the site sees no UI activation calls. The page is a
    // visible child of the fixture window, sized from the GetWindowContext rectangle of 960 by
    // 620.
    CreateAndEmbed();
    const std::vector<std::string> expected{"OnInPlaceActivate", "GetWindowContext"};
    EXPECT_EQ(site.calls, expected);
    const HWND page = PageWindow();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(GetParent(page), window);
    EXPECT_TRUE(IsWindowVisible(page));
    RECT rect{};
    GetWindowRect(page, &rect);
    EXPECT_EQ(rect.right - rect.left, 960);
    EXPECT_EQ(rect.bottom - rect.top, 620);

    ComPtr<IOleInPlaceObject> inPlace;
    ASSERT_EQ(object.As(&inPlace), S_OK);
    // Moving to 10,20,410,320 must move the page window itself, giving a 400 by 300 page at that
    // offset.
    const RECT moved{10, 20, 410, 320};
    EXPECT_EQ(inPlace->SetObjectRects(&moved, &moved), S_OK);
    GetWindowRect(page, &rect);
    // GetWindowRect gives screen coordinates. Mapping the RECT as two POINTs (count 2) turns it
    // into client coordinates of the host window, which the moved rectangle is given in.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 410);
    EXPECT_EQ(rect.bottom, 320);

    // The host's calls in order, as the record shows them.
    std::vector<std::wstring> methods;
    // Each method record becomes its name (field 1), plus field 2 only when that record has one;
    // for example "IPersistStreamInit::InitNew" has no field 2.
    for (const auto& line : session->Record(L"method"))
        methods.push_back(line.Field(1) + (line.fields.size() > 2 ? L" " + line.Field(2) : L""));
    // The -5 is OLEIVERB_INPLACEACTIVATE from CreateAndEmbed, and the first sink to Advise gets
    // cookie 1.
    const std::vector<std::wstring> order{L"IOleObject::SetClientSite site",
                                          L"IPersistStreamInit::InitNew",
                                          L"IOleObject::DoVerb -5",
                                          L"IOleInPlaceSite::GetWindowContext 0,0,960,620",
                                          L"IConnectionPoint::Advise cookie=1",
                                          L"IOleInPlaceObject::SetObjectRects 10,20,410,320"};
    EXPECT_EQ(methods, order);
}

TEST_F(PortalBrowserFixture, UIActivationAndCloseGiveBackTheActiveObjectAndTheWindow)
{
    // UI activation goes on top of the in-place activation that CreateAndEmbed did. The site then
    // holds the active object it was handed through SetActiveObject.
    CreateAndEmbed();
    RECT place = kPlace;
    ASSERT_EQ(object->DoVerb(OLEIVERB_UIACTIVATE, nullptr, &site, 0, window, &place), S_OK);
    EXPECT_TRUE(site.activeObjectHeld());
    const HWND page = PageWindow();
    ASSERT_TRUE(IsWindow(page));

    // Close must undo both levels in reverse order, as the expected call list shows: first clear
    // the active object and end UI activation, then end in-place activation and destroy the page.
    ASSERT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);
    EXPECT_FALSE(IsWindow(page));
    EXPECT_FALSE(site.activeObjectHeld());
    const std::vector<std::string> expected{"OnInPlaceActivate",  "GetWindowContext",      "OnUIActivate",
                                            "SetActiveObject",    "SetActiveObject(null)", "OnUIDeactivate",
                                            "OnInPlaceDeactivate"};
    EXPECT_EQ(site.calls, expected);
}

TEST_F(PortalBrowserFixture, AnswersTheInterfacesOfAWindowedBrowserControl)
{
    CreateAndEmbed();
    // The object must refuse the windowless and extended-view interfaces, so that a host treats it
    // as a windowed control. It must also refuse IPersistFile.
    const struct {
        const IID* iid;
        bool answered;
    } cases[] = {
        {&IID_IOleObject, true},
        {&IID_IOleInPlaceObject, true},
        {&IID_IOleInPlaceActiveObject, true},
        {&IID_IViewObject, true},
        {&IID_IViewObject2, true},
        {&IID_IPersistStreamInit, true},
        {&IID_IObjectWithSite, true},
        {&IID_IWebBrowser2, true},
        {&IID_IWebBrowserApp, true},
        {&IID_IDispatch, true},
        {&IID_IOleControl, true},
        {&IID_IConnectionPointContainer, true},
        {&IID_IOleInPlaceObjectWindowless, false},
        {&IID_IViewObjectEx, false},
        {&IID_IPersistFile, false},
    };
    for (const auto& c : cases) {
        ComPtr<IUnknown> answer;
        // A ComPtr<IUnknown> can hold whichever interface comes back, because every COM interface
        // derives from IUnknown and is released the same way.
        const HRESULT hr = object->QueryInterface(*c.iid, reinterpret_cast<void**>(answer.GetAddressOf()));
        EXPECT_EQ(SUCCEEDED(hr), c.answered) << Narrow(GuidText(*c.iid));
        EXPECT_EQ(answer != nullptr, c.answered);
    }
    ComPtr<IConnectionPointContainer> container;
    ComPtr<IConnectionPoint> other;
    ASSERT_EQ(object.As(&container), S_OK);
    // DWebBrowserEvents2, which CreateAndEmbed advises on, is the connection point offered; a
    // request for property-change notifications is refused, and the out pointer is set to null.
    EXPECT_EQ(container->FindConnectionPoint(IID_IPropertyNotifySink, &other), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(other, nullptr);
}

TEST_F(PortalBrowserFixture, TheStandInIsReachedByItsOwnClassIdAndProgId)
{
    // This test makes its own session rather than calling CreateAndEmbed, because it creates the
    // object by the portal class ID.
    session = std::make_unique<PortalBrowserSession>();
    CLSID fromProgId{};
    ASSERT_EQ(CLSIDFromProgID(kPortalBrowserProgId, &fromProgId), S_OK);
    EXPECT_EQ(fromProgId, CLSID_PortalBrowser);
    // A host asks for IOleControl when it creates through COM.
    ComPtr<IOleControl> control;
    ASSERT_EQ(CoCreateInstance(CLSID_PortalBrowser, nullptr, CLSCTX_ALL, IID_PPV_ARGS(&control)), S_OK);
    // One object while the control is held and none after the last release, so each creation
    // counts exactly once.
    EXPECT_EQ(PortalLiveObjects(), 1);
    control.Reset();
    EXPECT_EQ(PortalLiveObjects(), 0);
}

TEST_F(PortalBrowserFixture, TheModuleRouteServesBothClassIdsAndKnowsWhenItMayUnload)
{
    session = std::make_unique<PortalBrowserSession>();
    // Loading the DLL by path takes a module reference, so the export pointers stay valid until
    // the FreeLibrary at the end.
    const HMODULE module = LoadLibraryW(TestbedPath(kPortalBrowserDll).c_str());
    ASSERT_NE(module, nullptr);
    const auto getClassObject = Export<GetClassObjectFn>(module, "DllGetClassObject");
    const auto canUnloadNow = Export<CanUnloadNowFn>(module, "DllCanUnloadNow");
    ASSERT_NE(getClassObject, nullptr);
    ASSERT_NE(canUnloadNow, nullptr);

    ComPtr<IClassFactory> factory;
    // An interface ID used as a class ID stands for any unknown class; no factory is given for it.
    EXPECT_EQ(getClassObject(IID_IPersist, IID_PPV_ARGS(&factory)), CLASS_E_CLASSNOTAVAILABLE);
    for (const CLSID* clsid : {&CLSID_PortalBrowser, &CLSID_WebBrowser}) {
        ASSERT_EQ(getClassObject(*clsid, IID_PPV_ARGS(&factory)), S_OK);
        // A factory that is still held counts as a live object, so the module must refuse to
        // unload.
        EXPECT_EQ(canUnloadNow(), S_FALSE);
        ComPtr<IUnknown> outer;
        ComPtr<IOleObject> made;
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&outer)), S_OK);
        // A non-null outer object asks for aggregation, which is refused even with IID_IUnknown.
        EXPECT_EQ(factory->CreateInstance(outer.Get(), IID_IUnknown, reinterpret_cast<void**>(made.GetAddressOf())),
                  CLASS_E_NOAGGREGATION);
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&made)), S_OK);
        outer.Reset();
        made.Reset();
        // The lock keeps the server loaded after every object and factory is released; a second
        // factory is fetched only to undo it.
        EXPECT_EQ(factory->LockServer(TRUE), S_OK);
        factory.Reset();
        EXPECT_EQ(canUnloadNow(), S_FALSE); // the lock still holds the server
        ComPtr<IClassFactory> again;
        ASSERT_EQ(getClassObject(*clsid, IID_PPV_ARGS(&again)), S_OK);
        EXPECT_EQ(again->LockServer(FALSE), S_OK);
        again.Reset();
        // No objects, factories or locks are left, so unloading is allowed; this must hold for
        // both class IDs in turn.
        EXPECT_EQ(canUnloadNow(), S_OK);
    }
    FreeLibrary(module);
}

TEST_F(PortalBrowserFixture, WinesOwnBrowserIsStillReachableDespiteTreatAs)
{
    session = std::make_unique<PortalBrowserSession>();
    {
        // With WXLM_PORTAL_BROWSER set to "system", creating the browser class through COM gives
        // the platform's own browser, so no portal object is counted. The block removes the
        // variable again before the module route is tried.
        const ScopedEnv system(L"WXLM_PORTAL_BROWSER", L"system");
        ComPtr<IWebBrowser2> wine;
        ASSERT_EQ(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&wine)), S_OK);
        EXPECT_EQ(PortalLiveObjects(), 0); // not one of ours
    }
    // The module route of a host: ieframe's own class factory; TreatAs plays no part in it.
    const HMODULE ieframe = LoadLibraryW(L"ieframe.dll");
    ASSERT_NE(ieframe, nullptr);
    const auto getClassObject = Export<GetClassObjectFn>(ieframe, "DllGetClassObject");
    ASSERT_NE(getClassObject, nullptr);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(CLSID_WebBrowser, IID_PPV_ARGS(&factory)), S_OK);
    ComPtr<IOleObject> wineObject;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&wineObject)), S_OK);
    EXPECT_EQ(PortalLiveObjects(), 0);
    wineObject.Reset();
    factory.Reset();
    // Neither route reached the portal module, so it recorded no objects at all.
    EXPECT_TRUE(session->Record(L"object").empty());
}

TEST_F(PortalBrowserFixture, EachHostObjectIsGivenBackWhenTheHostLetsGoOfIt)
{
    CreateAndEmbed();
    ComPtr<IObjectWithSite> withSite;
    ASSERT_EQ(object.As(&withSite), S_OK);
    PortalTestExternal siteObject;
    // The test's object becomes the browser's site as an IDispatch. A navigation then gives the
    // document the UI handler from the sink, so every host object is held before the releases
    // start.
    ASSERT_EQ(withSite->SetSite(static_cast<IDispatch*>(&siteObject)), S_OK);
    ASSERT_EQ(Navigate(L"https://portal.example/"), S_OK);
    ASSERT_TRUE(WaitIdle());
    EXPECT_GT(handler.Refs(), 0); // the document holds the UI handler the sink gave it
    EXPECT_GT(siteObject.Refs(), 0);

    // Close drops the document and the handler it held, but keeps the client site and the object
    // site.
    ASSERT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);
    EXPECT_EQ(handler.Refs(), 0);
    Microsoft::WRL::ComPtr<IDispatch> document;
    EXPECT_EQ(web->get_Document(&document), S_FALSE);
    EXPECT_EQ(document, nullptr);
    EXPECT_GT(site.Refs(), 0);
    // Each remaining host object goes only when its own setter is called with null: the client
    // site first, then the object site.
    ASSERT_EQ(object->SetClientSite(nullptr), S_OK);
    EXPECT_EQ(site.Refs(), 0);
    ASSERT_EQ(withSite->SetSite(nullptr), S_OK);
    EXPECT_EQ(siteObject.Refs(), 0);
    EXPECT_GT(sink.Refs(), 0);
    withSite.Reset();
    ReleaseBrowser(); // unadvises
    // The event sink is held only by the Advise, so it goes only after the ReleaseBrowser call.
    EXPECT_EQ(sink.Refs(), 0);
}

// A system whose browser cannot be made, or makes one without the browser's interface.
TEST_F(PortalBrowserFixture, TheScenarioCanRefuseTheObjectOrItsBrowserInterface)
{
    // A "create" line with a code makes creation fail with that code and leaves the out pointer
    // null.
    session = std::make_unique<wxlmtest::PortalBrowserSession>("create 0x80040154\n");
    ComPtr<IOleObject> none;
    EXPECT_EQ(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&none)),
              static_cast<HRESULT>(0x80040154));
    EXPECT_EQ(none, nullptr);

    session.reset(); // the old session puts the environment back before the new one sets it
    // With "nowebbrowser", an object is still made but refuses IWebBrowser2 while it still answers
    // IDispatch.
    session = std::make_unique<wxlmtest::PortalBrowserSession>("nowebbrowser\n");
    ComPtr<IOleObject> plain;
    ASSERT_EQ(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&plain)), S_OK);
    ComPtr<IWebBrowser2> browser;
    EXPECT_EQ(plain.As(&browser), E_NOINTERFACE);
    ComPtr<IDispatch> dispatch;
    EXPECT_EQ(plain.As(&dispatch), S_OK) << "still an automation object";
}
