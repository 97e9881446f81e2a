/*
 * Builds a tree view from skin markup inside a real host window and drives it the way a user
 * would, by painting, clicking the parts of a node, double clicking and pressing keys. The fixture
 * builds the tree, registers a notification recorder on the manager and paints once, so each test
 * starts from laid-out positions with every node expanded. The tests then check expansion,
 * visibility, row positions, check-box propagation, notifications and the multi-expanding rule. A
 * separate test paints a node into the back buffer and counts its blue pixels to see which text
 * colour a state paints with.
 */
#include <gtest/gtest.h>

#include "ListGuiSupport.h"
#include "ManagerFixture.h"
#include "controls/lists/TreeNode.h"
#include "controls/lists/TreeView.h"
#include "controls/text/CheckBox.h"
#include "core/SkinBuilder.h"

#include <algorithm>
#include <string>

using namespace guitest;

namespace {

// A tree built by the builder in a real window: a (a1, a2 (a2x)), b (b1).
class TreeViewGuiTest : public ::testing::Test {
protected:
    // An ASSERT failing in SetUp ends SetUp only; gtest then skips the test body, so the tests can
    // rely on host, recorder and view being ready.
    void SetUp() override
    {
        ASSERT_NE(host.Hwnd(), nullptr);
        CSkinBuilder builder;
        // The tree is a (a1, a2 (a2x)), b (b1), each row 20 high, so collapsing a node moves the
        // rows below it by a whole number of rows; visiblecheckbtn gives every node the check-box
        // part that the check-box test clicks.
        CControlUI* pRoot = builder.Create(
            L"<Window><VerticalLayout><TreeView name=\"tree\" visiblecheckbtn=\"true\">"
            L"<TreeNode name=\"a\" text=\"a\" height=\"20\"><TreeNode name=\"a1\" text=\"a1\" height=\"20\"/>"
            L"<TreeNode name=\"a2\" text=\"a2\" height=\"20\"><TreeNode name=\"a2x\" text=\"a2x\" height=\"20\"/></TreeNode>"
            L"</TreeNode><TreeNode name=\"b\" text=\"b\" height=\"20\"><TreeNode name=\"b1\" text=\"b1\" height=\"20\"/>"
            L"</TreeNode></TreeView></VerticalLayout></Window>",
            nullptr, nullptr, &host.Manager(), nullptr);
        ASSERT_NE(pRoot, nullptr);
        host.Manager().AttachRoot(pRoot);
        // The recorder collects the tree's notifications for later checks with Last(); TearDown
        // removes it from the manager before the fixture's members are destroyed.
        host.Manager().AddListener(&recorder);
        // Painting with layout before anything reads Position() makes the rectangles of nodes and
        // their parts real rather than empty.
        host.PaintNow(true);
        view = static_cast<CTreeViewUI*>(host.Manager().ControlByName(L"tree"));
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override { host.Manager().RemoveListener(&recorder); }

    CTreeNodeUI* Node(const wchar_t* pstrName)
    {
        return static_cast<CTreeNodeUI*>(host.Manager().ControlByName(pstrName));
    }
    // Painting before the click brings the part's Position() up to date after earlier changes;
    // painting after it lays out the rows the click showed or hid, so checks on visibility and
    // positions see the result.
    void ClickPart(CControlUI* pPart)
    {
        host.PaintNow();
        ClickAt(host.Hwnd(), CenterOf(pPart->Position()));
        host.PaintNow();
    }

    TestHostWindow host{240, 200};
    ListNotificationRecorder recorder;
    CTreeViewUI* view = nullptr;
};

} // namespace

TEST_F(TreeViewGuiTest, TheFolderOptionCollapsesAndExpandsTheSubtree)
{
    CTreeNodeUI* pA = Node(L"a");
    ASSERT_NE(pA, nullptr);
    ASSERT_TRUE(Node(L"a2x")->IsVisible());
    // b's top with everything open; collapsing a hides three 20-high rows, so b must then sit
    // higher, and after a reopens it must be back at this exact value.
    const LONG nBTop = Node(L"b")->Position().top;

    ClickPart(pA->FolderButton());
    EXPECT_FALSE(pA->IsExpanded());
    for (const wchar_t* pstrName : {L"a1", L"a2", L"a2x"}) {
        EXPECT_FALSE(Node(pstrName)->IsVisible()) << pstrName;
    }
    EXPECT_LT(Node(L"b")->Position().top, nBTop) << "b moves up into the room";

    ClickPart(Node(L"a")->FolderButton());
    EXPECT_TRUE(pA->IsExpanded());
    EXPECT_TRUE(Node(L"a2x")->IsVisible());
    EXPECT_EQ(Node(L"b")->Position().top, nBTop);

    // A double click on a node with children toggles it and reports "itemdbclick".
    const POINT ptA2 = {Node(L"a2")->Position().right - 10, CenterOf(Node(L"a2")->Position()).y};
    // As Windows sends it: a click, then the double click.
    ClickAt(host.Hwnd(), ptA2);
    // The double-click message comes right after a full click at the same point, as Windows sends
    // them: the click makes a2 the current node, the double click toggles it shut and reports its
    // index.
    host.Send(WM_LBUTTONDBLCLK, MK_LBUTTON, ClientPoint(ptA2.x, ptA2.y));
    host.Send(WM_LBUTTONUP, 0, ClientPoint(ptA2.x, ptA2.y));
    ASSERT_NE(recorder.Last(L"itemdbclick"), nullptr);
    EXPECT_EQ(recorder.Last(L"itemdbclick")->sender, view);
    // wParam carries the index of the double-clicked node within the view, here a2's.
    EXPECT_EQ(recorder.Last(L"itemdbclick")->wParam, static_cast<WPARAM>(view->IndexOf(Node(L"a2"))));
    EXPECT_FALSE(Node(L"a2")->IsExpanded());
    EXPECT_FALSE(Node(L"a2x")->IsVisible());

    // Keys: Right expands the current node, Left goes up to the parent.
    EXPECT_EQ(view->CurSel(), view->IndexOf(Node(L"a2")));
    ASSERT_NE(recorder.Last(L"selectchanged"), nullptr);
    // a2 is current and closed after the double click; Right reopens it, Down then reaches a2x
    // because it is visible again, and Left from a2x moves to its parent a2.
    KeyPress(host.Hwnd(), VK_RIGHT);
    EXPECT_TRUE(Node(L"a2")->IsExpanded());
    KeyPress(host.Hwnd(), VK_DOWN);
    EXPECT_EQ(view->CurSel(), view->IndexOf(Node(L"a2x")));
    KeyPress(host.Hwnd(), VK_LEFT);
    EXPECT_EQ(view->CurSel(), view->IndexOf(Node(L"a2")));
}

TEST_F(TreeViewGuiTest, CheckBoxesStayConsistentDownAndUpTheTree)
{
    CTreeNodeUI* pA = Node(L"a");
    // Checking a reaches every descendant, and each node's state and its button's selection must
    // agree; b, outside the subtree, keeps its state.
    ClickPart(pA->CheckBoxButton());
    for (const wchar_t* pstrName : {L"a", L"a1", L"a2", L"a2x"}) {
        EXPECT_TRUE(Node(pstrName)->IsChecked()) << pstrName;
        EXPECT_TRUE(Node(pstrName)->CheckBoxButton()->IsSelected()) << pstrName;
    }
    EXPECT_FALSE(Node(L"b")->IsChecked());

    // Unchecking a2x leaves a2 with no checked child, so a2 unchecks, and a, which now has an
    // unchecked child, unchecks too, while the sibling a1 keeps its check.
    ClickPart(Node(L"a2x")->CheckBoxButton());
    EXPECT_FALSE(Node(L"a2x")->IsChecked());
    EXPECT_FALSE(Node(L"a2")->IsChecked()) << "its only child is unchecked";
    EXPECT_FALSE(pA->IsChecked());
    EXPECT_FALSE(pA->CheckBoxButton()->IsSelected());
    EXPECT_TRUE(Node(L"a1")->IsChecked());

    // Checking a2x again makes every child of a2, and then of a, checked, so both turn checked
    // upward.
    ClickPart(Node(L"a2x")->CheckBoxButton());
    EXPECT_TRUE(Node(L"a2")->IsChecked());
    EXPECT_TRUE(pA->IsChecked()) << "all children checked again";
    EXPECT_TRUE(pA->CheckBoxButton()->IsSelected());
}

TEST_F(TreeViewGuiTest, WithoutMultiExpandingOpeningANodeClosesItsSiblings)
{
    // With multi expanding on, collapsing and reopening a leaves b open as well.
    EXPECT_TRUE(view->IsMultiExpanding()) << "a tree lets several nodes stay open by default";
    ClickPart(Node(L"a")->FolderButton());
    ClickPart(Node(L"a")->FolderButton());
    EXPECT_TRUE(Node(L"a")->IsExpanded());
    EXPECT_TRUE(Node(L"b")->IsExpanded());

    // The attribute changes at run time; b is open, so its first click closes it and the second
    // reopens it, which now closes its open sibling a and hides a's children.
    view->ApplyAttribute(L"multiexpanding", L"false");
    ClickPart(Node(L"b")->FolderButton());
    ClickPart(Node(L"b")->FolderButton());
    EXPECT_TRUE(Node(L"b")->IsExpanded());
    EXPECT_TRUE(Node(L"b1")->IsVisible());
    EXPECT_FALSE(Node(L"a")->IsExpanded()) << "its sibling closed";
    EXPECT_FALSE(Node(L"a2")->IsVisible());

    ClickPart(Node(L"a")->FolderButton());
    EXPECT_TRUE(Node(L"a")->IsExpanded());
    EXPECT_FALSE(Node(L"b")->IsExpanded());
    EXPECT_FALSE(Node(L"b1")->IsVisible());
    // Opening a child leaves its parent open; the child's own siblings have nothing to close.
    ClickPart(Node(L"a2")->FolderButton());
    ClickPart(Node(L"a2")->FolderButton());
    EXPECT_TRUE(Node(L"a2")->IsExpanded());
    EXPECT_TRUE(Node(L"a")->IsExpanded());
    EXPECT_TRUE(Node(L"a2x")->IsVisible());
}

// A node whose state has no text colour of its own paints its text in the colour its label was
// built with, whatever state it was in before.
TEST(TreeNodeColourGuiTest, AStateWithoutAColourOfItsOwnPaintsInTheLabelsColour)
{
    // Each case gives node a one state colour of its own; bHover picks the path that enters that
    // state and later leaves it.
    struct Case {
        const char* name;
        const wchar_t* colours;
        bool bHover; // else the node is selected, then another one
    };
    const Case cases[] = {
        {"only a hot colour: the pointer comes and leaves", L"itemhottextcolor=\"#FFFF0000\"", true},
        {"only a selected colour, white on white: selected, then another node", L"selitemtextcolor=\"#FFFFFFFF\"",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHostWindow host{240, 120};
        ASSERT_NE(host.Hwnd(), nullptr);
        // a's label is built with a blue text colour through itemattr on a white background; the
        // case's one attribute gives the hot or selected state red or white, neither of which
        // counts as blue.
        const std::wstring skin = std::wstring(L"<Window><VerticalLayout bkcolor=\"#FFFFFFFF\"><TreeView name=\"tree\">"
                                               L"<TreeNode name=\"a\" text=\"WWWW\" height=\"24\" "
                                               L"itemattr=\"textcolor=&quot;#FF0000FF&quot;\" ") +
                                  c.colours +
                                  L"/><TreeNode name=\"b\" text=\"b\" height=\"24\"/></TreeView></VerticalLayout>"
                                  L"</Window>";
        CSkinBuilder builder;
        CControlUI* pRoot = builder.Create(skin.c_str(), nullptr, nullptr, &host.Manager(), nullptr);
        ASSERT_NE(pRoot, nullptr);
        host.Manager().AttachRoot(pRoot);
        host.PaintNow(true);
        auto* pA = static_cast<CTreeNodeUI*>(host.Manager().ControlByName(L"a"));
        auto* pB = static_cast<CTreeNodeUI*>(host.Manager().ControlByName(L"b"));
        ASSERT_NE(pA, nullptr);
        ASSERT_NE(pB, nullptr);
        // The label's rectangle is taken once after the first layout; hovering or selecting does
        // not move the node, so the same pixels are counted each time.
        const RECT rcText = pA->ItemLabel()->Position();
        // Smoothed text: pixels clearly more blue than anything else.
        auto blue = [&] {
            host.PaintNow(true);
            int n = 0;
            for (int y = rcText.top; y < rcText.bottom; ++y) {
                for (int x = rcText.left; x < rcText.right; ++x) {
                    const COLORREF pixel = BackPixel(host.Manager(), x, y);
                    n += GetBValue(pixel) - std::max(GetRValue(pixel), GetGValue(pixel)) >= 80 ? 1 : 0;
                }
            }
            return n;
        };
        // More than 10 blue pixels rather than an exact count, since smoothed edges blend the text
        // into the background.
        ASSERT_GT(blue(), 10) << "built in its label's colour";

        const POINT ptA = CenterOf(pA->Position());
        const POINT ptB = CenterOf(pB->Position());
        if (c.bHover) {
            ::SendMessageW(host.Hwnd(), WM_MOUSEMOVE, 0, ClientPoint(ptA.x, ptA.y));
        } else {
            ClickAt(host.Hwnd(), ptA);
        }
        // In the state's own colour, red when hot or white when selected, no pixel of the label
        // passes the blue test.
        EXPECT_EQ(blue(), 0) << "in the state's own colour";
        // Moving the pointer to b, or selecting b, takes a out of its state again, so its label
        // must fall back to the blue it was built with.
        if (c.bHover) {
            ::SendMessageW(host.Hwnd(), WM_MOUSEMOVE, 0, ClientPoint(ptB.x, ptB.y));
        } else {
            ClickAt(host.Hwnd(), ptB);
        }
        EXPECT_GT(blue(), 10) << "back in its label's colour";
    }
}
