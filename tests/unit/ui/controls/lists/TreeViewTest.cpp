/*
 * Tests a tree view built on a list control, where tree nodes are flattened into the view's item
 * list in pre-order. Nodes come either from skin markup through the skin builder or from Node plus
 * AddChildNode. The tests then check row order, parent links, depth, collapse visibility, check
 * state passing up and down, and removal. RowTexts and VisibleTexts read the flat rows back as
 * text lists, so expectations can be written as plain vectors. A thousand-level chain checks that
 * deep trees still work, both inside a view and as a loose subtree freed by deleting its top node.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "controls/layouts/HorizontalLayout.h"
#include "controls/lists/TreeNode.h"
#include "controls/lists/TreeView.h"
#include "controls/text/CheckBox.h"
#include "controls/text/Label.h"
#include "core/SkinBuilder.h"

#include <memory>
#include <string>
#include <vector>

using namespace controltest;

namespace {

// Returns every row's text in view order, hidden rows included, so the flattened pre-order layout
// can be compared as one list.
std::vector<std::wstring> RowTexts(CListUI& view)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < view.ItemCount(); ++i) {
        texts.push_back(view.ItemAt(i)->Text().GetData());
    }
    return texts;
}

// Like RowTexts but skips rows whose IsVisible is false, which is how collapse state shows up in
// the flat list.
std::vector<std::wstring> VisibleTexts(CListUI& view)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < view.ItemCount(); ++i) {
        if (view.ItemAt(i)->IsVisible()) {
            texts.push_back(view.ItemAt(i)->Text().GetData());
        }
    }
    return texts;
}

// Allocates a bare node with the given text; it belongs to whatever view or parent node it is
// added to, or to the test if it is never added.
CTreeNodeUI* Node(const wchar_t* pstrText)
{
    auto* pNode = new CTreeNodeUI;
    pNode->SetText(pstrText);
    return pNode;
}

} // namespace

// Rows come out in pre-order, each parent before its children and children in markup order, giving
// a, a1, a2, a2x, b.
TEST(TreeViewTest, BuilderNestsTreeNodesAndPutsThemIntoTheView)
{
    CWindowManagerUI manager;
    CSkinBuilder builder;
    CControlUI* pRoot = builder.Create(
        L"<Window><TreeView visiblecheckbtn=\"true\">"
        L"<TreeNode text=\"a\"><TreeNode text=\"a1\"/><TreeNode text=\"a2\" defaultexpand=\"false\">"
        L"<TreeNode text=\"a2x\"/></TreeNode></TreeNode>"
        L"<TreeNode text=\"b\" itemtextcolor=\"#FF112233\"/></TreeView></Window>",
        nullptr, nullptr, &manager, nullptr);
    // The returned root owns the whole built tree, view and nodes included, and the unique_ptr
    // frees it at the end of the test.
    std::unique_ptr<CControlUI> owner(pRoot);
    ASSERT_NE(pRoot, nullptr);
    auto* pView = static_cast<CTreeViewUI*>(pRoot->LookupInterface(L"TreeView"));
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(RowTexts(*pView), (std::vector<std::wstring>{L"a", L"a1", L"a2", L"a2x", L"b"}));
    // Indexes follow that flat order: 0 is a, 2 is a2, 3 is a2's only child a2x.
    auto* pA = static_cast<CTreeNodeUI*>(pView->ItemAt(0));
    auto* pA2 = static_cast<CTreeNodeUI*>(pView->ItemAt(2));
    auto* pA2x = static_cast<CTreeNodeUI*>(pView->ItemAt(3));
    EXPECT_EQ(pA->NodeCount(), 2);
    EXPECT_EQ(pA2x->ParentNode(), pA2);
    // Depth counts ancestors: a2x sits under a2, which sits under a, so 2.
    EXPECT_EQ(pA2x->Depth(), 2);
    // defaultexpand="false" leaves a2 collapsed, and its folder button is unselected to match.
    EXPECT_FALSE(pA2->IsExpanded());
    EXPECT_FALSE(pA2->FolderButton()->IsSelected());
    EXPECT_FALSE(pA2x->IsShownInTree()) << "under a collapsed node";
    // With visiblecheckbtn on the view, either the node's check box shows or the whole row is
    // hidden.
    EXPECT_TRUE(pA2x->CheckBoxButton()->IsVisible() || !pA2x->IsVisible());
    EXPECT_EQ(pA->TreeView(), pView);
    EXPECT_EQ(pA2x->Owner(), static_cast<IListOwnerUI*>(pView));
    EXPECT_EQ(pA2x->ItemLabel()->Text(), L"a2x");
    // The dot line's declared width grows with depth, so a deeper row gets a wider indent than its
    // ancestor.
    EXPECT_GT(pA2x->DotLine()->DeclaredWidth(), pA->DotLine()->DeclaredWidth());
    for (const wchar_t* pstrName : {L"TreeNode", L"ListItem", L"ListContainerElement"}) {
        EXPECT_NE(pA->LookupInterface(pstrName), nullptr) << pstrName;
    }
    for (const wchar_t* pstrName : {L"TreeView", L"List", L"IList", L"IListOwner"}) {
        EXPECT_NE(pView->LookupInterface(pstrName), nullptr) << pstrName;
    }

    // A node outside a tree view ends the building of its sibling list.
    CSkinBuilder second;
    CControlUI* pLayout = second.Create(L"<Window><VerticalLayout><Label text=\"x\"/><TreeNode text=\"lost\">"
                                        L"<TreeNode text=\"child\"/></TreeNode><Label text=\"y\"/></VerticalLayout></Window>",
                                        nullptr, nullptr, &manager, nullptr);
    std::unique_ptr<CControlUI> layoutOwner(pLayout);
    ASSERT_NE(pLayout, nullptr);
    auto* pContainer = static_cast<IContainerUI*>(pLayout->LookupInterface(L"IContainer"));
    // Only label x, built before the stray node, survives; the node, its child and label y after
    // it are never added.
    ASSERT_EQ(pContainer->ItemCount(), 1);
    EXPECT_EQ(pContainer->ItemAt(0)->Text(), L"x");
}

TEST(TreeViewTest, CollapsingHidesDescendantsAndChecksStayConsistentBothWays)
{
    // The view starts empty; this test builds a with children a1 and a2, a2 with children a2x and
    // a2y, and a separate root b.
    ManagedTree<CTreeViewUI> tree;
    CTreeViewUI& view = *tree.root;
    CTreeNodeUI* pA = Node(L"a");
    CTreeNodeUI* pA1 = Node(L"a1");
    CTreeNodeUI* pA2 = Node(L"a2");
    CTreeNodeUI* pA2x = Node(L"a2x");
    CTreeNodeUI* pA2y = Node(L"a2y");
    // a joins the view before it has children; later AddChildNode calls still insert rows right
    // after the parent's existing subtree.
    ASSERT_TRUE(view.AddItem(pA));
    ASSERT_TRUE(pA->AddChildNode(pA1));
    ASSERT_TRUE(pA->AddChildNode(pA2));
    ASSERT_TRUE(pA2->AddChildNode(pA2x));
    ASSERT_TRUE(pA2->AddChildNode(pA2y));
    ASSERT_TRUE(view.AddItem(Node(L"b")));
    EXPECT_EQ(RowTexts(view), (std::vector<std::wstring>{L"a", L"a1", L"a2", L"a2x", L"a2y", L"b"}));
    // Each rejected call returns false and changes nothing, so the later row expectations still
    // see the same six rows.
    EXPECT_FALSE(pA->AddChildNode(pA2x)) << "a node has one parent";
    EXPECT_FALSE(pA2x->AddChildNode(pA)) << "no cycles";
    EXPECT_FALSE(view.AddItem(pA2)) << "a child node goes in through its parent";

    // Collapsing only hides rows; RowTexts would still list all six.
    pA2->SetExpanded(false);
    EXPECT_EQ(VisibleTexts(view), (std::vector<std::wstring>{L"a", L"a1", L"a2", L"b"}));
    pA->SetExpanded(false);
    EXPECT_EQ(VisibleTexts(view), (std::vector<std::wstring>{L"a", L"b"}));
    // Expanding a shows only rows whose ancestors are all expanded, so a2's children stay hidden.
    pA->SetExpanded(true);
    EXPECT_EQ(VisibleTexts(view), (std::vector<std::wstring>{L"a", L"a1", L"a2", L"b"})) << "a2 stays collapsed";
    // The folder button text shows the state: "-" when expanded, "+" when collapsed.
    EXPECT_EQ(pA->FolderButton()->Text(), L"-");
    EXPECT_EQ(pA2->FolderButton()->Text(), L"+");
    EXPECT_FALSE(pA1->FolderButton()->IsVisible()) << "a leaf has no folder button";

    // Checking a node checks its whole subtree, both the flag and the check box button.
    pA->SetChecked(true);
    for (CTreeNodeUI* pNode : {pA, pA1, pA2, pA2x, pA2y}) {
        EXPECT_TRUE(pNode->IsChecked()) << pNode->Text().GetData();
        EXPECT_TRUE(pNode->CheckBoxButton()->IsSelected());
    }
    // A parent counts as checked only when all its children are, so unchecking a2y clears a2 and
    // then a; sibling a1 keeps its check.
    pA2y->SetChecked(false);
    EXPECT_FALSE(pA2->IsChecked()) << "not all of its children are checked";
    EXPECT_FALSE(pA->IsChecked());
    EXPECT_TRUE(pA1->IsChecked());
    pA2y->SetChecked(true);
    EXPECT_TRUE(pA2->IsChecked()) << "all children checked again";
    EXPECT_TRUE(pA->IsChecked());

    CTreeNodeUI* pLate = Node(L"a2z");
    // Row indexes are a=0, a1=1, a2=2, a2x=3, a2y=4, so the new child lands at 5, just after a2y.
    ASSERT_TRUE(pA2->AddChildNode(pLate));
    EXPECT_TRUE(pLate->IsChecked()) << "a checked parent checks a new child";
    EXPECT_EQ(view.IndexOf(pLate), 5) << "after a2's last descendant";

    // A row hidden under a collapsed parent cannot be selected.
    EXPECT_FALSE(view.SelectItem(view.IndexOf(pA2y))) << "hidden under collapsed a2";
    pA2->SetExpanded(true);
    ASSERT_TRUE(view.SelectItem(view.IndexOf(pA2y)));
    // Removing a2 through the view takes its whole subtree out, and the selection on a2y goes with
    // it, so CurSel becomes -1.
    ASSERT_TRUE(view.RemoveItem(pA2));
    EXPECT_EQ(RowTexts(view), (std::vector<std::wstring>{L"a", L"a1", L"b"}));
    EXPECT_EQ(view.CurSel(), -1);
    EXPECT_EQ(pA->NodeCount(), 1);

    // RemoveChildNode detaches without deleting, so the test takes ownership of a1; with no
    // children left, a's folder button hides.
    ASSERT_TRUE(pA->RemoveChildNode(pA1));
    std::unique_ptr<CTreeNodeUI> detached(pA1);
    EXPECT_EQ(RowTexts(view), (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(pA1->TreeView(), nullptr);
    EXPECT_FALSE(pA->FolderButton()->IsVisible());
}

TEST(TreeViewTest, ATreeAThousandLevelsDeepStaysWorkable)
{
    ManagedTree<CTreeViewUI> tree;
    // The 1000-level chain is built off-view first; adding its top node then pulls all 1000 rows
    // into the view in one call.
    CTreeNodeUI* pTop = Node(L"0");
    CTreeNodeUI* pDeepest = pTop;
    for (int i = 1; i < 1000; ++i) {
        CTreeNodeUI* pChild = Node(std::to_wstring(i).c_str());
        ASSERT_TRUE(pDeepest->AddChildNode(pChild));
        pDeepest = pChild;
    }
    ASSERT_TRUE(tree.root->AddItem(pTop));
    ASSERT_EQ(tree.root->ItemCount(), 1000);
    EXPECT_EQ(pDeepest->Depth(), 999);
    // The indent width stays bounded even at depth 999.
    EXPECT_LE(pDeepest->DotLine()->DeclaredWidth(), 9999);
    // The check spreads 999 levels down, and unchecking the deepest node clears the top, so both
    // directions walk the full chain.
    pTop->SetChecked(true);
    EXPECT_TRUE(pDeepest->IsChecked());
    pDeepest->SetChecked(false);
    EXPECT_FALSE(pTop->IsChecked());
    pTop->SetExpanded(false);
    EXPECT_FALSE(pDeepest->IsVisible());
    // A layout pass after the collapse gives each hidden row zero height.
    tree.root->SetPosition(RECT{0, 0, 200, 300});
    EXPECT_EQ(tree.root->ItemAt(1)->Position().bottom, tree.root->ItemAt(1)->Position().top) << "hidden rows take no room";

    // Outside a view a node owns its subtree; deleting it takes all 1,000 levels.
    CTreeNodeUI* pLoose = Node(L"loose");
    CTreeNodeUI* pLast = pLoose;
    for (int i = 0; i < 1000; ++i) {
        CTreeNodeUI* pChild = Node(L"x");
        ASSERT_TRUE(pLast->AddChildNode(pChild));
        pLast = pChild;
    }
    delete pLoose;
}
