// CActiveXUI with in-process fake OLE controls in a real window: creation order, in-place
// activation, placement, visibility, windowless input and painting, release.

#include "ActiveXTestHost.h"

#include "controls/containers/Container.h"
#include "controls/layouts/TabLayout.h"
#include "core/ModuleProc.h"
#include "core/SkinBuilder.h"
#include "SkinnedTestWindow.h"

#include <gmock/gmock.h>

#include <exdisp.h>

#include <algorithm>

using namespace activextest;
using namespace Tarvo;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

namespace {

using ActiveXHostTest = ActiveXHostFixture;

// The calls that make up creation, in the order the host made them.
std::vector<std::string> CreationCalls(const CFakeOleObject& object)
{
    std::vector<std::string> result;
    for (const std::string& call : object.calls) {
        // Keeps only the calls made during creation, in recorded order, so placement calls such as
        // SetExtent do not disturb the comparison; rfind(prefix, 0) == 0 is a starts-with test,
        // which lets both SetClientSite(site) and SetClientSite(null) through.
        if (call == "InitNew" || call.rfind("SetClientSite", 0) == 0 || call.rfind("SetHostNames", 0) == 0 ||
            call == "DoVerb(-5)" || call.rfind("SetSite", 0) == 0) {
            result.push_back(call);
        }
    }
    return result;
}

std::string ExtentCall(int cx, int cy)
{
    // Converts pixels to HIMETRIC, 2540 units per inch, using the screen's DPI on each axis: at 96
    // DPI a width of 100 gives MulDiv(100, 2540, 96) = 2646, because 2645.83 is rounded.
    return "SetExtent(1," + std::to_string(::MulDiv(cx, 2540, ScreenDpi(LOGPIXELSX))) + "," +
           std::to_string(::MulDiv(cy, 2540, ScreenDpi(LOGPIXELSY))) + ")";
}

} // namespace

TEST_F(ActiveXHostTest, NothingIsCreatedBeforeTheFirstPlacement)
{
    RegisterFake({});
    CActiveXUI* pControl = AddControl();
    pControl->SetClassId(CLSID_FakeOleObject);
    // Setting the class id alone creates nothing.
    EXPECT_EQ(fake->factory.created, 0);
    EXPECT_FALSE(pControl->IsCreated());

    pControl->SetPosition(kItem);
    EXPECT_EQ(fake->factory.created, 1);
    EXPECT_TRUE(pControl->IsCreated());
    // Creation is attempted once; a later placement does not create again.
    pControl->SetPosition(kItem);
    EXPECT_EQ(fake->factory.created, 1);
}

TEST_F(ActiveXHostTest, ClientSiteComesBeforeOrAfterInitNewAsTheObjectAsks)
{
    struct Case {
        DWORD miscStatus;
        std::vector<std::string> expected;
    };
    // With no flags InitNew comes first. OLEMISC_SETCLIENTSITEFIRST moves SetClientSite ahead of
    // it, and OLEMISC_INVISIBLEATRUNTIME keeps the order but leaves out DoVerb(-5).
    const Case cases[] = {
        {0, {"InitNew", "SetClientSite(site)", "SetHostNames(UIActiveX,null)", "DoVerb(-5)", "SetSite(site)"}},
        {OLEMISC_SETCLIENTSITEFIRST,
         {"SetClientSite(site)", "InitNew", "SetHostNames(UIActiveX,null)", "DoVerb(-5)", "SetSite(site)"}},
        {OLEMISC_INVISIBLEATRUNTIME, {"InitNew", "SetClientSite(site)", "SetHostNames(UIActiveX,null)", "SetSite(site)"}},
    };
    for (const Case& c : cases) {
        FakeOptions options;
        options.miscStatus = c.miscStatus;
        CActiveXUI* pControl = HostFake(options);
        EXPECT_EQ(CreationCalls(*fake->Object()), c.expected) << "status " << c.miscStatus;
        // Removing the control at the end of each case means each case's object is hosted by a
        // fresh control.
        root->RemoveChild(pControl);
    }
}

