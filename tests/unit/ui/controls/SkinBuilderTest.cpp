/*
 * Tests the builder that turns XML skin text into a control tree. CRecordingUI logs every
 * attribute it receives, whether it had a manager at that moment, its child count and its
 * deletion, so the order in which the builder creates, attaches, configures and deletes controls
 * can be checked. CRecordingCallback creates the custom "Box" and "Leaf" elements and records
 * every element name the builder could not resolve itself. The fixture builds either detached,
 * keeping the tree in m_pTree, or into a manager bound to a real popup window, whose size and
 * layered style can then be read back. SkinBuilderIncludeTest writes included documents into a
 * temporary directory that is set as the resource path.
 */
#include "controls/containers/Container.h"
#include "controls/layouts/VerticalLayout.h"
#include "core/Control.h"
#include "core/SkinBuilder.h"
#include "core/WindowManager.h"

#include "ScopedResourceSettings.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Tarvo;
using namespace wxlmtest;

namespace {

using Log = std::vector<std::wstring>;

// Records every attribute it is given (with whether it was attached and how many children it had
// at that moment) and its own deletion.
template <class Base> class CRecordingUI : public Base {
public:
    // The log belongs to the callback that created this control and must outlive it.
    explicit CRecordingUI(Log* pLog) : m_pLog(pLog) {}
    // The name is read at deletion time, so a control deleted before its name attribute logs
    // "deleted " with nothing after it.
    ~CRecordingUI() override { m_pLog->push_back(L"deleted " + std::wstring(this->Name().GetData())); }

    void ApplyAttribute(const wchar_t* pstrName, const wchar_t* pstrValue) override
    {
        // Each entry has the form "name=value attached|detached", followed by " children N" for
        // containers, exactly as the expected logs spell it.
        std::wstring line = std::wstring(pstrName) + L"=" + pstrValue;
        line += this->Manager() != nullptr ? L" attached" : L" detached";
        if (auto* pContainer = static_cast<IContainerUI*>(this->LookupInterface(L"IContainer"))) {
            line += L" children " + std::to_wstring(pContainer->ItemCount());
        }
        m_pLog->push_back(line);
        // The entry is logged before the base class applies the attribute, so the log order is the
        // order of the calls.
        Base::ApplyAttribute(pstrName, pstrValue);
    }

private:
    Log* m_pLog;
};

// Answers "Box" (a container) and "Leaf" (not one), and remembers every name it was offered.
class CRecordingCallback : public IDialogBuilderCallback {
public:
    // A nullptr return marks the element as unknown; the tests show the builder then skips the
    // element along with its whole subtree.
    CControlUI* CreateCustomControl(const wchar_t* pstrClass) override
    {
        offered.push_back(pstrClass);
        if (std::wstring(pstrClass) == L"Box") {
            return new CRecordingUI<CContainerUI>(&log);
        }
        if (std::wstring(pstrClass) == L"Leaf") {
            return new CRecordingUI<CControlUI>(&log);
        }
        // Every other name, including the lower-case "control", is refused.
        return nullptr;
    }

    Log log;
    std::vector<std::wstring> offered;
};

class CHostWindow {
public:
    // A real popup window at 10,10 sized 100x80, so that size, alpha and shadow attributes have a
    // window to act on and can be read back.
    CHostWindow()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"SkinBuilderTestHost";
        ::RegisterClassW(&wc);
        m_hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 10, 10, 100, 80, nullptr, nullptr, wc.hInstance,
                                   nullptr);
    }
    ~CHostWindow() { ::DestroyWindow(m_hWnd); }
    HWND Handle() const { return m_hWnd; }

private:
    HWND m_hWnd = nullptr;
};

// The documents below quote attributes with ' for legibility; the parser takes ".
std::wstring Q(std::wstring xml)
{
    // Only single quotes are swapped, so a test document cannot contain a literal apostrophe.
    std::replace(xml.begin(), xml.end(), L'\'', L'"');
    return xml;
}

