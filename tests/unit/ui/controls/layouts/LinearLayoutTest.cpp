/*
 * Checks how the vertical and horizontal linear layouts split a parent rectangle among their
 * children. Fixed sizes are taken first, and what remains is shared equally among the children
 * without a size. Minimum and maximum limits, insets, paddings and child padding are then applied.
 * Each test builds a ManagedTree, adds children with attribute strings, calls Layout with a parent
 * rectangle and compares each child's Position with hand-worked numbers. The separator tests
 * dispatch button-down, mouse-move and button-up events in that order, then check the drag
 * rectangle and the declared size left for the next Layout.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "controls/layouts/HorizontalLayout.h"
#include "controls/layouts/VerticalLayout.h"

#include <vector>

using namespace controltest;

TEST(LinearLayoutTest, MessageBoxLayout)
{
    ManagedTree<CVerticalLayoutUI> tree;
    auto* pTop = tree.Add(L"height=\"134\"");
    auto* pRow = tree.Add<CHorizontalLayoutUI>(L"height=\"28\"");
    auto* pLeftGap = tree.Add(pRow, L"width=\"10\"");
    auto* pLabel = tree.Add(pRow);
    auto* pRightGap = tree.Add(pRow, L"width=\"10\"");
    // pBottom has no height, so it takes the 98 pixels left after the fixed 134 and 28 (260 - 134
    // - 28), from 162 to 260.
    auto* pBottom = tree.Add<CVerticalLayoutUI>();
    tree.Layout(RECT{0, 0, 440, 260});

    EXPECT_EQ(pTop->Position(), (RECT{0, 0, 440, 134}));
    EXPECT_EQ(pRow->Position(), (RECT{0, 134, 440, 162}));
    EXPECT_EQ(pBottom->Position(), (RECT{0, 162, 440, 260}));
    EXPECT_EQ(pLeftGap->Position(), (RECT{0, 134, 10, 162}));
    // Inside the row the two 10-wide gaps are fixed, so the label without a width gets 440 - 20 =
    // 420 pixels, from 10 to 430.
    EXPECT_EQ(pLabel->Position(), (RECT{10, 134, 430, 162}));
    EXPECT_EQ(pRightGap->Position(), (RECT{430, 134, 440, 162}));
    // The nested row is laid out within the root's pass, so no update is left pending on it.
    EXPECT_FALSE(pRow->IsUpdateNeeded());
}

TEST(LinearLayoutTest, TwoStretchableChildrenShare101PixelsAs50Each)
{
    // The same case runs once per direction; only the unique_ptr for the chosen direction is
    // filled, and width and height swap roles.
    for (bool bVertical : {true, false}) {
        std::unique_ptr<ManagedTree<CVerticalLayoutUI>> vertical;
        std::unique_ptr<ManagedTree<CHorizontalLayoutUI>> horizontal;
        CControlUI* a = nullptr;
        CControlUI* b = nullptr;
        if (bVertical) {
            vertical = std::make_unique<ManagedTree<CVerticalLayoutUI>>();
            a = vertical->Add();
            b = vertical->Add();
            vertical->Layout(RECT{0, 0, 40, 101});
            // 101 / 2 rounds down to 50, so the two shares cover 0..100 and the last pixel goes to
            // neither child.
            EXPECT_EQ(a->Position(), (RECT{0, 0, 40, 50}));
            EXPECT_EQ(b->Position(), (RECT{0, 50, 40, 100}));
        } else {
            horizontal = std::make_unique<ManagedTree<CHorizontalLayoutUI>>();
            a = horizontal->Add();
            b = horizontal->Add();
            horizontal->Layout(RECT{0, 0, 101, 40});
            EXPECT_EQ(a->Position(), (RECT{0, 0, 50, 40}));
            EXPECT_EQ(b->Position(), (RECT{50, 0, 100, 40}));
        }
    }
}

TEST(LinearLayoutTest, MinHeightAboveTheSharePushesLaterChildrenDown)
{
    ManagedTree<CVerticalLayoutUI> tree;
    auto* a = tree.Add(L"minheight=\"80\"");
    auto* b = tree.Add();
    auto* c = tree.Add(L"height=\"20\"");
    tree.Layout(RECT{0, 0, 50, 100});
    // share = (100 - 20) / 2 = 40; a is raised to 80.
    EXPECT_EQ(a->Position(), (RECT{0, 0, 50, 80}));
    // b still gets the share of 40 worked out before a was raised, so the children run on to 140,
    // past the parent's bottom of 100; nothing is taken back from later children.
    EXPECT_EQ(b->Position(), (RECT{0, 80, 50, 120}));
    EXPECT_EQ(c->Position(), (RECT{0, 120, 50, 140}));
}

TEST(LinearLayoutTest, MaxHeightLowersAChildAndTheRestStaysEmpty)
{
    ManagedTree<CVerticalLayoutUI> tree;
    auto* a = tree.Add(L"maxheight=\"10\"");
    auto* b = tree.Add();
    tree.Layout(RECT{0, 0, 50, 100});
    // Each share is 100 / 2 = 50; a is cut to 10 and b keeps 50, ending at 60, so 60..100 stays
    // empty because the freed 40 pixels are not handed on.
    EXPECT_EQ(a->Position(), (RECT{0, 0, 50, 10}));
    EXPECT_EQ(b->Position(), (RECT{0, 10, 50, 60}));
}

TEST(LinearLayoutTest, VerticalLayoutNeverGivesTheMeasuredWidth)
{
    ManagedTree<CVerticalLayoutUI> tree;
    auto* pLabel = tree.Add<CFixedControlUI>(L"", SIZE{200, 20});
    auto* pNarrow = tree.Add<CFixedControlUI>(L"width=\"100\"", SIZE{200, 20});
    tree.Layout(RECT{0, 0, 440, 100});
    // The label measures 200 x 20, but only the measured height is used; its width is stretched to
    // the full 440.
    EXPECT_EQ(pLabel->Position(), (RECT{0, 0, 440, 20}));
    // The declared width of 100 wins over both the measured 200 and the full 440.
    EXPECT_EQ(pNarrow->Position(), (RECT{0, 20, 100, 40}));
    // Each child is measured with the whole width and the height still left.
    ASSERT_EQ(pNarrow->Offered().size(), 2u);
    // pNarrow is offered the full 100 first and then the 80 left below the label's 20; both times
    // the width offered is 440, not its own 100.
    EXPECT_EQ(pNarrow->Offered()[0], (SIZE{440, 100}));
    EXPECT_EQ(pNarrow->Offered()[1], (SIZE{440, 80}));
}

TEST(LinearLayoutTest, PaddingInsetAndChildPadding)
{
    ManagedTree<CVerticalLayoutUI> tree;
    tree.root->ApplyAttributeString(L"inset=\"5,6,7,8\" childpadding=\"4\"");
    auto* a = tree.Add(L"height=\"20\" padding=\"1,2,3,4\"");
    auto* b = tree.Add();
    auto* c = tree.Add(L"height=\"10\" width=\"30\"");
    tree.Layout(RECT{0, 0, 100, 100});
    // client 5..93 x 6..92 (86 high); fixed 2+20+4 + 10 = 36, gaps 2*4: share 86-36-8 = 42.
    EXPECT_EQ(a->Position(), (RECT{6, 8, 90, 28}));
    // b starts at a's bottom 28 + a's bottom padding 4 + child padding 4 = 36 and takes the share
    // of 42, ending at 78; c then starts 4 lower at 82.
    EXPECT_EQ(b->Position(), (RECT{5, 36, 93, 78}));
    // c keeps its declared width of 30 from the client's left edge 5, so it ends at 35 instead of
    // stretching to 93.
    EXPECT_EQ(c->Position(), (RECT{5, 82, 35, 92}));
}

TEST(LinearLayoutTest, HorizontalRowWithPaddingAndDeclaredHeight)
{
    ManagedTree<CHorizontalLayoutUI> tree;
    tree.root->ApplyAttribute(L"childpadding", L"2");
    auto* a = tree.Add(L"width=\"30\" height=\"10\" padding=\"1,2,3,4\"");
    auto* b = tree.Add(L"padding=\"0,5,0,5\"");
    tree.Layout(RECT{10, 20, 110, 60});
    // The declared height of 10 is placed from the top padding (20 + 2 = 22) instead of filling
    // the row. b then starts at 41 + a's right padding 3 + child padding 2 = 46, and its paddings
    // of 5 give 25..55 inside 20..60.
    EXPECT_EQ(a->Position(), (RECT{11, 22, 41, 32}));
    // 100 - (1+30+3) - 2 = 64
    EXPECT_EQ(b->Position(), (RECT{46, 25, 110, 55}));
}

TEST(LinearLayoutTest, InvisibleChildrenTakeNoSpaceAndFloatingOnesArePlacedApart)
{
    ManagedTree<CVerticalLayoutUI> tree;
    auto* a = tree.Add(L"height=\"30\"");
    auto* hidden = tree.Add(L"height=\"30\" visible=\"false\"");
    auto* floating = tree.Add(L"float=\"true\" pos=\"10,-20,30,-10\"");
    auto* b = tree.Add();
    tree.Layout(RECT{0, 0, 100, 100});
    // The hidden child's declared 30 is not counted, so b's share starts at 30 and fills to 100.
    EXPECT_EQ(a->Position(), (RECT{0, 0, 100, 30}));
    EXPECT_EQ(b->Position(), (RECT{0, 30, 100, 100}));
    // The float child is left out of the flow; its negative top and bottom here land at 100 - 20 =
    // 80 and 100 - 10 = 90, counted up from the parent's bottom edge.
    EXPECT_EQ(floating->Position(), (RECT{10, 80, 30, 90}));
    // An invisible child is not positioned at all and keeps an empty rectangle.
    EXPECT_EQ(hidden->Position(), (RECT{0, 0, 0, 0}));
}

TEST(LinearLayoutTest, EmptyLayoutAndLayoutsThatAreTooSmall)
{
    ManagedTree<CVerticalLayoutUI> tree;
    // A layout with no children still takes its own rectangle.
    tree.Layout(RECT{0, 0, 10, 10});
    EXPECT_EQ(tree.root->Position(), (RECT{0, 0, 10, 10}));
    auto* a = tree.Add(L"height=\"30\"");
    auto* b = tree.Add();
    auto* c = tree.Add(L"padding=\"50,0,50,0\"");
    tree.Layout(RECT{0, 0, 10, 10});
    // a keeps its declared 30 even though the parent is only 10 high.
    EXPECT_EQ(a->Position(), (RECT{0, 0, 10, 30}));
    EXPECT_EQ(b->Position(), (RECT{0, 30, 10, 30})) << "a negative share becomes 0";
    // c's width would be 10 - 50 - 50 = -90, so it is set to zero at left 50; c has no height
    // either, so it also gets the zero share.
    EXPECT_EQ(c->Position(), (RECT{50, 30, 50, 30})) << "a negative width becomes 0";
}

TEST(LinearLayoutTest, AbsurdAttributeValuesNeverBreakTheLayout)
{
    ManagedTree<CVerticalLayoutUI> tree;
    // The values below are malformed, negative, too large, empty or contradictory; the checks ask
    // only for ordered rectangles plus the two heights at the end.
    tree.root->ApplyAttributeString(L"inset=\"-5,x,99999999999,\" childpadding=\"-20\"");
    auto* a = tree.Add(L"height=\"-30\" minheight=\"abc\" maxheight=\"\"");
    auto* b = tree.Add(L"height=\"99999999999\" padding=\"-1,-1,-1,-1\"");
    auto* c = tree.Add(L"minheight=\"50\" maxheight=\"20\"");
    tree.Layout(RECT{0, 0, 100, 100});
    for (CControlUI* p : {a, b, c}) {
        const RECT rc = p->Position();
        EXPECT_LE(rc.left, rc.right);
        EXPECT_LE(rc.top, rc.bottom);
    }
    EXPECT_EQ(a->Height(), 0) << "an empty maxheight reads as 0";
    EXPECT_EQ(c->Height(), 20) << "the maximum is applied after the minimum";
}

TEST(LinearLayoutTest, TenThousandChildren)
{
    ManagedTree<CVerticalLayoutUI> tree;
    std::vector<CControlUI*> children;
    for (int i = 0; i < 10000; ++i) {
        // Even indexes are fixed at 3 pixels and odd ones stretch, so each pair takes 4 pixels and
        // the 10000 children exactly fill 20000.
        children.push_back(tree.Add(i % 2 == 0 ? L"height=\"3\"" : L""));
    }
    tree.Layout(RECT{0, 0, 100, 20000});
    // 5000 fixed rows of 3 pixels leave 5000 pixels for 5000 stretchable ones.
    EXPECT_EQ(children[1]->Position(), (RECT{0, 3, 100, 4}));
    EXPECT_EQ(children[9999]->Position(), (RECT{0, 19999, 100, 20000}));
    tree.root->RemoveAllItems();
    EXPECT_EQ(tree.root->ItemCount(), 0);
}

TEST(LinearLayoutTest, SeparatorAttributesAndInputFlags)
{
    CVerticalLayoutUI vertical;
    CHorizontalLayoutUI horizontal;
    EXPECT_EQ(vertical.InputFlags(), 0u);
    // sepheight sets the vertical layout's band and sepwidth the horizontal one's; the sign is
    // kept as given.
    vertical.ApplyAttribute(L"sepheight", L"4");
    horizontal.ApplyAttribute(L"sepwidth", L"-6");
    vertical.ApplyAttribute(L"sepimm", L"true");
    EXPECT_EQ(vertical.SeparatorSize(), 4);
    EXPECT_EQ(horizontal.SeparatorSize(), -6);
    EXPECT_TRUE(vertical.IsImmediate());
    // Enabled and with a separator, the layout asks for set-cursor input; disabling it drops the
    // request.
    EXPECT_EQ(vertical.InputFlags(), static_cast<UINT>(InputSetCursor));
    vertical.SetEnabled(false);
    EXPECT_EQ(vertical.InputFlags(), 0u);
    // sepwidth is not the vertical layout's and the other way round.
    vertical.ApplyAttribute(L"sepwidth", L"9");
    EXPECT_EQ(vertical.SeparatorSize(), 4);

    const RECT rc = {10, 20, 110, 70};
    // A positive size puts the band on the bottom edge (70 - 4 = 66); the horizontal layout's -6
    // puts it on the left edge, 10..16.
    EXPECT_EQ(vertical.SeparatorBand(rc), (RECT{10, 66, 110, 70}));
    EXPECT_EQ(horizontal.SeparatorBand(rc), (RECT{10, 20, 16, 70}));
    vertical.SetSeparatorSize(-100);
    // Both -100 and 100 exceed the 50-high rectangle, so the band becomes the whole rectangle.
    EXPECT_EQ(vertical.SeparatorBand(rc), (RECT{10, 20, 110, 70})) << "clamped to the rectangle";
    vertical.SetSeparatorSize(100);
    EXPECT_EQ(vertical.SeparatorBand(rc), (RECT{10, 20, 110, 70}));
    horizontal.SetSeparatorSize(8);
    // A positive horizontal size takes the right edge, 110 - 8 = 102.
    EXPECT_EQ(horizontal.SeparatorBand(rc), (RECT{102, 20, 110, 70}));
}

TEST(LinearLayoutTest, SeparatorDragWithoutAWindowResizesOnRelease)
{
    ManagedTree<CVerticalLayoutUI> tree;
    // sepheight 4 gives pPanel a band from 46 to 50 along its bottom edge.
    auto* pPanel = tree.Add<CVerticalLayoutUI>(L"height=\"50\" sepheight=\"4\" minheight=\"20\" maxheight=\"80\"");
    auto* pRest = tree.Add();
    tree.Layout(RECT{0, 0, 100, 200});
    ASSERT_EQ(pPanel->Position(), (RECT{0, 0, 100, 50}));

    auto send = [&](int type, int y) {
        ControlEvent event;
        event.type = type;
        event.sender = pPanel;
        event.mousePoint = POINT{50, y};
        pPanel->DispatchEvent(event);
    };
    // 48 lies inside the 46..50 band, so the press starts a drag.
    send(EventButtonDown, 48);
    ASSERT_TRUE(pPanel->IsDragging());
    send(EventMouseMove, 60); // past bottom + 4: the edge follows by 12
    EXPECT_EQ(pPanel->DragRect().bottom, 62);
    EXPECT_EQ(pPanel->Position().bottom, 50) << "not immediate: applied on release";
    send(EventMouseMove, 200); // limited by maxheight
    EXPECT_EQ(pPanel->DragRect().bottom, 80);
    send(EventButtonUp, 200);
    EXPECT_FALSE(pPanel->IsDragging());
    // Release stores the dragged height as the declared height; the next Layout uses it, so pRest
    // shrinks to the 120 left below.
    EXPECT_EQ(pPanel->DeclaredHeight(), 80);
    tree.Layout(RECT{0, 0, 100, 200});
    EXPECT_EQ(pPanel->Position(), (RECT{0, 0, 100, 80}));
    EXPECT_EQ(pRest->Position(), (RECT{0, 80, 100, 200}));

    send(EventButtonDown, 10); // outside the band: no drag
    EXPECT_FALSE(pPanel->IsDragging());
}

TEST(LinearLayoutTest, ImmediateSeparatorDragOnATopBand)
{
    ManagedTree<CVerticalLayoutUI> tree;
    auto* pTop = tree.Add();
    // The negative sepheight puts the band on the top edge, 140..145, and sepimm applies each move
    // at once instead of on release.
    auto* pPanel = tree.Add<CVerticalLayoutUI>(L"height=\"60\" sepheight=\"-5\" sepimm=\"true\" minheight=\"30\"");
    tree.Layout(RECT{0, 0, 100, 200});
    ASSERT_EQ(pPanel->Position(), (RECT{0, 140, 100, 200}));

    auto send = [&](int type, int y) {
        ControlEvent event;
        event.type = type;
        event.mousePoint = POINT{50, y};
        pPanel->DispatchEvent(event);
    };
    send(EventButtonDown, 142);
    send(EventMouseMove, 120); // up 22, above top - 5: the top edge follows
    // The top moves up by the 22 the mouse moved, 140 - 22 = 118, and the declared height grows to
    // 200 - 118 = 82 in the same step.
    EXPECT_EQ(pPanel->Position().top, 118);
    EXPECT_EQ(pPanel->DeclaredHeight(), 82);
    send(EventMouseMove, 190); // down: the height stops at minheight
    // Moving down 70 would leave 12, below minheight 30, so the height is held at 30 and the top
    // at 200 - 30 = 170.
    EXPECT_EQ(pPanel->Position().top, 170);
    send(EventMouseMove, 195); // already at the limit: ignored
    EXPECT_EQ(pPanel->Position().top, 170);
    send(EventButtonUp, 195);
    tree.Layout(RECT{0, 0, 100, 200});
    // pTop, the stretchable child, takes what the 30-high panel leaves.
    EXPECT_EQ(pTop->Position(), (RECT{0, 0, 100, 170}));
}

// The horizontal layout drags its right or left edge along x, within its width limits.
TEST(LinearLayoutTest, HorizontalSeparatorDragOnBothBands)
{
    ManagedTree<CHorizontalLayoutUI> tree;
    // sepwidth 4 gives pPanel a band 76..80 on its right edge; pRight's -5 gives it a band
    // 240..245 on its left edge.
    auto* pPanel = tree.Add<CHorizontalLayoutUI>(L"width=\"80\" sepwidth=\"4\" maxwidth=\"150\"");
    auto* pMiddle = tree.Add();
    auto* pRight = tree.Add<CHorizontalLayoutUI>(L"width=\"60\" sepwidth=\"-5\" sepimm=\"true\" minwidth=\"30\"");
    tree.Layout(RECT{0, 0, 300, 100});
    ASSERT_EQ(pPanel->Position(), (RECT{0, 0, 80, 100}));
    ASSERT_EQ(pRight->Position(), (RECT{240, 0, 300, 100}));

    auto send = [](CControlUI* pTarget, int type, int x) {
        ControlEvent event;
        event.type = type;
        event.mousePoint = POINT{x, 50};
        pTarget->DispatchEvent(event);
    };
    send(pPanel, EventButtonDown, 75); // left of the band: no drag
    EXPECT_FALSE(pPanel->IsDragging());
    send(pPanel, EventButtonDown, 78);
    ASSERT_TRUE(pPanel->IsDragging());
    send(pPanel, EventMouseMove, 82); // not yet past right + 4
    EXPECT_EQ(pPanel->DragRect().right, 80);
    send(pPanel, EventMouseMove, 100); // past it: the edge follows by 18
    // The 18 is counted from the previous mouse point 82, not from the press at 78, so the earlier
    // move advanced the tracked point even though the edge stayed.
    EXPECT_EQ(pPanel->DragRect().right, 98);
    EXPECT_EQ(pPanel->Position().right, 80) << "not immediate: applied on release";
    send(pPanel, EventMouseMove, 290); // limited by maxwidth
    EXPECT_EQ(pPanel->DragRect(), (RECT{0, 0, 150, 100}));
    send(pPanel, EventButtonUp, 290);
    EXPECT_EQ(pPanel->DeclaredWidth(), 150);

    send(pRight, EventButtonDown, 242);
    ASSERT_TRUE(pRight->IsDragging());
    send(pRight, EventMouseMove, 220); // left 22, past left - 5: the left edge follows at once
    // The left edge moves 22 to 218 at once, and the declared width becomes 300 - 218 = 82.
    EXPECT_EQ(pRight->Position().left, 218);
    EXPECT_EQ(pRight->DeclaredWidth(), 82);
    send(pRight, EventMouseMove, 295); // the width stops at minwidth
    // Moving right 75 would leave 7, below minwidth 30, so the width is held at 30 and the left
    // edge at 270.
    EXPECT_EQ(pRight->Position().left, 270);
    send(pRight, EventButtonUp, 295);
    tree.Layout(RECT{0, 0, 300, 100});
    EXPECT_EQ(pPanel->Position(), (RECT{0, 0, 150, 100}));
    // After relayout, the fixed widths 150 and 30 leave 300 - 180 = 120 for pMiddle.
    EXPECT_EQ(pMiddle->Position(), (RECT{150, 0, 270, 100}));
    EXPECT_EQ(pRight->Position(), (RECT{270, 0, 300, 100}));
}

TEST(LinearLayoutTest, IdentityOfTheTwoLayouts)
{
    CVerticalLayoutUI vertical;
    CHorizontalLayoutUI horizontal;
    EXPECT_STREQ(vertical.TypeName(), L"VerticalLayoutUI");
    EXPECT_STREQ(horizontal.TypeName(), L"HorizontalLayoutUI");
    // Each layout answers its own interface name and not the other's; the horizontal one also
    // answers the generic container name.
    EXPECT_EQ(vertical.LookupInterface(L"VerticalLayout"), &vertical);
    EXPECT_EQ(vertical.LookupInterface(L"HorizontalLayout"), nullptr);
    EXPECT_EQ(horizontal.LookupInterface(L"HorizontalLayout"), &horizontal);
    EXPECT_EQ(horizontal.LookupInterface(L"Container"), &horizontal);
}
