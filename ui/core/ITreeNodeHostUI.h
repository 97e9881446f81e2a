#pragma once

namespace Tarvo {

class CControlUI;

// What the skin builder asks of the control a "TreeNode" element stands in, found through
// LookupInterface(L"ITreeNodeHost"): a tree node takes a child node before the child's own
// attributes and children are built (so the child knows its place while they are applied); a
// tree view takes a top-level node once it is built. Slot order matters, as for IContainerUI.
class ITreeNodeHostUI {
public:
    virtual bool AdoptsNodeBeforeBuild() const = 0;       // 0
    virtual bool AdoptTreeNode(CControlUI* pNode) = 0;     // 1

protected:
    ~ITreeNodeHostUI() = default;
};

} // namespace Tarvo