SIZE WindowSize(HWND hWnd)
{
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    // The outer window size, taken from the screen rectangle.
    return {rc.right - rc.left, rc.bottom - rc.top};
}

IContainerUI* AsContainer(CControlUI* pControl)
{
    // Null-safe: a missing control or a non-container gives nullptr.
    return pControl != nullptr ? static_cast<IContainerUI*>(pControl->LookupInterface(L"IContainer")) : nullptr;
}

std::vector<std::wstring> ChildNames(CControlUI* pControl)
{
    std::vector<std::wstring> names;
    if (IContainerUI* pContainer = AsContainer(pControl)) {
        for (int i = 0; i < pContainer->ItemCount(); ++i) {
            // Uses the names of the direct children only, in item order.
            names.push_back(pContainer->ItemAt(i)->Name().GetData());
        }
    }
    return names;
}

class SkinBuilderTest : public testing::Test {
protected:
    // Builds the text detached (no manager); the tree is owned by the fixture.
    CControlUI* BuildDetached(const wchar_t* pstrXml)
    {
        // reset deletes any tree built earlier in the same test. No resource type and no manager
        // are passed, so the text is parsed as markup and nothing is attached.
        m_pTree.reset(m_builder.Create(Q(pstrXml).c_str(), nullptr, &m_callback, nullptr));
        return m_pTree.get();
    }
    // Builds into the manager of a real window and hands the tree to it.
    CControlUI* BuildInWindow(const wchar_t* pstrXml)
    {
        // The manager is bound to the window before building, so window attributes have a real
        // window to change.
        m_manager.Init(m_host.Handle());
        CControlUI* pRoot = m_builder.Create(Q(pstrXml).c_str(), nullptr, &m_callback, &m_manager);
        // The root is not kept in m_pTree; once AttachRoot has run, the tree is left to the
        // manager.
        m_manager.AttachRoot(pRoot);
        return pRoot;
    }

    // Members are destroyed in reverse order, so m_pTree goes first, then the manager, then the
    // window, with the resource settings last.
    ScopedResourceSettings m_settings;
    CRecordingCallback m_callback;
    CSkinBuilder m_builder;
    CHostWindow m_host;
    CWindowManagerUI m_manager;
    std::unique_ptr<CControlUI> m_pTree;
};