TEST_F(ActiveXHostTest, CreationResultFollowsTheVerbOrForInvisibleObjectsTheView)
{
    struct Case {
        DWORD miscStatus;
        bool hasView;
        bool expected;
    };
    // An invisible object gets no verb, so its result depends on whether it offers a view: with
    // hasView false, creation reports failure.
    const Case cases[] = {
        {0, true, true},
        {OLEMISC_INVISIBLEATRUNTIME, true, true},
        {OLEMISC_INVISIBLEATRUNTIME, false, false},
    };
    for (const Case& c : cases) {
        FakeOptions options;
        options.miscStatus = c.miscStatus;
        options.hasView = c.hasView;
        RegisterFake(options);
        CActiveXUI* pControl = AddControl();
        pControl->SetClassId(CLSID_FakeOleObject);
        // CreateHostedObject is called directly, without any placement, so its return value is the
        // creation result itself.
        EXPECT_EQ(pControl->CreateHostedObject(), c.expected) << c.miscStatus << " view " << c.hasView;
        root->RemoveChild(pControl);
    }
}

TEST_F(ActiveXHostTest, CreationAnnouncesTheObjectWithShowActiveX)
{
    HostFake({});
    // Counting, not just finding, catches an announcement that is made twice.
    EXPECT_EQ(std::count(notifications.types.begin(), notifications.types.end(), L"showactivex"), 1);
}

TEST_F(ActiveXHostTest, WindowedObjectLivesInAHostWindowAtTheItemRectangle)
{
    CActiveXUI* pControl = HostFake({});
    const HWND hwndHost = pControl->HostWindow();
    ASSERT_NE(hwndHost, nullptr);
    EXPECT_EQ(ClassNameOf(hwndHost), L"ActiveXWnd");
    EXPECT_EQ(TitleOf(hwndHost), L"UIActiveX");
    EXPECT_EQ(::GetParent(hwndHost), host.Hwnd());
    // Only the high word, where the general window style bits lie, is compared; the class-specific
    // low bits may be anything.
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(hwndHost, GWL_STYLE)) & 0xFFFF0000u, 0x56000000u);
    EXPECT_EQ(RectText(RectInParent(hwndHost)), RectText(kItem));
    // The object's own window is a child of the host window, told the rectangle at the origin.
    EXPECT_EQ(::GetParent(fake->Object()->OwnWindow()), hwndHost);
    EXPECT_TRUE(fake->Object()->Called("SiteWindow(own)"));
    // SetObjectRects uses host-window coordinates, so the rectangle starts at 0,0 while the host
    // window itself sits at the item rectangle in its parent.
    EXPECT_TRUE(fake->Object()->Called("SetObjectRects(0,0,100,50)"));
    EXPECT_TRUE(fake->Object()->Called(ExtentCall(100, 50)));
    EXPECT_TRUE(fake->Object()->IsInPlaceActive());
}

TEST_F(ActiveXHostTest, PlacementMovesTheHostWindowAndTellsTheObjectExtentAndRectangles)
{
    CActiveXUI* pControl = HostFake({});
    // Clearing the log first makes the expectation below the complete list of calls that one
    // placement causes: the extent first, then the rectangles.
    fake->Object()->calls.clear();
    pControl->SetPosition({30, 40, 230, 140});
    EXPECT_EQ(fake->Object()->calls, (std::vector<std::string>{ExtentCall(200, 100), "SetObjectRects(0,0,200,100)"}));
    EXPECT_EQ(RectText(RectInParent(pControl->HostWindow())), "30,40,230,140");
}

