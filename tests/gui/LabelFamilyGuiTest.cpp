/*
 * Drives the label family's controls (button, option, text and label) in a real host window by
 * sending the window mouse and key messages. The test then checks the notifications each control
 * sent, its state flags, and the pixels in the manager's offscreen DC. NotificationRecorder is
 * added as a listener in SetUp and removed in TearDown, and it keeps every notification with its
 * sender, so a test can filter by control. Place builds a control from an attribute string and
 * adds it to the root at a fixed rectangle. PaintNow(true) runs before any input so the controls
 * are laid out there. The last test builds a window from markup and counts WM_PAINT messages, to
 * show that automatic widths settle instead of repainting for ever.
 */
#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "SkinnedTestWindow.h"
#include "controls/text/Button.h"
#include "controls/text/Label.h"
#include "controls/text/Option.h"
#include "controls/text/Text.h"
#include "core/NotifyPump.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace guitest;

namespace {

class NotificationRecorder : public INotifyUI {
public:
    void OnNotification(UINotification& notification) override
    {
        // Building a std::wstring gives each record its own copy of the type text.
        records.push_back({notification.type.GetData(), notification.sender, notification.wParam});
    }
    struct Record {
        std::wstring type;
        CControlUI* sender;
        WPARAM wParam;
    };
    // Records are kept in arrival order with duplicates, so a test can count how often one type
    // was sent by one control.
    std::vector<std::wstring> Types(CControlUI* pSender) const
    {
        std::vector<std::wstring> types;
        for (const Record& record : records) {
            if (record.sender == pSender) {
                types.push_back(record.type);
            }
        }
        return types;
    }
    std::vector<Record> records;
};

// A real window with the label family's controls placed at fixed rectangles.
class LabelFamilyGuiTest : public ::testing::Test {
protected:
    // ASSERT in SetUp ends the test early if the host window was not created. The recorder is
    // added only after a root exists.
    void SetUp() override
    {
        ASSERT_NE(host.Hwnd(), nullptr);
        root = host.AttachNewRoot(&log);
        host.Manager().AddListener(&recorder);
    }
    // The recorder is removed explicitly so the manager keeps no pointer to it after the test.
    void TearDown() override { host.Manager().RemoveListener(&recorder); }

    // The attributes are applied before the control joins the tree. The position is set after
    // AddExisting, on the control already in the root.
    template <class T> T* Place(RECT rc, const wchar_t* pstrAttributes = L"")
    {
        auto* pControl = new T;
        pControl->ApplyAttributeString(pstrAttributes);
        root->AddExisting(pControl);
        pControl->SetPosition(rc);
        return pControl;
    }
    void Press(int x, int y) { host.Send(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(x, y)); }
    void Release(int x, int y) { host.Send(WM_LBUTTONUP, 0, ClientPoint(x, y)); }
    // 0xC0000001 is the usual key-up lParam: repeat count 1, with the previous-state and
    // transition bits set.
    void Key(WPARAM vk)
    {
        host.Send(WM_KEYDOWN, vk, 1);
        host.Send(WM_KEYUP, vk, 0xC0000001);
    }

    EventLog log;
    NotificationRecorder recorder;
    TestHostWindow host;
    CTestContainerUI* root = nullptr;
};

} // namespace

TEST_F(LabelFamilyGuiTest, ButtonClicksOnlyWhenReleasedInside)
{
    auto* pButton = Place<CButtonUI>(RECT{20, 20, 120, 50}, L"text=\"OK\"");
    host.PaintNow(true);
    // The first press ends with the release outside, at (200,150), so no click is sent. The second
    // press leaves the button and comes back to (60,35) before release, which gives exactly one
    // click.
    host.Send(WM_MOUSEMOVE, 0, ClientPoint(40, 30));
    Press(40, 30);
    host.Send(WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(200, 150));
    Release(200, 150);
    auto types = recorder.Types(pButton);
    EXPECT_EQ(std::count(types.begin(), types.end(), L"click"), 0);

    host.Send(WM_MOUSEMOVE, 0, ClientPoint(40, 30));
    Press(40, 30);
    host.Send(WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(200, 150));
    host.Send(WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(60, 35));
    Release(60, 35);
    types = recorder.Types(pButton);
    EXPECT_EQ(std::count(types.begin(), types.end(), L"click"), 1);
    // After the release, neither the pushed bit nor the captured bit stays set.
    EXPECT_EQ(pButton->ButtonState() & (ButtonStatePushed | ButtonStateCaptured), 0u);
}

