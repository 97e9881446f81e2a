/*
 * Tests for option and check-box controls: the exclusive option group, the click and selectchanged
 * notifications, group membership as kept by the manager, the button-state bits, measuring, and
 * painting by state. Most tests build a ManagedTree vertical layout, add controls with attribute
 * strings, and lay them out so that Click can hit each control's centre. The tree's notification
 * log records, in order, what each event sent. The paint fixture writes solid images into the temp
 * resource folder and reads single canvas pixels to tell which image was drawn.
 */
#include <gtest/gtest.h>

#include "LabelFamilyTestSupport.h"
#include "controls/layouts/VerticalLayout.h"
#include "controls/text/CheckBox.h"
#include "controls/text/Option.h"

using namespace controltest;

namespace {

// Sends button-down then button-up at the control's centre. The position must already come from a
// layout, or the point may fall outside the control.
void Click(CControlUI& control)
{
    const RECT rc = control.Position();
    ControlEvent event;
    event.sender = &control;
    event.mousePoint = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    event.type = EventButtonDown;
    control.HandleEvent(event);
    event.type = EventButtonUp;
    control.HandleEvent(event);
}

// Three options share group "g" inside a laid-out vertical tree. Any notifications sent while
// building the tree are cleared, so each test sees only its own.
class OptionGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (COptionUI*& pOption : options) {
            pOption = tree.Add<COptionUI>(L"group=\"g\" height=\"20\"");
        }
        tree.Layout(RECT{0, 0, 100, 100});
        tree.notifications.records.clear();
    }

    // Returns the selection state of the three options in order.
    std::vector<bool> Selection() const
    {
        std::vector<bool> selection;
        for (const COptionUI* pOption : options) {
            selection.push_back(pOption->IsSelected());
        }
        return selection;
    }

    ManagedTree<CVerticalLayoutUI> tree;
    COptionUI* options[3] = {};
};

} // namespace

// Selecting option 2 already deselected option 0, because the group is exclusive. The click on
// option 1 must then yield exactly one click and one selectchanged, both from option 1, and the
// selected bit in ButtonState must follow.
TEST_F(OptionGroupTest, SelectingOneDeselectsTheOthersWithOneNotification)
{
    options[0]->SetSelected(true);
    options[2]->SetSelected(true);
    tree.notifications.records.clear();
    Click(*options[1]);
    EXPECT_EQ(Selection(), (std::vector<bool>{false, true, false}));
    ASSERT_EQ(tree.notifications.Types(), (std::vector<std::wstring>{L"click", L"selectchanged"}));
    EXPECT_EQ(tree.notifications.records[1].sender, options[1]);
    EXPECT_EQ(options[0]->ButtonState() & ButtonStateSelected, 0u);
    EXPECT_NE(options[1]->ButtonState() & ButtonStateSelected, 0u);
}