TEST_F(ActiveXHostTest, ANewSizeRepaintsTheObjectsWindow)
{
    // Placed first at an empty rectangle, as a control built before the layout is.
    CActiveXUI* pControl = HostFake({}, RECT{0, 0, 0, 0});
    const HWND hwndObject = fake->Object()->OwnWindow();
    ASSERT_NE(hwndObject, nullptr);
    // Pending messages are handled first, so the update region checked below comes from the resize
    // alone.
    guitest::PumpMessages();

    pControl->SetPosition({30, 40, 230, 140});
    RECT rcUpdate = {0, 0, 0, 0};
    ASSERT_TRUE(::GetUpdateRect(hwndObject, &rcUpdate, FALSE)) << "the object's window would never paint";
    // After growing from an empty rectangle, the object's window must have its whole 200 by 100
    // client area marked for painting.
    EXPECT_EQ(RectText(rcUpdate), "0,0,200,100");
}

TEST_F(ActiveXHostTest, WindowContextGivesTheHostClientAreaAndOneEmptyAccelerator)
{
    HostFake({});
    // The window context is asked during activation, when the host window has its first size.
    const auto contexts = fake->Object()->CallsStartingWith("WindowContext");
    // Hosting must ask for the window context exactly once.
    ASSERT_EQ(contexts.size(), 1u);
    // cb must equal the structure size, one accelerator entry is offered, and the frame is the
    // parent window; matching a substring lets other recorded fields vary.
    const std::string expected = "cb=" + std::to_string(sizeof(OLEINPLACEFRAMEINFO)) + " accel=1 frame=parent";
    EXPECT_THAT(contexts[0], ::testing::HasSubstr(expected));
}

TEST_F(ActiveXHostTest, HostWindowIsHiddenWithTheTabPageThatHoldsIt)
{
    RegisterFake({});
    // The control goes on page 0; page 1 is there so that selecting it hides page 0.
    auto* pTab = new CTabLayoutUI;
    auto* pPage0 = new CContainerUI;
    auto* pPage1 = new CContainerUI;
    auto* pControl = new CActiveXUI;
    pControl->SetClassId(CLSID_FakeOleObject);
    pPage0->AddItem(pControl);
    pTab->AddItem(pPage0);
    pTab->AddItem(pPage1);
    root->AddExisting(pTab);
    pTab->SetPosition({0, 0, 300, 200});
    const HWND hwndHost = pControl->HostWindow();
    ASSERT_NE(hwndHost, nullptr);
    EXPECT_TRUE(::IsWindowVisible(hwndHost));

    // Switching pages and then hiding the control itself must each show up in the real host
    // window's visibility.
    pTab->SelectItem(1);
    EXPECT_FALSE(::IsWindowVisible(hwndHost));
    pTab->SelectItem(0);
    EXPECT_TRUE(::IsWindowVisible(hwndHost));
    pControl->SetVisible(false);
    EXPECT_FALSE(::IsWindowVisible(hwndHost));
}

TEST_F(ActiveXHostTest, ReleaseGivesBackEveryReferenceAndDestroysTheHostWindow)
{
    FakeOptions options;
    // With runnable set, the object shows one running lock after hosting, and the release must
    // bring it back to 0.
    options.runnable = true;
    CActiveXUI* pControl = HostFake(options);
    CFakeOleObject* pObject = fake->Object();
    const HWND hwndHost = pControl->HostWindow();
    EXPECT_GT(pObject->RefCount(), 1);
    EXPECT_EQ(pObject->LockCount(), 1);
    // The object's window has the focus: destroying it hands the focus back to the host window,
    // which must not activate the closing object again.
    ::SetFocus(pObject->OwnWindow());
    ASSERT_EQ(::GetFocus(), pObject->OwnWindow());
    pObject->calls.clear();

    pControl->ReleaseHostedObject();
    // The release runs in a fixed order: the object-with-site link first, then Close, then the
    // running lock, and the client site last.
    EXPECT_THAT(pObject->calls, ElementsAre("SetSite(null)", "Close(1)", "LockRunning(0)", "SetClientSite(null)"));
    EXPECT_EQ(pObject->RefCount(), 1) << "only the factory's reference is left";
    EXPECT_EQ(pObject->LockCount(), 0);
    EXPECT_EQ(pObject->ClientSite(), nullptr);
    EXPECT_EQ(pObject->Site(), nullptr);
    EXPECT_FALSE(::IsWindow(hwndHost));
    EXPECT_EQ(pControl->HostWindow(), nullptr);
    // pLeft starts as a non-null marker, so the check below proves that the failed query writes
    // nullptr.
    IOleObject* pLeft = reinterpret_cast<IOleObject*>(1);
    EXPECT_EQ(pControl->QueryHostedObject(IID_IOleObject, reinterpret_cast<void**>(&pLeft)), E_NOINTERFACE);
    EXPECT_EQ(pLeft, nullptr);
}

