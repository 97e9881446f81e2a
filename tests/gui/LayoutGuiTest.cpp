/*
 * Drives real Win32 mouse, wheel and paint messages through a test host window and its manager to
 * check how vertical and horizontal layouts behave. It covers separator drags, both applied on
 * release and applied while moving, wheel and scroll-button scrolling, deferred deletion of a
 * child that removes itself during its own click, and invalidation when a control moves. Each test
 * fills the fixture's white vertical root and then calls Attach, which lays out and paints the
 * whole window. It then sends messages with host.Send and reads positions or back-buffer pixels. A
 * white pixel means nothing was drawn over the root's background.
 */
#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "TestFiles.h"
#include "controls/containers/ScrollBar.h"
#include "controls/layouts/HorizontalLayout.h"
#include "controls/layouts/VerticalLayout.h"

using namespace guitest;

namespace {

// Removes itself from its container when it is clicked, then goes on using its own fields.
class CSelfRemovingUI : public CControlUI {
public:
    // Keeps the test's counter so the destructor can report when deletion really happens.
    explicit CSelfRemovingUI(int* pDeleted) : m_pDeleted(pDeleted) {}
    ~CSelfRemovingUI() override { ++*m_pDeleted; }
    void HandleEvent(ControlEvent& event) override
    {
        if (event.type == EventButtonUp) {
            // Assumes the parent answers the "IContainer" lookup, as any layout it is added to in
            // these tests does.
            auto* pContainer = static_cast<IContainerUI*>(Parent()->LookupInterface(L"IContainer"));
            // The writes to the object's own fields after RemoveItem returns need the object to
            // still exist. The counter read next shows that it does, because the destructor has
            // not run yet.
            removed = pContainer->RemoveItem(this);
            aliveAfterRemoval = *m_pDeleted == 0;
            // Returns without calling the base handler, so the base never sees the button-up of a
            // control that is no longer in the tree.
            return;
        }
        CControlUI::HandleEvent(event);
    }
    // Read by the test after the click to tell whether removal succeeded and whether deletion
    // waited.
    bool removed = false;
    bool aliveAfterRemoval = false;

private:
    int* m_pDeleted;
};

class LayoutGuiTest : public ::testing::Test {
protected:
    // The root is only created here. Tests add children first and then call Attach, so the first
    // layout sees the finished tree. The opaque white background is what the pixel checks compare
    // against.
    void SetUp() override
    {
        ASSERT_NE(host.Hwnd(), nullptr);
        root = new CVerticalLayoutUI;
        root->ApplyAttribute(L"bkcolor", L"#FFFFFFFF");
    }

    // Must come after all children are added. The forced whole-window paint runs layout, so
    // Position() values are valid for the asserts that follow.
    void Attach()
    {
        host.Manager().AttachRoot(root);
        host.PaintNow(true);
    }

    // Wheel messages and SetCursorPos take screen coordinates, unlike the client coordinates that
    // ClientPoint packs for the other mouse messages.
    POINT ScreenPoint(int x, int y)
    {
        POINT pt = {x, y};
        ::ClientToScreen(host.Hwnd(), &pt);
        return pt;
    }

    // The 320 × 200 client size is where widths such as 320 and the scroll ranges in these tests
    // come from.
    TestHostWindow host{320, 200};
    CVerticalLayoutUI* root = nullptr;
};

} // namespace

