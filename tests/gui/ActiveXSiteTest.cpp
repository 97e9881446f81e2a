// The site object, its frame and its enumerator as a hosted object sees them.

#include "ActiveXTestHost.h"

#include "core/GdiResources.h"

#include <gmock/gmock.h>

using namespace activextest;
using namespace Tarvo;
using Microsoft::WRL::ComPtr;

namespace {

// SetUp hosts one default fake and takes from the client site the object was given every site
// interface the tests call; if any query fails, the test stops.
class ActiveXSiteTest : public ActiveXHostFixture {
protected:
    void SetUp() override
    {
        control = HostFake({});
        ASSERT_NE(fake->Object()->ClientSite(), nullptr);
        clientSite = fake->Object()->ClientSite();
        ASSERT_TRUE(SUCCEEDED(clientSite.As(&inPlaceSite)));
        ASSERT_TRUE(SUCCEEDED(clientSite.As(&controlSite)));
        ASSERT_TRUE(SUCCEEDED(clientSite.As(&withSite)));
        ASSERT_TRUE(SUCCEEDED(clientSite.As(&container)));
    }
    void TearDown() override
    {
        // The site references are given back in TearDown, before the fixture is destroyed.
        container.Reset();
        withSite.Reset();
        controlSite.Reset();
        inPlaceSite.Reset();
        clientSite.Reset();
    }

    CActiveXUI* control = nullptr;
    ComPtr<IOleClientSite> clientSite;
    ComPtr<IOleInPlaceSiteWindowless> inPlaceSite;
    ComPtr<IOleControlSite> controlSite;
    ComPtr<IObjectWithSite> withSite;
    ComPtr<IOleContainer> container;
};

} // namespace

TEST_F(ActiveXSiteTest, FixedAnswersOfTheSiteTable)
{
    // pMoniker starts as a non-null marker; the check after the table shows that GetMoniker writes
    // nullptr even though it is not implemented.
    IMoniker* pMoniker = reinterpret_cast<IMoniker*>(1);
    const SIZE scroll = {1, 1};
    const RECT rc = {0, 0, 1, 1};
    struct Row {
        const char* method;
        HRESULT result;
        HRESULT expected;
    };
    // Every call runs while the array is built, in the listed order, before any expectation is
    // checked; TranslateAccelerator answering S_FALSE means the key was not translated.
    const Row rows[] = {
        {"SaveObject", clientSite->SaveObject(), E_NOTIMPL},
        {"GetMoniker", clientSite->GetMoniker(OLEGETMONIKER_ONLYIFTHERE, OLEWHICHMK_OBJFULL, &pMoniker), E_NOTIMPL},
        {"OnShowWindow", clientSite->OnShowWindow(TRUE), E_NOTIMPL},
        {"RequestNewObjectLayout", clientSite->RequestNewObjectLayout(), E_NOTIMPL},
        {"Scroll", inPlaceSite->Scroll(scroll), E_NOTIMPL},
        {"DiscardUndoState", inPlaceSite->DiscardUndoState(), E_NOTIMPL},
        {"DeactivateAndUndo", inPlaceSite->DeactivateAndUndo(), E_NOTIMPL},
        {"OnPosRectChange", inPlaceSite->OnPosRectChange(&rc), E_NOTIMPL},
        {"CanInPlaceActivate", inPlaceSite->CanInPlaceActivate(), S_OK},
        {"CanWindowlessActivate", inPlaceSite->CanWindowlessActivate(), S_OK},
        {"RequestUIActivate", inPlaceSite->RequestUIActivate(), S_OK},
        {"ControlSite TranslateAccelerator", controlSite->TranslateAccelerator(nullptr, 0), S_FALSE},
        {"ShowPropertyFrame", controlSite->ShowPropertyFrame(), E_NOTIMPL},
        {"OnControlInfoChanged", controlSite->OnControlInfoChanged(), S_OK},
        {"ParseDisplayName", container->ParseDisplayName(nullptr, nullptr, nullptr, nullptr), E_NOTIMPL},
        {"LockContainer", container->LockContainer(TRUE), S_OK},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.result, row.expected) << row.method;
    }
    EXPECT_EQ(pMoniker, nullptr);
}