TEST_F(LabelFamilyGuiTest, SpaceAndReturnInvokeTheFocusedButton)
{
    auto* pButton = Place<CButtonUI>(RECT{20, 20, 120, 50});
    host.PaintNow(true);
    host.Manager().SetFocusControl(pButton);
    ASSERT_TRUE(pButton->IsFocused());
    Key(VK_SPACE);
    Key(VK_RETURN);
    // 'Q' does not invoke the button, so the count of 2 comes from Space and Return.
    Key('Q');
    auto types = recorder.Types(pButton);
    EXPECT_EQ(std::count(types.begin(), types.end(), L"click"), 2);
    // With the keyboard disabled, Space sends nothing even though the button keeps focus.
    pButton->SetKeyboardEnabled(false);
    Key(VK_SPACE);
    types = recorder.Types(pButton);
    EXPECT_EQ(std::count(types.begin(), types.end(), L"click"), 2);
}

TEST_F(LabelFamilyGuiTest, HotButtonRepaintsInItsHotColour)
{
    auto* pButton = Place<CButtonUI>(RECT{20, 20, 120, 50}, L"bkcolor=\"#FFFFFFFF\" hotbkcolor=\"#FF2050A0\"");
    host.PaintNow(true);
    const HDC hBackDC = host.Manager().OffscreenDC();
    ASSERT_NE(hBackDC, nullptr);
    // (70,35) is the centre of the button. (130,35) lies outside it and must stay unpainted by the
    // hot colour.
    EXPECT_NE(::GetPixel(hBackDC, 70, 35), RGB(0x20, 0x50, 0xA0));
    host.Send(WM_MOUSEMOVE, 0, ClientPoint(70, 35));
    ASSERT_NE(pButton->ButtonState() & ButtonStateHot, 0u);
    host.PaintNow();
    EXPECT_EQ(::GetPixel(hBackDC, 70, 35), RGB(0x20, 0x50, 0xA0));
    EXPECT_NE(::GetPixel(hBackDC, 130, 35), RGB(0x20, 0x50, 0xA0));
    // Disabling clears every state bit, hot included, so the next paint shows the white bkcolor
    // again.
    pButton->SetEnabled(false);
    EXPECT_EQ(pButton->ButtonState(), 0u);
    host.PaintNow();
    EXPECT_EQ(::GetPixel(hBackDC, 70, 35), RGB(0xFF, 0xFF, 0xFF));
}

TEST_F(LabelFamilyGuiTest, OptionGroupThroughClicks)
{
    COptionUI* options[3];
    for (int i = 0; i < 3; ++i) {
        // The three options are 40 pixels apart and share group g, so a click at y = 30 + 40*i
        // lands on option i.
        options[i] = Place<COptionUI>(RECT{20, 20 + 40 * i, 120, 50 + 40 * i}, L"group=\"g\"");
    }
    host.PaintNow(true);
    // Option 0 is selected first and then loses its selection to option 2 through the group;
    // option 2 is clicked twice.
    for (const int i : {0, 2, 2}) {
        Press(40, 30 + 40 * i);
        Release(40, 30 + 40 * i);
    }
    EXPECT_FALSE(options[0]->IsSelected());
    EXPECT_FALSE(options[1]->IsSelected());
    EXPECT_TRUE(options[2]->IsSelected());
    const auto types = recorder.Types(options[2]);
    EXPECT_EQ(std::count(types.begin(), types.end(), L"selectchanged"), 2);
}

