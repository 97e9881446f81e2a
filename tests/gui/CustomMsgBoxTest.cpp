// The launcher's skinned message box, shown modally over a real owner window and driven by a
// scripted person that acts from the owner's timer while the box's loop runs.

#include "CustomMsgBox.h"

#include "LauncherResources.h"
#include "ManagerFixture.h"
#include "RefuseWindowCreation.h"
#include "SkinnedTestWindow.h"

#include "controls/containers/Container.h"
#include "core/ResourceSettings.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace guitest;
using namespace Tarvo;

namespace {

// The owner is 400 by 300; the placement test centres the box using those sizes.
constexpr wchar_t kOwnerSkin[] = L"<Window size=\"400,300\"><VerticalLayout name=\"ownerRoot\" bkcolor=\"#FFF0F0F0\"/>"
                                 L"</Window>";
// The owner's timer id for the person's steps; any other timer goes to the base class.
constexpr UINT_PTR kPersonTimer = 900;
constexpr WPARAM kGaveUp = 99; // the person closes a box that never became ready with this

// Client points of the box's controls, from its skin.
constexpr POINT kOkButton = {220, 224};
constexpr POINT kCloseButton = {420, 20};
// A point on the box's caption, which WM_NCHITTEST is expected to report as HTCAPTION.
constexpr POINT kCaption = {100, 70};

// Counts every box made and deleted, and keeps the latest for the person to look at.
class CountingBox : public CustomMsgBox {
public:
    // SetUp resets both counters and TearDown expects them equal, so every box made must be
    // deleted.
    CountingBox()
    {
        ++constructed;
        latest = this;
    }
    ~CountingBox() override
    {
        ++destroyed;
        // latest is cleared only when it is this box, so deleting an older box leaves a newer one
        // visible.
        if (latest == this) {
            latest = nullptr;
        }
    }

    static inline int constructed = 0;
    static inline int destroyed = 0;
    static inline CountingBox* latest = nullptr;
};

// The owner: a skinned window that remembers the boxes it was told about and runs the person's
// steps from its timer. A step returns false to be asked again at the next tick.
class OwnerWindow : public CSkinnedTestWindow {
public:
    using Step = std::function<bool()>;

    OwnerWindow() : CSkinnedTestWindow(kOwnerSkin) {}

    // Each WM_UI_MODAL_OPENED carries the box's handle in lParam; it is recorded and the message
    // still reaches the base.
    LRESULT ProcessWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (uMsg == WM_UI_MODAL_OPENED) {
            modalOpened.push_back(reinterpret_cast<HWND>(lParam));
        }
        return CSkinnedTestWindow::ProcessWindowMessage(uMsg, wParam, lParam);
    }

    LRESULT OnCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override
    {
        // Only ticks of the person's timer run steps; everything else goes to the base.
        if (uMsg != WM_TIMER || wParam != kPersonTimer) {
            return CSkinnedTestWindow::OnCustomMessage(uMsg, wParam, lParam, bHandled);
        }
        RunSteps();
        bHandled = true;
        return 0;
    }

    // The person starts acting once the loop runs; a person that waits too long closes the box.
    void Act(std::deque<Step> steps)
    {
        m_steps = std::move(steps);
        // Steps still pending after 20 seconds make RunSteps give up.
        m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        ::SetTimer(WindowHandle(), kPersonTimer, 10, nullptr);
    }
    // The most recently announced box, or null before any was announced.
    HWND Box() const { return modalOpened.empty() ? nullptr : modalOpened.back(); }

    std::vector<HWND> modalOpened;
    bool gaveUp = false;

private:
    void RunSteps()
    {
        // Steps run in order while they return true; the first to return false stays at the front
        // for the next tick, 10 ms later, and the steps behind it wait too.
        while (!m_steps.empty() && m_steps.front()()) {
            m_steps.pop_front();
        }
        // The deadline counts only while steps remain; posting WM_CLOSE with kGaveUp ends Show,
        // and TearDown then fails on gaveUp.
        if (!m_steps.empty() && std::chrono::steady_clock::now() > m_deadline) {
            gaveUp = true;
            m_steps.clear();
            ::PostMessageW(Box(), WM_CLOSE, kGaveUp, 0);
        }
        // With no steps left, the timer stops so the loop sees no further ticks.
        if (m_steps.empty()) {
            ::KillTimer(WindowHandle(), kPersonTimer);
        }
    }