// A 50-pixel panel with a 4-pixel separator has its drag band in rows 46 to 49, so y = 48 is on
// it.
TEST_F(LayoutGuiTest, SeparatorDragResizesTheLayoutOnRelease)
{
    auto* pPanel = new CVerticalLayoutUI;
    pPanel->ApplyAttributeString(L"height=\"50\" sepheight=\"4\"");
    auto* pRest = new CControlUI;
    root->AddItem(pPanel);
    root->AddItem(pRest);
    Attach();
    ASSERT_EQ(pPanel->Position().bottom, 50);

    // The cursor over the band becomes the north-south arrow.
    const POINT ptBand = ScreenPoint(100, 48);
    // The real pointer is placed at the same point as the messages, so the cursor choice on
    // WM_SETCURSOR and the messages agree.
    ASSERT_TRUE(::SetCursorPos(ptBand.x, ptBand.y));
    host.Send(WM_MOUSEMOVE, 0, ClientPoint(100, 48));
    host.Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(host.Hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_SIZENS));

    // The press at y = 48 is 2 pixels above the panel's edge at 50. That offset is kept throughout
    // the drag.
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(100, 48));
    ASSERT_TRUE(pPanel->IsDragging());
    host.Send(WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(100, 70));
    // After the last move to y = 110, the drag edge is 110 + 2 = 112.
    host.Send(WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(100, 110));
    // The edge follows the pointer's moves, keeping the 2 pixels between press and edge.
    EXPECT_EQ(pPanel->DragRect().bottom, 112);
    EXPECT_EQ(pPanel->Position().bottom, 50) << "applied on release";

    // Meanwhile the post-painter darkens the band where the edge would go.
    host.PaintNow();
    // The back buffer holds what the last PaintNow drew, so pixels can be read without screen
    // capture.
    const HDC hBackDC = host.Manager().OffscreenDC();
    ASSERT_NE(hBackDC, nullptr);
    // y = 108 lies in the 4-pixel band just above the pending edge at 112. A red value below 0xA0
    // means it was darkened from white, while y = 120 stays untouched.
    const COLORREF band = ::GetPixel(hBackDC, 100, 108);
    EXPECT_LT(GetRValue(band), 0xA0);
    EXPECT_EQ(::GetPixel(hBackDC, 100, 120), RGB(255, 255, 255));

    // Only the release applies the drag rectangle. The panel then spans 0 to 112 at the full host
    // width, and the next sibling starts at 112.
    host.Send(WM_LBUTTONUP, 0, ClientPoint(100, 110));
    host.PaintNow();
    EXPECT_FALSE(pPanel->IsDragging());
    EXPECT_EQ(pPanel->Position().top, 0);
    EXPECT_EQ(pPanel->Position().bottom, 112);
    EXPECT_EQ(pPanel->Width(), 320);
    EXPECT_EQ(pRest->Position().top, 112);
    EXPECT_EQ(::GetPixel(host.Manager().OffscreenDC(), 100, 108), RGB(255, 255, 255)) << "the band is gone";
}

// The panel is 80 pixels wide with a 4-pixel separator, so its band spans x 76 to 79. The point at
// 78 is on it and the point at 60 is beside it.
TEST_F(LayoutGuiTest, HorizontalSeparatorShowsTheWestEastCursorAndResizesOnRelease)
{
    auto* pRow = new CHorizontalLayoutUI;
    pRow->ApplyAttribute(L"height", L"100");
    auto* pPanel = new CHorizontalLayoutUI;
    pPanel->ApplyAttributeString(L"width=\"80\" sepwidth=\"4\"");
    auto* pRest = new CControlUI;
    pRow->AddItem(pPanel);
    pRow->AddItem(pRest);
    root->AddItem(pRow);
    Attach();
    ASSERT_EQ(pPanel->Position().right, 80);
    ASSERT_EQ(pPanel->Position().bottom, 100);

    {
        // Holds the shared pointer mutex while the real cursor is moved, and releases it at the
        // end of the block.
        CursorLock cursor;
        ASSERT_TRUE(cursor.MoveTo(host.Hwnd(), 78, 50));
        host.Send(WM_MOUSEMOVE, 0, ClientPoint(78, 50));
        host.Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(host.Hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_SIZEWE));
        ASSERT_TRUE(cursor.MoveTo(host.Hwnd(), 60, 50));
        host.Send(WM_MOUSEMOVE, 0, ClientPoint(60, 50));
        host.Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(host.Hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW)) << "beside the band";
    }

    // A plain move first makes the panel the control under the pointer before the press.
    host.Send(WM_MOUSEMOVE, 0, ClientPoint(78, 50));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(78, 50));
    ASSERT_TRUE(pPanel->IsDragging());
    // The press at 78 is 2 pixels left of the edge at 80, so the last move to 130 puts the edge at
    // 132.
    host.Send(WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(100, 50));
    host.Send(WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(130, 50));
    EXPECT_EQ(pPanel->DragRect().right, 132);
    EXPECT_EQ(pPanel->Position().right, 80) << "applied on release";
    host.PaintNow();
    const HDC hBackDC = host.Manager().OffscreenDC();
    ASSERT_NE(hBackDC, nullptr);
    // x = 130 lies in the band just left of the pending edge at 132, and x = 140 is past it and
    // still white.
    EXPECT_LT(GetRValue(::GetPixel(hBackDC, 130, 50)), 0xA0) << "the band where the edge would go";
    EXPECT_EQ(::GetPixel(hBackDC, 140, 50), RGB(255, 255, 255));

    host.Send(WM_LBUTTONUP, 0, ClientPoint(130, 50));
    host.PaintNow();
    EXPECT_FALSE(pPanel->IsDragging());
    EXPECT_EQ(pPanel->Position().left, 0);
    EXPECT_EQ(pPanel->Position().right, 132);
    EXPECT_EQ(pRest->Position().left, 132);
    EXPECT_EQ(pRest->Position().right, 320);
    EXPECT_EQ(::GetPixel(host.Manager().OffscreenDC(), 130, 50), RGB(255, 255, 255)) << "the band is gone";
}

