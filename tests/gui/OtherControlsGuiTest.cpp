/*
 * Drives the slider, the date field with its native picker, and the GIF player through a real test
 * window, checking back-buffer pixels, timers and notifications. Most tests use the
 * OtherControlsGuiTest fixture, which adds each control to a white vertical root and repaints so
 * its position is laid out. PagedWindow instead builds a skin with a tab layout, for tests about
 * hidden ancestors. GIFs are written into a temporary folder and found through ScopedResourcePath,
 * which must stay alive while controls load them by name. Frames are advanced by sending WM_TIMER
 * with the system id that the manager gives the control's frame timer.
 */
#include <gtest/gtest.h>

#include "FakeOleObject.h"
#include "GifFixture.h"
#include "ListGuiSupport.h"
#include "ManagerFixture.h"
#include "SkinnedTestWindow.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "controls/input/DateTime.h"
#include "controls/input/DateTimeWnd.h"
#include "controls/input/Slider.h"
#include "controls/layouts/TabLayout.h"
#include "controls/layouts/VerticalLayout.h"
#include "controls/media/GifAnim.h"
#include "core/SkinBuilder.h"

#include <commctrl.h>

#include <functional>
#include <random>
#include <string>

using namespace guitest;

namespace {

// Colours the pixel checks expect: the tests' GIFs drawn with colour index 0, 1 or 2 read back as
// red, green or blue.
constexpr COLORREF kRed = RGB(0xFF, 0, 0);
constexpr COLORREF kGreen = RGB(0, 0xFF, 0);
constexpr COLORREF kBlue = RGB(0, 0, 0xFF);

// Image names resolve against a folder of the test's own for the scope.
class ScopedResourcePath {
public:
    // Copies the current resource path before replacing it, so the destructor can put back the old
    // value.
    explicit ScopedResourcePath(const std::wstring& path) : m_saved(CWindowManagerUI::ResourcePath().GetData())
    {
        CWindowManagerUI::SetResourcePath(path.c_str());
    }
    // Restoring on destruction keeps a test's folder from leaking into later tests; copying is
    // deleted so only one object restores a given saved path.
    ~ScopedResourcePath() { CWindowManagerUI::SetResourcePath(m_saved.c_str()); }
    ScopedResourcePath(const ScopedResourcePath&) = delete;
    ScopedResourcePath& operator=(const ScopedResourcePath&) = delete;

private:
    std::wstring m_saved;
};

// A white window whose vertical root holds the controls under test, with a notification recorder.
class OtherControlsGuiTest : public ::testing::Test {
protected:
    // The root is attached and the recorder added before any control under test exists, so every
    // notification from controls added later is counted.
    OtherControlsGuiTest()
    {
        root = new CVerticalLayoutUI;
        root->ApplyAttributeString(L"bkcolor=\"#FFFFFFFF\" inset=\"10,10,10,10\" childpadding=\"10\"");
        host.Manager().AttachRoot(root);
        host.Manager().AddListener(&recorder);
    }
    // Members are destroyed after this body runs, the recorder before the host, so the listener
    // must be removed here or the manager would keep a pointer to a destroyed recorder.
    ~OtherControlsGuiTest() override { host.Manager().RemoveListener(&recorder); }

    // Attributes are applied before the control joins the root, and the immediate paint lays it
    // out, so Position() is valid as soon as this returns.
    template <class T> T* Add(const wchar_t* pstrAttributes)
    {
        auto* pControl = new T;
        pControl->ApplyAttributeString(pstrAttributes);
        root->AddItem(pControl);
        host.PaintNow(true);
        return pControl;
    }
    // Writes into the temporary folder; a bare name resolves as an image only while a
    // ScopedResourcePath on files.Path() is alive.
    bool WriteGif(const std::wstring& name, const std::string& bytes)
    {
        return wxlmtest::WriteFileBytes(files / name, bytes);
    }
    // Repaints first so the sampled back-buffer pixel reflects the latest state change rather than
    // the previous paint.
    COLORREF PixelAt(POINT pt)
    {
        host.PaintNow(true);
        return BackPixel(host.Manager(), pt.x, pt.y);
    }
    // A zero system id means the frame timer is not running; the ASSERT then returns from this
    // helper without sending anything, and the test is marked failed.
    void Tick(CControlUI* pControl)
    {
        const UINT systemId = host.Manager().TimerSystemId(pControl, CGifAnimUI::FrameTimerId);
        ASSERT_NE(systemId, 0u);
        host.Send(WM_TIMER, systemId);
    }