    std::deque<Step> m_steps;
    std::chrono::steady_clock::time_point m_deadline;
};

// Posted, not sent, so the box's own loop handles move, down and up in order after the current
// step returns.
void PostClick(HWND hWnd, POINT pt)
{
    const LPARAM lParam = ClientPoint(pt.x, pt.y);
    ::PostMessageW(hWnd, WM_MOUSEMOVE, 0, lParam);
    ::PostMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    ::PostMessageW(hWnd, WM_LBUTTONUP, 0, lParam);
}

IContainerUI* AsContainer(CControlUI* pControl)
{
    // The container interface is looked up by name; a null control gives null.
    return pControl != nullptr ? static_cast<IContainerUI*>(pControl->LookupInterface(L"IContainer")) : nullptr;
}

// Pixels of the box's back buffer in a rectangle whose colour is dark like the skin's #444444 text.
int DarkPixels(HDC hDC, RECT rc)
{
    // A pixel counts only when all three channels are below 0xA0: #444444 (0x44 each) counts,
    // white does not, and CLR_INVALID never does.
    int nDark = 0;
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            const COLORREF c = ::GetPixel(hDC, x, y);
            nDark += (c != CLR_INVALID && GetRValue(c) < 0xA0 && GetGValue(c) < 0xA0 && GetBValue(c) < 0xA0) ? 1 : 0;
        }
    }
    return nDark;
}

RECT WorkArea()
{
    // The work area the placement test expects the box to stay inside.
    RECT rc = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0);
    return rc;
}

class CustomMsgBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The box's skin comes from these resources, so nothing works without the module.
        ASSERT_NE(m_resources.Module(), nullptr);
        CountingBox::constructed = 0;
        CountingBox::destroyed = 0;
        // The owner sits at 300,200; pumping lets it show and paint before a box is opened over
        // it.
        ASSERT_NE(m_owner.CreateAt(nullptr, 300, 200), nullptr);
        PumpMessages();
    }
    void TearDown() override
    {
        // gaveUp means some step never succeeded before the deadline.
        EXPECT_FALSE(m_owner.gaveUp) << "the box never became ready";
        EXPECT_EQ(CountingBox::constructed, CountingBox::destroyed);
    }

    // Show blocks in the box's modal loop until the box closes; the person's steps run from owner
    // timer ticks inside that loop.
    int Show(const std::wstring& text) { return ShowCustomMsgBox(std::make_unique<CountingBox>(), Owner(), text); }
    HWND Owner() const { return m_owner.WindowHandle(); }

    // Ready: the box is shown and painted, so its controls are laid out.
    OwnerWindow::Step WaitUntilPainted()
    {
        return [this] {
            const HWND hBox = m_owner.Box();
            CountingBox* pBox = CountingBox::latest;
            // Ready means visible with no pending update region; for a CountingBox also a back
            // buffer and no pending layout. pBox is null when the box made is not a CountingBox,
            // and then only the window checks apply.
            return hBox != nullptr && ::IsWindowVisible(hBox) && !::GetUpdateRect(hBox, nullptr, FALSE) &&
                   (pBox == nullptr ||
                    (pBox->Manager().OffscreenDC() != nullptr && !pBox->Manager().IsLayoutNeeded()));
        };
    }
    OwnerWindow::Step Do(std::function<void()> action)
    {
        // Do turns an action into a step that succeeds at once, so the action runs exactly once.
        return [action = std::move(action)] {
            action();
            return true;
        };
    }
    OwnerWindow::Step Click(POINT pt)
    {
        // The box handle is read when the step runs, since the box does not exist yet when Act is
        // called.
        return Do([this, pt] { PostClick(m_owner.Box(), pt); });
    }

    LauncherResources m_resources;
    OwnerWindow m_owner;
};