TEST_F(ActiveXSiteTest, GetWindowGivesTheHostWindowAndGetContainerItself)
{
    HWND hWnd = nullptr;
    // GetWindow gives the control's host window, and GetContainer the site's own IOleContainer,
    // compared by pointer.
    EXPECT_EQ(inPlaceSite->GetWindow(&hWnd), S_OK);
    EXPECT_EQ(hWnd, control->HostWindow());
    ComPtr<IOleContainer> pContainer;
    EXPECT_EQ(clientSite->GetContainer(pContainer.GetAddressOf()), S_OK);
    EXPECT_EQ(pContainer.Get(), container.Get());
}

TEST_F(ActiveXSiteTest, GetContainerPrefersTheContainerOfTheSiteItWasGiven)
{
    // The site of a second control serves as the outer site here: it answers IOleContainer.
    CActiveXUI* pOther = AddControl();
    pOther->SetClassId(CLSID_FakeOleObject);
    pOther->SetPosition({200, 200, 250, 250});
    // Two created objects confirm that the second control was placed, so fake->Object() is now the
    // second object, with a site different from the fixture's.
    ASSERT_EQ(fake->factory.created, 2);
    ComPtr<IOleContainer> pOuter;
    ASSERT_EQ(fake->Object()->ClientSite()->QueryInterface(IID_PPV_ARGS(pOuter.GetAddressOf())), S_OK);
    ASSERT_NE(pOuter.Get(), container.Get());

    // After SetSite, GetContainer answers with the outer site's container instead of its own.
    // SetSite(nullptr) undoes that, and GetSite then fails and writes nullptr.
    EXPECT_EQ(withSite->SetSite(pOuter.Get()), S_OK);
    ComPtr<IOleContainer> pContainer;
    EXPECT_EQ(clientSite->GetContainer(pContainer.GetAddressOf()), S_OK);
    EXPECT_EQ(pContainer.Get(), pOuter.Get());
    ComPtr<IUnknown> pSite;
    EXPECT_EQ(withSite->GetSite(IID_PPV_ARGS(pSite.GetAddressOf())), S_OK);
    withSite->SetSite(nullptr);
    EXPECT_EQ(withSite->GetSite(IID_PPV_ARGS(pSite.ReleaseAndGetAddressOf())), E_FAIL);
    EXPECT_EQ(pSite, nullptr);
}

TEST_F(ActiveXSiteTest, CaptureAndFocusAreRememberedAndFocusGoesToTheControl)
{
    // The site remembers capture, and the host window really takes it, as ::GetCapture shows;
    // releasing capture clears both.
    EXPECT_EQ(inPlaceSite->GetCapture(), S_FALSE);
    EXPECT_EQ(inPlaceSite->SetCapture(TRUE), S_OK);
    EXPECT_EQ(inPlaceSite->GetCapture(), S_OK);
    EXPECT_EQ(::GetCapture(), control->HostWindow());
    EXPECT_EQ(inPlaceSite->SetCapture(FALSE), S_OK);
    EXPECT_EQ(inPlaceSite->GetCapture(), S_FALSE);
    EXPECT_EQ(::GetCapture(), nullptr);

    EXPECT_EQ(inPlaceSite->GetFocus(), S_FALSE);
    // SetFocus(TRUE) focuses the control, and OnFocus(FALSE) through the control site clears the
    // remembered focus.
    EXPECT_EQ(inPlaceSite->SetFocus(TRUE), S_OK);
    EXPECT_EQ(inPlaceSite->GetFocus(), S_OK);
    EXPECT_TRUE(control->IsFocused());
    EXPECT_EQ(controlSite->OnFocus(FALSE), S_OK);
    EXPECT_EQ(inPlaceSite->GetFocus(), S_FALSE);
}

TEST_F(ActiveXSiteTest, DeviceContextAndDrawingCallsGoToTheHostWindow)
{
    HDC hDC = nullptr;
    // The DC belongs to the host window; a null output pointer is refused with E_POINTER.
    ASSERT_EQ(inPlaceSite->GetDC(nullptr, OLEDC_PAINTBKGND, &hDC), S_OK);
    ASSERT_NE(hDC, nullptr);
    EXPECT_EQ(::WindowFromDC(hDC), control->HostWindow());
    EXPECT_EQ(inPlaceSite->ReleaseDC(hDC), S_OK);
    EXPECT_EQ(inPlaceSite->InvalidateRect(nullptr, FALSE), S_OK);
    EXPECT_EQ(inPlaceSite->GetDC(nullptr, 0, nullptr), E_POINTER);
    LRESULT lResult = 0;
    EXPECT_EQ(inPlaceSite->OnDefWindowMessage(WM_GETTEXTLENGTH, 0, 0, &lResult), S_OK);
    EXPECT_EQ(lResult, 9) << "the host window's title, UIActiveX";
}