// Real wheel messages over a horizontal layout whose bar shows scroll it sideways.
TEST_F(LayoutGuiTest, WheelScrollsAHorizontalLayoutSideways)
{
    auto* pRow = new CHorizontalLayoutUI;
    // Eight cells of 80 pixels are 640 wide in a 320-pixel row, giving a scroll range of 640 − 320
    // = 320. A step size of 9 makes each notch move 9 pixels.
    pRow->ApplyAttributeString(L"height=\"100\" hscrollbar=\"true\" scrollstepsize=\"9\"");
    for (int i = 0; i < 8; ++i) {
        auto* pCell = new CControlUI;
        pCell->ApplyAttribute(L"width", L"80");
        pRow->AddItem(pCell);
    }
    root->AddItem(pRow);
    Attach();
    ASSERT_EQ(pRow->ScrollRange().cx, 320);
    const POINT pt = ScreenPoint(50, 50);
    // The delta is in the high word of wParam. The WORD cast keeps −WHEEL_DELTA's low 16 bits,
    // which the receiver reads back as a negative delta meaning scroll forward.
    host.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(pt.x, pt.y));
    host.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(pt.x, pt.y));
    // Two forward notches of 9 give 18, and one backward notch brings it back to 9.
    EXPECT_EQ(pRow->ScrollPosition().cx, 18);
    host.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(pRow->ScrollPosition().cx, 9);
    // Child positions follow the scroll position only after the layout that this paint runs.
    host.PaintNow();
    EXPECT_EQ(pRow->ItemAt(0)->Position().left, -9);
    // The last cell's right edge is 8 × 80 = 640 minus the offset of 9.
    EXPECT_EQ(pRow->ItemAt(7)->Position().right, 640 - 9);
}

TEST_F(LayoutGuiTest, ImmediateSeparatorDragResizesWhileMoving)
{
    auto* pPanel = new CVerticalLayoutUI;
    // With sepimm the layout is resized on each move instead of on release.
    pPanel->ApplyAttributeString(L"height=\"50\" sepheight=\"4\" sepimm=\"true\"");
    auto* pRest = new CControlUI;
    root->AddItem(pPanel);
    root->AddItem(pRest);
    Attach();

    host.Send(WM_MOUSEMOVE, 0, ClientPoint(100, 48));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(100, 48));
    // From the press at 48, 2 pixels above the edge, the move to 90 puts the edge at 92. The
    // sibling already starts there before the button is released.
    host.Send(WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(100, 60));
    host.Send(WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(100, 90));
    host.PaintNow();
    EXPECT_EQ(pPanel->Position().bottom, 92);
    EXPECT_EQ(pRest->Position().top, 92);
    // The release ends the drag without changing the already applied size.
    host.Send(WM_LBUTTONUP, 0, ClientPoint(100, 90));
    EXPECT_FALSE(pPanel->IsDragging());
}

TEST_F(LayoutGuiTest, RemovingAChildFromInsideItsOwnClickIsDeferredToTheCleanupMessage)
{
    int deleted = 0;
    auto* pChild = new CSelfRemovingUI(&deleted);
    pChild->ApplyAttribute(L"height", L"40");
    root->AddItem(pChild);
    Attach();

    // The move first makes the child the control under the pointer, so the press and release go to
    // it.
    host.Send(WM_MOUSEMOVE, 0, ClientPoint(20, 20));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(20, 20));
    host.Send(WM_LBUTTONUP, 0, ClientPoint(20, 20));
    // The child left the root at once, yet its destructor has not run inside the click.
    EXPECT_TRUE(pChild->removed);
    EXPECT_TRUE(pChild->aliveAfterRemoval);
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(root->ItemCount(), 0);

    // Deletion is queued as a WM_UI_DELETE_LATER message to the host window. Dispatching only that
    // message in a polling loop must eventually run the destructor exactly once.
    EXPECT_TRUE(wxlmtest::WaitUntil([&] {
        host.PumpRange(WM_UI_DELETE_LATER, WM_UI_DELETE_LATER);
        return deleted == 1;
    }));
}