    wxlmtest::TempDir files;
    // Declared after files, so the window and any image it loaded are destroyed before the folder
    // is.
    TestHostWindow host{320, 240};
    ListNotificationRecorder recorder;
    // Owned by the manager once attached; kept here only to add and remove items.
    CVerticalLayoutUI* root = nullptr;
};

// A window of two tab pages built from a skin under a button "button": the page "probepage" holds
// a box "box" around the control under test, named "probe"; the other page is empty. The probe's
// page is either the first (shown when the root is attached) or the second (hidden then).
class PagedWindow {
public:
    // The probe markup is spliced in raw, so the caller supplies the name "probe"; the box's fixed
    // 30-pixel height gives the probe its row.
    PagedWindow(const std::wstring& probe, bool bProbePageFirst)
    {
        const std::wstring probePage =
            L"<VerticalLayout name=\"probepage\"><HorizontalLayout name=\"box\" height=\"30\">" + probe +
            L"</HorizontalLayout></VerticalLayout>";
        const std::wstring otherPage = L"<VerticalLayout name=\"otherpage\"/>";
        const std::wstring skin = L"<Window><VerticalLayout bkcolor=\"#FFFFFFFF\">"
                                  L"<Button name=\"button\" text=\"pick\" height=\"24\"/><TabLayout name=\"tabs\">" +
                                  (bProbePageFirst ? probePage + otherPage : otherPage + probePage) +
                                  L"</TabLayout></VerticalLayout></Window>";
        CSkinBuilder builder;
        // If the skin fails to build, nothing is attached and Find later returns null, which tests
        // catch through Probe's result.
        CControlUI* pRoot = builder.Create(skin.c_str(), nullptr, nullptr, &host.Manager(), nullptr);
        if (pRoot != nullptr) {
            host.Manager().AttachRoot(pRoot);
            host.PaintNow(true);
        }
    }
    // A static_cast only: the caller must know the probe's type, and a null result passes through
    // unchanged.
    template <class T> T* Probe() { return static_cast<T*>(Find(L"probe")); }
    CControlUI* Find(const wchar_t* pstrName) { return host.Manager().ControlByName(pstrName); }
    // Selects the probe's page or the other one, as a tab switch does.
    void ShowProbePage(bool bShow)
    {
        auto* pTabs = static_cast<CTabLayoutUI*>(Find(L"tabs"));
        // Selecting one page of the tab layout hides the other, so this either shows the probe's
        // page or hides it behind the empty one.
        pTabs->SelectItemControl(Find(bShow ? L"probepage" : L"otherpage"));
        host.PaintNow(true);
    }

    TestHostWindow host{320, 120};
};

// Null when no picker is open, so tests can assert on the handle directly.
HWND PickerOf(CDateTimeUI* pDate)
{
    return pDate->PickerWindow() != nullptr ? pDate->PickerWindow()->WindowHandle() : nullptr;
}

SYSTEMTIME PickerDate(HWND hPicker)
{
    // Zero-initialised so a query that fails yields a zero date instead of indeterminate fields.
    SYSTEMTIME date = {};
    ::SendMessageW(hPicker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date));
    return date;
}

} // namespace

