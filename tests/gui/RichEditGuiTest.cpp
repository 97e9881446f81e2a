/*
 * Drives a CRichEditUI inside a real test window by sending keyboard, character and mouse messages
 * to the host. It checks the text, selection, clipboard, notifications, scroll bars and painted
 * pixels. The fixture builds a vertical layout with the rich edit above a plain edit, which is the
 * next Tab stop. It attaches that layout to the host's manager and records notifications for the
 * tests to count. Helpers put and read clipboard text, set modifier keys around sent keys, and
 * model the message loop's pre-translation step for Tab.
 */
#include <gtest/gtest.h>

#include "ListGuiSupport.h"
#include "ManagerFixture.h"
#include "SkinnedTestWindow.h"
#include "controls/containers/ScrollBar.h"
#include "controls/input/Edit.h"
#include "controls/input/RichEdit.h"
#include "controls/input/TxtWinHost.h"
#include "controls/layouts/VerticalLayout.h"

#include <cstring>
#include <string>

using namespace guitest;

namespace {

// The clipboard's text, empty when there is none.
std::wstring ClipboardText(HWND hOwner)
{
    std::wstring text;
    // Another process may hold the clipboard, in which case the result is empty rather than an
    // error.
    if (!::OpenClipboard(hOwner)) {
        return text;
    }
    if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* pText = static_cast<const wchar_t*>(::GlobalLock(hData))) {
            text = pText;
            ::GlobalUnlock(hData);
        }
    }
    ::CloseClipboard();
    return text;
}

bool PutOnClipboard(HWND hOwner, const std::wstring& text)
{
    if (!::OpenClipboard(hOwner)) {
        return false;
    }
    ::EmptyClipboard();
    // The copy includes the terminating null: "old" takes (3+1)*2 = 8 bytes.
    const size_t cb = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, cb);
    bool bDone = false;
    if (hData != nullptr) {
        std::memcpy(::GlobalLock(hData), text.c_str(), cb);
        ::GlobalUnlock(hData);
        // Once SetClipboardData succeeds the system owns the memory, so it is freed here only when
        // that call fails.
        bDone = ::SetClipboardData(CF_UNICODETEXT, hData) != nullptr;
        if (!bDone) {
            ::GlobalFree(hData);
        }
    }
    ::CloseClipboard();
    return bDone;
}

