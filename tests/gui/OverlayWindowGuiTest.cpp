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

// The control of a case, "probe", in a window of its own: in a box "box", above a plain control
// "elsewhere".
class OverlayHost {
public:
    explicit OverlayHost(const OverlayCase& c)
    {
        const std::wstring skin =
            std::wstring(L"<Window><VerticalLayout bkcolor=\"#FFFFFFFF\" inset=\"10,10,10,10\">"
                         L"<HorizontalLayout name=\"box\" height=\"30\">") +
            c.probe + L"</HorizontalLayout><Control name=\"elsewhere\" height=\"30\"/></VerticalLayout></Window>";
        CSkinBuilder builder;
        if (CControlUI* pRoot = builder.Create(skin.c_str(), nullptr, nullptr, &host.Manager(), nullptr)) {
            host.Manager().AttachRoot(pRoot);
            host.PaintNow(true);
            probe = Find(L"probe");
        }
    }
    CControlUI* Find(const wchar_t* pstrName) { return host.Manager().ControlByName(pstrName); }
    // A real click on the control; the handle of the window it opened.
    HWND Open(const OverlayCase& c)
    {
        ClickAt(host.Hwnd(), CenterOf(probe->Position()));
        return HandleOf(c.window(probe));
    }

    TestHostWindow host{320, 120};
    CControlUI* probe = nullptr;
};

} // namespace

// The system refuses the window, at once or after the window object has met it: the control stays
// as it was, nothing is left behind, and the next click opens the window.
TEST(OverlayWindowGuiTest, AWindowTheSystemRefusesLeavesTheControlAsItWas)
{
    for (const OverlayCase& c : kOverlays) {
        for (const RefuseStage stage : {RefuseStage::AtCreation, RefuseStage::AfterNcCreate}) {
            SCOPED_TRACE(std::string(c.name) +
                         (stage == RefuseStage::AtCreation ? ", at once" : ", after WM_NCCREATE"));
            OverlayHost window(c);
            ASSERT_NE(window.probe, nullptr);
            ASSERT_EQ(window.probe->Text(), c.text);
            {
                RefuseWindowCreation refuse(c.windowClass, stage);
                ASSERT_TRUE(refuse.Active());
                EXPECT_EQ(window.Open(c), nullptr);
                PumpMessages();
            }
            EXPECT_EQ(::FindWindowExW(window.host.Hwnd(), nullptr, c.windowClass, nullptr), nullptr);
            EXPECT_EQ(::FindWindowW(c.windowClass, nullptr), nullptr);
            EXPECT_EQ(window.probe->Text(), c.text);
            window.host.PaintNow(true);

            // Once the system agrees, a click opens it; the focus going elsewhere closes it again.
            ClickAt(window.host.Hwnd(), CenterOf(window.Find(L"elsewhere")->Position()));
            ::SetFocus(window.host.Hwnd());
            PumpMessages();
            const HWND hWindow = window.Open(c);
            ASSERT_NE(hWindow, nullptr);
            EXPECT_TRUE(::IsWindowVisible(hWindow));
            ::SetFocus(window.host.Hwnd());
            EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hWindow); }));
            EXPECT_EQ(c.window(window.probe), nullptr);
            EXPECT_EQ(window.probe->Text(), c.text);
        }
    }
}

// Hiding anything above the control closes its window as the focus leaving does: nothing of it
// shows from then on, the value made in it is the control's, and the window goes on its next
// message.
TEST(OverlayWindowGuiTest, AHiddenAncestorClosesTheWindowWithItsValue)
{
    for (const OverlayCase& c : kOverlays) {
        SCOPED_TRACE(c.name);
        OverlayHost window(c);
        ASSERT_NE(window.probe, nullptr);
        const HWND hWindow = window.Open(c);
        ASSERT_NE(hWindow, nullptr);
        // An edit takes a character, a picker and a drop box move on by one.
        KeyPress(hWindow, VK_RIGHT);
        KeyPress(hWindow, VK_DOWN);
        ::SendMessageW(hWindow, WM_CHAR, L'x', 1);

        window.Find(L"box")->SetVisible(false);
        EXPECT_FALSE(::IsWindowVisible(hWindow));
        EXPECT_EQ(c.window(window.probe), nullptr);
        EXPECT_NE(window.probe->Text(), c.text);
        EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hWindow); }));
        const CUIString value = window.probe->Text();
        window.Find(L"box")->SetVisible(true);
        window.host.PaintNow(true);
        EXPECT_EQ(window.probe->Text(), value);
    }
}

// The control goes while its window is open: the window goes with it, and nothing is called back
// on the control (the combo's items go with the combo).
TEST(OverlayWindowGuiTest, TheWindowGoesWithItsControl)
{
    for (const OverlayCase& c : kOverlays) {
        SCOPED_TRACE(c.name);
        OverlayHost window(c);
        ASSERT_NE(window.probe, nullptr);
        const HWND hWindow = window.Open(c);
        ASSERT_NE(hWindow, nullptr);
        auto* pBox = static_cast<CContainerUI*>(window.Find(L"box"));
        ASSERT_TRUE(pBox->RemoveItem(window.probe));
        EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hWindow); }));
        EXPECT_EQ(::FindWindowW(c.windowClass, nullptr), nullptr);
        EXPECT_EQ(::FindWindowExW(window.host.Hwnd(), nullptr, c.windowClass, nullptr), nullptr);
        window.host.PaintNow(true);
    }
}