TEST_F(OtherControlsGuiTest, SliderThumbDragsWithTheMouseAndMovesWithTheKeys)
{
    // Three 10x10 single-frame images in colour indices 0, 1 and 2, so the thumb's normal, hot and
    // pushed states read back as red, green and blue.
    ASSERT_TRUE(WriteGif(L"thumb.gif", MakeGif(10, 10, {{0, 0}})));
    ASSERT_TRUE(WriteGif(L"hot.gif", MakeGif(10, 10, {{1, 0}})));
    ASSERT_TRUE(WriteGif(L"pushed.gif", MakeGif(10, 10, {{2, 0}})));
    const ScopedResourcePath resources(files.Path());
    auto* pSlider = Add<CSliderUI>(L"height=\"20\" width=\"210\" thumbsize=\"10,10\" thumbimage=\"thumb.gif\" "
                                   L"thumbhotimage=\"hot.gif\" thumbpushedimage=\"pushed.gif\" sendmove=\"true\" "
                                   L"step=\"2\"");
    // A width of 210 with a 10-pixel thumb leaves a 200-pixel track, and the thumb's centre starts
    // at left + 5.
    const RECT rc = pSlider->Position();
    ASSERT_EQ(rc.right - rc.left, 210);
    const int y = (rc.top + rc.bottom) / 2;
    EXPECT_EQ(PixelAt({rc.left + 5, y}), kRed) << "the thumb at the minimum";

    // Drag the thumb to the middle of the 200-pixel track.
    ::SendMessageW(host.Hwnd(), WM_MOUSEMOVE, 0, ClientPoint(rc.left + 5, y));
    EXPECT_EQ(PixelAt({rc.left + 5, y}), kGreen) << "the hot thumb";
    ::SendMessageW(host.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(rc.left + 5, y));
    EXPECT_EQ(PixelAt({rc.left + 5, y}), kBlue) << "the pushed thumb";
    // Moves to x = 25, 65 and 105: three moves while pushed, each raising movevaluechanged because
    // sendmove is true, and no valuechanged until release.
    for (int x = 25; x <= 105; x += 40) {
        ::SendMessageW(host.Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(rc.left + x, y));
    }
    EXPECT_EQ(recorder.Count(L"movevaluechanged"), 3);
    EXPECT_EQ(recorder.Count(L"valuechanged"), 0);
    ::SendMessageW(host.Hwnd(), WM_LBUTTONUP, 0, ClientPoint(rc.left + 105, y));
    // Released 100 pixels along the 200-pixel track, so the value is half the range, 50.
    EXPECT_EQ(pSlider->Value(), 50);
    EXPECT_EQ(recorder.Count(L"valuechanged"), 1);
    EXPECT_EQ(PixelAt({rc.left + 105, y}), kGreen) << "released under the pointer: hot";
    EXPECT_EQ(PixelAt({rc.left + 5, y}), RGB(0xFF, 0xFF, 0xFF)) << "nothing left at the old place";
    host.Send(WM_MOUSELEAVE);
    EXPECT_EQ(PixelAt({rc.left + 105, y}), kRed) << "the pointer left";

    // The click gave the slider the focus; the arrows move it by its step.
    EXPECT_EQ(host.Manager().FocusControl(), pSlider);
    // With step 2 the value goes 50 + 2 + 2 - 2 = 52, and each key press adds one valuechanged to
    // the one from the release, making 4.
    KeyPress(host.Hwnd(), VK_RIGHT);
    KeyPress(host.Hwnd(), VK_RIGHT);
    KeyPress(host.Hwnd(), VK_LEFT);
    EXPECT_EQ(pSlider->Value(), 52);
    EXPECT_EQ(recorder.Count(L"valuechanged"), 4);
    EXPECT_EQ(recorder.Last(L"valuechanged")->sender, pSlider);
}

