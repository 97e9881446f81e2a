/*
 * Covers the tab, tile and child layouts. The tab tests share a fixture that puts a tab with two
 * pages in a vertical tree, lays it out once and clears the recorded notifications. Each test
 * therefore sees only the notifications its own calls cause. Those tests check which page is
 * current and visible, the "tabselect" notification and how the current index follows inserts and
 * removals. The tile tests check column counts and cell placement, and the child-layout test
 * checks a layout whose skin file cannot be built.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "controls/layouts/ChildLayout.h"
#include "controls/layouts/TabLayout.h"
#include "controls/layouts/TileLayout.h"
#include "controls/layouts/VerticalLayout.h"

#include <vector>

using namespace controltest;

namespace {

class TabLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tab = tree.Add<CTabLayoutUI>();
        page0 = tree.Add(tab);
        page1 = tree.Add(tab);
        tree.Layout(RECT{0, 0, 300, 200});
        // Clearing here drops whatever the adds and the layout above produced, so tests count
        // tabselect records from zero.
        tree.notifications.records.clear();
    }

    // Keeps only the tabselect records, in order, so other notification types do not disturb the
    // counts.
    std::vector<NotificationRecord> TabSelects() const
    {
        std::vector<NotificationRecord> found;
        for (const auto& record : tree.notifications.records) {
            if (record.type == L"tabselect") {
                found.push_back(record);
            }
        }
        return found;
    }

    ManagedTree<CVerticalLayoutUI> tree;
    CTabLayoutUI* tab = nullptr;
    CControlUI* page0 = nullptr;
    CControlUI* page1 = nullptr;
};

} // namespace

TEST_F(TabLayoutTest, FirstVisiblePageIsCurrentAndLaterOnesAreHidden)
{
    EXPECT_EQ(tab->CurrentIndex(), 0);
    EXPECT_TRUE(page0->IsVisible());
    EXPECT_FALSE(page1->IsVisible());
    EXPECT_EQ(page0->Position(), (RECT{0, 0, 300, 200}));
    EXPECT_STREQ(tab->TypeName(), L"TabLayoutUI");
    EXPECT_EQ(tab->LookupInterface(L"TabLayout"), tab);
}

TEST_F(TabLayoutTest, SelectItemShowsThePageAndSendsTabSelect)
{
    EXPECT_TRUE(tab->SelectItem(1));
    EXPECT_TRUE(page1->IsVisible());
    EXPECT_FALSE(page0->IsVisible());
    EXPECT_EQ(page1->Position(), (RECT{0, 0, 300, 200}));
    ASSERT_EQ(TabSelects().size(), 1u);
    const NotificationRecord record = TabSelects()[0];
    EXPECT_EQ(record.type, L"tabselect");
    EXPECT_EQ(record.sender, tab);
    // wParam carries the new index and lParam the old one.
    EXPECT_EQ(record.wParam, 1u);
    EXPECT_EQ(record.lParam, 0);

    EXPECT_TRUE(tab->SelectItem(1)) << "already current";
    // Reselecting the current page succeeds but sends no second notification.
    EXPECT_EQ(TabSelects().size(), 1u);
    EXPECT_FALSE(tab->SelectItem(2));
    EXPECT_FALSE(tab->SelectItem(-1));
    // The tab itself is not one of its pages, so it cannot be selected.
    EXPECT_FALSE(tab->SelectItemControl(tab));
    EXPECT_TRUE(tab->SelectItemControl(page0));
    EXPECT_EQ(TabSelects().back().wParam, 0u);
    EXPECT_EQ(TabSelects().back().lParam, 1);
}

TEST_F(TabLayoutTest, RemovingTheCurrentPageMakesPageZeroCurrent)
{
    auto* page2 = tree.Add(tab);
    ASSERT_TRUE(tab->SelectItem(2));
    tab->SetDelayedDestroy(false);
    ASSERT_TRUE(tab->RemoveItem(page2));
    // Removing the current page at index 2 makes page 0 current and visible again.
    EXPECT_EQ(tab->CurrentIndex(), 0);
    EXPECT_TRUE(page0->IsVisible());

    ASSERT_TRUE(tab->SelectItem(1));
    ASSERT_TRUE(tab->RemoveItem(page0)); // before the current page
    // Removing page0, which sits before current index 1, shifts the index down to 0, still on
    // page1.
    EXPECT_EQ(tab->CurrentIndex(), 0);
    EXPECT_EQ(tab->ItemAt(0), page1);
    ASSERT_TRUE(tab->RemoveItemAt(0));
    EXPECT_EQ(tab->CurrentIndex(), -1) << "the last page went";
    EXPECT_FALSE(tab->RemoveItemAt(0));
}

TEST_F(TabLayoutTest, InsertingBeforeTheCurrentPageShiftsIt)
{
    auto* inserted = new CFixedControlUI;
    ASSERT_TRUE(tab->InsertItem(inserted, 0));
    // Inserting at 0 moves the current index from 0 to 1 so that page0 stays current.
    EXPECT_EQ(tab->CurrentIndex(), 1);
    EXPECT_TRUE(inserted->IsVisible()) << "left as it is";
    auto* after = new CFixedControlUI;
    // Index 3 equals the item count, so this appends; a page added after the current one is
    // hidden.
    ASSERT_TRUE(tab->InsertItem(after, 3));
    EXPECT_FALSE(after->IsVisible());
    auto* beyond = new CFixedControlUI;
    EXPECT_FALSE(tab->InsertItem(beyond, 9));
    // InsertItem refused it, so the test still owns it and deletes it.
    delete beyond;
    tab->RemoveAllItems();
    EXPECT_EQ(tab->CurrentIndex(), -1);
    EXPECT_EQ(tab->ItemCount(), 0);
}

TEST_F(TabLayoutTest, SelectedIdAttributeSelects)
{
    tab->ApplyAttribute(L"selectedid", L"1");
    EXPECT_EQ(tab->CurrentIndex(), 1);
    tab->ApplyAttribute(L"selectedid", L"7");
    tab->ApplyAttribute(L"selectedid", L"one");
    EXPECT_EQ(tab->CurrentIndex(), 0);
}

TEST_F(TabLayoutTest, CurrentPageGetsItsPaddingAndLimits)
{
    page0->ApplyAttributeString(L"padding=\"10,20,30,40\" maxwidth=\"100\"");
    tree.Layout(RECT{0, 0, 300, 200});
    // The width is capped at maxwidth 100 from left 10; the height is 200 - 20 - 40 = 140, from 20
    // to 160.
    EXPECT_EQ(page0->Position(), (RECT{10, 20, 110, 160}));
}

TEST(TileLayoutTest, ChildrenFillEqualCellsRowByRow)
{
    ManagedTree<CTileLayoutUI> tree;
    tree.root->ApplyAttribute(L"columns", L"3");
    std::vector<CControlUI*> cells;
    for (int i = 0; i < 5; ++i) {
        // Three columns over 300 give cells 100 wide; each child's declared 40 sets the row
        // height.
        cells.push_back(tree.Add(L"height=\"40\""));
    }
    tree.Layout(RECT{0, 0, 300, 200});
    EXPECT_EQ(cells[0]->Position(), (RECT{0, 0, 100, 40}));
    EXPECT_EQ(cells[2]->Position(), (RECT{200, 0, 300, 40}));
    // The fourth child wraps to the second row at y 40.
    EXPECT_EQ(cells[3]->Position(), (RECT{0, 40, 100, 80}));
    EXPECT_EQ(cells[4]->Position(), (RECT{100, 40, 200, 80}));
    EXPECT_STREQ(tree.root->TypeName(), L"TileLayoutUI");
}

TEST(TileLayoutTest, ItemSizeDecidesTheColumnsAndSmallChildrenAreCentred)
{
    ManagedTree<CTileLayoutUI> tree;
    tree.root->ApplyAttribute(L"itemsize", L"90,50");
    tree.root->ApplyAttribute(L"childpadding", L"10");
    auto* a = tree.Add(L"width=\"20\" height=\"20\"");
    auto* b = tree.Add();
    auto* c = tree.Add();
    auto* d = tree.Add(L"height=\"30\"");
    tree.Layout(RECT{0, 0, 300, 300});
    // Three 90-wide tiles with two 10-pixel gaps need 290, which fits in 300; a fourth would not.
    EXPECT_EQ(tree.root->Columns(), 3);
    // Row 0: cells 100 wide, 5 of the gap on each inner side; the row is 50 high (tile height).
    EXPECT_EQ(a->Position(), (RECT{37, 15, 57, 35}));
    // a's 20 x 20 is centred in its cell 0..95 x 0..50, at 37..57 x 15..35; b has no size and
    // fills its cell 105..195, and c fills out to 300.
    EXPECT_EQ(b->Position(), (RECT{105, 0, 195, 50}));
    EXPECT_EQ(c->Position(), (RECT{205, 0, 300, 50}));
    // The second row starts at 50 + 10 = 60; d has only a height, so it fills the cell width and
    // its 30 is centred in the 50-high row, (50 - 30) / 2 = 10 lower, at 70.
    EXPECT_EQ(d->Position(), (RECT{0, 70, 95, 100}));
}

TEST(TileLayoutTest, BadColumnsAndItemSizesAreHarmless)
{
    ManagedTree<CTileLayoutUI> tree;
    tree.root->ApplyAttribute(L"columns", L"0");
    tree.root->ApplyAttribute(L"columns", L"-3");
    // A column count of 0 or below is held at 1.
    EXPECT_EQ(tree.root->Columns(), 1);
    tree.root->ApplyAttribute(L"itemsize", L"500,x");
    auto* a = tree.Add();
    tree.Layout(RECT{0, 0, 100, 100});
    EXPECT_EQ(tree.root->Columns(), 1) << "a tile wider than the layout still makes one column";
    // The child stays inside the 100-wide layout rather than taking the 500-wide tile.
    EXPECT_LE(a->Position().right, 100);
}

TEST(ChildLayoutTest, StaysEmptyUntilTheSkinBuilderCanBuildItsFile)
{
    // There is no "page.xml": a child layout whose file cannot be built stays empty (the builder's
    // tests cover one that can).
    ManagedTree<CVerticalLayoutUI> tree;
    auto* pChild = new CChildLayoutUI;
    pChild->ApplyAttribute(L"xmlfile", L"page.xml");
    ASSERT_TRUE(tree.root->AddItem(pChild));
    // The file name is kept even though nothing was built from it.
    EXPECT_EQ(pChild->SkinFile(), L"page.xml");
    EXPECT_EQ(pChild->ItemCount(), 0);
    EXPECT_STREQ(pChild->TypeName(), L"ChildLayoutUI");
    EXPECT_EQ(pChild->LookupInterface(L"ChildLayout"), pChild);
}