TEST_F(SkinBuilderTest, RootIsTheFirstTopLevelControlAndChildrenNestInDocumentOrder)
{
    CControlUI* pRoot =
        BuildDetached(L"<Window><VerticalLayout name='root'><Control name='a'/><HorizontalLayout name='b'>"
                      L"<Control name='b1'/></HorizontalLayout><Control name='c'/></VerticalLayout></Window>");
    ASSERT_NE(pRoot, nullptr);
    EXPECT_STREQ(pRoot->TypeName(), L"VerticalLayoutUI");
    // Children are added in document order, and the nested layout keeps its own child.
    EXPECT_EQ(ChildNames(pRoot), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_EQ(ChildNames(AsContainer(pRoot)->ItemAt(1)), std::vector<std::wstring>{L"b1"});
    // Built-in element names never reach the callback.
    EXPECT_TRUE(m_callback.offered.empty());
}

TEST_F(SkinBuilderTest, ElementTableCreatesEachClassItKnows)
{
    const struct {
        const wchar_t* element;
        const wchar_t* typeName;
    } cases[] = {
        {L"Control", L"ControlUI"},
        {L"Container", L"ContainerUI"},
        {L"VerticalLayout", L"VerticalLayoutUI"},
        {L"HorizontalLayout", L"HorizontalLayoutUI"},
        {L"TabLayout", L"TabLayoutUI"},
        {L"TileLayout", L"TileLayoutUI"},
        {L"ChildLayout", L"ChildLayoutUI"},
        {L"ScrollBar", L"ScrollBarUI"},
    };
    for (const auto& c : cases) {
        CSkinBuilder builder;
        const std::wstring xml = L"<Window><" + std::wstring(c.element) + L"/></Window>";
        // Known elements need no callback, so nullptr is passed for it.
        std::unique_ptr<CControlUI> pControl(builder.Create(Q(xml).c_str(), nullptr, nullptr, nullptr));
        ASSERT_NE(pControl, nullptr) << c.element;
        EXPECT_STREQ(pControl->TypeName(), c.typeName);
    }
}

TEST_F(SkinBuilderTest, ElementNamesAreCaseSensitiveAndUnknownOnesGoToTheCallback)
{
    CControlUI* pRoot = BuildDetached(L"<Window><Box name='box'><control name='lower'/><Leaf name='leaf'/>"
                                      L"</Box></Window>");
    ASSERT_NE(pRoot, nullptr);
    // "control" does not match the built-in "Control", so it is offered to the callback, which
    // refuses it; only the leaf ends up in the box.
    EXPECT_EQ(m_callback.offered, (std::vector<std::wstring>{L"Box", L"control", L"Leaf"}));
    EXPECT_EQ(ChildNames(pRoot), std::vector<std::wstring>{L"leaf"});
}

TEST_F(SkinBuilderTest, UnknownElementIsSkippedWithItsWholeSubtree)
{
    CControlUI* pRoot =
        BuildDetached(L"<Window><VerticalLayout><Control name='before'/><IeBrowser name='ie'><Control name='inside'/>"
                      L"<VerticalLayout><Control name='deeper'/></VerticalLayout></IeBrowser><Control name='after'/>"
                      L"</VerticalLayout></Window>");
    // Only IeBrowser is offered: its children, including known elements, are never visited.
    EXPECT_EQ(ChildNames(pRoot), (std::vector<std::wstring>{L"before", L"after"}));
    EXPECT_EQ(m_callback.offered, std::vector<std::wstring>{L"IeBrowser"});
}

TEST_F(SkinBuilderTest, ChildrenFirstThenAttachedDefaultsAttributesInDocumentOrderThenDetached)
{
    CControlUI* pRoot =
        BuildInWindow(L"<Window><Default name='Box' value='userdata=&quot;d1&quot; tooltip=&quot;d2&quot;'/>"
                      L"<Box name='outer' text='one' text='two'><Leaf name='x'/><Leaf name='y'/></Box></Window>");
    ASSERT_NE(pRoot, nullptr);
    // The expected order is: children are built and attached first; then the class defaults are
    // applied in the order given in the Default value; then the element's own attributes are
    // applied in document order, duplicates included. "children 2" shows that both leaves are
    // already in place when the box's first attribute arrives.
    const Log expected = {
        L"name=x attached",
        L"name=y attached",
        L"userdata=d1 attached children 2",
        L"tooltip=d2 attached children 2",
        L"name=outer attached children 2",
        L"text=one attached children 2",
        L"text=two attached children 2",
    };
    EXPECT_EQ(m_callback.log, expected);
    // Both text attributes are applied, so the last one wins.
    EXPECT_EQ(std::wstring(pRoot->Text().GetData()), L"two");
    EXPECT_EQ(std::wstring(pRoot->UserData().GetData()), L"d1");
}

TEST_F(SkinBuilderTest, DetachedAgainUntilTheWindowTakesTheRoot)
{
    m_manager.Init(m_host.Handle());
    std::unique_ptr<CControlUI> pRoot(m_builder.Create(
        Q(L"<Window><Box name='b'><Leaf name='l'/></Box></Window>").c_str(), nullptr, &m_callback, &m_manager));
    ASSERT_NE(pRoot, nullptr);
    // A manager passed to Create does not attach the tree; the root and its children stay without
    // a manager and cannot be found by name until AttachRoot.
    EXPECT_EQ(pRoot->Manager(), nullptr);
    EXPECT_EQ(AsContainer(pRoot.get())->ItemAt(0)->Manager(), nullptr);
    EXPECT_EQ(m_manager.ControlByName(L"l"), nullptr);
}

TEST_F(SkinBuilderTest, FirstDefaultForAClassWins)
{
    CControlUI* pRoot = BuildInWindow(L"<Window><Default name='Button' value='text=&quot;first&quot;'/>"
                                      L"<Default name='Button' value='text=&quot;second&quot;'/>"
                                      L"<Default name='Control' value='userdata=&quot;fromDefault&quot;'/>"
                                      L"<Control name='c' /></Window>");
    // A second Default for the same class is ignored.
    EXPECT_STREQ(m_manager.ClassDefaults(L"Button"), L"text=\"first\"");
    ASSERT_NE(pRoot, nullptr);
    // Defaults also apply to built-in classes, matched by element name.
    EXPECT_EQ(std::wstring(pRoot->UserData().GetData()), L"fromDefault");
}

TEST_F(SkinBuilderTest, FontWithDefaultButNoNameChangesNothing)
{
    m_manager.Init(m_host.Handle());
    const std::wstring faceBefore = m_manager.DefaultFontInfo()->face.GetData();
    const int sizeBefore = m_manager.DefaultFontInfo()->size;
    m_builder.Create(Q(L"<Window><Font size='30' bold='true' default='true'/></Window>").c_str(), nullptr, nullptr,
                     &m_manager);
    // A Font without a name is neither added nor made the default.
    EXPECT_EQ(m_manager.FontCount(), 0);
    EXPECT_EQ(std::wstring(m_manager.DefaultFontInfo()->face.GetData()), faceBefore);
    EXPECT_EQ(m_manager.DefaultFontInfo()->size, sizeBefore);
}

TEST_F(SkinBuilderTest, NamedDefaultFontIsFontNAndTheDefault)
{
    m_manager.Init(m_host.Handle());
    m_builder.Create(Q(L"<Window><Font name='Arial' size='11'/><Font name='Tahoma' size='9' size='14' bold='true' "
                       L"default='true'/></Window>")
                         .c_str(),
                     nullptr, nullptr, &m_manager);
    // Fonts are indexed in document order; the duplicate size on Tahoma makes the later 14 win
    // over 9.
    ASSERT_EQ(m_manager.FontCount(), 2);
    EXPECT_EQ(std::wstring(m_manager.FontInfoAt(1)->face.GetData()), L"Tahoma");
    EXPECT_EQ(m_manager.FontInfoAt(1)->size, 14);
    EXPECT_TRUE(m_manager.FontInfoAt(1)->bold);
    EXPECT_EQ(m_manager.FontInfoAt(0)->size, 11);
    EXPECT_EQ(std::wstring(m_manager.DefaultFontInfo()->face.GetData()), L"Tahoma");
    EXPECT_EQ(m_manager.DefaultFontInfo()->size, 14);
}

TEST_F(SkinBuilderTest, ControlInsideANonContainerStopsItsList)
{
    // Leaf is not a container, so the builder cannot add "label" to "button"; the test shows
    // building then resumes with the next sibling of "button".
    CControlUI* pRoot = BuildDetached(L"<Window><Box name='box'><Leaf name='button'><Leaf name='label'/>"
                                      L"<Leaf name='later'/></Leaf><Leaf name='sibling'/></Box></Window>");
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(ChildNames(pRoot), (std::vector<std::wstring>{L"button", L"sibling"}));
    // The label was created and deleted before its attributes; "later" was never created.
    EXPECT_EQ(std::count(m_callback.offered.begin(), m_callback.offered.end(), L"Leaf"), 3);
    // The nameless "deleted " entry is the label, deleted before its name attribute was applied.
    EXPECT_NE(std::find(m_callback.log.begin(), m_callback.log.end(), L"deleted "), m_callback.log.end());
}

TEST_F(SkinBuilderTest, WithoutAParentTheFirstTopLevelControlIsReturned)
{
    CControlUI* pFirst = BuildDetached(L"<Window><Leaf name='one'/></Window>");
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(std::wstring(pFirst->Name().GetData()), L"one");
}

TEST_F(SkinBuilderTest, WithoutAParentLaterTopLevelControlsAreBuiltAndNotLeaked)
{
    CControlUI* pFirst = BuildDetached(L"<Window><Leaf name='one'/><Leaf name='two' text='t'/><Leaf name='three'/>"
                                       L"</Window>");
    ASSERT_NE(pFirst, nullptr);
    // Only the first top-level control is returned; each later one is still built with all its
    // attributes and then deleted, in document order.
    const Log expected = {L"name=one detached", L"name=two detached",   L"text=t detached",
                          L"deleted two",       L"name=three detached", L"deleted three"};
    EXPECT_EQ(m_callback.log, expected);
}

TEST_F(SkinBuilderTest, EmptyOrBrokenDocumentGivesNull)
{
    // Truncated text, an unclosed element and a Window with no control all give nullptr.
    for (const wchar_t* pstrXml : {L"<", L"<Window>", L"<Window><Control></Window>", L"<Window/>"}) {
        CSkinBuilder builder;
        EXPECT_EQ(builder.Create(pstrXml, nullptr, nullptr, nullptr), nullptr) << pstrXml;
    }
    CSkinBuilder builder;
    // Neither a resource id that is not there nor a file name that is not there yields a tree.
    EXPECT_EQ(builder.Create(MAKEINTRESOURCEW(4711), L"xml", nullptr, nullptr), nullptr);
    EXPECT_EQ(builder.Create(L"no-such-skin.xml", nullptr, nullptr, nullptr), nullptr);
}

// Window attributes.

TEST_F(SkinBuilderTest, WindowAttributesConfigureTheManager)
{
    // The unknown attribute is ignored, and colours are read both with and without a leading hash.
    BuildInWindow(L"<Window size='300,200' sizebox='6,5,4,3' caption='0,0,0,40' roundcorner='4,5' mininfo='120,90' "
                  L"maxinfo='600,500' bktrans='true' defaultfontcolor='#FF102030' disabledfontcolor='FF405060' "
                  L"linkfontcolor='#FF000001' linkhoverfontcolor='#FF000002' selectedcolor='#FF000003' "
                  L"gdiplustext='true' unknownthing='1'><Control/></Window>");
    EXPECT_EQ(m_manager.InitialSize().cx, 300);
    EXPECT_EQ(m_manager.InitialSize().cy, 200);
    // The host was created at 100x80. It now measures 300x200 because no root was attached when
    // the size attribute was read.
    const SIZE szWindow = WindowSize(m_host.Handle());
    EXPECT_EQ(szWindow.cx, 300);
    EXPECT_EQ(szWindow.cy, 200);
    const RECT rcBox = m_manager.SizeBox();
    EXPECT_EQ((std::vector<LONG>{rcBox.left, rcBox.top, rcBox.right, rcBox.bottom}), (std::vector<LONG>{6, 5, 4, 3}));
    EXPECT_EQ(m_manager.CaptionRect().bottom, 40);
    EXPECT_EQ(m_manager.RoundCorner().cx, 4);
    EXPECT_EQ(m_manager.RoundCorner().cy, 5);
    EXPECT_EQ(m_manager.MinTrackSize().cx, 120);
    EXPECT_EQ(m_manager.MaxTrackSize().cy, 500);
    EXPECT_TRUE(m_manager.IsLayered());
    EXPECT_TRUE(m_manager.UsesGdiplusText());
    EXPECT_EQ(m_manager.DefaultFontColor(), 0xFF102030u);
    EXPECT_EQ(m_manager.DefaultDisabledColor(), 0xFF405060u);
    EXPECT_EQ(m_manager.DefaultLinkFontColor(), 0xFF000001u);
    EXPECT_EQ(m_manager.DefaultLinkHoverFontColor(), 0xFF000002u);
    EXPECT_EQ(m_manager.DefaultSelectedColor(), 0xFF000003u);
}

TEST_F(SkinBuilderTest, BooleansAreTrueOnlyForExactTrue)
{
    // The same exact-"true" rule as ParseAttributeBool: neither "TRUE" nor "1" counts.
    BuildInWindow(L"<Window bktrans='TRUE' gdiplustext='1'><Control/></Window>");
    EXPECT_FALSE(m_manager.IsLayered());
    EXPECT_FALSE(m_manager.UsesGdiplusText());
}

TEST_F(SkinBuilderTest, WindowAttributesNeedARootNamedWindow)
{
    // Only a root element named Window has its attributes read, but its controls are still built
    // and attached.
    BuildInWindow(L"<Dialog size='300,200' sizebox='6,6,6,6'><Control name='c'/></Dialog>");
    EXPECT_EQ(m_manager.InitialSize().cx, 0);
    EXPECT_EQ(m_manager.SizeBox().left, 0);
    EXPECT_NE(m_manager.ControlByName(L"c"), nullptr);
}

TEST_F(SkinBuilderTest, AlphaWithinRangeMakesTheWindowLayeredAndOutOfRangeRemovesIt)
{
    // An in-range alpha sets the WS_EX_LAYERED style and the window's layered alpha.
    BuildInWindow(L"<Window alpha='128'><Control/></Window>");
    EXPECT_EQ(m_manager.Opacity(), 128);
    EXPECT_NE(::GetWindowLongPtrW(m_host.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(m_host.Handle(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 128);

    CSkinBuilder second;
    // 300 is out of range: opacity goes back to 255 and the layered style is removed.
    second.Create(Q(L"<Window alpha='300'/>").c_str(), nullptr, nullptr, &m_manager);
    EXPECT_EQ(m_manager.Opacity(), 255);
    EXPECT_EQ(::GetWindowLongPtrW(m_host.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
}

TEST_F(SkinBuilderTest, SizeLeavesAWindowThatHasARootAlone)
{
    BuildInWindow(L"<Window size='300,200'><Control/></Window>");
    CSkinBuilder rebuilt;
    std::unique_ptr<CControlUI> pSecond(
        rebuilt.Create(Q(L"<Window size='500,400'><Control/></Window>").c_str(), nullptr, nullptr, &m_manager));
    EXPECT_EQ(m_manager.InitialSize().cx, 500);
    const SIZE szWindow = WindowSize(m_host.Handle());
    EXPECT_EQ(szWindow.cx, 300);
    EXPECT_EQ(szWindow.cy, 200);
}

TEST_F(SkinBuilderTest, ShadowAttributesConfigureTheWindowsShadow)
{
    // With showshadow set and an image given, the shadow is shown and uses image mode.
    BuildInWindow(L"<Window showshadow='true' shadowimage='shadow.png' shadowcorner='9,9,9,9'><Control/></Window>");
    EXPECT_TRUE(m_manager.Shadow().IsShowShadow());
    EXPECT_TRUE(m_manager.Shadow().IsImageMode());
}

TEST_F(SkinBuilderTest, DeclarationsNeedAManagerAndTheRootLevel)
{
    m_manager.Init(m_host.Handle());
    // Font and Default inside a control are ignored, and they do not become children either: the
    // layout ends up empty.
    std::unique_ptr<CControlUI> pRoot(
        m_builder.Create(Q(L"<Window><VerticalLayout><Font name='Arial'/><Default name='X' "
                           L"value='a=&quot;b&quot;'/></VerticalLayout></Window>")
                             .c_str(),
                         nullptr, nullptr, &m_manager));
    EXPECT_EQ(m_manager.FontCount(), 0);
    EXPECT_EQ(m_manager.ClassDefaults(L"X"), nullptr);
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(AsContainer(pRoot.get())->ItemCount(), 0);
}

// Includes, from files below the resource path.

class SkinBuilderIncludeTest : public SkinBuilderTest {
protected:
    // Include and xmlfile paths are resolved against the resource path, so it points at the
    // temporary directory.
    void SetUp() override { CResourceSettingsUI::SetResourcePath(m_dir.Path().c_str()); }
    void Write(const wchar_t* pstrName, const char* pstrXml)
    {
        std::string xml(pstrXml);
        // The same quote swap as Q, done on the narrow text written to disk.
        std::replace(xml.begin(), xml.end(), '\'', '"');
        ASSERT_TRUE(WriteFileBytes(m_dir / pstrName, xml));
    }
    int CountNamed(CControlUI* pRoot, const wchar_t* pstrName)
    {
        const auto names = ChildNames(pRoot);
        return static_cast<int>(std::count(names.begin(), names.end(), pstrName));
    }

    TempDir m_dir;
};

TEST_F(SkinBuilderIncludeTest, CountCopiesOfTheIncludedDocumentGoIntoTheCurrentParent)
{
    Write(L"part.xml", "<Window><Control name='part'/></Window>");
    const struct {
        const wchar_t* count;
        int copies;
    } cases[] = {{L"", 1}, {L" count='3'", 3}, {L" count='0'", 0}, {L" count='-2'", 0}};
    for (const auto& c : cases) {
        CSkinBuilder builder;
        const std::wstring xml = L"<Window><VerticalLayout><Control name='first'/><Include source='part.xml'" +
                                 std::wstring(c.count) + L"/><Control name='last'/></VerticalLayout></Window>";
        std::unique_ptr<CControlUI> pRoot(builder.Create(Q(xml).c_str(), nullptr, nullptr, nullptr));
        ASSERT_NE(pRoot, nullptr);
        EXPECT_EQ(CountNamed(pRoot.get(), L"part"), c.copies) << c.count;
        const auto names = ChildNames(pRoot.get());
        // The copies are inserted where the Include stands, between "first" and "last".
        EXPECT_EQ(names.front(), L"first");
        EXPECT_EQ(names.back(), L"last");
    }
}

TEST_F(SkinBuilderIncludeTest, MissingOrBrokenIncludeBuildsNothingAndTheRestGoesOn)
{
    Write(L"broken.xml", "<Window><Control name='x'></Window>");
    CControlUI* pRoot = BuildDetached(L"<Window><VerticalLayout><Include source='missing.xml'/>"
                                      L"<Include source='broken.xml'/><Include/><Control name='after'/>"
                                      L"</VerticalLayout></Window>");
    // A missing file, a broken file and an Include with no source each add nothing, and building
    // carries on.
    EXPECT_EQ(ChildNames(pRoot), std::vector<std::wstring>{L"after"});
}

TEST_F(SkinBuilderIncludeTest, IncludeWithoutAParentBuildsAndDeletesItsControls)
{
    Write(L"leaf.xml", "<Window><Leaf name='included'/></Window>");
    // With no parent, included top-level controls are built and deleted like later top-level
    // controls, once per copy.
    CControlUI* pFirst = BuildDetached(L"<Window><Leaf name='first'/><Include source='leaf.xml' count='2'/></Window>");
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(std::wstring(pFirst->Name().GetData()), L"first");
    EXPECT_EQ(std::count(m_callback.log.begin(), m_callback.log.end(), L"deleted included"), 2);
}

TEST_F(SkinBuilderIncludeTest, IncludedDocumentsUseTheSameCallback)
{
    Write(L"leaf.xml", "<Window><Leaf name='fromInclude'/></Window>");
    CControlUI* pRoot = BuildDetached(L"<Window><Box><Include source='leaf.xml' count='2'/></Box></Window>");
    // Leaf is known only to the callback, so two copies show that the callback also reaches
    // included documents.
    EXPECT_EQ(CountNamed(pRoot, L"fromInclude"), 2);
}

TEST_F(SkinBuilderIncludeTest, ADocumentIncludingItselfStopsAtTheDepthLimit)
{
    Write(L"self.xml", "<Window><Control name='copy'/><Include source='self.xml'/></Window>");
    CControlUI* pRoot = BuildDetached(L"<Window><VerticalLayout><Include source='self.xml'/></VerticalLayout>"
                                      L"</Window>");
    // Each nesting level adds one copy, and the test expects exactly MaxIncludeDepth copies.
    EXPECT_EQ(CountNamed(pRoot, L"copy"), CSkinBuilder::MaxIncludeDepth);
}

TEST_F(SkinBuilderIncludeTest, IncludesMultiplyingThemselvesStopAtTheExpansionLimit)
{
    Write(L"bomb.xml", "<Window><Control name='copy'/><Include source='bomb.xml' count='50'/></Window>");
    CControlUI* pRoot = BuildDetached(L"<Window><VerticalLayout><Include source='bomb.xml'/></VerticalLayout>"
                                      L"</Window>");
    // Each document would add 50 copies of itself; the total number of copies is capped at
    // MaxIncludeExpansions.
    EXPECT_EQ(CountNamed(pRoot, L"copy"), CSkinBuilder::MaxIncludeExpansions);
}

TEST_F(SkinBuilderIncludeTest, ChildLayoutBuildsItsFileWhenTheWindowTakesTheTree)
{
    Write(L"child.xml", "<Window size='999,999'><HorizontalLayout name='fromChild'><Control name='inner'/>"
                        "</HorizontalLayout></Window>");
    // A ChildLayout builds its file only when the window takes the tree; a missing file leaves an
    // empty container.
    CControlUI* pRoot = BuildInWindow(L"<Window size='200,100'><VerticalLayout><ChildLayout name='child' "
                                      L"xmlfile='child.xml'/><ChildLayout name='broken' xmlfile='missing.xml'/>"
                                      L"</VerticalLayout></Window>");
    ASSERT_NE(pRoot, nullptr);
    CControlUI* pChild = m_manager.ControlByName(L"child");
    ASSERT_NE(pChild, nullptr);
    EXPECT_EQ(ChildNames(pChild), std::vector<std::wstring>{L"fromChild"});
    EXPECT_NE(m_manager.ControlByName(L"inner"), nullptr);
    EXPECT_EQ(AsContainer(m_manager.ControlByName(L"broken"))->ItemCount(), 0);
    // The child document's size of 999,999 changes nothing, because the window already has a root
    // when it is read.
    EXPECT_EQ(WindowSize(m_host.Handle()).cx, 200); // the child's "size" finds a root in place
}

TEST_F(SkinBuilderTest, DeeplyNestedElementsStopAtTheDepthLimit)
{
    std::wstring xml = L"<Window>";
    // Nesting 50 levels beyond the limit makes the cut-off visible.
    const int nDepth = CSkinBuilder::MaxControlDepth + 50;
    for (int i = 0; i < nDepth; ++i) {
        xml += L"<VerticalLayout>";
    }
    for (int i = 0; i < nDepth; ++i) {
        xml += L"</VerticalLayout>";
    }
    xml += L"</Window>";
    CControlUI* pControl = BuildDetached(xml.c_str());
    int nLevels = 0;
    for (; pControl != nullptr; ++nLevels) {
        IContainerUI* pContainer = AsContainer(pControl);
        // Follows the first child down each level; deeper levels were never built, so the walk
        // ends at a container with no items.
        pControl = pContainer->ItemCount() > 0 ? pContainer->ItemAt(0) : nullptr;
    }
    EXPECT_EQ(nLevels, CSkinBuilder::MaxControlDepth);
}

} // namespace