// A rich edit above a plain edit (the next Tab stop) in a window.
class RichEditGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(host.Hwnd(), nullptr);
        // Baseline count of live text hosts, so the release test can compare against it whatever
        // earlier tests left alive.
        nHostsBefore = CTxtWinHost::LiveCount();
        root = new CVerticalLayoutUI;
        root->ApplyAttributeString(L"bkcolor=\"#FFFFFFFF\" inset=\"10,10,10,10\" childpadding=\"10\"");
        rich = new CRichEditUI;
        rich->ApplyAttributeString(L"name=\"rich\" height=\"120\" textcolor=\"#FF0000FF\"");
        next = new CEditUI;
        next->ApplyAttributeString(L"name=\"next\" height=\"30\"");
        root->AddItem(rich);
        root->AddItem(next);
        host.Manager().AttachRoot(root);
        // The recorder lives in the fixture, so TearDown removes it before it is destroyed.
        host.Manager().AddListener(&recorder);
        host.PaintNow(true);
    }
    void TearDown() override
    {
        host.Manager().RemoveListener(&recorder);
        // Releases modifier keys in case a failed assertion left them down, so later tests do not
        // see a held Ctrl or Shift.
        SetKeyDown(VK_CONTROL, false);
        SetKeyDown(VK_SHIFT, false);
    }

    void Focus()
    {
        // A click 4 pixels inside the text rectangle's bottom-right corner lands in the rich edit
        // even when its text is empty.
        ClickAt(host.Hwnd(), POINT{rich->TextRect().right - 4, rich->TextRect().bottom - 4});
        ASSERT_EQ(host.Manager().FocusControl(), rich);
    }
    // lParam 1 means a repeat count of 1. 0xC0000001 also sets bits 30 and 31, the previous-state
    // and transition flags that mark a key release.
    void Key(WPARAM vk, bool bControl = false, bool bShift = false)
    {
        SetKeyDown(VK_CONTROL, bControl);
        SetKeyDown(VK_SHIFT, bShift);
        ::SendMessageW(host.Hwnd(), WM_KEYDOWN, vk, 1);
        ::SendMessageW(host.Hwnd(), WM_KEYUP, vk, 0xC0000001);
        SetKeyDown(VK_CONTROL, false);
        SetKeyDown(VK_SHIFT, false);
    }
    void Type(const std::wstring& text)
    {
        for (wchar_t ch : text) {
            ::SendMessageW(host.Hwnd(), WM_CHAR, ch, 1);
        }
    }
    // A key as the message loop delivers it: pre-translation first; a key it leaves alone is
    // dispatched and its character follows.
    void LoopKey(WPARAM vk, wchar_t ch)
    {
        MSG msg = MakeMsg(host.Hwnd(), WM_KEYDOWN, vk, 1);
        // A key consumed here, such as a Tab that moves focus, is neither dispatched nor followed
        // by its character.
        if (CWindowManagerUI::PreDispatch(&msg)) {
            return;
        }
        ::DispatchMessageW(&msg);
        msg = MakeMsg(host.Hwnd(), WM_CHAR, ch, 1);
        if (!CWindowManagerUI::PreDispatch(&msg)) {
            ::DispatchMessageW(&msg);
        }
    }
    // The selected text as the services have it.
    std::wstring Selection()
    {
        CHARRANGE range = {};
        rich->SendTextMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        const std::wstring text = rich->Text().GetData();
        // Returns a marker instead of slicing with an invalid range, so a bad selection shows up
        // as a text mismatch rather than an exception.
        if (range.cpMin < 0 || range.cpMax > static_cast<LONG>(text.size()) || range.cpMin > range.cpMax) {
            return L"<bad range>";
        }
        return text.substr(static_cast<size_t>(range.cpMin), static_cast<size_t>(range.cpMax - range.cpMin));
    }
    // Pixels of the colour or near it.
    int CountPixels(const RECT& rc, COLORREF color) { return CountBackPixels(host.Manager(), rc, color, 100); }

    TestHostWindow host{320, 220};
    ListNotificationRecorder recorder;
    CVerticalLayoutUI* root = nullptr;
    CRichEditUI* rich = nullptr;
    CEditUI* next = nullptr;
    LONG nHostsBefore = 0;
};

} // namespace

TEST_F(RichEditGuiTest, TypedTextIsReportedAndPaintedInTheTextColour)
{
    ASSERT_NE(rich->TextServices(), nullptr) << "the system's text services";
    const RECT rcText = rich->TextRect();
    // The window focused the first Tab stop, the rich edit; its caret (in the text colour) goes.
    EXPECT_TRUE(rich->IsFocused());
    next->RequestFocus();
    host.PaintNow(true);
    // The text is still empty, so with the caret gone no blue pixels remain.
    EXPECT_EQ(CountPixels(rcText, RGB(0, 0, 255)), 0);
    rich->SetText(L"Hello");
    EXPECT_EQ(rich->Text(), L"Hello");
    // Only edits made by the user raise "textchanged"; SetText raises none.
    EXPECT_EQ(recorder.Count(L"textchanged"), 0) << "text from the program is no edit";
    Focus();
    Key(VK_END, true);
    Type(L" you");
    EXPECT_EQ(rich->Text(), L"Hello you");
    // One notification for each of the four typed characters of " you".
    EXPECT_EQ(recorder.Count(L"textchanged"), 4);
    EXPECT_EQ(recorder.Last(L"textchanged")->sender, rich);
    host.PaintNow(true);
    EXPECT_GT(CountPixels(rcText, RGB(0, 0, 255)), 20);
}

