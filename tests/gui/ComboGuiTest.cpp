/*
 * Drives a skinned combo box with real Win32 input in a test host window: the mouse opens its drop
 * window, keys and clicks choose items, and a click outside or Escape closes it. The fixture puts
 * one combo of twenty 20-pixel list labels and one plain label into a white vertical layout,
 * attaches it to the host's manager and records list notifications. Open clicks the combo's centre
 * and hands back the drop window's handle, and WaitClosed pumps until the box is both reported
 * closed and destroyed. A separate test paints a combo face for each item alignment and measures
 * where the text ink lands.
 */
#include <gtest/gtest.h>

#include "ListGuiSupport.h"
#include "ManagerFixture.h"
#include "SkinnedTestWindow.h"
#include "controls/layouts/VerticalLayout.h"
#include "controls/lists/ComboBox.h"
#include "controls/lists/ComboWnd.h"
#include "controls/lists/ListLabelElement.h"
#include "controls/text/Label.h"
#include "core/WindowWnd.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

using namespace guitest;

namespace {

// A combo box of 20 items (and one control that is not a list element) at the top of a window.
class ComboGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(host.Hwnd(), nullptr);
        auto* pRoot = new CVerticalLayoutUI;
        pRoot->ApplyAttributeString(L"bkcolor=\"#FFFFFFFF\" inset=\"20,20,20,20\"");
        combo = new CComboBoxUI;
        // The test expects a drop window 100 pixels tall and exactly as wide as the combo.
        combo->ApplyAttributeString(L"height=\"24\" dropboxsize=\"0,100\"");
        for (int i = 0; i < 20; ++i) {
            auto* pItem = new CListLabelElementUI;
            pItem->ApplyAttribute(L"height", L"20");
            pItem->SetText((L"item " + std::to_wstring(i)).c_str());
            combo->AddItem(pItem);
        }
        // This label is not a list element; the End key is expected to stop at index 19 and skip
        // it.
        auto* pStranger = new CLabelUI;
        pStranger->SetText(L"stranger");
        combo->AddItem(pStranger);
        pRoot->AddItem(combo);
        host.Manager().AttachRoot(pRoot);
        host.Manager().AddListener(&recorder);
        // Painting lays the tree out, so Open can read real positions from combo->Position().
        host.PaintNow(true);
    }
    void TearDown() override { host.Manager().RemoveListener(&recorder); }

    HWND Open()
    {
        ClickAt(host.Hwnd(), CenterOf(combo->Position()));
        // Null when no drop window exists, which is how the disabled case detects that nothing
        // opened.
        return combo->DropWindow() != nullptr ? combo->DropWindow()->WindowHandle() : nullptr;
    }
    bool WaitClosed(HWND hDrop)
    {
        // Both conditions are needed: the dropped flag and the window's destruction are checked
        // separately, so a half-finished close does not pass.
        return PumpUntil([&] { return !combo->IsDropped() && !::IsWindow(hDrop); });
    }

    TestHostWindow host{320, 300};
    ListNotificationRecorder recorder;
    CComboBoxUI* combo = nullptr;
};

} // namespace

TEST_F(ComboGuiTest, TheMouseOpensTheBoxAndTheKeyboardPicksAnItem)
{
    const HWND hDrop = Open();
    ASSERT_NE(hDrop, nullptr);
    EXPECT_EQ(recorder.Count(L"dropdown"), 1);
    EXPECT_TRUE(::IsWindowVisible(hDrop));
    wchar_t szClass[32] = {};
    ::GetClassNameW(hDrop, szClass, 32);
    EXPECT_STREQ(szClass, L"ComboWnd");
    RECT rcDrop = {};
    ::GetWindowRect(hDrop, &rcDrop);
    POINT ptBelow = {combo->Position().left, combo->Position().bottom};
    ::ClientToScreen(host.Hwnd(), &ptBelow);
    // The drop window sits flush under the combo's bottom-left corner, in screen coordinates.
    EXPECT_EQ(rcDrop.top, ptBelow.y);
    EXPECT_EQ(rcDrop.left, ptBelow.x);
    EXPECT_EQ(rcDrop.bottom - rcDrop.top, 100) << "dropboxsize";
    EXPECT_EQ(rcDrop.right - rcDrop.left, combo->Width());

    // Each of these three keys changes the selection, so three itemselect notifications are
    // expected.
    KeyPress(hDrop, VK_DOWN);
    KeyPress(hDrop, VK_DOWN);
    KeyPress(hDrop, VK_END);
    EXPECT_EQ(combo->CurSel(), 19) << "the stranger at the end is skipped";
    EXPECT_EQ(recorder.Count(L"itemselect"), 3);
    // The box scrolled the chosen item into its view.
    CControlUI* pLast = combo->ItemAt(19);
    RECT rcClient = {};
    ::GetClientRect(hDrop, &rcClient);
    // Item positions are now in the drop window's client coordinates, so they are compared with
    // its client rectangle.
    EXPECT_LE(pLast->Position().bottom, rcClient.bottom);
    EXPECT_GE(pLast->Position().top, rcClient.top);

    KeyPress(hDrop, VK_RETURN);
    ASSERT_TRUE(WaitClosed(hDrop));
    EXPECT_EQ(combo->Text(), L"item 19");
    // Once closed, the items belong to the host's manager and the combo again.
    EXPECT_EQ(pLast->Manager(), &host.Manager()) << "the items came back";
    EXPECT_EQ(pLast->Parent(), combo);

    // Closed, the keys still move the selection.
    ClickAt(host.Hwnd(), POINT{300, 280});
    // The click far from the combo takes focus away; RequestFocus gives it back so the keys reach
    // the closed combo.
    combo->RequestFocus();
    KeyPress(host.Hwnd(), VK_HOME);
    EXPECT_EQ(combo->Text(), L"item 0");
    KeyPress(host.Hwnd(), VK_DOWN);
    EXPECT_EQ(combo->Text(), L"item 1");
}

