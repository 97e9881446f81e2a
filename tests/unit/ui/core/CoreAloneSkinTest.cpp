// This program links the framework's core and nothing above it: a skin is built from control
// classes that the test registers itself, as an application with its own controls would.
#include "core/Control.h"
#include "core/ControlRegistry.h"
#include "core/IContainerUI.h"
#include "core/ITreeNodeHostUI.h"
#include "core/SkinBuilder.h"
#include "core/WindowManager.h"

#include "ScopedResourceSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Tarvo;

namespace {

// The least a container needs: it owns its children and lets a search visit them.
class CPlainBoxUI : public CControlUI, public IContainerUI {
public:
    // The box owns its children and deletes them here. Children join only through InsertItem and
    // never leave, since every remove method does nothing.
    ~CPlainBoxUI() override
    {
        for (CControlUI* pChild : m_children) {
            delete pChild;
        }
    }

    const wchar_t* TypeName() const override { return L"PlainBoxUI"; }
    void* LookupInterface(const wchar_t* pstrName) override
    {
        if (std::wstring(pstrName) == L"IContainer") {
            return static_cast<IContainerUI*>(this);
        }
        return CControlUI::LookupInterface(pstrName);
    }
    void AttachTo(CWindowManagerUI* pManager, CControlUI* pParent, bool bInitialize = true) override
    {
        // The box attaches itself first and then passes the manager down, with itself as the
        // parent, so children inserted before the box had a manager receive it now.
        CControlUI::AttachTo(pManager, pParent, bInitialize);
        for (CControlUI* pChild : m_children) {
            pChild->AttachTo(pManager, this, bInitialize);
        }
    }
    CControlUI* SearchTree(FindControlProc proc, void* pData, UINT uFlags) override
    {
        // Children are searched in order, each depth first, and only then the box itself; the
        // first control that is not null wins.
        for (CControlUI* pChild : m_children) {
            if (CControlUI* pFound = pChild->SearchTree(proc, pData, uFlags)) {
                return pFound;
            }
        }
        return CControlUI::SearchTree(proc, pData, uFlags);
    }

    CControlUI* ItemAt(int nIndex) const override
    {
        // An index out of range gives null instead of reading past the vector.
        return nIndex >= 0 && nIndex < ItemCount() ? m_children[static_cast<size_t>(nIndex)] : nullptr;
    }
    int IndexOf(CControlUI* pControl) const override
    {
        const auto it = std::find(m_children.begin(), m_children.end(), pControl);
        return it == m_children.end() ? -1 : static_cast<int>(it - m_children.begin());
    }
    bool MoveItem(CControlUI*, int) override { return false; }
    int ItemCount() const override { return static_cast<int>(m_children.size()); }
    bool AddItem(CControlUI* pControl) override { return InsertItem(pControl, ItemCount()); }
    bool InsertItem(CControlUI* pControl, int nIndex) override
    {
        // A null control, a negative index or an index past the end is refused; an index equal to
        // ItemCount appends, which is how AddItem works.
        if (pControl == nullptr || nIndex < 0 || nIndex > ItemCount()) {
            return false;
        }
        m_children.insert(m_children.begin() + nIndex, pControl);
        // The child takes whatever manager the box has at this moment, possibly none; a later
        // AttachTo on the box fills it in.
        pControl->AttachTo(Manager(), this, false);
        return true;
    }
    bool RemoveItem(CControlUI*) override { return false; }
    bool RemoveItemAt(int) override { return false; }
    void RemoveAllItems() override {}

private:
    std::vector<CControlUI*> m_children;
};

// A tree host that takes every node once it is built, as a tree view does.
class CPlainTreeUI : public CPlainBoxUI, public ITreeNodeHostUI {
public:
    const wchar_t* TypeName() const override { return L"PlainTreeUI"; }
    void* LookupInterface(const wchar_t* pstrName) override
    {
        if (std::wstring(pstrName) == L"ITreeNodeHost") {
            return static_cast<ITreeNodeHostUI*>(this);
        }
        // Anything other than ITreeNodeHost falls back to the box, so a tree answers to both
        // IContainer and ITreeNodeHost.
        return CPlainBoxUI::LookupInterface(pstrName);
    }
    bool AdoptsNodeBeforeBuild() const override { return false; }
    // Each adopted node is appended as an ordinary child, so TreeNode elements built inside a Tree
    // show up among its items.
    bool AdoptTreeNode(CControlUI* pNode) override { return AddItem(pNode); }
};

template <class T> CControlUI* Make()
{
    // A factory for RegisterControlClass; the caller owns the new control.
    return new T;
}

class HostWindow {
public:
    HostWindow()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"CoreAloneSkinTestHost";
        ::RegisterClassW(&wc);
        m_hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, wc.hInstance,
                                   nullptr);
    }
    ~HostWindow() { ::DestroyWindow(m_hWnd); }
    HWND Handle() const { return m_hWnd; }

private:
    HWND m_hWnd = nullptr;
};