TEST_F(LayoutGuiTest, HeldScrollButtonRepeatsWithItsTimerUntilReleased)
{
    // Twenty rows of 30 pixels give 600 pixels of content in a 200-pixel window, so the range is
    // 400, and each bar step moves 5 pixels.
    root->ApplyAttributeString(L"vscrollbar=\"true\" scrollstepsize=\"5\"");
    for (int i = 0; i < 20; ++i) {
        auto* pRow = new CControlUI;
        pRow->ApplyAttribute(L"height", L"30");
        root->AddItem(pRow);
    }
    Attach();
    CScrollBarUI* pBar = root->VerticalScrollBar();
    ASSERT_TRUE(pBar->IsVisible());
    ASSERT_EQ(pBar->ScrollRange(), 600 - 200);
    // The centre of the bar's second button, the one that scrolls down, is computed from its part
    // rectangle, so the test does not depend on the bar's geometry.
    const RECT rcDown = pBar->PartRect(CScrollBarUI::PartButton2);
    const int x = (rcDown.left + rcDown.right) / 2;
    const int y = (rcDown.top + rcDown.bottom) / 2;

    host.Send(WM_MOUSEMOVE, 0, ClientPoint(x, y));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(x, y));
    EXPECT_EQ(root->ScrollPosition().cy, 5) << "the press itself steps once";
    // A non-zero system id shows that the manager started a real Win32 timer for the bar's repeat
    // timer.
    const UINT uSystemId = host.Manager().TimerSystemId(pBar, CScrollBarUI::RepeatTimerId);
    ASSERT_NE(uSystemId, 0u);
    // Only WM_TIMER messages are dispatched. Reaching 20 from 5 needs at least three repeat steps,
    // all driven by the timer.
    EXPECT_TRUE(wxlmtest::WaitUntil([&] {
        host.PumpRange(WM_TIMER, WM_TIMER);
        return root->ScrollPosition().cy >= 20;
    }));
    host.Send(WM_LBUTTONUP, 0, ClientPoint(x, y));
    // KillTimer fails when the timer no longer exists, which shows that the button-up already
    // stopped it.
    EXPECT_FALSE(::KillTimer(host.Hwnd(), uSystemId)) << "the release has killed the timer already";
}

TEST_F(LayoutGuiTest, WheelOverAChildScrollsItsContainer)
{
    root->ApplyAttributeString(L"vscrollbar=\"true\" scrollstepsize=\"7\"");
    for (int i = 0; i < 20; ++i) {
        auto* pRow = new CControlUI;
        pRow->ApplyAttribute(L"height", L"30");
        root->AddItem(pRow);
    }
    Attach();
    // The point (50, 50) lies over the second row, not over the bar, so the wheel has to reach the
    // container through its child.
    const POINT pt = ScreenPoint(50, 50);
    host.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(pt.x, pt.y));
    host.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(pt.x, pt.y));
    // Two forward notches of 7 give 14, and one backward notch leaves 7. After layout, the first
    // row sits at −7.
    EXPECT_EQ(root->ScrollPosition().cy, 14);
    host.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(root->ScrollPosition().cy, 7);
    host.PaintNow();
    EXPECT_EQ(root->ItemAt(0)->Position().top, -7);
}

TEST_F(LayoutGuiTest, MovingAControlInvalidatesOldAndNewAreaClippedByItsAncestors)
{
    auto* pPanel = new CVerticalLayoutUI;
    // Floating controls keep their pos rectangles, so the panel covers (0,0)–(200,150) and the
    // child (10,10)–(50,50).
    pPanel->ApplyAttributeString(L"float=\"true\" pos=\"0,0,200,150\"");
    auto* pChild = new CControlUI;
    pChild->ApplyAttributeString(L"float=\"true\" pos=\"10,10,50,50\"");
    root->AddItem(pPanel);
    pPanel->AddItem(pChild);
    Attach();
    RECT rcUpdate = {0, 0, 0, 0};
    // The paint in Attach left no pending update area, so any area found next comes from the move.
    ASSERT_FALSE(::GetUpdateRect(host.Hwnd(), &rcUpdate, FALSE));

    // The old rectangle (10,10,50,50) joined with the new one (30,30,400,400) gives
    // (10,10,400,400). Clipped by the panel this becomes (10,10,200,150), which is what the update
    // rect must equal.
    pChild->SetPosition(RECT{30, 30, 400, 400});
    ASSERT_TRUE(::GetUpdateRect(host.Hwnd(), &rcUpdate, FALSE));
    EXPECT_EQ(rcUpdate.left, 10);
    EXPECT_EQ(rcUpdate.top, 10);
    EXPECT_EQ(rcUpdate.right, 200);
    EXPECT_EQ(rcUpdate.bottom, 150);
    host.PaintNow();

    // Old and new area outside an ancestor: nothing to invalidate.
    pChild->SetPosition(RECT{250, 160, 300, 190});
    // Painting clears what the previous move invalidated. The next move then starts from an empty
    // update area, and both its rectangles lie right of x = 200, outside the panel.
    host.PaintNow();
    pChild->SetPosition(RECT{260, 170, 310, 195});
    EXPECT_FALSE(::GetUpdateRect(host.Hwnd(), &rcUpdate, FALSE));
    pChild->SetVisible(false);
    host.PaintNow();
    pChild->Repaint();
    EXPECT_FALSE(::GetUpdateRect(host.Hwnd(), &rcUpdate, FALSE)) << "an invisible control repaints nothing";
}