TEST_F(OtherControlsGuiTest, DatePickedInTheNativePickerIsCopiedBack)
{
    auto* pDate = Add<CDateTimeUI>(L"height=\"24\" width=\"160\" text=\"2024-02-28\"");
    EXPECT_EQ(pDate->Text(), L"2024-02-28");
    // A real click on the control is what opens the picker here.
    ClickAt(host.Hwnd(), CenterOf(pDate->Position()));
    const HWND hPicker = PickerOf(pDate);
    ASSERT_NE(hPicker, nullptr);
    wchar_t szClass[32] = {};
    ::GetClassNameW(hPicker, szClass, 32);
    EXPECT_STREQ(szClass, L"DateTimeWnd");
    // The picker is a child of the host and sits exactly over the control, so its screen rectangle
    // is mapped to client coordinates before the comparison.
    EXPECT_EQ(::GetParent(hPicker), host.Hwnd());
    EXPECT_TRUE(::IsWindowVisible(hPicker));
    EXPECT_EQ(::GetFocus(), hPicker);
    RECT rcPicker = {};
    ::GetWindowRect(hPicker, &rcPicker);
    ::MapWindowPoints(nullptr, host.Hwnd(), reinterpret_cast<POINT*>(&rcPicker), 2);
    EXPECT_EQ(activextest::RectText(rcPicker), activextest::RectText(pDate->Position()));
    SYSTEMTIME shown = PickerDate(hPicker);
    EXPECT_EQ(shown.wYear, 2024);
    EXPECT_EQ(shown.wMonth, 2);
    EXPECT_EQ(shown.wDay, 28);

    // The arrows pick a field of the picker and raise it (which field Right selects first differs
    // between systems); the control keeps its date meanwhile.
    KeyPress(hPicker, VK_RIGHT);
    KeyPress(hPicker, VK_UP);
    const SYSTEMTIME picked = PickerDate(hPicker);
    // Only asserts that the date changed, since which field moved depends on the system.
    EXPECT_NE(CDateTimeUI::FormatDate(picked), L"2024-02-28");
    EXPECT_EQ(pDate->Text(), L"2024-02-28");

    // The focus goes elsewhere: the picker closes and its date is the control's.
    ::SetFocus(host.Hwnd());
    // Moving the focus to the host closes the picker asynchronously, so the test pumps until the
    // handle is gone before reading the copied text.
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(hPicker); }));
    EXPECT_EQ(pDate->PickerWindow(), nullptr);
    EXPECT_EQ(pDate->Text(), CDateTimeUI::FormatDate(picked));
}

TEST_F(OtherControlsGuiTest, EscapeClosesThePickerWithoutCopying)
{
    auto* pDate = Add<CDateTimeUI>(L"height=\"24\" text=\"1999-12-31\"");
    // Space on the focused control opens the picker without a click.
    host.Manager().SetFocusControl(pDate);
    KeyPress(host.Hwnd(), VK_SPACE);
    const HWND hPicker = PickerOf(pDate);
    ASSERT_NE(hPicker, nullptr);
    KeyPress(hPicker, VK_RIGHT);
    KeyPress(hPicker, VK_DOWN);
    EXPECT_NE(CDateTimeUI::FormatDate(PickerDate(hPicker)), L"1999-12-31");
    ::SendMessageW(hPicker, WM_KEYDOWN, VK_ESCAPE, 1);
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(hPicker); }));
    EXPECT_EQ(pDate->Text(), L"1999-12-31");
    // Deleting the control while its picker is open takes the picker with it.
    ClickAt(host.Hwnd(), CenterOf(pDate->Position()));
    const HWND hSecond = PickerOf(pDate);
    ASSERT_NE(hSecond, nullptr);
    // Removal alone, with no focus change, must destroy the open picker.
    root->RemoveItem(pDate);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hSecond); }));
}

// The picker closes, copying its date back as when the focus leaves, when anything above its
// control is hidden: a box around it, or its page by a tab switch. A button's "click" opened the
// picker, so the window's focus is the button's and hiding the field moves no focus: only the field
// itself can close its picker.
TEST_F(OtherControlsGuiTest, ThePickerClosesWhenAnAncestorOfItsControlIsHidden)
{
    // Each entry pairs a trace label with a way of hiding an ancestor; a fresh window is built per
    // entry so one hiding does not affect the next.
    const std::pair<const char*, std::function<void(PagedWindow&)>> hides[] = {
        {"the box around it", [](PagedWindow& window) { window.Find(L"box")->SetVisible(false); }},
        {"its page", [](PagedWindow& window) { window.ShowProbePage(false); }},
    };
    for (const auto& [name, hide] : hides) {
        SCOPED_TRACE(name);
        PagedWindow window(L"<DateTime name=\"probe\" text=\"2024-02-28\"/>", true);
        auto* pDate = window.Probe<CDateTimeUI>();
        ASSERT_NE(pDate, nullptr);
        ListNotificationRecorder clicks;
        // The hook opens the picker from the button's click notification, so the focus stays with
        // the button rather than moving to the field.
        clicks.hook = [pDate](UINotification& notification) {
            if (notification.type == L"click") {
                pDate->OpenPicker();
            }
        };
        window.host.Manager().AddListener(&clicks);
        ClickAt(window.host.Hwnd(), CenterOf(window.Find(L"button")->Position()));
        // Removed right after the click so no later click reopens the picker.
        window.host.Manager().RemoveListener(&clicks);
        const HWND hPicker = PickerOf(pDate);
        ASSERT_NE(hPicker, nullptr);
        // Confirms the premise that the field lacks focus, so any closing must come from the
        // hiding alone.
        ASSERT_EQ(window.host.Manager().FocusControl(), window.Find(L"button"));
        KeyPress(hPicker, VK_RIGHT);
        KeyPress(hPicker, VK_UP);
        const SYSTEMTIME picked = PickerDate(hPicker);
        ASSERT_NE(CDateTimeUI::FormatDate(picked), L"2024-02-28");

        hide(window);
        EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hPicker); })) << "nothing of it stays over the window";
        EXPECT_EQ(pDate->PickerWindow(), nullptr);
        EXPECT_EQ(pDate->Text(), CDateTimeUI::FormatDate(picked));
    }
}