TEST_F(ActiveXHostTest, DestroyingTheControlGivesBackEveryReference)
{
    // Both kinds are removed the same way; only a windowed object has a host window whose
    // destruction can be checked.
    for (const bool bWindowless : {false, true}) {
        FakeOptions options;
        options.windowless = bWindowless;
        CActiveXUI* pControl = HostFake(options);
        CFakeOleObject* pObject = fake->Object();
        const HWND hwndHost = pControl->HostWindow();
        root->RemoveChild(pControl);
        EXPECT_EQ(pObject->RefCount(), 1) << "windowless " << bWindowless;
        EXPECT_EQ(pObject->InPlaceSite(), nullptr);
        EXPECT_TRUE(pObject->Called("Close(1)"));
        if (!bWindowless) {
            EXPECT_FALSE(::IsWindow(hwndHost));
        }
        // The message filter went with the control: input reaches the window without it.
        host.Send(WM_LBUTTONDOWN, MK_LBUTTON, guitest::ClientPoint(50, 40));
        host.Send(WM_LBUTTONUP, 0, guitest::ClientPoint(50, 40));
    }
}

TEST_F(ActiveXHostTest, FailedInitNewOrMissingOleObjectLeavesTheControlEmpty)
{
    struct Case {
        const char* name;
        DWORD miscStatus;
        HRESULT initNew;
        bool hasOleObject;
    };
    // InitNew fails both in the default order and with the client site set first; in the last case
    // the factory makes an object that answers no IOleObject.
    const Case cases[] = {
        {"InitNew fails", 0, E_FAIL, true},
        {"InitNew fails, site first", OLEMISC_SETCLIENTSITEFIRST, E_OUTOFMEMORY, true},
        {"no IOleObject", 0, S_OK, false},
    };
    for (const Case& c : cases) {
        FakeOptions options;
        options.miscStatus = c.miscStatus;
        options.initNewResult = c.initNew;
        options.hasOleObject = c.hasOleObject;
        RegisterFake(options);
        CActiveXUI* pControl = AddControl();
        pControl->SetClassId(CLSID_FakeOleObject);
        EXPECT_FALSE(pControl->CreateHostedObject()) << c.name;
        void* pLeft = nullptr;
        EXPECT_EQ(pControl->QueryHostedObject(IID_IUnknown, &pLeft), E_NOINTERFACE) << c.name;
        // A count of 1 and no client site show that every reference and the site were given back
        // after the failure.
        EXPECT_EQ(fake->Object()->RefCount(), 1) << c.name;
        EXPECT_EQ(fake->Object()->ClientSite(), nullptr) << c.name;
        EXPECT_FALSE(fake->Object()->Called("DoVerb(-5)")) << c.name;
        EXPECT_EQ(pControl->HostWindow(), nullptr) << c.name;
        pControl->SetPosition(kItem); // no second attempt, no crash
        EXPECT_EQ(fake->factory.created, 1) << c.name;
        root->RemoveChild(pControl);
    }
}