// OLEDC_PAINTBKGND: the site fills the object's rectangle with the window colour before the object
// draws; without the flag the DC comes as it is. Read through the test window's DC, which its
// children do not clip: a windowless object's rectangle lies in that window, a windowed object's is
// its host window's whole client area (at the control's place), and its DC reaches nothing outside.
TEST_F(ActiveXSiteTest, PaintBackgroundFillsTheObjectsRectangleWithTheWindowColour)
{
    // The object's own window would clip its host window's DC.
    const HWND hObjectWindow = ::FindWindowExW(control->HostWindow(), nullptr, nullptr, L"fake");
    ASSERT_NE(hObjectWindow, nullptr);
    ::ShowWindow(hObjectWindow, SW_HIDE);
    // The first object's site is kept aside before the windowless object is hosted next to it at
    // kWindowless.
    const ComPtr<IOleInPlaceSiteWindowless> windowedSite = inPlaceSite;
    FakeOptions options;
    options.windowless = true;
    constexpr RECT kWindowless = {150, 100, 250, 160};
    HostFake(options, kWindowless);
    ComPtr<IOleInPlaceSiteWindowless> windowlessSite;
    ASSERT_EQ(fake->Object()->ClientSite()->QueryInterface(IID_PPV_ARGS(windowlessSite.GetAddressOf())), S_OK);

    const COLORREF painted = RGB(255, 0, 255);
    // If the window colour were magenta, the checks could not tell a fill from no fill.
    ASSERT_NE(::GetSysColor(COLOR_WINDOW), painted);
    struct Case {
        const char* name;
        IOleInPlaceSiteWindowless* site;
        RECT object;
        DWORD flags;
        bool windowless;
    };
    const Case cases[] = {
        {"windowless", windowlessSite.Get(), kWindowless, OLEDC_PAINTBKGND, true},
        {"windowed", windowedSite.Get(), kItem, OLEDC_PAINTBKGND, false},
        {"windowless without the flag", windowlessSite.Get(), kWindowless, 0, true},
        {"windowed without the flag", windowedSite.Get(), kItem, 0, false},
    };
    const CUIWindowDC window(host.Hwnd());
    const CUIBrushHandle brush(::CreateSolidBrush(painted));
    RECT client = {};
    ::GetClientRect(host.Hwnd(), &client);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::FillRect(window.DC(), &client, brush.Get());
        HDC hDC = nullptr;
        ASSERT_EQ(c.site->GetDC(nullptr, c.flags, &hDC), S_OK);
        const RECT& r = c.object;
        // With OLEDC_PAINTBKGND the four corners and the centre take the window colour; without it
        // they stay magenta.
        const COLORREF inside = c.flags != 0 ? ::GetSysColor(COLOR_WINDOW) : painted;
        // RECT right and bottom are exclusive, so the far corners are at right - 1 and bottom - 1.
        for (const POINT p :
             {POINT{r.left, r.top}, POINT{r.right - 1, r.top}, POINT{r.left, r.bottom - 1},
              POINT{r.right - 1, r.bottom - 1}, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}}) {
            EXPECT_EQ(::GetPixel(window.DC(), p.x, p.y), inside) << p.x << "," << p.y;
        }
        if (c.windowless) {
            // For the windowless object, the pixels one step outside each edge must stay magenta,
            // so the fill covers only the object's rectangle and not the whole window.
            for (const POINT p : {POINT{r.left - 1, r.top}, POINT{r.left, r.top - 1}, POINT{r.right, r.bottom - 1},
                                  POINT{r.right - 1, r.bottom}}) {
                EXPECT_EQ(::GetPixel(window.DC(), p.x, p.y), painted) << p.x << "," << p.y;
            }
        }
        EXPECT_EQ(c.site->ReleaseDC(hDC), S_OK);
    }
}