TEST_F(OtherControlsGuiTest, GifFramesAdvanceOnTheirOwnDelays)
{
    // Pairs are a colour index and a delay; the steps below expect delays of 10 and 20 to run as
    // 100 and 200 ms and a zero delay to run as 100 ms.
    ASSERT_TRUE(WriteGif(L"anim.gif", MakeGif(8, 8, {{0, 10}, {1, 0}, {2, 20}})));
    const ScopedResourcePath resources(files.Path());
    auto* pGif = Add<CGifAnimUI>(L"bkimage=\"anim.gif\" autosize=\"true\"");
    ASSERT_EQ(pGif->FrameCount(), 3u);
    EXPECT_EQ(pGif->Width(), 8) << "autosize";
    EXPECT_EQ(pGif->Height(), 8);
    EXPECT_TRUE(pGif->IsPlaying()) << "autoplay";
    const POINT centre = CenterOf(pGif->Position());
    struct Step {
        UINT frame;
        UINT elapse;
        COLORREF color;
    };
    // Four ticks walk frames 0, 1, 2 and wrap to 0, each step checking that the timer interval
    // matches the frame on show; the fourth tick leaves frame 1 current.
    const Step steps[] = {{0, 100, kRed}, {1, 100, kGreen}, {2, 200, kBlue}, {0, 100, kRed}};
    for (const Step& step : steps) {
        EXPECT_EQ(pGif->CurrentFrame(), step.frame);
        EXPECT_EQ(host.Manager().TimerElapse(pGif, CGifAnimUI::FrameTimerId), step.elapse) << step.frame;
        EXPECT_EQ(PixelAt(centre), step.color) << step.frame;
        Tick(pGif);
    }
    EXPECT_EQ(pGif->CurrentFrame(), 1u);

    // Pausing kills the timer (interval 0) but keeps frame 1; playing resumes there with that
    // frame's 100 ms.
    pGif->PauseGif();
    EXPECT_EQ(host.Manager().TimerElapse(pGif, CGifAnimUI::FrameTimerId), 0u);
    EXPECT_EQ(pGif->CurrentFrame(), 1u);
    EXPECT_TRUE(pGif->PlayGif());
    EXPECT_EQ(host.Manager().TimerElapse(pGif, CGifAnimUI::FrameTimerId), 100u);
    // Stopping rewinds to frame 0, which repaints red.
    pGif->StopGif();
    EXPECT_EQ(pGif->CurrentFrame(), 0u);
    EXPECT_FALSE(pGif->IsPlaying());
    EXPECT_EQ(PixelAt(centre), kRed);
}