// Clicking an option that is already selected still sends click and selectchanged, and the option
// stays selected.
TEST_F(OptionGroupTest, ReselectingSendsSelectChangedAgainAndStaysSelected)
{
    Click(*options[1]);
    Click(*options[1]);
    EXPECT_EQ(Selection(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(tree.notifications.Types(),
              (std::vector<std::wstring>{L"click", L"selectchanged", L"click", L"selectchanged"}));
}

// A grouped option may be switched off directly, leaving the group with nothing selected, and no
// notification is sent.
TEST_F(OptionGroupTest, DeselectingAGroupedOptionSendsNothing)
{
    options[0]->SetSelected(true);
    tree.notifications.records.clear();
    options[0]->SetSelected(false);
    EXPECT_TRUE(tree.notifications.records.empty());
    EXPECT_EQ(Selection(), (std::vector<bool>{false, false, false}));
}

// The option joins "g" already selected, so it keeps its selection and option 0 loses it. The
// manager then lists 4 members in "g" and drops the now empty group "h". Leaving with nullptr
// brings "g" back to 3 members.
TEST_F(OptionGroupTest, RegroupingReestablishesExclusivity)
{
    auto* pOther = tree.Add<COptionUI>(L"group=\"h\" selected=\"true\"");
    pOther->SetSelected(true);
    options[0]->SetSelected(true);
    pOther->SetGroup(L"g");
    EXPECT_TRUE(pOther->IsSelected());
    EXPECT_FALSE(options[0]->IsSelected());
    ASSERT_NE(tree.manager.OptionGroup(L"g"), nullptr);
    EXPECT_EQ(tree.manager.OptionGroup(L"g")->GetSize(), 4);
    EXPECT_EQ(tree.manager.OptionGroup(L"h"), nullptr);
    pOther->SetGroup(nullptr);
    EXPECT_EQ(tree.manager.OptionGroup(L"g")->GetSize(), 3);
}

// Delayed destroy is turned off, so RemoveItem deletes the option at once and the group shrinks to
// 2. options[2] is pointed at a live option so that nothing later reads the deleted one.
TEST_F(OptionGroupTest, DestroyedOptionLeavesItsGroup)
{
    tree.root->SetDelayedDestroy(false);
    ASSERT_TRUE(tree.root->RemoveItem(options[2]));
    options[2] = nullptr;
    ASSERT_NE(tree.manager.OptionGroup(L"g"), nullptr);
    EXPECT_EQ(tree.manager.OptionGroup(L"g")->GetSize(), 2);
    options[2] = options[1];
    Click(*options[0]);
    EXPECT_TRUE(options[0]->IsSelected());
}

// The option's group moves with it from one manager to the other, and destroying the option
// removes the group from the second manager.
TEST_F(OptionGroupTest, OptionMovedToAnotherManagerLeavesTheFirstOnesGroup)
{
    ManagedTree<CVerticalLayoutUI> other;
    auto pOption = std::make_unique<COptionUI>();
    pOption->SetGroup(L"m");
    pOption->AttachTo(&tree.manager, tree.root, true);
    ASSERT_NE(tree.manager.OptionGroup(L"m"), nullptr);
    pOption->AttachTo(&other.manager, other.root, true);
    EXPECT_EQ(tree.manager.OptionGroup(L"m"), nullptr);
    ASSERT_NE(other.manager.OptionGroup(L"m"), nullptr);
    pOption.reset();
    EXPECT_EQ(other.manager.OptionGroup(L"m"), nullptr);
}

// Without a group, both the option and the check box toggle on every click, and each click sends
// click then selectchanged.
TEST(OptionTest, WithoutGroupTogglesAndNotifiesEachTime)
{
    ManagedTree<CVerticalLayoutUI> tree(RECT{0, 0, 100, 100});
    auto* pOption = tree.Add<COptionUI>(L"height=\"20\"");
    auto* pCheck = tree.Add<CCheckBoxUI>(L"height=\"20\"");
    tree.Layout(RECT{0, 0, 100, 100});
    for (COptionUI* pControl : {pOption, static_cast<COptionUI*>(pCheck)}) {
        tree.notifications.records.clear();
        Click(*pControl);
        EXPECT_TRUE(pControl->IsSelected());
        Click(*pControl);
        EXPECT_FALSE(pControl->IsSelected());
        EXPECT_EQ(tree.notifications.Types(),
                  (std::vector<std::wstring>{L"click", L"selectchanged", L"click", L"selectchanged"}));
    }
}

// An enabled option answers a double click with dbclick and sets the pushed bit. Once disabled, it
// sends nothing, so the log stays at one record.
TEST(OptionTest, DoubleClickSendsDbclickWhenEnabled)
{
    ManagedTree<CVerticalLayoutUI> tree(RECT{0, 0, 100, 100});
    auto* pOption = tree.Add<COptionUI>(L"height=\"20\"");
    tree.Layout(RECT{0, 0, 100, 100});
    ControlEvent event;
    event.type = EventDoubleClick;
    event.mousePoint = POINT{50, 10};
    pOption->HandleEvent(event);
    EXPECT_EQ(tree.notifications.Types(), std::vector<std::wstring>{L"dbclick"});
    EXPECT_NE(pOption->ButtonState() & ButtonStatePushed, 0u);
    pOption->SetEnabled(false);
    pOption->HandleEvent(event);
    EXPECT_EQ(tree.notifications.records.size(), 1u);
}

// Mouse-enter adds the hot bit. Disabling clears every bit except selected, and Invoke then
// returns false without changing the selection.
TEST(OptionTest, DisablingKeepsOnlyTheSelectedBit)
{
    ManagedTree<CVerticalLayoutUI> tree(RECT{0, 0, 100, 100});
    auto* pOption = tree.Add<COptionUI>(L"height=\"20\" selected=\"true\"");
    tree.Layout(RECT{0, 0, 100, 100});
    ControlEvent event;
    event.type = EventMouseEnter;
    pOption->HandleEvent(event);
    ASSERT_EQ(pOption->ButtonState(), static_cast<UINT>(ButtonStateSelected | ButtonStateHot));
    pOption->SetEnabled(false);
    EXPECT_EQ(pOption->ButtonState(), static_cast<UINT>(ButtonStateSelected));
    EXPECT_FALSE(pOption->Invoke());
    EXPECT_TRUE(pOption->IsSelected());
}

// With no manager, an option with no declared height measures 8 tall, not the label's 4; a
// declared height replaces it.
TEST(OptionTest, NamesAndMeasure)
{
    COptionUI option;
    CCheckBoxUI check;
    EXPECT_STREQ(option.TypeName(), L"OptionUI");
    EXPECT_STREQ(check.TypeName(), L"CheckBoxUI");
    for (COptionUI* pOption : {&option, static_cast<COptionUI*>(&check)}) {
        EXPECT_EQ(pOption->LookupInterface(L"Option"), pOption);
        EXPECT_EQ(pOption->LookupInterface(L"Button"), pOption);
        EXPECT_EQ(pOption->LookupInterface(L"Label"), pOption);
    }
    option.SetDeclaredWidth(40);
    EXPECT_EQ(option.MeasureSize(SIZE{100, 100}), (SIZE{40, 8}));
    option.SetDeclaredHeight(25);
    EXPECT_EQ(option.MeasureSize(SIZE{100, 100}), (SIZE{40, 25}));
}

namespace {

// Every image and colour is distinct, so one pixel read tells which image painted it.
constexpr DWORD kNormal = 0x808080;
constexpr DWORD kSelected = 0x00C000;
constexpr DWORD kSelectedHot = 0xC00000;
constexpr DWORD kSelectedFore = 0x0000C0;
constexpr DWORD kOptionFore = 0xC0C000;

// The 4×4 images are drawn on an option at (10,10)-(50,40) in a 60×50 canvas. The foreground dest
// '0,0,4,4' covers only the option's top-left 4×4, so pixel (11,11) shows the foreground and
// (30,25) shows the background.
class OptionPaintTest : public SkinCanvasTest {
protected:
    void SetUp() override
    {
        SkinCanvasTest::SetUp();
        WriteSolidImage(L"normal.bmp", kNormal);
        WriteSolidImage(L"selected.bmp", kSelected);
        WriteSolidImage(L"selectedhot.bmp", kSelectedHot);
        WriteSolidImage(L"selectedfore.bmp", kSelectedFore);
        WriteSolidImage(L"optionfore.bmp", kOptionFore);
        ASSERT_TRUE(MakeCanvas(60, 50));
        option.AttachTo(&manager, nullptr, false);
        option.SetPosition(RECT{10, 10, 50, 40});
        option.ApplyAttributeString(L"normalimage=\"file='normal.bmp'\" selectedimage=\"file='selected.bmp'\" "
                                    L"selectedhotimage=\"file='selectedhot.bmp'\" "
                                    L"foreimage=\"file='optionfore.bmp' dest='0,0,4,4'\" "
                                    L"selectedforeimage=\"file='selectedfore.bmp' dest='0,0,4,4'\"");
    }

    COptionUI option;
};

} // namespace

// Steps through normal, then selected, then selected with the hot state, and checks the matching
// background and foreground at each step.
TEST_F(OptionPaintTest, SelectedLooksAndForegrounds)
{
    Paint(option);
    EXPECT_EQ(Rgb(30, 25), kNormal);
    EXPECT_EQ(Rgb(11, 11), kOptionFore);
    option.SetSelected(true);
    Paint(option);
    EXPECT_EQ(Rgb(30, 25), kSelected);
    EXPECT_EQ(Rgb(11, 11), kSelectedFore);
    ControlEvent event;
    event.type = EventMouseEnter;
    option.HandleEvent(event);
    Paint(option);
    EXPECT_EQ(Rgb(30, 25), kSelectedHot);
    EXPECT_TRUE(UntouchedOutside(RECT{10, 10, 50, 40}));
}

// With no selectedimage, the selected colour fills the control. Pixel (11,11) also shows that
// colour, which means no foreground image was drawn over it.
TEST_F(OptionPaintTest, SelectedColourWithoutSelectedImageStops)
{
    option.ApplyAttribute(L"selectedimage", L"");
    option.ApplyAttribute(L"selectedbkcolor", L"#FF204060");
    option.SetSelected(true);
    Paint(option);
    EXPECT_EQ(Rgb(30, 25), 0x204060u);
    EXPECT_EQ(Rgb(11, 11), 0x204060u);
}
