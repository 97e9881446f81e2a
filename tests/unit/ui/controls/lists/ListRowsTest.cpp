/*
 * Runs one typed test against both CListUI and CComboUI. The fixture fills the owner with four
 * unselected label rows, a to d. Row can build a row that already carries the selected attribute,
 * and Indexes reads back each row's stored index in item order. LastSelect reads the last
 * notification's wParam and lParam as the new and old index.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "controls/lists/Combo.h"
#include "controls/lists/List.h"
#include "controls/lists/ListLabelElement.h"

#include <string>
#include <vector>

using namespace controltest;

namespace {

// The list and the combo keep their rows by the same rules: indexes and owner, the current row
// following the rows put in or taken out before it, and "itemselect" with the new and old index.
template <class TOwner> class ListRowsTest : public ::testing::Test {
protected:
    ListRowsTest()
    {
        for (const wchar_t* pstrText : {L"a", L"b", L"c", L"d"}) {
            rows.push_back(Row(pstrText));
            tree.root->AddItem(rows.back());
        }
    }
    static CListLabelElementUI* Row(const wchar_t* pstrText, bool bSelected = false)
    {
        auto* pRow = new CListLabelElementUI;
        pRow->SetText(pstrText);
        // The selected state is set before the row is added, so the owner sees it when the row
        // goes in.
        pRow->ApplyAttribute(L"selected", bSelected ? L"true" : L"false");
        return pRow;
    }
    IListOwnerUI* Owner() { return static_cast<IListOwnerUI*>(tree.root); }
    // The row indexes, in the order of the owner's items.
    std::vector<int> Indexes()
    {
        std::vector<int> indexes;
        for (int i = 0; i < tree.root->ItemCount(); ++i) {
            indexes.push_back(static_cast<CListLabelElementUI*>(tree.root->ItemAt(i))->Index());
        }
        return indexes;
    }
    std::pair<int, int> LastSelect() const
    {
        const auto& record = tree.notifications.records.back();
        return {static_cast<int>(record.wParam), static_cast<int>(record.lParam)};
    }

    ManagedTree<TOwner> tree{RECT{0, 0, 200, 200}};
    std::vector<CListLabelElementUI*> rows;
};

using Owners = ::testing::Types<CListUI, CComboUI>;
TYPED_TEST_SUITE(ListRowsTest, Owners);

} // namespace

TYPED_TEST(ListRowsTest, TheCurrentRowFollowsRowsPutInAndTakenOut)
{
    auto& owner = *this->tree.root;
    ASSERT_TRUE(owner.SelectItem(2));
    // The first selection reports new 2 and old -1, since nothing was selected.
    EXPECT_EQ(this->LastSelect(), (std::pair{2, -1}));
    EXPECT_EQ(this->rows[1]->Owner(), this->Owner());

    ASSERT_TRUE(owner.InsertItem(this->Row(L"new"), 1));
    // Inserting at 1 puts a row before the current one, so index 2 becomes 3 and the rows are
    // renumbered 0..4.
    EXPECT_EQ(owner.CurSel(), 3) << "moved down with its row";
    EXPECT_EQ(this->Indexes(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(static_cast<CListLabelElementUI*>(owner.ItemAt(1))->Owner(), this->Owner());
    EXPECT_TRUE(this->rows[2]->IsSelected());

    // A row that comes in selected becomes the current one.
    const size_t nBefore = this->tree.notifications.records.size();
    ASSERT_TRUE(owner.InsertItem(this->Row(L"chosen", true), 0));
    EXPECT_EQ(owner.CurSel(), 0);
    ASSERT_EQ(this->tree.notifications.records.size(), nBefore + 1);
    EXPECT_EQ(this->tree.notifications.records.back().type, L"itemselect");
    // The old current row was at 3 and moved to 4 when the chosen row went in at 0, so the
    // notification reports 0 and 4 and that old row loses its selection.
    EXPECT_EQ(this->LastSelect(), (std::pair{0, 4}));
    EXPECT_FALSE(this->rows[2]->IsSelected());
    EXPECT_EQ(this->Indexes(), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    ASSERT_TRUE(owner.RemoveItem(this->rows[0]));
    // rows[0], "a", now sits at index 1, after the current row 0, so the current index does not
    // change.
    EXPECT_EQ(owner.CurSel(), 0) << "a row after the current one went";
    EXPECT_EQ(this->Indexes(), (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_TRUE(owner.RemoveItemAt(0));
    EXPECT_EQ(owner.CurSel(), -1) << "the current row went";

    owner.RemoveAllItems();
    EXPECT_EQ(owner.ItemCount(), 0);
    EXPECT_EQ(owner.CurSel(), -1);
}