TEST_F(CustomMsgBoxTest, TextLandsOnTheCentredMessageLineAndTheTitleKeepsItsText)
{
    CControlUI* pLine = nullptr;
    std::wstring lineText, lineParent, titleText;
    int nDarkLeft = -1, nDarkMiddle = -1, nDarkRight = -1;
    // Act comes before Show: its timer is set now, but the steps run only once the box's loop is
    // pumping.
    m_owner.Act({WaitUntilPainted(), Do([&] {
                     CWindowManagerUI& manager = CountingBox::latest->Manager();
                     pLine = manager.ControlByName(L"labelTip");
                     lineText = pLine->Text().GetData();
                     lineParent = pLine->Parent()->Name().GetData();
                     // The title is the first child of the root's first child.
                     CControlUI* pTop = AsContainer(manager.Root())->ItemAt(0);
                     titleText = AsContainer(pTop)->ItemAt(0)->Text().GetData();
                     // Six characters of a 14-pixel font, centred on x = 220.
                     const HDC hDC = manager.OffscreenDC();
                     // The three bands split the message rows 136..160 at x = 150 and 290; ink
                     // outside the middle band would mean the line is off centre.
                     nDarkLeft = DarkPixels(hDC, {12, 136, 150, 160});
                     nDarkMiddle = DarkPixels(hDC, {150, 136, 290, 160});
                     nDarkRight = DarkPixels(hDC, {290, 136, 428, 160});
                 }),
                 Click(kOkButton)});
    // The OK button makes Show return 1.
    EXPECT_EQ(Show(L"释放文件出错"), 1);
    EXPECT_EQ(lineText, L"释放文件出错");
    EXPECT_EQ(lineParent, L"verOnlyTip");
    EXPECT_EQ(titleText, L"提示");
    EXPECT_GT(nDarkMiddle, 40);
    EXPECT_EQ(nDarkLeft, 0);
    EXPECT_EQ(nDarkRight, 0);
}

TEST_F(CustomMsgBoxTest, EmptyTextLeavesTheMessageLineEmptyWithTitleAndIconPainted)
{
    std::wstring lineText = L"unread";
    int nDarkLine = -1, nDarkTitle = -1;
    COLORREF iconCentre = CLR_INVALID, besideIcon = CLR_INVALID;
    m_owner.Act({WaitUntilPainted(), Do([&] {
                     CWindowManagerUI& manager = CountingBox::latest->Manager();
                     lineText = manager.ControlByName(L"labelTip")->Text().GetData();
                     const HDC hDC = manager.OffscreenDC();
                     // A band across the whole box width over the message line, expected free of
                     // ink.
                     nDarkLine = DarkPixels(hDC, {0, 134, 440, 162});
                     nDarkTitle = DarkPixels(hDC, {14, 11, 114, 39});
                     // One sample inside the warning icon and one just left of it, expected white.
                     iconCentre = ::GetPixel(hDC, 205, 80);
                     besideIcon = ::GetPixel(hDC, 180, 80);
                 }),
                 Click(kOkButton)});
    EXPECT_EQ(Show(L""), 1);
    EXPECT_TRUE(lineText.empty());
    EXPECT_EQ(nDarkLine, 0);
    EXPECT_GT(nDarkTitle, 20);
    EXPECT_GT(GetRValue(iconCentre), 200); // the orange disc of the warning icon
    EXPECT_LT(GetBValue(iconCentre), 100);
    EXPECT_EQ(besideIcon, RGB(255, 255, 255));
}

struct ButtonCase {
    const char* name;
    POINT point;
    int result;
};

class CustomMsgBoxButtonTest : public CustomMsgBoxTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(CustomMsgBoxButtonTest, ClickReturnsTheButtonsCodeAndClosesTheOwnerWithZero)
{
    // Starts TRUE so that a step that never ran also fails the check.
    BOOL bOwnerEnabledWhileOpen = TRUE;
    m_owner.Act({WaitUntilPainted(), Do([&] { bOwnerEnabledWhileOpen = ::IsWindowEnabled(Owner()); }),
                 Click(GetParam().point)});
    // OK returns 1 and the close button 8, per the cases below.
    EXPECT_EQ(Show(L"网络异常"), GetParam().result);
    ASSERT_EQ(m_owner.modalOpened.size(), 1u);
    const HWND hBox = m_owner.modalOpened.front();
    EXPECT_FALSE(::IsWindow(hBox));
    EXPECT_FALSE(bOwnerEnabledWhileOpen);
    EXPECT_TRUE(::IsWindowEnabled(Owner()));
    // Closing the box hands focus back to its owner.
    EXPECT_EQ(::GetFocus(), Owner());
    EXPECT_EQ(CountingBox::destroyed, 1);
    // The owner's WM_CLOSE was posted after the box's and is handled by the outer loop.
    EXPECT_TRUE(m_owner.closes.empty());
    // Once Show returns, pumping lets the outer loop handle the owner's WM_CLOSE, which the owner
    // records with wParam 0.
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(Owner()); }));
    EXPECT_EQ(m_owner.closes, std::vector<WPARAM>{0});
}

