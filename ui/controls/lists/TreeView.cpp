/*
 * A list whose rows are tree nodes laid out flat: each node's subtree is inserted as consecutive
 * rows. Every node in the view takes the view's folder, check box and width settings and gets
 * three notification handlers. Those handlers turn activation into toggling plus "itemdbclick",
 * and bring node state into line with the folder and check box after "selectchanged". Removing a
 * node takes out its whole subtree, Left and Right keys collapse, expand or move to the parent,
 * and other controls behave as in the plain list.
 */
#include "controls/lists/TreeView.h"

#include "controls/lists/ListBody.h"
#include "controls/lists/TreeNode.h"
#include "controls/text/CheckBox.h"
#include "core/AttributeValue.h"
#include "core/NotifyPump.h"
#include "core/WindowManager.h"

#include <algorithm>

namespace Tarvo {

namespace {

CTreeNodeUI* AsNode(CControlUI* pControl)
{
    return pControl != nullptr ? static_cast<CTreeNodeUI*>(pControl->LookupInterface(L"TreeNode")) : nullptr;
}

} // namespace

CTreeViewUI::CTreeViewUI()
{
    // Starts on, so NodeExpanded does nothing until it is turned off.
    m_bMultiExpanding = true;
}

CTreeViewUI::~CTreeViewUI() = default;

const wchar_t* CTreeViewUI::TypeName() const
{
    return L"TreeViewUI";
}

void* CTreeViewUI::LookupInterface(const wchar_t* pstrName)
{
    if (pstrName != nullptr && TextIs(pstrName, L"TreeView")) {
        return this;
    }
    if (pstrName != nullptr && TextIs(pstrName, L"ITreeNodeHost")) {
        return static_cast<ITreeNodeHostUI*>(this);
    }
    return CListUI::LookupInterface(pstrName);
}

bool CTreeViewUI::AdoptsNodeBeforeBuild() const
{
    return false;
}

bool CTreeViewUI::AdoptTreeNode(CControlUI* pNode)
{
    return AddItem(pNode);
}

CTreeNodeUI* CTreeViewUI::NodeAt(int nIndex) const
{
    return AsNode(ItemAt(nIndex));
}

template <class Visit> void CTreeViewUI::ForEachNode(Visit visit) const
{
    for (int i = 0; i < ItemCount(); ++i) {
        if (CTreeNodeUI* pNode = NodeAt(i)) {
            visit(pNode);
        }
    }
}

void CTreeViewUI::NodeExpanded(CTreeNodeUI* pNode)
{
    // With multi-expanding off, expanding a node collapses every other expanded node of the same
    // parent. Top-level nodes count as siblings through their null parent.
    if (m_bMultiExpanding) {
        return;
    }
    ForEachNode([pNode](CTreeNodeUI* pOther) {
        if (pOther != pNode && pOther->ParentNode() == pNode->ParentNode() && pOther->IsExpanded()) {
            pOther->SetExpanded(false);
        }
    });
}

void CTreeViewUI::InstallHandlers(CTreeNodeUI* pNode)
{
    pNode->NotifyHandlers().Add(MakeDelegate(this, &CTreeViewUI::OnNodeNotify));
    pNode->FolderButton()->NotifyHandlers().Add(MakeDelegate(this, &CTreeViewUI::OnFolderNotify));
    pNode->CheckBoxButton()->NotifyHandlers().Add(MakeDelegate(this, &CTreeViewUI::OnCheckNotify));
}

void CTreeViewUI::RemoveHandlers(CTreeNodeUI* pNode)
{
    pNode->NotifyHandlers().Remove(MakeDelegate(this, &CTreeViewUI::OnNodeNotify));
    pNode->FolderButton()->NotifyHandlers().Remove(MakeDelegate(this, &CTreeViewUI::OnFolderNotify));
    pNode->CheckBoxButton()->NotifyHandlers().Remove(MakeDelegate(this, &CTreeViewUI::OnCheckNotify));
}

bool CTreeViewUI::InsertSubtree(CTreeNodeUI* pNode, int nIndex)
{
    // Refused: null, an index outside 0 to ItemCount, or a node already in a view.
    if (pNode == nullptr || nIndex < 0 || nIndex > ItemCount() || pNode->TreeView() != nullptr) {
        return false;
    }
    std::vector<CTreeNodeUI*> nodes;
    // The subtree is flattened depth first, each parent before its children, and the rows go in
    // one after another from nIndex.
    pNode->CollectSubtree(nodes);
    for (CTreeNodeUI* pEach : nodes) {
        if (!CListUI::InsertItem(pEach, nIndex++)) {
            return false;
        }
        // Each inserted node takes the view's current settings and gets its handlers.
        pEach->SetTreeView(this);
        pEach->SetFolderVisible(m_bFolderVisible);
        pEach->SetCheckBoxVisible(m_bCheckVisible);
        pEach->SetItemMinWidth(m_nItemMinWidth);
        InstallHandlers(pEach);
    }
    return true;
}

void CTreeViewUI::TakeOutSubtree(CTreeNodeUI* pNode, bool bDestroy)
{
    std::vector<CTreeNodeUI*> nodes;
    pNode->CollectSubtree(nodes);
    // The body's auto-destroy is lowered to bDestroy for these removals and restored afterwards.
    // With bDestroy false, the nodes stay alive for the caller.
    const bool bAutoDestroy = m_pBody->IsAutoDestroy();
    m_pBody->SetAutoDestroy(bDestroy && bAutoDestroy);
    for (CTreeNodeUI* pEach : nodes) {
        RemoveHandlers(pEach);
        if (bDestroy) {
            // Destroyed rows lose all node links first, so their destructors reach no other node.
            // Kept rows keep their parent and children links and only leave the view.
            pEach->ForgetSubtreeLinks();
        } else {
            pEach->SetTreeView(nullptr);
        }
        CListUI::RemoveItem(pEach);
    }
    m_pBody->SetAutoDestroy(bAutoDestroy);
}

bool CTreeViewUI::AddItem(CControlUI* pControl)
{
    return InsertItem(pControl, ItemCount());
}

bool CTreeViewUI::InsertItem(CControlUI* pControl, int nIndex)
{
    CTreeNodeUI* pNode = AsNode(pControl);
    if (pNode == nullptr) {
        return CListUI::InsertItem(pControl, nIndex);
    }
    // A node that has a parent is refused here; it comes in through its parent's AddChildNode.
    return pNode->ParentNode() == nullptr && InsertSubtree(pNode, nIndex);
}

bool CTreeViewUI::RemoveItem(CControlUI* pControl)
{
    CTreeNodeUI* pNode = AsNode(pControl);
    // A node outside this view is handled as a plain control.
    if (pNode == nullptr || pNode->TreeView() != this) {
        return CListUI::RemoveItem(pControl);
    }
    if (CTreeNodeUI* pParent = pNode->ParentNode()) {
        // The node is unlinked from its parent first, so the parent's folder and check update.
        // Then the whole subtree is taken out for destruction.
        pParent->DetachChildNode(pNode);
    }
    TakeOutSubtree(pNode, true);
    return true;
}

void CTreeViewUI::RemoveAllItems()
{
    // Handlers and links are cleared on every node before the base removes everything, so no
    // node's destructor walks the others.
    ForEachNode([this](CTreeNodeUI* pNode) {
        RemoveHandlers(pNode);
        pNode->ForgetSubtreeLinks();
    });
    CListUI::RemoveAllItems();
}

bool CTreeViewUI::SelectItem(int nIndex, bool bTakeFocus)
{
    const int nOld = CurSel();
    if (!CListUI::SelectItem(nIndex, bTakeFocus)) {
        return false;
    }
    // "selectchanged" goes out only when the current index changed, with the new and old indexes.
    if (CurSel() != nOld) {
        SendNotification(L"selectchanged", static_cast<WPARAM>(CurSel()), static_cast<LPARAM>(nOld));
    }
    return true;
}

// Left collapses the current node or goes to its parent; Right expands it.
bool CTreeViewUI::StepIntoTree(WPARAM vk)
{
    CTreeNodeUI* pNode = NodeAt(CurSel());
    // Other keys, or no node at the current index, go back to the list's own handling.
    if (pNode == nullptr || (vk != VK_LEFT && vk != VK_RIGHT)) {
        return false;
    }
    const bool bHasChildren = pNode->NodeCount() > 0;
    if (vk == VK_RIGHT) {
        // Right is consumed even when there is nothing to expand.
        if (bHasChildren && !pNode->IsExpanded()) {
            pNode->SetExpanded(true);
        }
        return true;
    }
    if (bHasChildren && pNode->IsExpanded()) {
        pNode->SetExpanded(false);
    } else if (pNode->ParentNode() != nullptr) {
        SelectItem(IndexOf(pNode->ParentNode()), true);
    }
    return true;
}

void CTreeViewUI::HandleItemEvent(ControlEvent& event)
{
    if (event.type == EventKeyDown && StepIntoTree(event.wParam)) {
        return;
    }
    CListUI::HandleItemEvent(event);
}

CTreeNodeUI* CTreeViewUI::NodeOfPart(const CControlUI* pPart, bool bFolder) const
{
    // A linear search over the rows for the node that owns that folder or check box.
    for (int i = 0; i < ItemCount(); ++i) {
        CTreeNodeUI* pNode = NodeAt(i);
        if (pNode != nullptr && (bFolder ? pNode->FolderButton() : pNode->CheckBoxButton()) == pPart) {
            return pNode;
        }
    }
    return nullptr;
}

// Handlers answer true so that the listeners still hear every notification.
bool CTreeViewUI::OnNodeNotify(void* pParam)
{
    auto* pNotification = static_cast<UINotification*>(pParam);
    CTreeNodeUI* pNode = AsNode(pNotification->sender);
    // Only "itemactivate" from a node is handled. A node with children toggles, and each such
    // activation sends "itemdbclick" with the node's row index.
    if (pNode == nullptr || pNotification->type != L"itemactivate") {
        return true;
    }
    if (pNode->NodeCount() > 0) {
        pNode->SetExpanded(!pNode->IsExpanded());
    }
    SendNotification(L"itemdbclick", static_cast<WPARAM>(IndexOf(pNode)));
    return true;
}

// The folder option is the node's expanded state, the check box its checked state; a change the
// node made itself finds both equal and does nothing.
bool CTreeViewUI::SyncNodeWithPart(void* pParam, bool bFolder)
{
    auto* pNotification = static_cast<UINotification*>(pParam);
    if (pNotification->type != L"selectchanged") {
        return true;
    }
    CTreeNodeUI* pNode = NodeOfPart(pNotification->sender, bFolder);
    if (pNode == nullptr) {
        return true;
    }
    // Example: clicking a collapsed node's folder selects it, so the state is false against a
    // folder of true, and the node expands. When SetExpanded moved the folder itself, both already
    // agree.
    if (bFolder && pNode->IsExpanded() != pNode->FolderButton()->IsSelected()) {
        pNode->SetExpanded(pNode->FolderButton()->IsSelected());
    } else if (!bFolder && pNode->IsChecked() != pNode->CheckBoxButton()->IsSelected()) {
        pNode->SetChecked(pNode->CheckBoxButton()->IsSelected());
    }
    return true;
}

bool CTreeViewUI::OnFolderNotify(void* pParam)
{
    return SyncNodeWithPart(pParam, true);
}

bool CTreeViewUI::OnCheckNotify(void* pParam)
{
    return SyncNodeWithPart(pParam, false);
}

void CTreeViewUI::ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (pstrName == nullptr) {
        return;
    }
    if (pstrValue == nullptr) {
        pstrValue = L"";
    }
    if (TextIs(pstrName, L"visiblefolderbtn")) {
        m_bFolderVisible = ParseAttributeBool(pstrValue);
        // Each setting is stored for nodes inserted later and given to every node now in the list.
        ForEachNode([this](CTreeNodeUI* pNode) { pNode->SetFolderVisible(m_bFolderVisible); });
    } else if (TextIs(pstrName, L"visiblecheckbtn")) {
        m_bCheckVisible = ParseAttributeBool(pstrValue);
        ForEachNode([this](CTreeNodeUI* pNode) { pNode->SetCheckBoxVisible(m_bCheckVisible); });
    } else if (TextIs(pstrName, L"itemminwidth")) {
        // Negative widths become 0.
        m_nItemMinWidth = std::max(ParseAttributeInt(pstrValue), 0);
        ForEachNode([this](CTreeNodeUI* pNode) { pNode->SetItemMinWidth(m_nItemMinWidth); });
    } else {
        CListUI::ApplyAttribute(pstrName, pstrValue);
    }
}

} // namespace Tarvo