TEST_F(ActiveXHostTest, WindowlessObjectDrawsIntoTheManagersWindowAtTheItemRectangle)
{
    FakeOptions options;
    options.windowless = true;
    CActiveXUI* pControl = HostFake(options);
    // A windowless object uses the manager's own window: HostWindow returns that window, and no
    // ActiveXWnd child exists.
    EXPECT_EQ(pControl->HostWindow(), host.Hwnd());
    EXPECT_EQ(::FindWindowExW(host.Hwnd(), nullptr, L"ActiveXWnd", nullptr), nullptr);
    // For a windowless object the rectangle is given in the manager window's coordinates, so it is
    // the item rectangle itself.
    EXPECT_TRUE(fake->Object()->Called("SetObjectRects(10,20,110,70)"));

    fake->Object()->calls.clear();
    // PaintNow(true) paints at once. However many Draw calls the paint makes, each must use the
    // item rectangle.
    host.PaintNow(true);
    const auto draws = fake->Object()->CallsStartingWith("Draw");
    ASSERT_FALSE(draws.empty());
    for (const std::string& draw : draws) {
        EXPECT_EQ(draw, "Draw(1,-1,10,20,110,70)");
    }
    ASSERT_NE(host.Manager().OffscreenDC(), nullptr);
    // The pixel (50,40) lies inside 10,20,110,70, so its colour shows that the object's drawing
    // reached the manager's off-screen DC.
    EXPECT_EQ(::GetPixel(host.Manager().OffscreenDC(), 50, 40), RGB(0, 0, 255));
}

TEST_F(ActiveXHostTest, WindowlessObjectGetsMouseInputOnlyWhereItIsHit)
{
    FakeOptions options;
    options.windowless = true;
    CActiveXUI* pControl = HostFake(options);
    fake->Object()->calls.clear();

    // (50,40) hits the item rectangle and (300,200) does not, so exactly one WM_MOUSEMOVE, 0x200,
    // is passed on.
    EXPECT_EQ(host.Send(WM_MOUSEMOVE, 0, guitest::ClientPoint(50, 40)), 77);
    host.Send(WM_MOUSEMOVE, 0, guitest::ClientPoint(300, 200));
    EXPECT_EQ(fake->Object()->CallsStartingWith("OnWindowMessage"), (std::vector<std::string>{"OnWindowMessage(0x200)"}));

    // With mouse input turned off, even a hit is not passed on.
    pControl->SetMouseEnabled(false);
    fake->Object()->calls.clear();
    host.Send(WM_MOUSEMOVE, 0, guitest::ClientPoint(50, 40));
    EXPECT_TRUE(fake->Object()->CallsStartingWith("OnWindowMessage").empty());
}

