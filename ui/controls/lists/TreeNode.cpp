/*
 * A tree node is a list row whose horizontal layout holds the indent label, the folder check box,
 * the check box and the text label. It also keeps links to its parent, its child nodes and its
 * view. Adding, removing, depth, expanding and checking walk these links recursively. When the
 * node is in a view, it asks the view to insert or take out the matching rows after the parent's
 * last descendant. The folder's selected state mirrors m_bExpanded and the check box mirrors
 * m_bChecked. Paint picks the text colour for the row's state before the base paints.
 */
#include "controls/lists/TreeNode.h"

#include "controls/layouts/HorizontalLayout.h"
#include "controls/lists/TreeView.h"
#include "controls/text/CheckBox.h"
#include "controls/text/Label.h"
#include "core/AttributeValue.h"
#include "core/WindowManager.h"

#include <algorithm>

namespace Tarvo {

namespace {

constexpr int ButtonWidth = 16;

} // namespace

// The row's parts ignore the mouse, so a press on the indent or the text reaches the node; the
// folder and the check box keep their own clicks.
CTreeNodeUI::CTreeNodeUI()
{
    m_pHoriz = new CHorizontalLayoutUI;
    m_pDotLine = new CLabelUI;
    m_pFolder = new CCheckBoxUI;
    m_pCheck = new CCheckBoxUI;
    m_pItem = new CLabelUI;
    m_pHoriz->SetMouseEnabled(false);
    m_pDotLine->SetMouseEnabled(false);
    m_pItem->SetMouseEnabled(false);
    m_pFolder->SetDeclaredWidth(ButtonWidth);
    m_pCheck->ApplyAttributeString(L"width=\"14\" padding=\"1,5,1,5\" bordersize=\"1\" bordercolor=\"#FF808080\" "
                                   L"selectedbkcolor=\"#FF3C78D8\"");
    m_pCheck->SetVisible(false);
    m_pItem->ApplyAttribute(L"textpadding", L"2,0,2,0");
    m_pHoriz->AddItem(m_pDotLine);
    m_pHoriz->AddItem(m_pFolder);
    m_pHoriz->AddItem(m_pCheck);
    m_pHoriz->AddItem(m_pItem);
    AddItem(m_pHoriz);
    // The folder starts selected, matching the initial expanded state of true.
    m_pFolder->SetSelected(true);
    // With no children yet the folder is hidden, and the indent is set for depth 0.
    ShowFolder();
}

CTreeNodeUI::~CTreeNodeUI()
{
    if (m_pView != nullptr) {
        return; // the view's rows: each one is deleted by the view
    }
    // Outside a view, the node unlinks itself from its parent and deletes its own subtree.
    if (m_pParentNode != nullptr) {
        m_pParentNode->m_children.erase(std::remove(m_pParentNode->m_children.begin(), m_pParentNode->m_children.end(), this),
                                        m_pParentNode->m_children.end());
    }
    std::vector<CTreeNodeUI*> children;
    // The children are moved out and each child's parent link is cleared before deleting. Because
    // of this, a child's destructor never erases itself from the vector being walked.
    children.swap(m_children);
    for (CTreeNodeUI* pChild : children) {
        pChild->m_pParentNode = nullptr;
        delete pChild;
    }
}

const wchar_t* CTreeNodeUI::TypeName() const
{
    return L"TreeNodeUI";
}

void* CTreeNodeUI::LookupInterface(const wchar_t* pstrName)
{
    if (pstrName != nullptr && TextIs(pstrName, L"TreeNode")) {
        return this;
    }
    if (pstrName != nullptr && TextIs(pstrName, L"ITreeNodeHost")) {
        return static_cast<ITreeNodeHostUI*>(this);
    }
    return CListContainerElementUI::LookupInterface(pstrName);
}

bool CTreeNodeUI::AdoptsNodeBeforeBuild() const
{
    return true;
}

bool CTreeNodeUI::AdoptTreeNode(CControlUI* pNode)
{
    // A control without the "TreeNode" interface is refused.
    auto* pChild = pNode != nullptr ? static_cast<CTreeNodeUI*>(pNode->LookupInterface(L"TreeNode")) : nullptr;
    return pChild != nullptr && AddChildNode(pChild);
}

CTreeNodeUI* CTreeNodeUI::NodeAt(int nIndex) const
{
    // Out-of-range indexes give null.
    return nIndex >= 0 && nIndex < NodeCount() ? m_children[static_cast<size_t>(nIndex)] : nullptr;
}

CTreeNodeUI* CTreeNodeUI::LastDescendant()
{
    CTreeNodeUI* pNode = this;
    while (!pNode->m_children.empty()) {
        pNode = pNode->m_children.back();
    }
    return pNode;
}

void CTreeNodeUI::CollectSubtree(std::vector<CTreeNodeUI*>& nodes)
{
    nodes.push_back(this);
    for (CTreeNodeUI* pChild : m_children) {
        pChild->CollectSubtree(nodes);
    }
}

bool CTreeNodeUI::AddChildNode(CTreeNodeUI* pNode)
{
    // Refused: null, this node itself, a node that already has a parent, or a node already in a
    // view.
    if (pNode == nullptr || pNode == this || pNode->m_pParentNode != nullptr || pNode->m_pView != nullptr) {
        return false;
    }
    // Also refused when the node is this node or one of its ancestors, since that would make a
    // cycle.
    for (CTreeNodeUI* pAncestor = this; pAncestor != nullptr; pAncestor = pAncestor->m_pParentNode) {
        if (pAncestor == pNode) {
            return false;
        }
    }
    // Taken before the push, so the new subtree's rows go after every earlier descendant. With
    // child A (having child A1) and a new child B, B's rows land right after A1. With no children,
    // they land right after this node.
    CTreeNodeUI* pLast = LastDescendant();
    m_children.push_back(pNode);
    pNode->m_pParentNode = this;
    pNode->SetDepth(m_nDepth + 1);
    // The new child shows only when this node is shown and expanded; its own subtree then follows
    // through UpdateChildVisibility.
    pNode->SetVisible(IsShownInTree() && m_bExpanded);
    pNode->UpdateChildVisibility();
    // A checked parent checks the whole new subtree; an unchecked parent leaves the child's check
    // as it came.
    if (m_bChecked) {
        pNode->SetCheckedDown(true);
    }
    ShowFolder();
    if (m_pView != nullptr) {
        m_pView->InsertSubtree(pNode, m_pView->IndexOf(pLast) + 1);
    }
    return true;
}

void CTreeNodeUI::DetachChildNode(CTreeNodeUI* pNode)
{
    // Only the link and this node's folder and check are updated; rows and depth are left to the
    // caller.
    m_children.erase(std::remove(m_children.begin(), m_children.end(), pNode), m_children.end());
    pNode->m_pParentNode = nullptr;
    ShowFolder();
    // With children left, the check is recomputed from them; a node left without children keeps
    // its own check.
    if (!m_children.empty()) {
        RecheckFromChildren();
    }
}

bool CTreeNodeUI::RemoveChildNode(CTreeNodeUI* pNode)
{
    if (pNode == nullptr || pNode->m_pParentNode != this) {
        return false;
    }
    DetachChildNode(pNode);
    if (m_pView != nullptr) {
        // The rows leave the view without being destroyed, since the caller now owns the subtree.
        m_pView->TakeOutSubtree(pNode, false);
    }
    // The removed subtree is renumbered from depth 0, so its indents start again at the left.
    pNode->SetDepth(0);
    return true;
}

void CTreeNodeUI::ForgetSubtreeLinks()
{
    // Only links are cleared and nothing is deleted. A later destruction of this node then reaches
    // no other node.
    m_children.clear();
    m_pParentNode = nullptr;
    m_pView = nullptr;
}

void CTreeNodeUI::SetDepth(int nDepth)
{
    // Depth is pushed down the subtree, and every level redoes its indent.
    m_nDepth = nDepth;
    ShowFolder();
    for (CTreeNodeUI* pChild : m_children) {
        pChild->SetDepth(nDepth + 1);
    }
}

// A leaf hides its folder button but keeps its room, so texts of one level line up.
void CTreeNodeUI::ShowFolder()
{
    const bool bShow = m_bFolderWanted && !m_children.empty();
    m_pFolder->SetVisible(bShow);
    // Without images the folder shows the expanded state as text.
    if (m_pFolder->NormalImage().IsEmpty() && m_pFolder->SelectedImage().IsEmpty()) {
        m_pFolder->SetText(m_bExpanded ? L"-" : L"+");
    }
    // A leaf whose folder is wanted keeps the folder's declared width in its indent. With the
    // default width of 16, a leaf at depth 2 gets 2 * 16 + 16 = 48, like a folder sibling's indent
    // plus its folder.
    const int nKeep = m_bFolderWanted && !bShow ? m_pFolder->DeclaredWidth() : 0;
    // Deep trees stop indenting at the largest size a control may have.
    const int nIndent = std::min(std::min(m_nDepth, 9999 / IndentWidth) * IndentWidth + nKeep, 9999);
    // Depth 700 gives min(700, 624) * 16 + 16 = 10000, which is cut to 9999.
    m_pDotLine->SetDeclaredWidth(nIndent);
    // A line of width 0 would stretch in the row like the text.
    m_pDotLine->SetVisible(nIndent > 0);
}

void CTreeNodeUI::SetText(const wchar_t* pstrText)
{
    m_pItem->SetText(pstrText);
    // The label shows the text; the node also keeps it as its own text.
    CListContainerElementUI::SetText(pstrText);
}

void CTreeNodeUI::SetFolderVisible(bool bVisible)
{
    m_bFolderWanted = bVisible;
    ShowFolder();
}

void CTreeNodeUI::SetCheckBoxVisible(bool bVisible)
{
    m_pCheck->SetVisible(bVisible);
}

void CTreeNodeUI::SetItemMinWidth(int nWidth)
{
    m_pItem->SetMinWidth(nWidth);
}

void CTreeNodeUI::SetExpanded(bool bExpanded)
{
    // Setting the same state returns at once.
    if (m_bExpanded == bExpanded) {
        return;
    }
    m_bExpanded = bExpanded;
    // m_bExpanded is already set when the folder changes, so the folder's "selectchanged" finds
    // folder and state equal.
    if (m_pFolder->IsSelected() != bExpanded) {
        m_pFolder->SetSelected(bExpanded);
    }
    ShowFolder();
    UpdateChildVisibility();
    // Only expanding tells the view, which may then collapse the siblings.
    if (bExpanded && m_pView != nullptr) {
        m_pView->NodeExpanded(this);
    }
}

void CTreeNodeUI::UpdateChildVisibility()
{
    for (CTreeNodeUI* pChild : m_children) {
        // A child shows only when this node is shown and expanded. The recursion hides a whole
        // collapsed branch, and on expanding it re-shows each descendant whose ancestors are all
        // expanded.
        pChild->SetVisible(IsShownInTree() && m_bExpanded);
        pChild->UpdateChildVisibility();
    }
}

void CTreeNodeUI::ShowChecked(bool bChecked)
{
    m_bChecked = bChecked;
    // Set first: the check box's "selectchanged" reaches the view, which must find nothing to do.
    if (m_pCheck->IsSelected() != bChecked) {
        m_pCheck->SetSelected(bChecked);
    }
}

void CTreeNodeUI::SetCheckedDown(bool bChecked)
{
    ShowChecked(bChecked);
    // The whole subtree takes the same check without looking at the ancestors.
    for (CTreeNodeUI* pChild : m_children) {
        pChild->SetCheckedDown(bChecked);
    }
}

void CTreeNodeUI::RecheckFromChildren()
{
    // Walks up from this node while nodes have children, and each node takes checked exactly when
    // all its children are. The walk stops at the first node whose state does not change, since
    // nothing above it can change either. Example: a parent with children checked and unchecked
    // becomes checked when the second child is checked, and then its own parent is rechecked.
    for (CTreeNodeUI* pNode = this; pNode != nullptr && !pNode->m_children.empty(); pNode = pNode->m_pParentNode) {
        const bool bAll = std::all_of(pNode->m_children.begin(), pNode->m_children.end(),
                                      [](const CTreeNodeUI* pChild) { return pChild->m_bChecked; });
        if (bAll == pNode->m_bChecked) {
            return;
        }
        pNode->ShowChecked(bAll);
    }
}

void CTreeNodeUI::SetChecked(bool bChecked)
{
    // The subtree changes first, then the ancestors from the parent up.
    SetCheckedDown(bChecked);
    if (m_pParentNode != nullptr) {
        m_pParentNode->RecheckFromChildren();
    }
}

// The colour of the node's state; 0 when that state has none.
DWORD CTreeNodeUI::ItemTextColor() const
{
    const bool bHot = m_row.IsHot();
    if (m_row.IsSelected()) {
        // Selected and hot without a selected-hot colour falls back to the selected colour, which
        // may itself be 0.
        return bHot && m_dwSelItemHotTextColor != 0 ? m_dwSelItemHotTextColor : m_dwSelItemTextColor;
    }
    return bHot && m_dwItemHotTextColor != 0 ? m_dwItemHotTextColor : m_dwItemTextColor;
}

// A state without a colour of its own paints in the label's colour as it was built. A colour on the
// label that the node did not put there is the label's own ("itemattr", or set by the program).
void CTreeNodeUI::Paint(HDC hDC, const RECT& rcPaint)
{
    // Example: the label was built with colour X, and the node gave it Y for a hot state. If the
    // program then sets Z, Z differs from Y, so Z becomes the fallback.
    if (m_pItem->TextColor() != m_dwShownTextColor) {
        m_dwLabelTextColor = m_pItem->TextColor();
    }
    DWORD dwColor = ItemTextColor();
    if (dwColor == 0) {
        dwColor = m_dwLabelTextColor;
    }
    // With no colour at all, the manager's default font colour is used; without a manager it stays
    // 0.
    if (dwColor == 0 && m_pManager != nullptr) {
        dwColor = m_pManager->DefaultFontColor();
    }
    if (m_pItem->TextColor() != dwColor) {
        m_pItem->SetTextColor(dwColor);
    }
    // Recorded so the next paint can tell colours the node set from colours set by others.
    m_dwShownTextColor = dwColor;
    CListContainerElementUI::Paint(hDC, rcPaint);
}

void CTreeNodeUI::ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName == nullptr) {
        return;
    }
    if (pstrValue == nullptr) {
        pstrValue = L"";
    }
    const struct {
        const wchar_t* name;
        CControlUI* part;
    } parts[] = {
        {L"horizattr", m_pHoriz}, {L"dotlineattr", m_pDotLine}, {L"folderattr", m_pFolder},
        {L"checkboxattr", m_pCheck}, {L"itemattr", m_pItem},
    };
    for (const auto& part : parts) {
        // The value is applied to that part as an attribute string. Folder and dot-line changes
        // redo the indent, since ShowFolder reads the folder's width and images.
        if (TextIs(pstrName, part.name)) {
            part.part->ApplyAttributeString(pstrValue);
            if (part.part == m_pFolder || part.part == m_pDotLine) {
                ShowFolder();
            }
            return;
        }
    }
    const struct {
        const wchar_t* name;
        DWORD* field;
    } colors[] = {
        {L"itemtextcolor", &m_dwItemTextColor},
        {L"itemhottextcolor", &m_dwItemHotTextColor},
        {L"selitemtextcolor", &m_dwSelItemTextColor},
        {L"selitemhottextcolor", &m_dwSelItemHotTextColor},
    };
    for (const auto& color : colors) {
        if (TextIs(pstrName, color.name)) {
            *color.field = ParseAttributeColor(pstrValue, true);
            // The new state colour shows at the next paint.
            Repaint();
            return;
        }
    }
    if (TextIs(pstrName, L"text")) {
        SetText(pstrValue);
    } else if (TextIs(pstrName, L"defaultexpand")) {
        // Goes through SetExpanded, so the folder, its text and the children's visibility follow.
        SetExpanded(ParseAttributeBool(pstrValue));
    } else {
        CListContainerElementUI::ApplyAttribute(pstrName, pstrValue);
    }
}

} // namespace Tarvo