// Each case sets the flags, types Return or Ctrl+Return at the end of "ab", and expects either a
// line break in the text or exactly one "return" notification, never both.
TEST_F(RichEditGuiTest, ReturnAndCtrlReturnFollowTheirAttributes)
{
    struct Case {
        const wchar_t* attributes;
        bool control;
        bool newLine;
    };
    const Case cases[] = {
        {L"multiline=\"true\" wantreturn=\"true\"", false, true},
        {L"multiline=\"true\" wantreturn=\"false\"", false, false},
        {L"multiline=\"true\" wantctrlreturn=\"true\"", true, true},
        {L"multiline=\"true\" wantctrlreturn=\"false\"", true, false},
        {L"multiline=\"false\" wantreturn=\"true\"", false, false},
    };
    Focus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // Sets both flags back to true first so a "false" from the previous case does not carry
        // over.
        rich->ApplyAttributeString(L"wantreturn=\"true\" wantctrlreturn=\"true\"");
        rich->ApplyAttributeString(c.attributes);
        rich->SetText(L"ab");
        Key(VK_END, true);
        const int nReturns = recorder.Count(L"return");
        SetKeyDown(VK_CONTROL, c.control);
        ::SendMessageW(host.Hwnd(), WM_KEYDOWN, VK_RETURN, 1);
        ::SendMessageW(host.Hwnd(), WM_CHAR, c.control ? L'\n' : L'\r', 1);
        ::SendMessageW(host.Hwnd(), WM_KEYUP, VK_RETURN, 0xC0000001);
        SetKeyDown(VK_CONTROL, false);
        const std::wstring text = rich->Text().GetData();
        EXPECT_EQ(text.find(L'\r') != std::wstring::npos || text.find(L'\n') != std::wstring::npos, c.newLine)
            << "text: " << testing::PrintToString(text);
        EXPECT_EQ(recorder.Count(L"return") - nReturns, c.newLine ? 0 : 1);
    }
}

TEST_F(RichEditGuiTest, TabGoesIntoTheTextOnlyWhenWanted)
{
    rich->ApplyAttributeString(L"wanttab=\"true\"");
    Focus();
    rich->SetText(L"ab");
    Key(VK_END, true);
    // With wanttab on, pre-translation leaves Tab alone and the character is inserted.
    LoopKey(VK_TAB, L'\t');
    EXPECT_EQ(rich->Text(), L"ab\t");
    EXPECT_EQ(host.Manager().FocusControl(), rich);

    rich->ApplyAttributeString(L"wanttab=\"false\"");
    // With wanttab off, pre-translation consumes Tab and moves focus to the next control, so no
    // tab character is added.
    LoopKey(VK_TAB, L'\t');
    EXPECT_EQ(rich->Text(), L"ab\t");
    EXPECT_EQ(host.Manager().FocusControl(), next) << "Tab moved the focus on";
}