TEST_F(ComboGuiTest, AClickOnAnItemChoosesItAndAClickOutsideOrEscapeCloses)
{
    HWND hDrop = Open();
    ASSERT_NE(hDrop, nullptr);
    host.PumpRange(0, 0);
    const POINT ptItem = CenterOf(combo->ItemAt(3)->Position());
    // The item's position is relative to the drop window, so the click is sent there.
    ClickAt(hDrop, ptItem);
    ASSERT_TRUE(WaitClosed(hDrop));
    EXPECT_EQ(combo->CurSel(), 3);
    ASSERT_NE(recorder.Last(L"itemselect"), nullptr);
    EXPECT_EQ(recorder.Last(L"itemselect")->sender, combo);
    host.PaintNow();

    hDrop = Open();
    ASSERT_NE(hDrop, nullptr);
    ClickAt(host.Hwnd(), POINT{300, 280});
    ASSERT_TRUE(WaitClosed(hDrop)) << "a click outside closes the box";
    EXPECT_EQ(combo->CurSel(), 3);

    hDrop = Open();
    ASSERT_NE(hDrop, nullptr);
    KeyPress(hDrop, VK_ESCAPE);
    ASSERT_TRUE(WaitClosed(hDrop));
    EXPECT_EQ(combo->CurSel(), 3);
    // Three opens gave three dropdowns; neither the outside click nor Escape changed selection 3.
    EXPECT_EQ(recorder.Count(L"dropdown"), 3);

    // A disabled combo does not open.
    combo->SetEnabled(false);
    EXPECT_EQ(Open(), nullptr);
}

namespace {

// Left and right edges of what the face of a plain combo draws over its white background.
std::pair<int, int> InkSpan(CWindowManagerUI& manager, const RECT& rc)
{
    // The span starts inverted, so an all-white rectangle returns nLeft > nRight; for rc 20..300
    // that is {300, 19}, which the caller's ASSERT_LE catches.
    int nLeft = rc.right;
    int nRight = rc.left - 1;
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            if (BackPixel(manager, x, y) != RGB(255, 255, 255)) {
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x);
            }
        }
    }
    return {nLeft, nRight};
}

} // namespace

TEST(ComboFaceGuiTest, TheFaceAlignsTheSelectedTextAsTheItemsAre)
{
    struct Case {
        const wchar_t* align;
        bool nearLeft;
        bool nearRight;
    };
    // Only left-aligned text should be near the left edge, only right-aligned near the right, and
    // centred text near neither.
    for (const Case& c : {Case{L"left", true, false}, Case{L"center", false, false}, Case{L"right", false, true}}) {
        TestHostWindow host{320, 100};
        ASSERT_NE(host.Hwnd(), nullptr);
        auto* pRoot = new CVerticalLayoutUI;
        pRoot->ApplyAttributeString(L"bkcolor=\"#FFFFFFFF\" inset=\"20,20,20,20\"");
        auto* pCombo = new CComboUI;
        pCombo->ApplyAttributeString(L"height=\"24\" textpadding=\"6,0,6,0\"");
        pCombo->ApplyAttribute(L"itemalign", c.align);
        auto* pItem = new CListLabelElementUI;
        pItem->SetText(L"WWWW");
        pCombo->AddItem(pItem);
        pRoot->AddItem(pCombo);
        host.Manager().AttachRoot(pRoot);
        host.PaintNow(true);
        pCombo->RequestFocus();
        // Home selects the only item, so the face shows its text.
        KeyPress(host.Hwnd(), VK_HOME);
        ASSERT_EQ(pCombo->Text(), L"WWWW") << c.align;
        host.PaintNow(true);

        const RECT rcFace = pCombo->Position();
        const auto [nLeft, nRight] = InkSpan(host.Manager(), rcFace);
        ASSERT_LE(nLeft, nRight) << c.align << ": the text is drawn";
        const int nLeftGap = nLeft - rcFace.left;
        const int nRightGap = rcFace.right - 1 - nRight;
        // A gap under 12 pixels counts as near that edge.
        EXPECT_EQ(nLeftGap < 12, c.nearLeft) << c.align << " gap " << nLeftGap;
        EXPECT_EQ(nRightGap < 12, c.nearRight) << c.align << " gap " << nRightGap;
        if (!c.nearLeft && !c.nearRight) {
            // For centred text the gaps may differ by at most 4, so gaps of 100 and 103 pass.
            EXPECT_LE(std::abs(nLeftGap - nRightGap), 4) << "centred";
        }
    }
}