TEST_F(OtherControlsGuiTest, GifAnimatesExactlyWhileItAndEveryAncestorAreShown)
{
    // Two frames, so a single tick visibly moves from frame 0 to frame 1.
    ASSERT_TRUE(WriteGif(L"anim.gif", MakeGif(8, 8, {{0, 10}, {1, 10}})));
    const ScopedResourcePath resources(files.Path());
    // The page is either shown or hidden at attach time, so the timer must also wait until the
    // page is first shown.
    for (const bool bProbePageFirst : {true, false}) {
        SCOPED_TRACE(bProbePageFirst ? "its page shown when the root was attached"
                                     : "its page hidden when the root was attached");
        PagedWindow window(L"<GifAnim name=\"probe\" bkimage=\"anim.gif\" width=\"8\" height=\"8\"/>", bProbePageFirst);
        auto* pGif = window.Probe<CGifAnimUI>();
        ASSERT_NE(pGif, nullptr);
        ASSERT_EQ(pGif->FrameCount(), 2u);
        EXPECT_TRUE(pGif->IsPlaying()) << "autoplay";
        auto ticking = [&] { return window.host.Manager().TimerElapse(pGif, CGifAnimUI::FrameTimerId) != 0; };
        // ticking() reads the timer's interval, which is zero when no timer is set.
        EXPECT_EQ(ticking(), bProbePageFirst);

        window.ShowProbePage(true);
        EXPECT_TRUE(ticking());
        window.ShowProbePage(false);
        EXPECT_FALSE(ticking()) << "its page is hidden";
        window.ShowProbePage(true);
        EXPECT_TRUE(ticking());

        CControlUI* pBox = window.Find(L"box");
        // Hiding the box, then the player, then showing the box again must keep the timer off,
        // because the player itself is still hidden; it restarts only once both are shown.
        pBox->SetVisible(false);
        EXPECT_FALSE(ticking()) << "the box around it is hidden";
        pGif->SetVisible(false);
        pBox->SetVisible(true);
        EXPECT_FALSE(ticking()) << "the player itself is still hidden";
        pGif->SetVisible(true);
        EXPECT_TRUE(ticking());
        EXPECT_TRUE(pGif->IsPlaying());
        const UINT systemId = window.host.Manager().TimerSystemId(pGif, CGifAnimUI::FrameTimerId);
        ASSERT_NE(systemId, 0u);
        window.host.Send(WM_TIMER, systemId);
        EXPECT_EQ(pGif->CurrentFrame(), 1u) << "it goes on from where it stood";
    }
}

TEST_F(OtherControlsGuiTest, GifWithoutAutoplayWaitsAndOtherTimersPassUnseen)
{
    // A full path, with no ScopedResourcePath, so the control must load the file exactly as given.
    const std::wstring path = files / L"still.gif";
    ASSERT_TRUE(wxlmtest::WriteFileBytes(path, MakeGif(8, 8, {{2, 5}, {1, 5}})));
    auto* pGif = Add<CGifAnimUI>((L"height=\"20\" autoplay=\"false\" bkimage=\"" + path + L"\"").c_str());
    EXPECT_EQ(pGif->FrameCount(), 2u) << "a full path works too";
    EXPECT_FALSE(pGif->IsPlaying());
    EXPECT_EQ(host.Manager().TimerSystemId(pGif, CGifAnimUI::FrameTimerId), 0u);
    ASSERT_TRUE(pGif->PlayGif());
    // The first frame's delay of 5 gives an interval of 50 ms.
    EXPECT_EQ(host.Manager().TimerElapse(pGif, CGifAnimUI::FrameTimerId), 50u);
    // A second timer, id 7, on the same control checks that only the frame timer moves frames and
    // that the control takes its timers without raising a "timer" notification.
    ASSERT_TRUE(host.Manager().StartTimer(pGif, 7, 1000));
    host.Send(WM_TIMER, host.Manager().TimerSystemId(pGif, 7));
    EXPECT_EQ(pGif->CurrentFrame(), 0u) << "only timer 100 advances";
    EXPECT_EQ(recorder.Count(L"timer"), 0) << "and nothing is passed on";
}