TEST_F(RichEditGuiTest, SelectionWithKeysAndMouseAndTheClipboardKeys)
{
    rich->SetText(L"alpha beta");
    Focus();
    // Keyboard: Home, then Shift+End selects the line; Ctrl+C copies it.
    Key(VK_HOME, true);
    Key(VK_END, false, true);
    EXPECT_EQ(Selection(), L"alpha beta");
    // Seeding the clipboard with "old" ensures the next check sees the copy and not leftover text.
    ASSERT_TRUE(PutOnClipboard(host.Hwnd(), L"old"));
    Key('C', true);
    EXPECT_EQ(ClipboardText(host.Hwnd()), L"alpha beta");

    // Mouse: a drag from the text's left edge over its first letters selects them.
    const RECT rcText = rich->TextRect();
    // 6 pixels below the top of the text keeps the drag within the first line.
    const int y = rcText.top + 6;
    ::SendMessageW(host.Hwnd(), WM_MOUSEMOVE, 0, ClientPoint(rcText.left + 1, y));
    ::SendMessageW(host.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(rcText.left + 1, y));
    ::SendMessageW(host.Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(rcText.left + 25, y));
    ::SendMessageW(host.Hwnd(), WM_LBUTTONUP, 0, ClientPoint(rcText.left + 25, y));
    const std::wstring dragged = Selection();
    EXPECT_FALSE(dragged.empty());
    // rfind(dragged, 0) == 0 checks that the selection is a prefix, whatever width the font gives
    // the letters.
    EXPECT_EQ(std::wstring(L"alpha beta").rfind(dragged, 0), 0u) << testing::PrintToString(dragged);

    // Ctrl+X cuts the selection, Ctrl+V puts it back after the end.
    Key('X', true);
    EXPECT_EQ(ClipboardText(host.Hwnd()), dragged);
    // If "alp" was dragged, the cut leaves "ha beta", and the paste at the end gives "ha betaalp".
    EXPECT_EQ(rich->Text(), std::wstring(L"alpha beta").substr(dragged.size()).c_str());
    Key(VK_END, true);
    Key('V', true);
    EXPECT_EQ(rich->Text(), (std::wstring(L"alpha beta").substr(dragged.size()) + dragged).c_str());
    EXPECT_GE(recorder.Count(L"textchanged"), 2);
}

TEST_F(RichEditGuiTest, ReadOnlyAndPasswordAndTheLimit)
{
    Focus();
    struct Case {
        const wchar_t* attributes;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"readonly=\"true\"", L""},
        {L"maxchar=\"3\"", L"abc"},
        {L"maxchar=\"0\"", L"abcdef"},
        {L"maxchar=\"-1\"", L"abcdef"},
        {L"maxchar=\"nonsense\"", L"abcdef"},
        {L"password=\"true\"", L"abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // Resets all three attributes and clears the text before each case, so each case starts
        // from an editable, unlimited box.
        rich->ApplyAttributeString(L"readonly=\"false\" password=\"false\" maxchar=\"0\"");
        rich->SetText(L"");
        rich->ApplyAttributeString(c.attributes);
        Type(L"abcdef");
        // maxchar 0, -1 and nonsense all leave the length unlimited. A password box still stores
        // the real characters. A read-only box takes none.
        EXPECT_EQ(rich->Text(), c.expected);
        host.PaintNow(true);
    }
    // The final reset set maxchar back to 0, and the password case does not change it.
    EXPECT_EQ(rich->MaxChar(), 0);
}

TEST_F(RichEditGuiTest, ScrollBarsFollowTheTextAndMoveIt)
{
    rich->ApplyAttributeString(L"vscrollbar=\"true\" autovscroll=\"true\"");
    std::wstring lines;
    for (int i = 0; i < 60; ++i) {
        // '\r' is the rich edit's paragraph mark, so this gives 60 paragraphs, far taller than the
        // 120-pixel box.
        lines += L"line " + std::to_wstring(i) + L"\r";
    }
    rich->SetText(lines.c_str());
    host.PaintNow(true);
    CScrollBarUI* pBar = rich->VerticalScrollBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsVisible());
    EXPECT_GT(pBar->ScrollRange(), 100);
    // The text rectangle ends at or before the bar's left edge.
    EXPECT_LT(rich->TextRect().right, pBar->Position().left + 1) << "the text leaves room for the bar";

    rich->ScrollLineDown();
    rich->ScrollLineDown();
    EXPECT_GT(rich->ScrollPosition().cy, 0);
    POINT pt = {};
    rich->SendTextMessage(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&pt));
    // The control's scroll position agrees with what the text services themselves report.
    EXPECT_EQ(pt.y, rich->ScrollPosition().cy);
    rich->ScrollToBottom();
    EXPECT_EQ(rich->ScrollPosition().cy, pBar->ScrollRange());
    host.PaintNow(true);

    rich->SetText(L"short");
    EXPECT_FALSE(pBar->IsVisible()) << "nothing to scroll, no bar";
}