INSTANTIATE_TEST_SUITE_P(Buttons, CustomMsgBoxButtonTest,
                         testing::Values(ButtonCase{"Ok", kOkButton, 1}, ButtonCase{"Close", kCloseButton, 8}),
                         [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(CustomMsgBoxTest, DoubleClickOnTheCaptionDoesNothing)
{
    RECT rcBefore = {}, rcAfter = {};
    // Both start at values that would fail, so a step that never ran is caught.
    LRESULT hit = HTNOWHERE;
    BOOL bZoomed = TRUE;
    m_owner.Act({WaitUntilPainted(), Do([&] {
                     const HWND hBox = m_owner.Box();
                     rcBefore = WindowRectOf(hBox);
                     POINT pt = kCaption;
                     ::ClientToScreen(hBox, &pt);
                     // The hit test takes screen coordinates, hence the conversion just above.
                     hit = ::SendMessageW(hBox, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
                     ::PostMessageW(hBox, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(pt.x, pt.y));
                 }),
                 // Posted messages come before timer ticks: the double click has been handled here.
                 Do([&] {
                     bZoomed = ::IsZoomed(m_owner.Box());
                     rcAfter = WindowRectOf(m_owner.Box());
                 }),
                 Click(kCloseButton)});
    EXPECT_EQ(Show(L"网络异常"), 8);
    EXPECT_EQ(hit, HTCAPTION);
    EXPECT_FALSE(bZoomed);
    // An unchanged window rectangle: the double click neither maximised nor moved the box.
    EXPECT_EQ(RectText(rcAfter), RectText(rcBefore));
}

struct QuitCase {
    const char* name;
    bool destroyOwner;
};

class CustomMsgBoxQuitTest : public CustomMsgBoxTest, public testing::WithParamInterface<QuitCase> {};

TEST_P(CustomMsgBoxQuitTest, QuitEndsTheLoopIsPostedAgainAndTheBoxIsDeleted)
{
    // PostQuitMessage(7) inside the box's loop ends it: Show returns 0 and the quit is posted
    // again for the outer loop.
    m_owner.Act({WaitUntilPainted(), Do([&] {
                     if (GetParam().destroyOwner) {
                         ::DestroyWindow(Owner());
                     }
                     ::PostQuitMessage(7);
                 })});
    EXPECT_EQ(Show(L"网络异常"), 0);
    EXPECT_EQ(CountingBox::constructed, 1);
    EXPECT_EQ(CountingBox::destroyed, 1);
    ASSERT_EQ(m_owner.modalOpened.size(), 1u);
    EXPECT_FALSE(::IsWindow(m_owner.modalOpened.front()));
    MSG msg = {};
    // Exactly one WM_QUIT with code 7 waits in the queue, as the second peek shows.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    // The owner can be checked only when it was not destroyed.
    if (!GetParam().destroyOwner) {
        EXPECT_TRUE(::IsWindowEnabled(Owner()));
        EXPECT_TRUE(m_owner.closes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Quit, CustomMsgBoxQuitTest,
                         testing::Values(QuitCase{"OwnerAlive", false}, QuitCase{"OwnerDestroyed", true}),
                         [](const testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

// Where the box lands for an owner at a place: centred over it, inside the work area.
struct PlaceCase {
    const char* name;
    // Owner's top-left relative to the work area's corner named by the flags.
    int dx, dy;
    bool fromRight, fromBottom;
    // Expected box top-left: centred over the owner (400 x 300) or pressed against an edge.
    enum Edge { Centred, Low, High } xEdge, yEdge;
};

class CustomMsgBoxPlaceTest : public CustomMsgBoxTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(CustomMsgBoxPlaceTest, BoxIsCentredOverItsOwnerInsideTheWorkArea)
{
    const PlaceCase& c = GetParam();
    const RECT rcWork = WorkArea();
    // The owner is placed relative to a work-area corner; for the right-bottom case dx = -150 puts
    // its left edge 150 pixels inside the right edge.
    const int ownerX = (c.fromRight ? rcWork.right : rcWork.left) + c.dx;
    const int ownerY = (c.fromBottom ? rcWork.bottom : rcWork.top) + c.dy;
    ::SetWindowPos(Owner(), nullptr, ownerX, ownerY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT rcBox = {};
    m_owner.Act({WaitUntilPainted(), Do([&] { rcBox = WindowRectOf(m_owner.Box()); }), Click(kCloseButton)});
    EXPECT_EQ(Show(L"网络异常"), 8);
    // Low gives the work area's start, High its end minus the box size, and Centred owner start +
    // ownerSize/2 - size/2; an owner at left+300 gives x = left+300+200-220 = left+280.
    const auto expected = [](PlaceCase::Edge edge, int ownerStart, int low, int high, int ownerSize, int size) {
        switch (edge) {
        case PlaceCase::Low:
            return low;
        case PlaceCase::High:
            return high - size;
        default:
            return ownerStart + ownerSize / 2 - size / 2;
        }
    };
    // The box is 440 by 260; near the right edge the centred x would overflow, so it is pressed to
    // right-440.
    const int x = expected(c.xEdge, ownerX, rcWork.left, rcWork.right, 400, 440);
    const int y = expected(c.yEdge, ownerY, rcWork.top, rcWork.bottom, 300, 260);
    EXPECT_EQ(RectText(rcBox), RectText({x, y, x + 440, y + 260}));
}

INSTANTIATE_TEST_SUITE_P(
    Places, CustomMsgBoxPlaceTest,
    testing::Values(PlaceCase{"OwnerInTheMiddle", 300, 200, false, false, PlaceCase::Centred, PlaceCase::Centred},
                    PlaceCase{"OwnerNearTheRightAndBottomEdges", -150, -60, true, true, PlaceCase::High,
                              PlaceCase::High},
                    PlaceCase{"OwnerPastTheTopLeftCorner", -250, -200, false, false, PlaceCase::Low, PlaceCase::Low}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST_F(CustomMsgBoxTest, BoxWindowThatCannotBeCreatedSkipsTheLoopAndEnablesTheOwner)
{
    // RefuseWindowCreation makes creating the box's window fail; the owner is disabled first to
    // check that Show enables it again.
    RefuseWindowCreation refuse(L"CustomMsgBoxClass");
    ASSERT_TRUE(refuse.Active());
    ::EnableWindow(Owner(), FALSE);
    // Show returns 0 without announcing any modal box.
    EXPECT_EQ(Show(L"网络异常"), 0);
    EXPECT_TRUE(m_owner.modalOpened.empty());
    EXPECT_TRUE(::IsWindowEnabled(Owner()));
    EXPECT_EQ(::GetFocus(), Owner());
    // The box object is still made and deleted once even though its window never existed.
    EXPECT_EQ(CountingBox::constructed, 1);
    EXPECT_EQ(CountingBox::destroyed, 1);
}

TEST_F(CustomMsgBoxTest, BoxWithoutControlsDropsTheTextAndStillEndsOnItsClose)
{
    // A resource module without "ZIPRES" 130: the box's window has no skin.
    CResourceSettingsUI::SetResourceInstance(::GetModuleHandleW(nullptr));
    bool bRootless = false;
    // The first step waits only for the box window to exist, not for painting; the WM_CLOSE wParam
    // 3 becomes Show's result.
    m_owner.Act({[&] { return ::IsWindow(m_owner.Box()) != FALSE; },
                 Do([&] {
                     bRootless = CountingBox::latest->Manager().Root() == nullptr;
                     ::PostMessageW(m_owner.Box(), WM_CLOSE, 3, 0);
                 })});
    EXPECT_EQ(Show(L"网络异常"), 3);
    EXPECT_TRUE(bRootless);
    EXPECT_TRUE(::IsWindowEnabled(Owner()));
}

TEST_F(CustomMsgBoxTest, ShowCustomMsgBoxMakesTheLaunchersBoxAndOkClosesBoth)
{
    m_owner.Act({WaitUntilPainted(), Click(kOkButton)});
    // This overload makes its own box rather than a CountingBox, so constructed stays 0 and
    // WaitUntilPainted sees latest as null.
    EXPECT_EQ(ShowCustomMsgBox(Owner(), L"释放文件出错"), 1);
    EXPECT_EQ(CountingBox::constructed, 0);
    ASSERT_EQ(m_owner.modalOpened.size(), 1u);
    EXPECT_FALSE(::IsWindow(m_owner.modalOpened.front()));
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(Owner()); }));
    // Here too the owner is closed afterwards with wParam 0.
    EXPECT_EQ(m_owner.closes, std::vector<WPARAM>{0});
}

} // namespace