// With no host window, the window calls would act on the desktop: the site does nothing then.
TEST_F(ActiveXSiteTest, WithoutAHostWindowTheDrawingCallsDoNothing)
{
    // The host window is destroyed directly, and the control then reports that it has no host
    // window.
    ASSERT_TRUE(::DestroyWindow(control->HostWindow()));
    ASSERT_EQ(control->HostWindow(), nullptr);
    // A marker value, so the refused GetDC is seen to null its output.
    HDC hDC = reinterpret_cast<HDC>(1);
    EXPECT_EQ(inPlaceSite->GetDC(nullptr, OLEDC_PAINTBKGND, &hDC), E_FAIL);
    EXPECT_EQ(hDC, nullptr);
    EXPECT_EQ(inPlaceSite->ReleaseDC(nullptr), E_FAIL);
    EXPECT_EQ(inPlaceSite->InvalidateRect(nullptr, FALSE), E_FAIL);
    EXPECT_EQ(inPlaceSite->InvalidateRgn(nullptr, FALSE), E_FAIL);
}

TEST_F(ActiveXSiteTest, WindowContextRefusesMissingOutPointersAndHandsOutAPlainFrame)
{
    ComPtr<IOleInPlaceFrame> pFrame;
    ComPtr<IOleInPlaceUIWindow> pDoc;
    RECT rcPos = {};
    RECT rcClip = {};
    OLEINPLACEFRAMEINFO info = {};
    // Both the frame pointer and the info structure are required.
    EXPECT_EQ(inPlaceSite->GetWindowContext(nullptr, pDoc.GetAddressOf(), &rcPos, &rcClip, &info), E_POINTER);
    EXPECT_EQ(inPlaceSite->GetWindowContext(pFrame.GetAddressOf(), pDoc.GetAddressOf(), &rcPos, &rcClip, nullptr),
              E_POINTER);
    ASSERT_EQ(inPlaceSite->GetWindowContext(pFrame.GetAddressOf(), pDoc.GetAddressOf(), &rcPos, &rcClip, &info), S_OK);
    EXPECT_EQ(pDoc, nullptr);
    // Position and clip are both the host window's client area, 100 by 50 at the origin.
    EXPECT_EQ(RectText(rcPos), "0,0,100,50");
    EXPECT_EQ(RectText(rcClip), "0,0,100,50");
    // The size is checked only where pointers are 4 bytes; cb is compared to sizeof on every
    // build.
    static_assert(sizeof(void*) != 4 || sizeof(OLEINPLACEFRAMEINFO) == 20);
    EXPECT_EQ(info.cb, sizeof(OLEINPLACEFRAMEINFO));
    EXPECT_FALSE(info.fMDIApp);
    EXPECT_EQ(info.hwndFrame, host.Hwnd());
    EXPECT_NE(info.haccel, nullptr);
    EXPECT_EQ(info.cAccelEntries, 1u);

    HWND hWnd = nullptr;
    EXPECT_EQ(pFrame->GetWindow(&hWnd), S_OK);
    EXPECT_EQ(hWnd, host.Hwnd());
    // The frame offers no border space, leaves accelerators untranslated and accepts status text.
    EXPECT_EQ(pFrame->RequestBorderSpace(nullptr), INPLACE_E_NOTOOLSPACE);
    EXPECT_EQ(pFrame->TranslateAccelerator(nullptr, 0), S_FALSE);
    EXPECT_EQ(pFrame->SetStatusText(L"x"), S_OK);
    // The active object is kept with a reference and let go again.
    CFakeOleObject* pObject = fake->Object();
    const LONG nBefore = pObject->RefCount();
    // SetActiveObject takes one reference, and SetActiveObject(nullptr) gives it back, as the
    // fake's count shows.
    EXPECT_EQ(pFrame->SetActiveObject(pObject, nullptr), S_OK);
    EXPECT_EQ(pObject->RefCount(), nBefore + 1);
    EXPECT_EQ(pFrame->SetActiveObject(nullptr, nullptr), S_OK);
    EXPECT_EQ(pObject->RefCount(), nBefore);
}