TEST_F(OtherControlsGuiTest, BrokenOrStillGifsNeverStartTheTimer)
{
    // Used only as the source of the truncated case's first 40 bytes.
    const std::string full = MakeGif(8, 8, {{0, 10}, {1, 10}, {2, 10}});
    struct Case {
        const wchar_t* name;
        std::string bytes;
        UINT frames;
        COLORREF centre;
    };
    // A frame count of zero covers every image that cannot play; CLR_INVALID marks a case whose
    // centre pixel is not compared. missing.gif has empty bytes, so no file is written for it.
    const Case cases[] = {
        {L"single.gif", MakeGif(8, 8, {{1, 10}}), 1, kGreen},
        {L"empty.gif", MakeGif(8, 8, {}), 0, RGB(0xFF, 0xFF, 0xFF)},
        {L"truncated.gif", full.substr(0, 40), 0, CLR_INVALID},
        {L"notagif.gif", "GIF89a but nothing else", 0, RGB(0xFF, 0xFF, 0xFF)},
        {L"missing.gif", "", 0, RGB(0xFF, 0xFF, 0xFF)},
    };
    const ScopedResourcePath resources(files.Path());
    for (const Case& c : cases) {
        if (!c.bytes.empty()) {
            ASSERT_TRUE(WriteGif(c.name, c.bytes));
        }
        auto* pGif = Add<CGifAnimUI>((L"width=\"40\" height=\"20\" bkimage=\"" + std::wstring(c.name) + L"\"").c_str());
        EXPECT_EQ(pGif->FrameCount(), c.frames) << c.name;
        EXPECT_FALSE(pGif->PlayGif()) << c.name;
        EXPECT_EQ(host.Manager().TimerSystemId(pGif, CGifAnimUI::FrameTimerId), 0u) << c.name;
        // Painted in every case, so drawing a broken image is exercised even when the colour is
        // not compared.
        const COLORREF centre = PixelAt(CenterOf(pGif->Position()));
        if (c.centre != CLR_INVALID) {
            EXPECT_EQ(centre, c.centre) << c.name;
        }
        // Removed each time so the next case is laid out in the same place.
        root->RemoveItem(pGif);
    }
}

// A mutation driver for the GIF player's image stream (decoded by the system's GDI+): seeded
// random damage to a three-frame GIF, from byte flips to a huge logical screen, is shown or
// refused as a whole; the frame timer runs only for an image of two frames or more, within
// the system's timer limits, and the current frame stays inside the image.
TEST_F(OtherControlsGuiTest, DamagedGifStreamsAreShownOrRefusedWhole)
{
    // The same frames as the delay test, so an undamaged copy plays three frames.
    const std::string full = MakeGif(8, 8, {{0, 10}, {1, 0}, {2, 20}});
    // A fresh seed each run, traced so a failure reports the seed that produced it.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const ScopedResourcePath resources(files.Path());
    int nPlaying = 0;
    int nRefused = 0;
    for (int i = 0; i < 150; ++i) {
        std::string bytes = full;
        // One to six mutations per image, each at a random offset: overwrite a byte, truncate,
        // insert up to 64 copies of a byte, erase up to 8 bytes, or set one of bytes 6 to 9, the
        // GIF header's logical screen width and height, to 0xFF.
        for (unsigned n = 1 + random() % 6; n > 0; --n) {
            const size_t at = random() % bytes.size();
            switch (random() % 5) {
            case 0: bytes[at] = static_cast<char>(random()); break;
            case 1: bytes.resize(at); break;
            case 2: bytes.insert(at, 1 + random() % 64, static_cast<char>(random())); break;
            case 3: bytes.erase(at, 1 + random() % 8); break;
            default: // a width, height or delay field to an extreme
                if (bytes.size() > 9) {
                    bytes[6 + random() % 4] = '\xFF';
                }
                break;
            }
            // Keeps at least one byte so the next random() % bytes.size() never divides by zero.
            if (bytes.empty()) {
                bytes = "G";
            }
        }
        // A distinct file for each iteration, so a failing index points to its own damaged image.
        const std::wstring name = L"damaged" + std::to_wstring(i) + L".gif";
        ASSERT_TRUE(WriteGif(name, bytes));
        auto* pGif = Add<CGifAnimUI>((L"width=\"40\" height=\"20\" bkimage=\"" + name + L"\"").c_str());
        const UINT nFrames = pGif->FrameCount();
        const UINT systemId = host.Manager().TimerSystemId(pGif, CGifAnimUI::FrameTimerId);
        // Any image of two frames or more must play with intervals between 10 ms and
        // USER_TIMER_MAXIMUM, and four ticks must keep the frame index below the count.
        if (nFrames >= 2) {
            ++nPlaying;
            ASSERT_TRUE(pGif->IsPlaying()) << i;
            for (int tick = 0; tick < 4; ++tick) {
                const UINT elapse = host.Manager().TimerElapse(pGif, CGifAnimUI::FrameTimerId);
                ASSERT_GE(elapse, 10u) << i;
                ASSERT_LE(elapse, static_cast<UINT>(USER_TIMER_MAXIMUM)) << i;
                Tick(pGif);
                ASSERT_LT(pGif->CurrentFrame(), nFrames) << i;
                host.PaintNow(true);
            }
        } else {
            // Only zero-frame images count as refused; a single surviving frame is neither playing
            // nor refused.
            nRefused += nFrames == 0 ? 1 : 0;
            ASSERT_FALSE(pGif->IsPlaying()) << i;
            ASSERT_EQ(systemId, 0u) << i;
            ASSERT_FALSE(pGif->PlayGif()) << i;
        }
        root->RemoveItem(pGif);
    }
    // Both counters must be non-zero, so the 150 images take both the playing path and the refused
    // path.
    EXPECT_GT(nPlaying, 0) << "some damage leaves a playable image";
    EXPECT_GT(nRefused, 0) << "some damage leaves nothing to show";
    // The window still shows a sound GIF afterwards.
    ASSERT_TRUE(WriteGif(L"sound.gif", full));
    auto* pGif = Add<CGifAnimUI>(L"width=\"40\" height=\"20\" bkimage=\"sound.gif\"");
    EXPECT_EQ(pGif->FrameCount(), 3u);
    EXPECT_EQ(PixelAt(CenterOf(pGif->Position())), kRed);
}

