// Skin documents taken from module resources of type "xml" (testbed/skin_probe.exe carries two:
// 140 includes 141 twice by its resource id).

#include "SkinnedTestWindow.h"

#include "controls/containers/Container.h"
#include "core/ResourceSettings.h"
#include "core/SkinBuilder.h"

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace guitest;
using namespace Tarvo;

namespace {

// Each test gets the testbed module loaded as a data file and installed as the resource instance,
// so skin names resolve to its "xml" resources.
class ResourceSkinTest : public testing::Test {
protected:
    ResourceSkinTest()
        : m_hModule(
              ::LoadLibraryExW(wxlmtest::TestbedPath(L"skin_probe.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE))
    {
        // Clears any zip, path or instance left by an earlier test before this module is
        // installed.
        Reset();
        CResourceSettingsUI::SetResourceInstance(m_hModule);
    }
    ~ResourceSkinTest() override
    {
        // Resets before FreeLibrary so the settings never hold the handle of an unloaded module.
        Reset();
        if (m_hModule != nullptr) {
            ::FreeLibrary(m_hModule);
        }
    }
    static void Reset()
    {
        CResourceSettingsUI::ReleaseZip();
        CResourceSettingsUI::SetResourcePath(L"");
        CResourceSettingsUI::SetResourceInstance(nullptr);
    }
    static std::vector<std::wstring> ChildNames(CControlUI* pControl)
    {
        std::vector<std::wstring> names;
        // A control without the container interface yields an empty list instead of a crash.
        auto* pContainer = static_cast<IContainerUI*>(pControl->LookupInterface(L"IContainer"));
        for (int i = 0; pContainer != nullptr && i < pContainer->ItemCount(); ++i) {
            names.push_back(pContainer->ItemAt(i)->Name().GetData());
        }
        return names;
    }

    HMODULE m_hModule;
};

// 141 is included twice, so "resPart" appears twice, between the two children of 140 itself.
const std::vector<std::wstring> kExpectedChildren = {L"resFirst", L"resPart", L"resPart", L"resLast"};

TEST_F(ResourceSkinTest, BuilderReadsAResourceAndIncludesByResourceId)
{
    ASSERT_NE(m_hModule, nullptr);
    CSkinBuilder builder;
    // MAKEINTRESOURCEW passes 140 as an integer id, not as a name string.
    std::unique_ptr<CControlUI> pRoot(builder.Create(MAKEINTRESOURCEW(140), L"xml", nullptr, nullptr));
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(std::wstring(pRoot->Name().GetData()), L"resRoot");
    EXPECT_EQ(ChildNames(pRoot.get()), kExpectedChildren);
}

TEST_F(ResourceSkinTest, WindowWithSkinFromResourceBuildsFromTheDecimalSkinFile)
{
    // With SkinFromResource the skin text "140" is read as a decimal resource id.
    CSkinnedTestWindow window(L"140", SkinFromResource);
    ASSERT_NE(window.CreateAt(nullptr, 50, 50), nullptr);
    ASSERT_NE(window.Manager().Root(), nullptr);
    EXPECT_EQ(ChildNames(window.Manager().Root()), kExpectedChildren);
    // The window keeps its requested origin and takes a 320 by 240 size (370-50, 290-50) from the
    // skin.
    EXPECT_EQ(RectText(WindowRectOf(window.WindowHandle())), L"50,50,370,290");
    EXPECT_EQ(window.Manager().CaptionRect().bottom, 40);
    ASSERT_EQ(window.Manager().FontCount(), 1);
    EXPECT_EQ(std::wstring(window.Manager().DefaultFontInfo()->face.GetData()), L"Tahoma");
    // InitWindow runs exactly once for one successful creation.
    EXPECT_EQ(window.initCount, 1);
}

TEST_F(ResourceSkinTest, MissingResourceIdGivesNoTree)
{
    CSkinBuilder builder;
    // Three failures: id 149 is not present, 140 exists only under type "xml" and not "png", and a
    // null type finds nothing.
    EXPECT_EQ(builder.Create(MAKEINTRESOURCEW(149), L"xml", nullptr, nullptr), nullptr);
    EXPECT_EQ(builder.Create(MAKEINTRESOURCEW(140), L"png", nullptr, nullptr), nullptr);
    EXPECT_EQ(builder.Create(MAKEINTRESOURCEW(140), nullptr, nullptr, nullptr), nullptr);
}

} // namespace