TEST_F(ActiveXSiteTest, EnumeratorYieldsTheObjectOnce)
{
    ComPtr<IEnumUnknown> pEnum;
    ASSERT_EQ(container->EnumObjects(OLECONTF_EMBEDDINGS, pEnum.GetAddressOf()), S_OK);
    ComPtr<IUnknown> pItem;
    // nFetched starts at 7, so each check proves that Next wrote the count.
    ULONG nFetched = 7;
    EXPECT_EQ(pEnum->Next(1, pItem.GetAddressOf(), &nFetched), S_OK);
    EXPECT_EQ(nFetched, 1u);
    ComPtr<IUnknown> pIdentity;
    fake->Object()->QueryInterface(IID_PPV_ARGS(pIdentity.GetAddressOf()));
    // The item is compared with the object's IUnknown, the pointer that gives COM identity.
    EXPECT_EQ(pItem.Get(), pIdentity.Get());
    // After the single object, Next answers S_FALSE with a count of 0, and skipping past the end
    // also answers S_FALSE.
    EXPECT_EQ(pEnum->Next(1, pItem.ReleaseAndGetAddressOf(), &nFetched), S_FALSE);
    EXPECT_EQ(nFetched, 0u);
    EXPECT_EQ(pEnum->Reset(), S_OK);
    EXPECT_EQ(pEnum->Skip(1), S_OK);
    EXPECT_EQ(pEnum->Skip(1), S_FALSE);
    EXPECT_EQ(pEnum->Reset(), S_OK);
    IUnknown* items[2] = {};
    // Asking for two returns the one object there is, with S_FALSE; items holds raw pointers, so
    // the fetched one is released by hand.
    EXPECT_EQ(pEnum->Next(2, items, &nFetched), S_FALSE);
    EXPECT_EQ(nFetched, 1u);
    items[0]->Release();
    ComPtr<IEnumUnknown> pClone;
    // Cloning is not offered.
    EXPECT_EQ(pEnum->Clone(pClone.GetAddressOf()), E_NOTIMPL);
}

TEST_F(ActiveXSiteTest, ExtendedControlIsTheObjectsDispatch)
{
    ComPtr<IDispatch> pDispatch;
    // The plain fake has no IDispatch: the site passes on the object's answer.
    EXPECT_EQ(controlSite->GetExtendedControl(pDispatch.GetAddressOf()), E_NOINTERFACE);
    EXPECT_EQ(pDispatch, nullptr);
}

TEST_F(ActiveXSiteTest, SiteAnswersUnexpectedOnceTheControlHasLetGo)
{
    // After the control lets go, the same site objects, still referenced by the test, refuse each
    // call with E_UNEXPECTED and null their output pointers.
    control->ReleaseHostedObject();
    HWND hWnd = reinterpret_cast<HWND>(1);
    EXPECT_EQ(inPlaceSite->GetWindow(&hWnd), E_UNEXPECTED);
    EXPECT_EQ(hWnd, nullptr);
    EXPECT_EQ(clientSite->ShowObject(), E_UNEXPECTED);
    EXPECT_EQ(inPlaceSite->OnInPlaceActivate(), E_UNEXPECTED);
    EXPECT_EQ(inPlaceSite->SetFocus(TRUE), E_UNEXPECTED);
    EXPECT_EQ(inPlaceSite->InvalidateRect(nullptr, FALSE), E_UNEXPECTED);
    ComPtr<IEnumUnknown> pEnum;
    EXPECT_EQ(container->EnumObjects(0, pEnum.GetAddressOf()), E_UNEXPECTED);
    ComPtr<IOleInPlaceFrame> pFrame;
    ComPtr<IOleInPlaceUIWindow> pDoc;
    RECT rcPos = {};
    RECT rcClip = {};
    OLEINPLACEFRAMEINFO info = {};
    EXPECT_EQ(inPlaceSite->GetWindowContext(pFrame.GetAddressOf(), pDoc.GetAddressOf(), &rcPos, &rcClip, &info),
              E_UNEXPECTED);
}

// ShowObject: the object draws its content into the host window at the control's rectangle.
TEST_F(ActiveXSiteTest, ShowObjectDrawsTheObjectAtTheControlsRectangle)
{
    // The log is cleared so that exactly one Draw, the one from ShowObject, is expected, at the
    // control's current Position wherever the layout placed it.
    fake->Object()->calls.clear();
    ASSERT_EQ(clientSite->ShowObject(), S_OK);
    const RECT rc = control->Position();
    const std::string expected = "Draw(1,-1," + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," +
                                 std::to_string(rc.right) + "," + std::to_string(rc.bottom) + ")";
    EXPECT_EQ(fake->Object()->CallsStartingWith("Draw"), std::vector<std::string>{expected});
}
