/*
 * Unit tests for scrolling in containers and for the scroll bar control. The fixtures build a
 * ManagedTree around a vertical or horizontal layout, switch bars on with EnableScrollBar, add
 * fixed-size children and run Layout on a client rectangle. The tests then scroll in three ways:
 * through the container's own methods, through keys and the wheel sent to HandleEvent, or through
 * events sent straight to the bar. They read back ScrollPosition, ScrollRange and the rectangles
 * of children and bar parts. A parameterized suite checks where the thumb sits in its track, and
 * standalone tests cover a bar with no owner and its attribute parsing.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "controls/containers/ScrollBar.h"
#include "controls/layouts/HorizontalLayout.h"
#include "controls/layouts/VerticalLayout.h"

using namespace controltest;

namespace {

// A 100-pixel-high vertical layout with a vertical scroll bar and ten 30-pixel rows: 300
// pixels of content, so a range of 200.
class ScrollTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bar is enabled and the step size set before the first Layout, so that one pass
        // already places the rows beside the bar. Every line step in these tests then moves by 10.
        tree.root->EnableScrollBar(true, false);
        for (int i = 0; i < 10; ++i) {
            rows[i] = tree.Add(L"height=\"30\"");
        }
        tree.root->SetScrollStepSize(10);
        tree.Layout(RECT{0, 0, 200, 100});
    }

    ManagedTree<CVerticalLayoutUI> tree;
    // Holds the children in the order they were added, so rows[9] is the last row, starting 9 × 30
    // = 270 pixels down.
    CControlUI* rows[10] = {};
};

} // namespace

TEST_F(ScrollTest, ContentTallerThanTheLayoutShowsTheBarWithTheExcessAsRange)
{
    CScrollBarUI* pBar = tree.root->VerticalScrollBar();
    ASSERT_TRUE(pBar->IsVisible());
    // The range is content minus client height, 300 − 100 = 200. The bar reports it directly, and
    // the container reports it as the cy of a SIZE with cx 0, since there is no horizontal bar.
    EXPECT_EQ(pBar->ScrollRange(), 200);
    EXPECT_EQ(tree.root->ScrollRange(), (SIZE{0, 200}));
    // The bar takes the right 16 pixels of the 200-pixel width, so every row is 200 − 16 = 184
    // wide.
    EXPECT_EQ(pBar->Position(), (RECT{184, 0, 200, 100}));
    EXPECT_EQ(rows[0]->Position(), (RECT{0, 0, 184, 30}));
    EXPECT_EQ(rows[9]->Position(), (RECT{0, 270, 184, 300}));
}

TEST_F(ScrollTest, ScrollingBeyondTheRangeStopsAtTheRangeAndBelowZeroAtZero)
{
    // 5000 is clamped to the range of 200. Row 9 moves from 270 to 270 − 200 = 70, so its bottom
    // meets the client bottom at 100.
    tree.root->SetScrollPosition(SIZE{0, 5000});
    EXPECT_EQ(tree.root->ScrollPosition(), (SIZE{0, 200}));
    EXPECT_EQ(rows[9]->Position(), (RECT{0, 70, 184, 100}));
    // A negative position is clamped to 0, which puts row 0 back at the top.
    tree.root->SetScrollPosition(SIZE{0, -70});
    EXPECT_EQ(tree.root->ScrollPosition(), (SIZE{0, 0}));
    EXPECT_EQ(rows[0]->Position(), (RECT{0, 0, 184, 30}));
}

TEST_F(ScrollTest, LineAndPageStepsAndTheEnds)
{
    // Line steps use the step size of 10. A page is the client height of 100, so 10 + 100 = 110,
    // and a page up from the bottom gives 200 − 100 = 100. A page up from 0 would stop at 0.
    tree.root->ScrollLineDown();
    EXPECT_EQ(tree.root->ScrollPosition().cy, 10);
    tree.root->ScrollPageDown();
    EXPECT_EQ(tree.root->ScrollPosition().cy, 110);
    tree.root->ScrollLineUp();
    EXPECT_EQ(tree.root->ScrollPosition().cy, 100);
    tree.root->ScrollToBottom();
    EXPECT_EQ(tree.root->ScrollPosition().cy, 200);
    tree.root->ScrollPageUp();
    EXPECT_EQ(tree.root->ScrollPosition().cy, 100);
    tree.root->ScrollToTop();
    EXPECT_EQ(tree.root->ScrollPosition().cy, 0);
    EXPECT_EQ(rows[0]->Top(), 0);
}

TEST_F(ScrollTest, ARelayoutKeepsTheScrollOffset)
{
    // The offset survives a pass on the same rectangle. Rows are placed 45 pixels up, so row 0's
    // top is 0 − 45.
    tree.root->SetScrollPosition(SIZE{0, 45});
    tree.Layout(RECT{0, 0, 200, 100});
    EXPECT_EQ(rows[0]->Top(), -45);
}

TEST_F(ScrollTest, KeysAndWheelScrollThroughHandleEvent)
{
    struct Case {
        int type;
        WPARAM wParam;
        int expected;
    };
    // The cases run in order on one tree, so each expected value builds on the one before. Down
    // gives 10, Page Down 110, End 200, Up 190, Page Up 90 and Home 0. A wheel wParam of 1 steps
    // down 10 and a wParam of 0 steps back up to 0.
    const Case cases[] = {
        {EventKeyDown, VK_DOWN, 10}, {EventKeyDown, VK_NEXT, 110}, {EventKeyDown, VK_END, 200},
        {EventKeyDown, VK_UP, 190},  {EventKeyDown, VK_PRIOR, 90}, {EventKeyDown, VK_HOME, 0},
        {EventScrollWheel, 1, 10},   {EventScrollWheel, 0, 0},
    };
    for (const Case& c : cases) {
        ControlEvent event;
        event.type = c.type;
        event.wParam = c.wParam;
        tree.root->HandleEvent(event);
        EXPECT_EQ(tree.root->ScrollPosition().cy, c.expected) << c.type << " " << c.wParam;
    }
}

TEST_F(ScrollTest, WhenTheContentFitsAgainTheBarHidesAndTheOffsetGoes)
{
    tree.root->SetScrollPosition(SIZE{0, 150});
    // Hiding rows 3 to 9 leaves 3 × 30 = 90 pixels, which fits in the 100-pixel height. The
    // relayout hides the bar, drops the offset from 150 to 0, and gives the rows the full width of
    // 200.
    for (int i = 3; i < 10; ++i) {
        rows[i]->SetVisible(false);
    }
    tree.Layout(RECT{0, 0, 200, 100});
    EXPECT_FALSE(tree.root->VerticalScrollBar()->IsVisible());
    EXPECT_EQ(tree.root->ScrollPosition(), (SIZE{0, 0}));
    EXPECT_EQ(rows[0]->Position(), (RECT{0, 0, 200, 30}));
}

TEST_F(ScrollTest, GrowingTheLayoutLowersTheRange)
{
    // From the bottom (200), a 250-pixel-high layout shrinks the range to 300 − 250 = 50. The
    // position is clamped down to 50, so row 9 ends at 300 − 50 = 250.
    tree.root->ScrollToBottom();
    tree.Layout(RECT{0, 0, 200, 250});
    EXPECT_EQ(tree.root->ScrollRange().cy, 50);
    EXPECT_EQ(tree.root->ScrollPosition().cy, 50);
    EXPECT_EQ(rows[9]->Position().bottom, 250);
}

TEST_F(ScrollTest, TheScrollBarsLineButtonDrivesItsOwner)
{
    CScrollBarUI* pBar = tree.root->VerticalScrollBar();
    const RECT rcDown = pBar->PartRect(CScrollBarUI::PartButton2);
    ASSERT_FALSE(::IsRectEmpty(&rcDown));
    ControlEvent event;
    event.type = EventButtonDown;
    // A press in the middle of the down button (PartButton2) scrolls the owning container by its
    // step of 10, not by the bar's own default line size of 8.
    event.mousePoint = POINT{(rcDown.left + rcDown.right) / 2, (rcDown.top + rcDown.bottom) / 2};
    pBar->HandleEvent(event);
    EXPECT_EQ(tree.root->ScrollPosition().cy, 10) << "the owner's line step, not the bar's";
    // The repeat timer steps again.
    ControlEvent timer;
    // While the button is held, a timer event carrying the bar's RepeatTimerId repeats the step,
    // taking the position from 10 to 20.
    timer.type = EventTimer;
    timer.wParam = CScrollBarUI::RepeatTimerId;
    pBar->HandleEvent(timer);
    EXPECT_EQ(tree.root->ScrollPosition().cy, 20);
    event.type = EventButtonUp;
    pBar->HandleEvent(event);
    pBar->HandleEvent(timer);
    EXPECT_EQ(tree.root->ScrollPosition().cy, 20) << "released: no more repeats";
    EXPECT_TRUE(tree.notifications.records.empty()) << "an owned bar sends no \"scroll\"";
}

TEST_F(ScrollTest, DraggingTheThumbScrollsInProportion)
{
    CScrollBarUI* pBar = tree.root->VerticalScrollBar();
    const RECT rcThumb = pBar->PartRect(CScrollBarUI::PartThumb);
    ASSERT_FALSE(::IsRectEmpty(&rcThumb));
    // The track is the bar's 100 pixels minus two 16-pixel buttons, which is 68. The thumb can
    // travel that length minus its own.
    const int nTravel = (100 - 32) - (rcThumb.bottom - rcThumb.top);
    ControlEvent event;
    event.type = EventButtonDown;
    // The press lands 2 pixels inside the thumb's top at x 190, within the bar's 184–200 strip,
    // and starts a drag.
    event.mousePoint = POINT{190, rcThumb.top + 2};
    pBar->HandleEvent(event);
    event.type = EventMouseMove;
    // Moving by half the travel should give half the range, 100. The tolerance of 3 covers
    // rounding between pixels and positions.
    event.mousePoint.y += nTravel / 2;
    pBar->HandleEvent(event);
    EXPECT_NEAR(tree.root->ScrollPosition().cy, 100, 3);
    // A move far past the end clamps at the range of 200.
    event.mousePoint.y += 1000;
    pBar->HandleEvent(event);
    EXPECT_EQ(tree.root->ScrollPosition().cy, 200);
    event.type = EventButtonUp;
    pBar->HandleEvent(event);
}

TEST(ScrollBarTest, WithoutAnOwnerTheBarMovesItselfAndSendsScroll)
{
    ManagedTree<CContainerUI> tree;
    // This bar has range 50, line size 20 and value 10. A press on the up button (PartButton1)
    // steps to 10 − 20, which is clamped to 0.
    auto* pBar = tree.Add<CScrollBarUI>(L"range=\"50\" linesize=\"20\" value=\"10\"");
    tree.Layout(RECT{0, 0, 16, 200});
    EXPECT_STREQ(pBar->TypeName(), L"ScrollBarUI");
    EXPECT_EQ(pBar->LookupInterface(L"ScrollBar"), pBar);
    EXPECT_EQ(pBar->ScrollPos(), 10);
    const RECT rcUp = pBar->PartRect(CScrollBarUI::PartButton1);
    ControlEvent event;
    event.type = EventButtonDown;
    event.mousePoint = POINT{8, (rcUp.top + rcUp.bottom) / 2};
    pBar->HandleEvent(event);
    EXPECT_EQ(pBar->ScrollPos(), 0);
    // With no owner, the bar moves its own ScrollPos. It records exactly one "scroll"
    // notification, with the bar itself as sender.
    ASSERT_EQ(tree.notifications.records.size(), 1u);
    EXPECT_EQ(tree.notifications.records[0].type, L"scroll");
    EXPECT_EQ(tree.notifications.records[0].sender, pBar);
    // At the end nothing moves, so nothing is sent.
    pBar->HandleEvent(event);
    EXPECT_EQ(tree.notifications.records.size(), 1u);
}

TEST(ScrollBarTest, AttributesAndBadValues)
{
    CScrollBarUI bar;
    // A bar built with no attributes is 16 wide, has a range of 100 and a line size of 8.
    EXPECT_EQ(bar.DeclaredWidth(), 16);
    EXPECT_EQ(bar.ScrollRange(), 100);
    EXPECT_EQ(bar.LineSize(), 8);
    // Image attribute names combine a part, a state and "image". Each one fills the PartImage slot
    // for that part and state. The unknown "thumbhotimagex" leaves the thumb's hot image as it
    // was.
    bar.ApplyAttribute(L"thumbhotimage", L"thumb_hot.png");
    bar.ApplyAttribute(L"bkdisabledimage", L"bk_off.png");
    bar.ApplyAttribute(L"button2pushedimage", L"down.png");
    bar.ApplyAttribute(L"thumbhotimagex", L"ignored.png");
    EXPECT_EQ(bar.PartImage(CScrollBarUI::PartThumb, CScrollBarUI::StateHot), L"thumb_hot.png");
    EXPECT_EQ(bar.PartImage(CScrollBarUI::PartBack, CScrollBarUI::StateDisabled), L"bk_off.png");
    EXPECT_EQ(bar.PartImage(CScrollBarUI::PartButton2, CScrollBarUI::StatePushed), L"down.png");
    // A negative range becomes 0. With a range of 0, a value of 30 is clamped to 0.
    bar.ApplyAttribute(L"range", L"-5");
    EXPECT_EQ(bar.ScrollRange(), 0);
    bar.ApplyAttribute(L"value", L"30");
    EXPECT_EQ(bar.ScrollPos(), 0);
    // After a range too large for an int, a negative value still leaves the position at 0.
    bar.ApplyAttribute(L"range", L"99999999999");
    bar.ApplyAttribute(L"value", L"-3");
    EXPECT_EQ(bar.ScrollPos(), 0);
    // A line size of 0 is refused, and the previous 8 stays.
    bar.ApplyAttribute(L"linesize", L"0");
    EXPECT_EQ(bar.LineSize(), 8);
    // Once the bar has a position, a hidden button 1 gets an empty rectangle.
    bar.ApplyAttribute(L"showbutton1", L"false");
    EXPECT_FALSE(bar.IsButtonShown(CScrollBarUI::PartButton1));
    bar.SetPosition(RECT{0, 0, 16, 100});
    const RECT rcButton1 = bar.PartRect(CScrollBarUI::PartButton1);
    EXPECT_TRUE(::IsRectEmpty(&rcButton1));
    // Turning horizontal gives a declared height of 16. Turning back keeps the declared width of
    // 16.
    bar.SetHorizontal(true);
    EXPECT_EQ(bar.DeclaredHeight(), 16);
    bar.SetHorizontal(false);
    EXPECT_EQ(bar.DeclaredWidth(), 16) << "kept: a declared width exists";
}

TEST(ScrollBarTest, HorizontalLayoutShowsItsBarWhenTheRowIsTooWide)
{
    ManagedTree<CHorizontalLayoutUI> tree;
    // Only the horizontal bar is enabled. Four 80-pixel cells make 320 pixels in a 200-pixel row,
    // so the range is 120.
    tree.root->EnableScrollBar(false, true);
    CControlUI* cells[4] = {};
    for (auto& cell : cells) {
        cell = tree.Add(L"width=\"80\"");
    }
    tree.Layout(RECT{0, 0, 200, 100});
    CScrollBarUI* pBar = tree.root->HorizontalScrollBar();
    ASSERT_TRUE(pBar->IsVisible());
    EXPECT_EQ(pBar->ScrollRange(), 120);
    // The bar takes the bottom 16 pixels, so cells are 100 − 16 = 84 high, and cell 3 spans 3 × 80
    // = 240 to 320.
    EXPECT_EQ(cells[3]->Position(), (RECT{240, 0, 320, 84}));
    EXPECT_EQ(pBar->Position(), (RECT{0, 84, 200, 100}));

    // 500 clamps to 120, and cell 3 then ends at 320 − 120 = 200.
    tree.root->SetScrollPosition(SIZE{500, 0});
    EXPECT_EQ(tree.root->ScrollPosition().cx, 120);
    EXPECT_EQ(cells[3]->Position().right, 200);

    // Hiding the bar asks for another pass, which gives the row the height the bar had.
    tree.Layout(RECT{0, 0, 400, 100});
    EXPECT_FALSE(pBar->IsVisible());
    EXPECT_TRUE(tree.root->IsUpdateNeeded());
    tree.Layout(RECT{0, 0, 400, 100});
    EXPECT_EQ(cells[0]->Position(), (RECT{0, 0, 80, 100}));
    EXPECT_EQ(tree.root->ScrollPosition().cx, 0);

    // At 300 wide the 320 pixels no longer fit. The bar shows again at position 0 and asks for a
    // second pass, after which the cells are 84 high again and the range is 320 − 300 = 20.
    tree.Layout(RECT{0, 0, 300, 100});
    EXPECT_TRUE(pBar->IsVisible());
    EXPECT_EQ(pBar->ScrollPos(), 0);
    EXPECT_TRUE(tree.root->IsUpdateNeeded());
    tree.Layout(RECT{0, 0, 300, 100});
    EXPECT_EQ(cells[0]->Position(), (RECT{0, 0, 80, 84}));
    EXPECT_EQ(pBar->ScrollRange(), 20);
}

namespace {

// Describes one bar: its orientation, attribute string, rectangle, range and a position within
// that range. It also gives the track ends that are expected along the bar.
struct ThumbCase {
    const char* name;
    bool horizontal;
    const wchar_t* attributes;
    RECT bar;
    int range;
    int pos;
    int trackStart; // first pixel after button 1, along the bar
    int trackEnd;   // first pixel of button 2 (or the bar's end)
};

// Makes gtest print a failing case by its name rather than by its raw bytes.
void PrintTo(const ThumbCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScrollThumbTest : public ::testing::TestWithParam<ThumbCase> {};

// Returns the coordinate along the bar's axis: left or right for a horizontal bar, top or bottom
// for a vertical one. The end flag picks the far edge.
int Along(const RECT& rc, bool horizontal, bool end)
{
    return horizontal ? (end ? rc.right : rc.left) : (end ? rc.bottom : rc.top);
}

} // namespace

// At 0 the thumb touches the start of its track, at the range the end, in between its start
// moves by (track − thumb) × position / range, truncated.
TEST_P(ScrollThumbTest, ThumbSitsInProportionInsideItsTrack)
{
    const ThumbCase& c = GetParam();
    CScrollBarUI bar;
    bar.SetHorizontal(c.horizontal);
    bar.ApplyAttributeString(c.attributes);
    bar.SetPosition(c.bar);
    bar.SetScrollRange(c.range);
    const RECT rcButton1 = bar.PartRect(CScrollBarUI::PartButton1);
    const RECT rcButton2 = bar.PartRect(CScrollBarUI::PartButton2);
    // A hidden button has an empty rectangle, and the track then runs from the bar's own edge. For
    // example, WithoutFirstButton starts at the bar top, 10, and ends at button 2, at 110 − 16 =
    // 94.
    EXPECT_EQ(::IsRectEmpty(&rcButton1) ? Along(c.bar, c.horizontal, false) : Along(rcButton1, c.horizontal, true),
              c.trackStart);
    EXPECT_EQ(::IsRectEmpty(&rcButton2) ? Along(c.bar, c.horizontal, true) : Along(rcButton2, c.horizontal, false),
              c.trackEnd);

    bar.SetScrollPos(0);
    const RECT rcAtStart = bar.PartRect(CScrollBarUI::PartThumb);
    // The thumb length measured at position 0 must stay the same at the far end and at the middle
    // position.
    const int nThumb = Along(rcAtStart, c.horizontal, true) - Along(rcAtStart, c.horizontal, false);
    ASSERT_GT(nThumb, 0);
    EXPECT_EQ(Along(rcAtStart, c.horizontal, false), c.trackStart);

    bar.SetScrollPos(c.range);
    const RECT rcAtEnd = bar.PartRect(CScrollBarUI::PartThumb);
    EXPECT_EQ(Along(rcAtEnd, c.horizontal, true), c.trackEnd);
    EXPECT_EQ(Along(rcAtEnd, c.horizontal, true) - Along(rcAtEnd, c.horizontal, false), nThumb);

    bar.SetScrollPos(c.pos);
    const RECT rcThumb = bar.PartRect(CScrollBarUI::PartThumb);
    // Using long long keeps travel × position from overflowing an int in HugeRange. There the
    // position is 2^30 and the travel is 284 − 16 pixels minus the thumb.
    const long long nTravel = c.trackEnd - c.trackStart - nThumb;
    EXPECT_EQ(Along(rcThumb, c.horizontal, false), c.trackStart + nTravel * c.pos / c.range);
    EXPECT_EQ(Along(rcThumb, c.horizontal, true) - Along(rcThumb, c.horizontal, false), nThumb);
    // Across the bar the thumb fills its thickness.
    EXPECT_EQ(c.horizontal ? rcThumb.top : rcThumb.left, c.horizontal ? c.bar.top : c.bar.left);
    EXPECT_EQ(c.horizontal ? rcThumb.bottom : rcThumb.right, c.horizontal ? c.bar.bottom : c.bar.right);
}

// The cases cover bars away from the origin in both orientations, one or both buttons hidden,
// small odd ranges such as 7 and 3, and a range of INT_MAX. The lambda names each instance after
// its case.
INSTANTIATE_TEST_SUITE_P(
    Bars, ScrollThumbTest,
    ::testing::Values(ThumbCase{"Vertical", false, L"", RECT{0, 0, 16, 200}, 100, 50, 16, 184},
                      ThumbCase{"VerticalAwayFromTheOrigin", false, L"", RECT{30, 50, 46, 250}, 100, 33, 66, 234},
                      ThumbCase{"HorizontalAwayFromTheOrigin", true, L"", RECT{40, 90, 300, 106}, 777, 500, 56, 284},
                      ThumbCase{"WithoutFirstButton", false, L"showbutton1=\"false\"", RECT{0, 10, 16, 110}, 7, 3,
                                10, 94},
                      ThumbCase{"WithoutButtons", true, L"showbutton1=\"false\" showbutton2=\"false\"",
                                RECT{5, 0, 105, 16}, 3, 1, 5, 105},
                      ThumbCase{"HugeRange", false, L"", RECT{0, 0, 16, 300}, 2147483647, 1073741824, 16, 284}),
    [](const auto& info) { return std::string(info.param.name); });

// The thumb of a container's bar follows the container's scrolling.
TEST_F(ScrollTest, TheThumbFollowsTheContainersScrollPosition)
{
    CScrollBarUI* pBar = tree.root->VerticalScrollBar();
    const RECT rcBar = pBar->Position();
    // Scrolling the container moves the thumb to meet button 2 at the bottom and button 1 at the
    // top. The bar's own rectangle does not change.
    tree.root->ScrollToBottom();
    EXPECT_EQ(pBar->PartRect(CScrollBarUI::PartThumb).bottom, pBar->PartRect(CScrollBarUI::PartButton2).top);
    tree.root->ScrollToTop();
    EXPECT_EQ(pBar->PartRect(CScrollBarUI::PartThumb).top, pBar->PartRect(CScrollBarUI::PartButton1).bottom);
    EXPECT_EQ(pBar->Position(), rcBar);
}

namespace {

// A 200-pixel-wide horizontal layout with a horizontal scroll bar and ten 80-pixel cells: 800
// pixels of content, so a range of 600; the bar takes the bottom 16 pixels.
class HorizontalScrollTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No step size is set here, so line steps use the container's default of 8.
        tree.root->EnableScrollBar(false, true);
        for (auto& cell : cells) {
            cell = tree.Add(L"width=\"80\"");
        }
        tree.Layout(RECT{0, 0, 200, 100});
    }

    // Checks the offset and that the first and last cells are shifted left by cx. The cells are 84
    // high beside the 16-pixel bar, and cell 9 starts at 9 × 80 = 720.
    void ExpectScrolledTo(int cx)
    {
        EXPECT_EQ(tree.root->ScrollPosition(), (SIZE{cx, 0}));
        EXPECT_EQ(cells[0]->Position(), (RECT{-cx, 0, 80 - cx, 84}));
        EXPECT_EQ(cells[9]->Position(), (RECT{720 - cx, 0, 800 - cx, 84}));
    }

    ManagedTree<CHorizontalLayoutUI> tree;
    CControlUI* cells[10] = {};
};

} // namespace

TEST_F(HorizontalScrollTest, LineAndPageStepsAndTheEnds)
{
    ASSERT_EQ(tree.root->ScrollRange(), (SIZE{600, 0}));
    struct Step {
        void (CContainerUI::*operation)();
        int expected;
    };
    // Each step calls a member function through a pointer on the root. A page is the 200-pixel
    // client width, so the sequence runs 8, 208, back to 200, then the end at 600, where a further
    // line step stays. After that come 600 − 200 = 400, then 0, where a line left stays 0.
    const Step steps[] = {
        {&CContainerUI::ScrollLineRight, 8},   {&CContainerUI::ScrollPageRight, 208}, {&CContainerUI::ScrollLineLeft, 200},
        {&CContainerUI::ScrollToRightEnd, 600}, {&CContainerUI::ScrollLineRight, 600}, {&CContainerUI::ScrollPageLeft, 400},
        {&CContainerUI::ScrollToLeftEnd, 0},    {&CContainerUI::ScrollLineLeft, 0},
    };
    for (const Step& step : steps) {
        (tree.root->*step.operation)();
        ExpectScrolledTo(step.expected);
    }
    // A step size of 5 replaces the default of 8 for line steps.
    tree.root->SetScrollStepSize(5);
    tree.root->ScrollLineRight();
    ExpectScrolledTo(5);
    // The vertical operations leave the horizontal position alone.
    tree.root->ScrollLineDown();
    tree.root->ScrollToBottom();
    ExpectScrolledTo(5);
    // A relayout keeps the offset.
    tree.Layout(RECT{0, 0, 200, 100});
    ExpectScrolledTo(5);
}

TEST_F(HorizontalScrollTest, KeysAndWheelScrollSidewaysWithoutAVerticalBar)
{
    struct Case {
        int type;
        WPARAM wParam;
        int expected;
    };
    // With no vertical bar, the vertical keys scroll sideways. Down moves right 8, Page Down adds
    // the 200 width to reach 208, End gives 600, Up 592, Page Up 392 and Home 0. A wheel wParam of
    // 1 steps right 8, and a wParam of 0 steps back.
    const Case cases[] = {
        {EventKeyDown, VK_DOWN, 8}, {EventKeyDown, VK_NEXT, 208}, {EventKeyDown, VK_END, 600},
        {EventKeyDown, VK_UP, 592}, {EventKeyDown, VK_PRIOR, 392}, {EventKeyDown, VK_HOME, 0},
        {EventScrollWheel, 1, 8},   {EventScrollWheel, 0, 0},
    };
    for (const Case& c : cases) {
        ControlEvent event;
        event.type = c.type;
        event.wParam = c.wParam;
        tree.root->HandleEvent(event);
        ExpectScrolledTo(c.expected);
    }
    // A key the container does not scroll with goes on to the base: nothing moves.
    ControlEvent other;
    other.type = EventKeyDown;
    other.wParam = VK_LEFT;
    tree.root->HandleEvent(other);
    ExpectScrolledTo(0);
}

TEST_F(HorizontalScrollTest, AVisibleVerticalBarTakesTheKeysAndTheWheel)
{
    // A new bar is visible with its initial range until a layout pass decides otherwise.
    tree.root->EnableScrollBar(true, true);
    CScrollBarUI* pVertical = tree.root->VerticalScrollBar();
    ASSERT_TRUE(pVertical->IsVisible());
    ControlEvent event;
    event.type = EventKeyDown;
    event.wParam = VK_END;
    // End goes to the visible vertical bar, so cx stays 0.
    tree.root->HandleEvent(event);
    EXPECT_EQ(tree.root->ScrollPosition().cx, 0);
    // Disabled, the vertical bar lets them through to the horizontal one.
    tree.root->EnableScrollBar(false, true);
    tree.root->HandleEvent(event);
    EXPECT_EQ(tree.root->ScrollPosition().cx, tree.root->ScrollRange().cx);
}

// A vertical layout whose horizontal bar shows: the children are as wide as the client area
// plus the bar's range, the bar lies below the client area, and scrolling moves them sideways.
TEST(VerticalLayoutHorizontalBarTest, ChildrenGetTheRangeAsExtraWidthAndScrollSideways)
{
    ManagedTree<CVerticalLayoutUI> tree;
    // Insets of 5 on each side plus the hscrollbar attribute. Three full-width rows are added, and
    // one row declares a width of 50.
    tree.root->ApplyAttributeString(L"inset=\"5,5,5,5\" hscrollbar=\"true\"");
    CControlUI* rows[3] = {};
    for (auto& row : rows) {
        row = tree.Add(L"height=\"20\"");
    }
    auto* pNarrow = tree.Add(L"height=\"20\" width=\"50\"");
    CScrollBarUI* pBar = tree.root->HorizontalScrollBar();
    ASSERT_NE(pBar, nullptr);
    // Before any layout, the new bar is already visible with a range of 100.
    ASSERT_TRUE(pBar->IsVisible());
    ASSERT_EQ(pBar->ScrollRange(), 100);
    tree.Layout(RECT{0, 0, 200, 120});
    // Client area: (5, 5, 195, 99), 16 pixels above the inset for the bar.
    EXPECT_EQ(pBar->Position(), (RECT{5, 99, 195, 115}));
    // Full rows are the client width of 190 plus the range of 100, spanning 5 to 295. The row with
    // a declared width keeps its 50.
    EXPECT_EQ(rows[0]->Position(), (RECT{5, 5, 295, 25}));
    EXPECT_EQ(rows[2]->Position(), (RECT{5, 45, 295, 65}));
    EXPECT_EQ(pNarrow->Position(), (RECT{5, 65, 55, 85}));

    // At an offset of 40, each full row shifts left, from 5 − 40 = −35 to 295 − 40 = 255.
    tree.root->SetScrollPosition(SIZE{40, 0});
    EXPECT_EQ(tree.root->ScrollPosition(), (SIZE{40, 0}));
    EXPECT_EQ(rows[0]->Position(), (RECT{-35, 5, 255, 25}));
    tree.Layout(RECT{0, 0, 200, 120});
    EXPECT_EQ(rows[0]->Position(), (RECT{-35, 5, 255, 25})) << "a relayout keeps the offset";
    tree.root->ScrollToRightEnd();
    EXPECT_EQ(rows[0]->Position().right, 195) << "at the range the rows end at the client's right edge";
    ControlEvent event;
    event.type = EventKeyDown;
    event.wParam = VK_HOME;
    tree.root->HandleEvent(event);
    EXPECT_EQ(rows[0]->Position(), (RECT{5, 5, 295, 25}));
    // Without the bar the rows fit the client area again.
    tree.root->EnableScrollBar(false, false);
    tree.Layout(RECT{0, 0, 200, 120});
    // Disabling both bars removes the horizontal bar, so the getter returns null.
    EXPECT_EQ(tree.root->HorizontalScrollBar(), nullptr);
    EXPECT_EQ(rows[0]->Position(), (RECT{5, 5, 195, 25}));
}