TEST_F(ActiveXHostTest, WindowlessObjectGetsKeysOnlyWhileTheControlIsFocused)
{
    FakeOptions options;
    options.windowless = true;
    CActiveXUI* pControl = HostFake(options);
    fake->Object()->calls.clear();
    // Before the control has focus, no key message is passed on.
    host.Send(WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(fake->Object()->CallsStartingWith("OnWindowMessage").empty());

    pControl->RequestFocus();
    ASSERT_TRUE(pControl->IsFocused());
    host.Send(WM_KEYDOWN, 'A', 0);
    host.Send(WM_CHAR, 'a', 0);
    // Once the control is focused, both the key-down (0x100) and the character (0x102) reach the
    // object, in that order.
    EXPECT_EQ(fake->Object()->CallsStartingWith("OnWindowMessage"),
              (std::vector<std::string>{"OnWindowMessage(0x100)", "OnWindowMessage(0x102)"}));
}

TEST_F(ActiveXHostTest, CursorHelpAndContextMenuGoOnToTheWindowAfterTheObject)
{
    FakeOptions options;
    options.windowless = true;
    HostFake(options);
    fake->Object()->calls.clear();
    host.Send(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(host.Hwnd()), MAKELPARAM(0, 0));
    // The object sees WM_CONTEXTMENU (0x7B), and the message also shows up among those the window
    // left unhandled, so it continues to default processing.
    EXPECT_EQ(fake->Object()->CallsStartingWith("OnWindowMessage"), (std::vector<std::string>{"OnWindowMessage(0x7B)"}));
    EXPECT_NE(std::find(host.Unhandled().begin(), host.Unhandled().end(), static_cast<UINT>(WM_CONTEXTMENU)),
              host.Unhandled().end());
}

TEST_F(ActiveXHostTest, HostWindowUIActivatesOnFocusAndAnswersItsMessages)
{
    CActiveXUI* pControl = HostFake({});
    const HWND hwndHost = pControl->HostWindow();
    fake->Object()->calls.clear();
    ::SetFocus(hwndHost);
    // Focusing the host window UI-activates the object with DoVerb(-4).
    EXPECT_EQ(fake->Object()->CallsStartingWith("DoVerb("), (std::vector<std::string>{"DoVerb(-4)"}));
    ::SetFocus(host.Hwnd());
    ::SetFocus(hwndHost);
    EXPECT_EQ(fake->Object()->CallsStartingWith("DoVerb(").size(), 1u) << "already UI-active";

    // The host window claims background erasing by answering 1, answers the wheel with 0, and
    // activates on a mouse click.
    EXPECT_EQ(::SendMessageW(hwndHost, WM_ERASEBKGND, 0, 0), 1);
    EXPECT_EQ(::SendMessageW(hwndHost, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0), 0);
    EXPECT_EQ(::SendMessageW(hwndHost, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(host.Hwnd()),
                             MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_ACTIVATE);
}

TEST_F(ActiveXHostTest, NoUIActivateObjectsRefuseMouseActivation)
{
    FakeOptions options;
    options.miscStatus = OLEMISC_NOUIACTIVATE;
    CActiveXUI* pControl = HostFake(options);
    // The same click is answered with 0 instead of MA_ACTIVATE.
    EXPECT_EQ(::SendMessageW(pControl->HostWindow(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(host.Hwnd()),
                             MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              0);
}

TEST_F(ActiveXHostTest, SecondCreationReleasesTheFirstObject)
{
    CActiveXUI* pControl = HostFake({});
    // pFirst holds the test's own reference, so a count of 1 after the second creation shows the
    // host gave back all of its references to the first object.
    Microsoft::WRL::ComPtr<CFakeOleObject> pFirst = fake->Object();
    const HWND hwndFirst = pControl->HostWindow();
    ASSERT_TRUE(pControl->CreateHostedObject());
    EXPECT_EQ(fake->factory.created, 2);
    EXPECT_NE(fake->Object(), pFirst.Get());
    EXPECT_EQ(pFirst->RefCount(), 1) << "only the test's reference";
    EXPECT_FALSE(::IsWindow(hwndFirst));
}

TEST_F(ActiveXHostTest, ModuleRouteAndItsFallbacks)
{
    // {0B7D8F31-6C22-4E8A-B1F4-5D9C3E7A2B64}: the class the test module makes.
    const CLSID moduleClass = {0x0b7d8f31, 0x6c22, 0x4e8a, {0xb1, 0xf4, 0x5d, 0x9c, 0x3e, 0x7a, 0x2b, 0x64}};
    // The fake is registered as well, so creations through the system can be counted apart from
    // the module's own.
    RegisterFake({});
    const HMODULE hModule = ::LoadLibraryW(L"activex_fake_module.dll");
    ASSERT_NE(hModule, nullptr);
    // The module's own definition: extern "C" int __cdecl FakeModuleCreatedCount().
    using CountProc = int(__cdecl*)();
    const auto pfnCount = Tarvo::ModuleProc<CountProc>(hModule, "FakeModuleCreatedCount");
    ASSERT_NE(pfnCount, nullptr);

    struct Case {
        const wchar_t* module;
        CLSID clsid;
        bool created;
        int fromModule;
        int fromSystem;
    };
    // The module makes its own class. A missing module, a module without DllGetClassObject and a
    // module that does not know the class each fall back to creating the fake through the system.
    // An unknown class with a missing module creates nothing.
    const Case cases[] = {
        {L"activex_fake_module.dll", moduleClass, true, 1, 0},
        {L"no_such_module.dll", CLSID_FakeOleObject, true, 0, 1},
        {L"kernel32.dll", CLSID_FakeOleObject, true, 0, 1},       // no DllGetClassObject
        {L"activex_fake_module.dll", CLSID_FakeOleObject, true, 0, 1}, // the module does not know it
        {L"no_such_module.dll", moduleClass, false, 0, 0},       // nobody knows it
    };
    for (const Case& c : cases) {
        // Counts are compared as differences from before each case, so creations from earlier
        // cases do not count.
        const int nModuleBefore = pfnCount();
        const int nSystemBefore = fake->factory.created;
        CActiveXUI* pControl = AddControl();
        pControl->SetModuleName(c.module);
        pControl->SetClassId(c.clsid);
        EXPECT_EQ(pControl->CreateHostedObject(), c.created);
        Microsoft::WRL::ComPtr<IOleObject> pObject;
        pControl->QueryHostedObject(IID_IOleObject, reinterpret_cast<void**>(pObject.GetAddressOf()));
        EXPECT_EQ(pObject != nullptr, c.created);
        EXPECT_EQ(pfnCount() - nModuleBefore, c.fromModule);
        EXPECT_EQ(fake->factory.created - nSystemBefore, c.fromSystem);
        // The test's reference is dropped before the control goes, so it does not outlive the
        // case.
        pObject.Reset();
        root->RemoveChild(pControl);
    }
}

TEST_F(ActiveXHostTest, ClsidAttributeIgnoresTheNullClassAndUnknownProgIds)
{
    RegisterFake({});
    CActiveXUI* pControl = AddControl();
    // A GUID string that names the fake sets the class id.
    pControl->ApplyAttribute(L"clsid", L"{6E1F0C52-3B7A-4C1D-9A55-2F40D1E3A901}");
    EXPECT_TRUE(pControl->ClassId() == CLSID_FakeOleObject);
    // Each ignored value leaves the fake's class id in place.
    for (const wchar_t* pstrIgnored : {L"{00000000-0000-0000-0000-000000000000}", L"No.Such.ProgId.Anywhere", L"",
                                       L"{not a class id}"}) {
        pControl->ApplyAttribute(L"clsid", pstrIgnored);
        EXPECT_TRUE(pControl->ClassId() == CLSID_FakeOleObject) << "value: " << std::string(pstrIgnored, pstrIgnored + wcslen(pstrIgnored));
    }
    // A ProgID the system knows.
    pControl->ApplyAttribute(L"clsid", L"Shell.Explorer.2");
    EXPECT_TRUE(pControl->ClassId() == CLSID_WebBrowser);
    EXPECT_EQ(fake->factory.created, 0) << "creation waits for the placement";
}

TEST_F(ActiveXHostTest, BuilderMakesActiveXElementsAndDelayCreateFalseCreatesDuringBuilding)
{
    // With delaycreate false the builder creates the object while building, so the count is 1
    // before any placement.
    RegisterFake({});
    CSkinBuilder builder;
    CControlUI* pBuilt = builder.Create(
        L"<Window><ActiveX clsid=\"{6E1F0C52-3B7A-4C1D-9A55-2F40D1E3A901}\" delaycreate=\"false\"/></Window>",
        nullptr, nullptr, &host.Manager(), nullptr);
    ASSERT_NE(pBuilt, nullptr);
    EXPECT_STREQ(pBuilt->TypeName(), L"ActiveXUI");
    EXPECT_EQ(pBuilt->LookupInterface(L"ActiveX"), pBuilt);
    EXPECT_EQ(fake->factory.created, 1);
    // Deleting the built control gives back the host's references, which brings the object's count
    // back to 1.
    delete pBuilt;
    EXPECT_EQ(fake->Object()->RefCount(), 1);

    // Waiting for the placement (the default) creates nothing while building.
    CSkinBuilder second;
    pBuilt = second.Create(L"<Window><ActiveX clsid=\"{6E1F0C52-3B7A-4C1D-9A55-2F40D1E3A901}\"/></Window>", nullptr,
                           nullptr, &host.Manager(), nullptr);
    ASSERT_NE(pBuilt, nullptr);
    EXPECT_EQ(fake->factory.created, 1);
    delete pBuilt;
}