std::vector<std::wstring> ChildNames(CControlUI* pControl)
{
    std::vector<std::wstring> names;
    auto* pContainer = static_cast<IContainerUI*>(pControl->LookupInterface(L"IContainer"));
    // A control without IContainer gives an empty list.
    for (int i = 0; pContainer != nullptr && i < pContainer->ItemCount(); ++i) {
        names.push_back(pContainer->ItemAt(i)->Name().GetData());
    }
    return names;
}

class CoreAloneSkinTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Registered once for the whole suite. TreeNode maps to the plain box so nodes can hold
        // children, and Label is deliberately left unregistered.
        RegisterControlClass(L"Control", &Make<CControlUI>);
        RegisterControlClass(L"Box", &Make<CPlainBoxUI>);
        RegisterControlClass(L"Tree", &Make<CPlainTreeUI>);
        RegisterControlClass(L"TreeNode", &Make<CPlainBoxUI>);
    }

    wxlmtest::ScopedResourceSettings m_settings;
};

TEST_F(CoreAloneSkinTest, BuildsATreeOfRegisteredClassesIntoAWindow)
{
    HostWindow host;
    CWindowManagerUI manager;
    // The manager gets its window before the build and is then handed to the builder.
    manager.Init(host.Handle());
    CSkinBuilder builder;
    CControlUI* pRoot = builder.Create(L"<Window size=\"300,200\"><Box name=\"root\"><Box name=\"a\">"
                                       L"<Control name=\"leaf\"/></Box><Label name=\"unknown\"/>"
                                       L"<Control name=\"b\"/></Box></Window>",
                                       nullptr, nullptr, &manager);
    ASSERT_NE(pRoot, nullptr);
    ASSERT_TRUE(manager.AttachRoot(pRoot));

    // The Window element itself makes no control; the root is the outer Box.
    EXPECT_STREQ(pRoot->TypeName(), L"PlainBoxUI");
    // "Label" is a control of the layer above: nobody registered it here, so it is left out.
    EXPECT_EQ(ChildNames(pRoot), (std::vector<std::wstring>{L"a", L"b"}));
    // Lookup by name reaches the nested leaf, whose parent was set through InsertItem and whose
    // manager came from the build.
    CControlUI* pLeaf = manager.ControlByName(L"leaf");
    ASSERT_NE(pLeaf, nullptr);
    EXPECT_EQ(pLeaf->Parent(), manager.ControlByName(L"a"));
    EXPECT_EQ(pLeaf->Manager(), &manager);
    // The Window's size attribute sets the manager's initial size, here 300 wide.
    EXPECT_EQ(manager.InitialSize().cx, 300);
}

TEST_F(CoreAloneSkinTest, TreeNodesGoToTheirHostThroughItsInterface)
{
    CSkinBuilder builder;
    // No manager is passed, and the unique_ptr frees the whole tree through the box destructor.
    std::unique_ptr<CControlUI> pRoot(builder.Create(L"<Window><Box name=\"root\"><Tree name=\"t\">"
                                                     L"<TreeNode name=\"n1\"/><TreeNode name=\"n2\"/></Tree>"
                                                     L"<TreeNode name=\"stray\"/><Control name=\"after\"/>"
                                                     L"</Box></Window>",
                                                     nullptr, nullptr, nullptr));
    ASSERT_NE(pRoot, nullptr);
    // A node outside a tree host ends its parent's children, as it always has.
    EXPECT_EQ(ChildNames(pRoot.get()), std::vector<std::wstring>{L"t"});
    // Item 0 is the Tree "t"; its nodes reached it through AdoptTreeNode.
    auto* pTree = static_cast<IContainerUI*>(pRoot->LookupInterface(L"IContainer"))->ItemAt(0);
    EXPECT_EQ(ChildNames(pTree), (std::vector<std::wstring>{L"n1", L"n2"}));
}

TEST(ControlRegistryTest, AnElementNamedAgainTakesTheNewClassAndUnknownNamesGiveNothing)
{
    RegisterControlClass(L"RegistryTestElement", &Make<CControlUI>);
    std::unique_ptr<CControlUI> pFirst(CreateControlByElement(L"RegistryTestElement"));
    ASSERT_NE(pFirst, nullptr);
    EXPECT_STREQ(pFirst->TypeName(), L"ControlUI");

    // Registering the same element name again replaces its factory, so creation now gives the box
    // class.
    RegisterControlClass(L"RegistryTestElement", &Make<CPlainBoxUI>);
    std::unique_ptr<CControlUI> pSecond(CreateControlByElement(L"RegistryTestElement"));
    ASSERT_NE(pSecond, nullptr);
    EXPECT_STREQ(pSecond->TypeName(), L"PlainBoxUI");

    EXPECT_EQ(CreateControlByElement(L"registrytestelement"), nullptr); // names are case-sensitive
    EXPECT_EQ(CreateControlByElement(L"NeverRegistered"), nullptr);
    EXPECT_EQ(CreateControlByElement(nullptr), nullptr);
    // Registering with a null name or a null factory must not fail, and the null-factory name
    // still creates nothing.
    RegisterControlClass(nullptr, &Make<CControlUI>);
    RegisterControlClass(L"NullFactory", nullptr);
    EXPECT_EQ(CreateControlByElement(L"NullFactory"), nullptr);
}

} // namespace
