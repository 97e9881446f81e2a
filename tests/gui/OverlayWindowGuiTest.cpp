#include <gtest/gtest.h>

#include "ListGuiSupport.h"
#include "ManagerFixture.h"
#include "RefuseWindowCreation.h"
#include "SkinnedTestWindow.h"
#include "controls/input/DateTime.h"
#include "controls/input/DateTimeWnd.h"
#include "controls/input/Edit.h"
#include "controls/input/EditWnd.h"
#include "controls/lists/Combo.h"
#include "controls/lists/ComboWnd.h"
#include "core/SkinBuilder.h"

#include <functional>
#include <string>

using namespace guitest;

namespace {

// One control that opens a native window over itself on a click, and how to find that window.
struct OverlayCase {
    const char* name;
    const wchar_t* windowClass;
    const wchar_t* probe; // the control, named "probe"
    const wchar_t* text;  // what it shows
    std::function<CWindowWnd*(CControlUI*)> window;
};

const OverlayCase kOverlays[] = {
    {"edit", L"EditWnd", L"<Edit name=\"probe\" text=\"kept\"/>", L"kept",
     [](CControlUI* p) -> CWindowWnd* { return static_cast<CEditUI*>(p)->EditWindow(); }},
    {"date", L"DateTimeWnd", L"<DateTime name=\"probe\" text=\"2024-02-28\"/>", L"2024-02-28",
     [](CControlUI* p) -> CWindowWnd* { return static_cast<CDateTimeUI*>(p)->PickerWindow(); }},
    {"combo", L"ComboWnd",
     L"<Combo name=\"probe\"><ListLabelElement text=\"kept\" selected=\"true\" height=\"20\"/>"
     L"<ListLabelElement text=\"other\" height=\"20\"/></Combo>",
     L"kept", [](CControlUI* p) -> CWindowWnd* { return static_cast<CComboUI*>(p)->DropWindow(); }},
};

HWND HandleOf(CWindowWnd* pWindow)
{
    return pWindow != nullptr ? pWindow->WindowHandle() : nullptr;
}

} // namespace

// The system refuses the window, at once or after the window object has met it: the control stays
// as it was, nothing is left behind, and the next click opens the window.
TEST(OverlayWindowGuiTest, AWindowTheSystemRefusesLeavesTheControlAsItWas)
{
    for (const OverlayCase& c : kOverlays) {
        for (const RefuseStage stage : {RefuseStage::AtCreation, RefuseStage::AfterNcCreate}) {
            SCOPED_TRACE(std::string(c.name) +
                         (stage == RefuseStage::AtCreation ? ", at once" : ", after WM_NCCREATE"));
            TestHostWindow host{320, 120};
            ASSERT_NE(host.Hwnd(), nullptr);
            const std::wstring skin =
                std::wstring(L"<Window><VerticalLayout bkcolor=\"#FFFFFFFF\" inset=\"10,10,10,10\">") + c.probe +
                L"<Control name=\"elsewhere\" height=\"30\"/></VerticalLayout></Window>";
            CSkinBuilder builder;
            CControlUI* pRoot = builder.Create(skin.c_str(), nullptr, nullptr, &host.Manager(), nullptr);
            ASSERT_NE(pRoot, nullptr);
            host.Manager().AttachRoot(pRoot);
            host.PaintNow(true);
            CControlUI* pProbe = host.Manager().ControlByName(L"probe");
            ASSERT_NE(pProbe, nullptr);
            ASSERT_EQ(pProbe->Text(), c.text);
            const POINT ptProbe = CenterOf(pProbe->Position());
            {
                RefuseWindowCreation refuse(c.windowClass, stage);
                ASSERT_TRUE(refuse.Active());
                ClickAt(host.Hwnd(), ptProbe);
                EXPECT_EQ(c.window(pProbe), nullptr);
                PumpMessages();
            }
            EXPECT_EQ(::FindWindowExW(host.Hwnd(), nullptr, c.windowClass, nullptr), nullptr);
            EXPECT_EQ(::FindWindowW(c.windowClass, nullptr), nullptr);
            EXPECT_EQ(pProbe->Text(), c.text);
            host.PaintNow(true);

            // Once the system agrees, a click opens it; a click elsewhere closes it again.
            ClickAt(host.Hwnd(), CenterOf(host.Manager().ControlByName(L"elsewhere")->Position()));
            ::SetFocus(host.Hwnd());
            PumpMessages();
            ClickAt(host.Hwnd(), ptProbe);
            const HWND hWindow = HandleOf(c.window(pProbe));
            ASSERT_NE(hWindow, nullptr);
            EXPECT_TRUE(::IsWindowVisible(hWindow));
            ::SetFocus(host.Hwnd());
            EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hWindow); }));
            EXPECT_EQ(c.window(pProbe), nullptr);
            EXPECT_EQ(pProbe->Text(), c.text);
        }
    }
}