// The gallery skin of the other controls, built in a real window; its picture goes to the build tree.
TEST(OtherControlsGalleryTest, TheGallerySkinBuildsEveryControlAndSavesAPicture)
{
    // ReadFileBytes returns an optional that is empty when the file cannot be read.
    const auto bytes = wxlmtest::ReadFileBytes(wxlmtest::SourceDir() + L"\\tests\\gui\\gallery\\OtherControls.xml");
    ASSERT_TRUE(bytes.has_value());
    // Widens each byte to one wide character, which keeps ASCII text intact; the skin starts at
    // "<Window", dropping anything before it.
    const std::wstring text(bytes->begin(), bytes->end());
    const std::wstring skin = text.substr(text.find(L"<Window"));
    // The gallery's pictures are drawn here: a GIF of three frames, a thumb and a fill.
    wxlmtest::TempDir files;
    // A temporary folder of the test's own, since this test has no fixture.
    ASSERT_TRUE(wxlmtest::WriteFileBytes(files / L"gallery-anim.gif", MakeGif(24, 24, {{2, 10}, {1, 10}, {0, 10}})));
    ASSERT_TRUE(wxlmtest::WriteFileBytes(files / L"gallery-thumb.gif", MakeGif(12, 18, {{0, 0}})));
    ASSERT_TRUE(wxlmtest::WriteFileBytes(files / L"gallery-fill.gif", MakeGif(4, 4, {{2, 0}})));
    const ScopedResourcePath resources(files.Path());
    // Declared before the host, so OLE stays initialised until after the window and its Flash
    // control are destroyed.
    const activextest::ScopedOle ole; // for the Flash control

    TestHostWindow host{420, 260};
    CSkinBuilder builder;
    CControlUI* pRoot = builder.Create(skin.c_str(), nullptr, nullptr, &host.Manager(), nullptr);
    ASSERT_NE(pRoot, nullptr);
    host.Manager().AttachRoot(pRoot);
    host.PaintNow(true);
    CWindowManagerUI& pm = host.Manager();
    // Each named control must exist and report its expected type name.
    for (const auto& [name, type] : {std::pair{L"slider", L"SliderUI"},
                                     {L"vslider", L"SliderUI"},
                                     {L"gif", L"GifAnimUI"},
                                     {L"date", L"DateTimeUI"},
                                     {L"flash", L"Flash"}}) {
        ASSERT_NE(pm.ControlByName(name), nullptr) << name;
        EXPECT_STREQ(pm.ControlByName(name)->TypeName(), type);
    }
    EXPECT_EQ(pm.ControlByName(L"date")->Text(), L"2026-12-11");
    EXPECT_EQ(static_cast<CSliderUI*>(pm.ControlByName(L"slider"))->Value(), 60);
    EXPECT_EQ(static_cast<CGifAnimUI*>(pm.ControlByName(L"gif"))->FrameCount(), 3u);
    // The picture goes to the build tree, so it outlives the temporary folder.
    EXPECT_TRUE(SaveBackBuffer(pm, wxlmtest::BuildDir() + L"\\other-controls-gallery.bmp"));
}
