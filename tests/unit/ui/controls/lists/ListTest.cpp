/*
 * Tests the list control and its selection helper. CListSelection is first driven on its own
 * through a table of clicks with Ctrl and Shift, then through row removal and insertion. The
 * ListTest fixture builds a list in a ManagedTree, adds text rows, sends keys through
 * HandleItemEvent and turns itemselect records into new/old strings. With it the tests cover
 * header items going to the header, key navigation with scrolling, multiple selection, removal and
 * the item look attributes. A random test of the "|" column split of row text also lays out and
 * paints.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "controls/containers/ScrollBar.h"
#include "controls/lists/List.h"
#include "controls/lists/ListBody.h"
#include "controls/lists/ListContainerElement.h"
#include "controls/lists/ListHeader.h"
#include "controls/lists/ListHeaderItem.h"
#include "controls/lists/ListSelection.h"
#include "controls/lists/ListTextElement.h"
#include "core/DibSection.h"

#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace controltest;

namespace {

// One click on a row: its index and whether Ctrl and Shift are held.
struct Click {
    int index;
    bool ctrl;
    bool shift;
};

// One table case: the clicks to apply in order, whether multiple selection is on, and the selected
// set and anchor expected afterwards.
struct SelectionCase {
    const char* name;
    bool multi;
    std::vector<Click> clicks;
    std::set<int> expected;
    int anchor;
};

// Builds a key-down event with the virtual key in both wParam and keyChar and keyState for the
// modifier keys.
ControlEvent KeyEvent(WPARAM vk, WORD keyState = 0)
{
    ControlEvent event;
    event.type = EventKeyDown;
    event.wParam = vk;
    event.keyChar = static_cast<WCHAR>(vk);
    event.keyState = keyState;
    return event;
}

// A list of rows of 20 pixels in a 300 × 124 list whose header is 24 pixels high.
class ListTest : public ::testing::Test {
protected:
    // Each row is a text element named "row i", kept in rows in the order added so checks can
    // reach it by its list index.
    void AddRows(int nCount, const wchar_t* pstrAttributes = L"height=\"20\"")
    {
        for (int i = 0; i < nCount; ++i) {
            auto* pRow = tree.Add<CListTextElementUI>(pstrAttributes);
            pRow->SetText((L"row " + std::to_wstring(i)).c_str());
            rows.push_back(pRow);
        }
    }
    void Key(WPARAM vk, WORD keyState = 0)
    {
        ControlEvent event = KeyEvent(vk, keyState);
        list().HandleItemEvent(event);
    }
    CListUI& list() { return *tree.root; }
    // Lists only itemselect records, each as type:new/old, so the key test can compare the whole
    // sequence at once.
    std::vector<std::wstring> SelectTypes() const
    {
        std::vector<std::wstring> types;
        for (const auto& record : tree.notifications.records) {
            if (record.type != L"itemselect") {
                continue;
            }
            types.push_back(record.type + L":" + std::to_wstring(static_cast<int>(record.wParam)) + L"/" +
                            std::to_wstring(static_cast<int>(record.lParam)));
        }
        return types;
    }

    ManagedTree<CListUI> tree;
    std::vector<CListTextElementUI*> rows;
};

} // namespace

TEST(ListSelectionTest, ClickRulesOfAListBox)
{
    const SelectionCase cases[] = {
        {"plain click selects one", true, {{2, false, false}, {4, false, false}}, {4}, 4},
        {"ctrl adds and toggles", true, {{1, false, false}, {3, true, false}, {5, true, false}, {3, true, false}}, {1, 5}, 3},
        {"shift selects from the anchor", true, {{2, false, false}, {5, false, true}}, {2, 3, 4, 5}, 2},
        {"shift upwards", true, {{5, false, false}, {2, false, true}}, {2, 3, 4, 5}, 5},
        {"a second shift reshapes the range", true, {{5, false, false}, {8, false, true}, {3, false, true}}, {3, 4, 5}, 5},
        {"ctrl+shift adds the range", true, {{0, false, false}, {4, true, false}, {6, true, true}}, {0, 4, 5, 6}, 4},
        {"shift without anchor selects one", true, {{3, false, true}}, {3}, 3},
        {"single selection ignores ctrl", false, {{1, false, false}, {3, true, false}}, {3}, 3},
        {"single selection ignores shift", false, {{1, false, false}, {3, false, true}}, {3}, 3},
        {"negative index changes nothing", true, {{1, false, false}, {-4, true, false}}, {1}, 1},
    };
    // Each case starts from a fresh selection. In "ctrl adds and toggles" the clicks give {1},
    // {1,3}, {1,3,5}, then Ctrl on 3 removes it while the anchor still moves to 3. In "a second
    // shift reshapes" the range 5..8 is replaced by 3..5 from the same anchor 5.
    for (const SelectionCase& test : cases) {
        CListSelection selection;
        for (const Click& click : test.clicks) {
            selection.Click(click.index, click.ctrl, click.shift, test.multi);
        }
        EXPECT_EQ(selection.Items(), test.expected) << test.name;
        EXPECT_EQ(selection.Anchor(), test.anchor) << test.name;
    }

    CListSelection selection;
    selection.SelectRange(2, 6, false);
    selection.RowRemoved(4);
    // Removing row 4 drops it and moves 5 and 6 down to 4 and 5, giving {2,3,4,5}.
    EXPECT_EQ(selection.Items(), (std::set<int>{2, 3, 4, 5}));
    selection.RowInserted(0);
    // Inserting at 0 moves every selected index and the anchor up by one.
    EXPECT_EQ(selection.Items(), (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(selection.Anchor(), 3);
    selection.RowRemoved(3);
    EXPECT_EQ(selection.Anchor(), -1) << "the anchor row is gone";
}

TEST_F(ListTest, HeaderItemsGoToTheHeaderRowsToTheBodyAndColumnsFollowTheHeader)
{
    auto* pFirst = tree.Add<CListHeaderItemUI>(L"width=\"100\" text=\"Name\"");
    auto* pSecond = tree.Add<CListHeaderItemUI>(L"text=\"Size\"");
    AddRows(2);
    auto* pPlain = tree.Add<CListTextElementUI>(L"text=\"a|b\"");
    list().SetPosition(RECT{0, 0, 300, 124});

    // The two header items go to the header, so only the three rows count as items and row indexes
    // start at 0.
    EXPECT_EQ(list().ItemCount(), 3) << "the header items are not rows";
    EXPECT_EQ(list().Header()->ItemCount(), 2);
    EXPECT_EQ(list().ItemAt(0), rows[0]);
    EXPECT_EQ(list().IndexOf(pPlain), 2);
    EXPECT_EQ(rows[1]->Index(), 1);
    EXPECT_EQ(rows[1]->Owner(), static_cast<IListOwnerUI*>(&list()));
    EXPECT_EQ(list().Header()->Position(), (RECT{0, 0, 300, 24}));
    EXPECT_EQ(list().Body()->Position(), (RECT{0, 24, 300, 124}));
    // The header takes the top 24 pixels, so the first row starts at 24 and each row is 20 high.
    EXPECT_EQ(rows[0]->Position(), (RECT{0, 24, 300, 44}));
    EXPECT_EQ(rows[1]->Position(), (RECT{0, 44, 300, 64}));
    EXPECT_GT(pPlain->Height(), 8) << "a row without height gets one line of text, it does not stretch";
    EXPECT_LT(pPlain->Height(), 60);

    const ListItemLook& look = *list().ItemLook();
    ASSERT_EQ(look.columnCount, 2);
    EXPECT_EQ(look.columns[0].left, 0);
    EXPECT_EQ(look.columns[0].right, 100);
    EXPECT_EQ(look.columns[1].left, 100);
    // The first column keeps its declared width of 100; the second, with none, takes the rest of
    // the 300.
    EXPECT_EQ(look.columns[1].right, 300);
    EXPECT_EQ(pFirst->Position().right, 100);
    EXPECT_EQ(pSecond->Position().right, 300);
    EXPECT_EQ(pPlain->ColumnText(0), L"a");
    EXPECT_EQ(pPlain->ColumnText(1), L"b");
    // A column past the last bar reads as empty.
    EXPECT_EQ(pPlain->ColumnText(2), L"");
    pPlain->SetColumnText(3, L"d");
    // Writing column 3 of a two-column text adds an empty column 2, so "d" lands fourth.
    EXPECT_EQ(pPlain->Text(), L"a|b||d");

    // Without items the header takes no room; "header" hidden hides a header that has some.
    ManagedTree<CListUI> bare;
    bare.Add<CListTextElementUI>(L"height=\"20\"");
    bare.root->SetPosition(RECT{0, 0, 100, 100});
    // The bare list has no header items, so its body starts at the top.
    EXPECT_EQ(bare.root->Body()->Position().top, 0);
    list().ApplyAttribute(L"header", L"hidden");
    list().SetPosition(RECT{0, 0, 300, 124});
    EXPECT_EQ(list().Body()->Position().top, 0);
    // With the header hidden, no columns are reported either.
    EXPECT_EQ(list().ItemLook()->columnCount, 0);
}

TEST_F(ListTest, KeysMoveTheSelectionAndKeepItInView)
{
    list().ApplyAttribute(L"vscrollbar", L"true");
    AddRows(10);
    rows[3]->SetEnabled(false);
    list().SetPosition(RECT{0, 0, 300, 100});
    ASSERT_NE(list().VerticalScrollBar(), nullptr);
    // With no header items the body is the whole 100; ten rows of 20 make 200, which leaves 100 to
    // scroll.
    EXPECT_EQ(list().ScrollRange().cy, 100) << "ten rows of 20 in a body of 100";

    Key(VK_DOWN);
    EXPECT_EQ(list().CurSel(), 0) << "Down without a selection starts at the first row";
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(list().CurSel(), 2);
    Key(VK_DOWN);
    EXPECT_EQ(list().CurSel(), 4) << "the disabled row is skipped";
    // Five rows of 20 fit in the 100-high body.
    EXPECT_EQ(list().PageRowCount(), 5);
    Key(VK_END);
    EXPECT_EQ(list().CurSel(), 9);
    // End selects row 9 and scrolls to the end of the range so that row shows at the bottom.
    EXPECT_EQ(list().ScrollPosition().cy, 100);
    EXPECT_EQ(rows[9]->Position().bottom, 100) << "the last row shows at the bottom";
    Key(VK_PRIOR);
    // Page Up moves five rows back, 9 - 5 = 4, and scrolls only until row 4 is at the top, a
    // scroll position of 4 x 20 = 80.
    EXPECT_EQ(list().CurSel(), 4);
    EXPECT_EQ(rows[4]->Position().top, 0) << "scrolled back just far enough";
    Key(VK_UP);
    EXPECT_EQ(list().CurSel(), 2);
    Key(VK_HOME);
    EXPECT_EQ(list().CurSel(), 0);
    EXPECT_EQ(list().ScrollPosition().cy, 0);
    Key(VK_UP);
    // Up on row 0 changes nothing and sends no notification, as the expected list below shows.
    EXPECT_EQ(list().CurSel(), 0);
    Key(VK_NEXT);
    // Page Down from 0 moves five rows to 5.
    EXPECT_EQ(list().CurSel(), 5);

    const std::vector<std::wstring> expected = {
        L"itemselect:0/-1", L"itemselect:1/0", L"itemselect:2/1", L"itemselect:4/2", L"itemselect:9/4",
        L"itemselect:4/9",  L"itemselect:2/4", L"itemselect:0/2", L"itemselect:5/0",
    };
    EXPECT_EQ(SelectTypes(), expected);
    EXPECT_TRUE(rows[5]->IsSelected());
    EXPECT_FALSE(rows[0]->IsSelected());

    EXPECT_FALSE(list().SelectItem(10));
    EXPECT_FALSE(list().SelectItem(3)) << "disabled";
    EXPECT_FALSE(list().SelectItem(12345));
    EXPECT_EQ(list().CurSel(), 5);
}

TEST_F(ListTest, MultipleSelectionWithCtrlShiftAndShiftKeys)
{
    list().ApplyAttribute(L"multiselect", L"true");
    AddRows(8);
    list().SetPosition(RECT{0, 0, 300, 300});

    // The third argument is the right-click flag, as the later call shows. A plain click on 1
    // gives {1}, Ctrl on 3 gives {1,3} with anchor 3, and Shift on 5 replaces that with 3..5.
    list().ClickItem(1, 0, false);
    list().ClickItem(3, KeyStateControl, false);
    list().ClickItem(5, KeyStateShift, false);
    EXPECT_EQ(list().SelectedCount(), 3) << "Shift reshapes the range from the anchor 3";
    for (int i : {3, 4, 5}) {
        EXPECT_TRUE(list().IsItemSelected(i)) << i;
        EXPECT_TRUE(rows[static_cast<size_t>(i)]->IsSelected()) << i;
    }
    EXPECT_FALSE(rows[1]->IsSelected());
    // Shift+Down moves the current row from 5 to 6 and extends the range to it.
    Key(VK_DOWN, KeyStateShift);
    EXPECT_EQ(list().SelectedCount(), 4);
    EXPECT_TRUE(list().IsItemSelected(6));
    EXPECT_EQ(list().CurSel(), 6);

    list().ClickItem(7, 0, true);
    EXPECT_EQ(list().SelectedCount(), 1) << "a right click outside the selection selects that row";
    EXPECT_EQ(tree.notifications.records.back().type, L"itemrselect");
    list().SelectAllItems();
    EXPECT_EQ(list().SelectedCount(), 8);
    list().SetMultiSelect(false);
    // Turning multiple selection off leaves a single selected row.
    EXPECT_EQ(list().SelectedCount(), 1);
}

TEST_F(ListTest, RemovingRowsKeepsIndexesAndTheSelectionRight)
{
    AddRows(5);
    list().SetPosition(RECT{0, 0, 300, 300});
    ASSERT_TRUE(list().SelectItem(3));
    ASSERT_TRUE(list().RemoveItem(rows[1]));
    // Removing row 1, before the selected row 3, moves the selection to 2 and renumbers the rows
    // after it.
    EXPECT_EQ(list().CurSel(), 2);
    EXPECT_EQ(rows[3]->Index(), 2);
    EXPECT_EQ(rows[4]->Index(), 3);
    EXPECT_TRUE(list().IsItemSelected(2));
    ASSERT_TRUE(list().RemoveItemAt(2));
    EXPECT_EQ(list().CurSel(), -1) << "the selected row is gone";
    EXPECT_EQ(list().SelectedCount(), 0);
    // After the two removals only three rows are left, so index 7, a null pointer and a move to 9
    // are all rejected.
    EXPECT_FALSE(list().RemoveItemAt(7));
    EXPECT_FALSE(list().RemoveItem(nullptr));
    EXPECT_FALSE(list().MoveItem(rows[0], 9));
    ASSERT_TRUE(list().MoveItem(rows[0], 2));
    EXPECT_EQ(rows[0]->Index(), 2);

    list().RemoveAllItems();
    EXPECT_EQ(list().ItemCount(), 0);
    for (WPARAM vk : {VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT}) {
        Key(vk);
    }
    EXPECT_EQ(list().CurSel(), -1) << "keys in an empty list select nothing";
    EXPECT_FALSE(list().SelectItem(0));
    // Selecting -1 clears the selection and succeeds even on an empty list, while index 0 does not
    // exist.
    EXPECT_TRUE(list().SelectItem(-1));
    // EnsureVisible gets an index past the end of the empty list; the check only needs the call to
    // return.
    list().EnsureVisible(3);
}

TEST_F(ListTest, ItemAttributesSetTheRowLook)
{
    const struct {
        const wchar_t* name;
        const wchar_t* value;
    } attributes[] = {
        {L"itemfont", L"2"},
        {L"itemalign", L"right"},
        {L"itemendellipsis", L"true"},
        {L"itemtextpadding", L"1,2,3,4"},
        {L"itemtextcolor", L"#FF010203"},
        {L"itembkcolor", L"#FF040506"},
        {L"itembkimage", L"bk.png"},
        {L"itemaltbk", L"true"},
        {L"itemselectedtextcolor", L"#FF070809"},
        {L"itemselectedbkcolor", L"#FF0A0B0C"},
        {L"itemselectedimage", L"sel.png"},
        {L"itemhottextcolor", L"#FF0D0E0F"},
        {L"itemhotbkcolor", L"#FF101112"},
        {L"itemhotimage", L"hot.png"},
        {L"itemdisabledtextcolor", L"#FF131415"},
        {L"itemdisabledbkcolor", L"#FF161718"},
        {L"itemdisabledimage", L"dis.png"},
        {L"itemlinecolor", L"#FF191A1B"},
        {L"itemshowhtml", L"true"},
        {L"scrollselect", L"true"},
        {L"multiexpanding", L"true"},
        {L"headerbkimage", L"head.png"},
    };
    // Every item attribute is applied to the same list, and the checks below read each value back
    // from the shared ListItemLook.
    for (const auto& attribute : attributes) {
        list().ApplyAttribute(attribute.name, attribute.value);
    }
    const ListItemLook& look = *list().ItemLook();
    EXPECT_EQ(look.font, 2);
    // itemalign right leaves only DT_RIGHT among the horizontal alignment bits.
    EXPECT_EQ(look.textStyle & (DT_LEFT | DT_CENTER | DT_RIGHT), static_cast<UINT>(DT_RIGHT));
    EXPECT_NE(look.textStyle & DT_END_ELLIPSIS, 0U);
    EXPECT_EQ(look.textPadding, (RECT{1, 2, 3, 4}));
    EXPECT_EQ(look.textColor, 0xFF010203u);
    EXPECT_EQ(look.bkColor, 0xFF040506u);
    EXPECT_EQ(look.bkImage, L"bk.png");
    EXPECT_TRUE(look.altBk);
    EXPECT_EQ(look.selectedTextColor, 0xFF070809u);
    EXPECT_EQ(look.selectedBkColor, 0xFF0A0B0Cu);
    EXPECT_EQ(look.selectedImage, L"sel.png");
    EXPECT_EQ(look.hotTextColor, 0xFF0D0E0Fu);
    EXPECT_EQ(look.hotBkColor, 0xFF101112u);
    EXPECT_EQ(look.hotImage, L"hot.png");
    EXPECT_EQ(look.disabledTextColor, 0xFF131415u);
    EXPECT_EQ(look.disabledBkColor, 0xFF161718u);
    EXPECT_EQ(look.disabledImage, L"dis.png");
    EXPECT_EQ(look.lineColor, 0xFF191A1Bu);
    EXPECT_TRUE(look.showHtml);
    EXPECT_TRUE(list().IsScrollSelect());
    EXPECT_TRUE(list().IsMultiExpanding());
    EXPECT_EQ(list().Header()->BackgroundImage(), L"head.png");

    // The row colours by state: disabled before selected before hot.
    EXPECT_EQ(ListRowTextColor(look, RowStateDisabled | RowStateSelected), 0xFF131415u);
    EXPECT_EQ(ListRowTextColor(look, RowStateSelected | RowStateHot), 0xFF070809u);
    EXPECT_EQ(ListRowTextColor(look, RowStateHot), 0xFF0D0E0Fu);
    // With no state flags the plain item text colour is used.
    EXPECT_EQ(ListRowTextColor(look, 0), 0xFF010203u);

    EXPECT_NE(list().LookupInterface(L"IListOwner"), nullptr);
    EXPECT_NE(list().LookupInterface(L"IList"), nullptr);
    EXPECT_EQ(list().LookupInterface(L"List"), &list());
    EXPECT_STREQ(list().TypeName(), L"ListUI");
    CListContainerElementUI row;
    EXPECT_NE(row.LookupInterface(L"ListItem"), nullptr);
    EXPECT_NE(row.LookupInterface(L"ListContainerElement"), nullptr);
    // A container row answers the item interface but not the element one, while a text row answers
    // all four names below.
    EXPECT_EQ(row.LookupInterface(L"ListElement"), nullptr);
    CListTextElementUI text;
    for (const wchar_t* pstrName : {L"ListTextElement", L"ListLabelElement", L"ListItem", L"ListElement"}) {
        EXPECT_NE(text.LookupInterface(pstrName), nullptr) << pstrName;
    }
}

namespace {

// Splits at every "|", starting with one empty column, so empty text gives one empty column and a
// trailing bar gives a trailing empty column; "a||b" gives a, empty, b.
std::vector<std::wstring> SplitColumns(const std::wstring& text)
{
    std::vector<std::wstring> columns(1);
    for (const wchar_t ch : text) {
        if (ch == L'|') {
            columns.emplace_back();
        } else {
            columns.back() += ch;
        }
    }
    return columns;
}

// Rejoins the columns with "|" between them, the inverse of SplitColumns.
std::wstring JoinColumns(const std::vector<std::wstring>& columns)
{
    std::wstring text;
    for (size_t i = 0; i < columns.size(); ++i) {
        text += (i > 0 ? L"|" : L"") + columns[i];
    }
    return text;
}

} // namespace

// A mutation driver for the "|" column split of a text row (texts come from skins and from
// programs): every column read and every column written agrees with an independent split, and
// rows of any shape lay out and paint under a three-column header.
TEST_F(ListTest, RandomColumnTextsSplitAndJoinAsTheBarsSay)
{
    tree.Add<CListHeaderItemUI>(L"width=\"60\"");
    tree.Add<CListHeaderItemUI>(L"width=\"60\"");
    tree.Add<CListHeaderItemUI>(L"width=\"60\"");
    auto* pRow = tree.Add<CListTextElementUI>(L"height=\"20\"");
    CDibSectionUI canvas;
    ASSERT_TRUE(canvas.Create(200, 100));
    // Each run takes a fresh seed, which SCOPED_TRACE records so a failing run can be replayed
    // with the same sequence.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // The bar is repeated in the alphabet so that splits come often.
    const wchar_t alphabet[] = L"||||ab {}<>\x4E2D\xD800\x0001";
    auto randomText = [&](size_t nMax) {
        std::wstring text;
        // The length runs from 0 to nMax inclusive, and size - 1 leaves out the terminating null.
        for (size_t n = random() % (nMax + 1); n > 0; --n) {
            text += alphabet[random() % (std::size(alphabet) - 1)];
        }
        return text;
    };
    for (int i = 0; i < 3000; ++i) {
        // Every hundredth text may be up to 5000 characters long; the rest have 40 or fewer.
        std::wstring text = randomText(i % 100 == 0 ? 5000 : 40);
        pRow->SetText(text.c_str());
        std::vector<std::wstring> columns = SplitColumns(text);
        // Reads two columns beyond each end, which must come back empty; the break after column 40
        // spares the long texts thousands of reads.
        for (int nColumn = -2; nColumn < static_cast<int>(columns.size()) + 2; ++nColumn) {
            const bool inside = nColumn >= 0 && nColumn < static_cast<int>(columns.size());
            ASSERT_EQ(pRow->ColumnText(nColumn), (inside ? columns[nColumn] : std::wstring()).c_str()) << nColumn << L" of " << text;
            if (nColumn > 40) {
                break;
            }
        }
        // Column numbers run from -4 to 35, so some writes fall out of range.
        const int nColumn = static_cast<int>(random() % 40) - 4;
        const std::wstring value = randomText(6);
        pRow->SetColumnText(nColumn, value.c_str());
        // Only a column from 0 up to ListItemLook::MaxColumns changes the mirror; for any other
        // the row's text must stay as it was.
        if (nColumn >= 0 && nColumn < ListItemLook::MaxColumns) {
            if (columns.size() < static_cast<size_t>(nColumn) + 1) {
                // A column past the end pads the mirror with empty columns, as the row pads its
                // text with extra bars.
                columns.resize(nColumn + 1);
            }
            columns[nColumn] = value;
            text = JoinColumns(columns);
        }
        ASSERT_EQ(pRow->Text(), text.c_str()) << L"column " << nColumn << L" set to " << value;
        // Every fiftieth round lays out and paints the row under the three 60-wide header columns
        // on the 200 x 100 canvas.
        if (i % 50 == 0) {
            list().SetPosition(RECT{0, 0, 200, 100});
            list().Paint(canvas.DC(), RECT{0, 0, 200, 100});
        }
    }
}