TEST_F(LabelFamilyGuiTest, TextLinkShowsTheHandAndSendsItsIndex)
{
    auto* pText =
        Place<CTextUI>(RECT{10, 10, 300, 100}, L"showhtml=\"true\" text=\"see <a one>one</a> or <a two>two</a>\"");
    host.PaintNow(true);
    ASSERT_EQ(pText->LinkCount(), 2);
    // LinkRect(1) is the second link, "two". Its centre serves both for the cursor check and for
    // the click, and the link notification must carry index 1 in wParam.
    const RECT rcLink = pText->LinkRect(1);
    const POINT pt = {(rcLink.left + rcLink.right) / 2, (rcLink.top + rcLink.bottom) / 2};

    CursorLock cursor;
    ASSERT_TRUE(cursor.MoveTo(host.Hwnd(), pt.x, pt.y));
    host.Send(WM_MOUSEMOVE, 0, ClientPoint(pt.x, pt.y));
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    host.Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(host.Hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));

    Press(pt.x, pt.y);
    Release(pt.x, pt.y);
    std::vector<WPARAM> links;
    for (const auto& record : recorder.records) {
        if (record.sender == pText && record.type == L"link") {
            links.push_back(record.wParam);
        }
    }
    EXPECT_EQ(links, std::vector<WPARAM>{1});
}

TEST_F(LabelFamilyGuiTest, HeightsFollowTheFontWithoutDeclaration)
{
    auto* pLabel = Place<CLabelUI>(RECT{0, 0, 50, 20});
    auto* pButton = Place<CButtonUI>(RECT{0, 30, 50, 50});
    host.PaintNow(true);
    // The label's height is the font height plus 4 and the button's is plus 8. For example, a
    // tmHeight of 16 gives 20 and 24.
    const int nFontHeight = host.Manager().FontInfoAt(-1)->metrics.tmHeight;
    ASSERT_GT(nFontHeight, 0);
    EXPECT_EQ(pLabel->MeasureSize(SIZE{300, 300}).cy, nFontHeight + 4);
    EXPECT_EQ(pButton->MeasureSize(SIZE{300, 300}).cy, nFontHeight + 8);
}

namespace {

// Dispatches what the thread has queued, counting the paints of hWnd, until nothing is left or
// nLimit paints were seen (a window that never settles would keep this loop busy for ever).
int PaintsUntilQuiet(HWND hWnd, int nLimit)
{
    int nPaints = 0;
    MSG msg = {};
    // nPaints is tested before PeekMessageW, so the loop stops at nLimit even while messages keep
    // coming. Messages for other windows are dispatched but not counted.
    while (nPaints < nLimit && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        nPaints += msg.message == WM_PAINT && msg.hwnd == hWnd ? 1 : 0;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return nPaints;
}

} // namespace

TEST(LabelFamilyWindowTest, WindowWithAutomaticWidthsStopsPaintingOnceShown)
{
    CSkinnedTestWindow window(L"<Window size=\"360,60\"><HorizontalLayout bkcolor=\"#FFFFFFFF\">"
                              L"<Label autocalcwidth=\"true\" text=\"label\" />"
                              L"<Text autocalcwidth=\"true\" height=\"20\" text=\"text\" />"
                              L"<Button autocalcwidth=\"true\" height=\"20\" text=\"button\" />"
                              L"</HorizontalLayout></Window>");
    const HWND hWnd = window.CreateAt(nullptr, 60, 60);
    ASSERT_NE(hWnd, nullptr);
    constexpr int kLimit = 50;
    // A result equal to kLimit means the window never went quiet.
    const int nFirst = PaintsUntilQuiet(hWnd, kLimit);
    EXPECT_GE(nFirst, 1);
    // Showing may take a second paint (the first focus move repaints the button); a window that
    // never settles runs into the limit.
    EXPECT_LE(nFirst, 5) << "the window keeps laying out and repainting";
    RECT rcUpdate = {};
    // FALSE means no part of the window is left invalid.
    EXPECT_FALSE(::GetUpdateRect(hWnd, &rcUpdate, FALSE));
    EXPECT_FALSE(window.Manager().IsLayoutNeeded());

    // Once settled, an invalidation is answered by a paint, and then the window is quiet again.
    const RECT rcSmall = {0, 0, 10, 10};
    ::InvalidateRect(hWnd, &rcSmall, FALSE);
    const int nSecond = PaintsUntilQuiet(hWnd, kLimit);
    EXPECT_GE(nSecond, 1);
    EXPECT_LE(nSecond, 3);
    EXPECT_FALSE(::GetUpdateRect(hWnd, &rcUpdate, FALSE));
}