TEST_F(RichEditGuiTest, TheTextServicesAndTheHostAreReleasedWithTheControl)
{
    rich->SetText(L"going");
    Focus();
    ITextServices* pServices = rich->TextServices();
    ASSERT_NE(pServices, nullptr);
    EXPECT_EQ(CTxtWinHost::LiveCount(), nHostsBefore + 1);
    // The extra reference keeps the services alive after the control goes, so Release can report
    // whether any other reference remained.
    pServices->AddRef();
    // Without this, RemoveItem could defer the destruction and the counts below would still
    // include the control.
    root->SetDelayedDestroy(false);
    ASSERT_TRUE(root->RemoveItem(rich));
    // The control has been destroyed, so the fixture must not use its pointer again.
    rich = nullptr;
    EXPECT_EQ(pServices->Release(), 0u) << "the control held the last other reference";
    EXPECT_EQ(CTxtWinHost::LiveCount(), nHostsBefore);
    host.PaintNow(true);
}

TEST_F(RichEditGuiTest, AMegabyteOfText)
{
    // 16384 lines of 63 characters and a paragraph mark: one mebibyte of UTF-16 code units.
    std::wstring big;
    // 16384 lines of 64 code units (63 letters and '\r') is 1048576 = 1 << 20.
    for (int i = 0; i < 16384; ++i) {
        // The letter cycles through a to z with the line number.
        big.append(63, static_cast<wchar_t>(L'a' + i % 26));
        big += L'\r';
    }
    rich->ApplyAttributeString(L"vscrollbar=\"true\" autovscroll=\"true\"");
    rich->SetText(big.c_str());
    EXPECT_EQ(rich->Text().GetLength(), 1 << 20);
    host.PaintNow(true);
    EXPECT_TRUE(rich->VerticalScrollBar()->IsVisible());
    Focus();
    Key(VK_END, true);
    Type(L"!");
    EXPECT_EQ(rich->Text().GetLength(), (1 << 20) + 1);
    // Ctrl+End and typing leave the view scrolled fully down.
    EXPECT_EQ(rich->ScrollPosition().cy, rich->ScrollRange().cy) << "the caret at the end is in view";
}

TEST_F(RichEditGuiTest, NonsenseAttributeValuesAreHarmless)
{
    rich->SetText(L"keep\rthis");
    const wchar_t* names[] = {L"vscrollbar", L"autovscroll", L"hscrollbar", L"autohscroll", L"wanttab",
                              L"wantreturn", L"wantctrlreturn", L"rich", L"multiline", L"readonly", L"password",
                              L"align", L"font", L"textcolor", L"maxchar", L"normalimage", L"textpadding",
                              L"tipvalue", L"tipvaluecolor"};
    const wchar_t* values[] = {L"", L"maybe", L"-1", L"99999999999", L"#ZZ", L"1,2,3,4,5,6", L"-900,-900,-900,-900"};
    for (const wchar_t* pstrValue : values) {
        for (const wchar_t* pstrName : names) {
            rich->ApplyAttribute(pstrName, pstrValue);
        }
        // A null attribute name is also applied with each value.
        rich->ApplyAttribute(nullptr, pstrValue);
        host.PaintNow(true);
    }
    // The checks below hold after the last value, "-900,-900,-900,-900", has been applied to every
    // name.
    EXPECT_EQ(rich->Text(), L"keep\rthis") << "attributes never touch the text";
    EXPECT_EQ(rich->MaxChar(), 0);
    EXPECT_FALSE(rich->IsMultiLine());
    EXPECT_GE(rich->TextRect().right, rich->TextRect().left);
}
