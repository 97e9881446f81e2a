/*
 * Drives two edit controls in a real host window through genuine window messages and checks what
 * the native edit window and the control report. The fixture builds a vertical layout holding both
 * edits, attaches it as the manager's root, registers a notification recorder and paints once;
 * TearDown unregisters the recorder before the host is destroyed. Open clicks a control's centre
 * so the control itself creates its edit window, and the other helpers type characters, read the
 * native text, pump messages until a window is gone and count painted pixels. The tests cover
 * focus moves, styles taken from attributes, tip and password painting, native colours, large
 * text, removal with the window open, bad attribute values and lookup by element name.
 */
#include <gtest/gtest.h>

#include "ListGuiSupport.h"
#include "ManagerFixture.h"
#include "SkinnedTestWindow.h"
#include "controls/input/Edit.h"
#include "controls/input/EditWnd.h"
#include "controls/layouts/VerticalLayout.h"
#include "core/ControlRegistry.h"

#include <memory>
#include <string>

using namespace guitest;

namespace {

// Two edits one above the other in a window; the second one is where the focus goes next.
class EditGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the host window could not be created, the test stops here before any control is
        // built.
        ASSERT_NE(host.Hwnd(), nullptr);
        auto* pRoot = new CVerticalLayoutUI;
        pRoot->ApplyAttributeString(L"bkcolor=\"#FFFFFFFF\" inset=\"10,10,10,10\" childpadding=\"10\"");
        edit = new CEditUI;
        edit->ApplyAttributeString(L"name=\"first\" height=\"30\" bkcolor=\"#FFF0F0F0\"");
        other = new CEditUI;
        other->ApplyAttributeString(L"name=\"second\" height=\"30\"");
        pRoot->AddItem(edit);
        pRoot->AddItem(other);
        host.Manager().AttachRoot(pRoot);
        // The recorder counts notifications by name, such as "textchanged" and "return", and keeps
        // the last one so tests can check its sender.
        host.Manager().AddListener(&recorder);
        // One paint before each test gives the controls their positions, which Open relies on when
        // it clicks.
        host.PaintNow(true);
    }
    void TearDown() override { host.Manager().RemoveListener(&recorder); }

    // A real click on the edit; the handle of the edit window it opened.
    HWND Open(CEditUI* pEdit)
    {
        // Position is in host client coordinates, and so is the click. The result is nullptr when
        // the click opened no edit window, which every caller asserts against.
        ClickAt(host.Hwnd(), CenterOf(pEdit->Position()));
        return pEdit->EditWindow() != nullptr ? pEdit->EditWindow()->WindowHandle() : nullptr;
    }
    static void Type(HWND hWnd, const std::wstring& text)
    {
        // SendMessageW is synchronous, so the edit window has handled each character before Type
        // returns; tests can check notification counts right after it. lParam 1 is a repeat count
        // of one.
        for (wchar_t ch : text) {
            ::SendMessageW(hWnd, WM_CHAR, ch, 1);
        }
    }
    static std::wstring WindowText(HWND hWnd)
    {
        // The buffer is one longer than the text to hold the terminator; resizing to the count
        // GetWindowTextW returns drops it. For "ab": length 2, buffer 3, copied 2, result "ab". An
        // empty window yields an empty string.
        std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(hWnd)) + 1, L'\0');
        text.resize(static_cast<size_t>(::GetWindowTextW(hWnd, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    bool WaitClosed(HWND hWnd)
    {
        // The edit window is torn down through the message loop, so messages keep flowing until
        // IsWindow fails for the handle; the tests assert the result.
        return PumpUntil([&] { return !::IsWindow(hWnd); });
    }
    // Pixels of the colour or near it.
    int CountPixels(const RECT& rc, COLORREF color) { return CountBackPixels(host.Manager(), rc, color, 100); }

    // A 320 by 200 host window with room for both 30 px edits.
    TestHostWindow host{320, 200};
    ListNotificationRecorder recorder;
    CEditUI* edit = nullptr;
    CEditUI* other = nullptr;
};

} // namespace

// Walks one edit through its life: text set by code, opening by click, typing, Enter, losing focus
// to the other edit, reopening by typing into the host, and closing when disabled.
TEST_F(EditGuiTest, TypingReportsChangesAndTheTextStaysWhenTheFocusLeaves)
{
    edit->SetText(L"ab");
    EXPECT_EQ(recorder.Count(L"textchanged"), 0) << "text from the program is no edit";
    const HWND hEdit = Open(edit);
    ASSERT_NE(hEdit, nullptr);
    wchar_t szClass[32] = {};
    ::GetClassNameW(hEdit, szClass, 32);
    EXPECT_STREQ(szClass, L"EditWnd");
    EXPECT_EQ(::GetParent(hEdit), host.Hwnd());
    EXPECT_TRUE(::IsWindowVisible(hEdit));
    EXPECT_EQ(::GetFocus(), hEdit);
    EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(hEdit, WM_GETFONT, 0, 0)), edit->Font());
    EXPECT_EQ(WindowText(hEdit), L"ab");
    // EditRect is in host client coordinates; MapWindowPoints with a null target turns it into
    // screen coordinates to match WindowRectOf. Comparing the RectText strings makes a failure
    // print both rectangles.
    EXPECT_EQ(RectText(WindowRectOf(hEdit)), RectText([&] {
                  RECT rc = edit->EditRect();
                  ::MapWindowPoints(host.Hwnd(), nullptr, reinterpret_cast<POINT*>(&rc), 2);
                  return rc;
              }()));
    EXPECT_EQ(recorder.Count(L"textchanged"), 0);

    // Each typed character raises one textchanged, so "cd" gives two, and the control's text
    // follows the window's text.
    Type(hEdit, L"cd");
    EXPECT_EQ(recorder.Count(L"textchanged"), 2);
    EXPECT_EQ(recorder.Last(L"textchanged")->sender, edit);
    EXPECT_EQ(edit->Text(), L"abcd");
    // Enter raises one "return" notification from the edit; a '\r' sent as a character must not be
    // inserted.
    KeyPress(hEdit, VK_RETURN);
    ASSERT_EQ(recorder.Count(L"return"), 1);
    EXPECT_EQ(recorder.Last(L"return")->sender, edit);
    ::SendMessageW(hEdit, WM_CHAR, L'\r', 1);
    EXPECT_EQ(WindowText(hEdit), L"abcd") << "Enter is no character of a single line";

    // A click on the other edit moves the focus and closes this window.
    const HWND hOther = Open(other);
    ASSERT_NE(hOther, nullptr);
    ASSERT_TRUE(WaitClosed(hEdit));
    EXPECT_EQ(edit->EditWindow(), nullptr);
    EXPECT_EQ(edit->Text(), L"abcd");
    EXPECT_EQ(host.Manager().FocusControl(), other);
    EXPECT_EQ(::GetFocus(), hOther);

    // The window takes the focus back from the edit window; typing on brings the edit window back.
    ::SetFocus(host.Hwnd());
    ASSERT_TRUE(WaitClosed(hOther));
    EXPECT_EQ(host.Manager().FocusControl(), other);
    ::SendMessageW(host.Hwnd(), WM_CHAR, L'x', 1);
    ASSERT_NE(other->EditWindow(), nullptr);
    const HWND hAgain = other->EditWindow()->WindowHandle();
    EXPECT_EQ(WindowText(hAgain), L"x");
    EXPECT_EQ(other->Text(), L"x");

    // Text set while the window is open shows in it.
    other->SetText(L"set");
    EXPECT_EQ(WindowText(hAgain), L"set");
    // Disabling the control closes its open window without losing the text set just before.
    other->SetEnabled(false);
    ASSERT_TRUE(WaitClosed(hAgain)) << "a disabled edit has no window";
    EXPECT_EQ(other->Text(), L"set");
}

TEST_F(EditGuiTest, TheStylesOfTheControlRuleTheWindow)
{
    // A table of attributes, typed text, the text expected after the window closes, and style bits
    // that must all be set on the window. A style of 0 checks nothing because x & 0 == 0.
    struct Case {
        const wchar_t* attributes;
        const wchar_t* typed;
        const wchar_t* expected;
        DWORD style;
    };
    // Forty characters: with maxchar 0 or -5 all forty must survive, so neither value acts as a
    // limit.
    const std::wstring forty(40, L'x');
    const Case cases[] = {
        {L"numberonly=\"true\"", L"a1b2", L"12", ES_NUMBER},
        {L"maxchar=\"3\"", L"abcdef", L"abc", 0},
        {L"maxchar=\"0\"", forty.c_str(), forty.c_str(), 0},
        {L"maxchar=\"-5\"", forty.c_str(), forty.c_str(), 0},
        {L"readonly=\"true\" text=\"keep\"", L"abc", L"keep", ES_READONLY},
        {L"password=\"true\" passwordchar=\"#\"", L"secret", L"secret", ES_PASSWORD},
        {L"align=\"right\"", L"r", L"r", ES_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        edit->SetText(L"");
        // Every case starts from the same defaults, since ApplyAttributeString changes only the
        // attributes it names.
        edit->ApplyAttributeString(L"numberonly=\"false\" maxchar=\"0\" readonly=\"false\" password=\"false\" "
                                   L"align=\"left\"");
        edit->ApplyAttributeString(c.attributes);
        // Moving the focus away first makes the click on the first edit open a fresh window for
        // this case.
        other->RequestFocus();
        const HWND hEdit = Open(edit);
        ASSERT_NE(hEdit, nullptr);
        EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(hEdit, GWL_STYLE)) & c.style, c.style);
        Type(hEdit, c.typed);
        // Leaving the edit closes its window; the text is checked only after the window is gone.
        other->RequestFocus();
        ASSERT_TRUE(WaitClosed(hEdit));
        EXPECT_EQ(edit->Text(), c.expected);
    }
    EXPECT_EQ(edit->MaxChar(), 0) << "a negative limit is no limit";
    edit->ApplyAttributeString(L"password=\"true\" passwordchar=\"#\"");
    const HWND hEdit = Open(edit);
    ASSERT_NE(hEdit, nullptr);
    // EM_GETPASSWORDCHAR returns the mask character the control handed to the window.
    EXPECT_EQ(::SendMessageW(hEdit, EM_GETPASSWORDCHAR, 0, 0), L'#');
}

TEST_F(EditGuiTest, TheTipShowsInItsColourOnlyWhileTheEditIsEmpty)
{
    edit->ApplyAttributeString(L"tipvalue=\"Search here\" tipvaluecolor=\"#FFFF0000\" textcolor=\"#FF0000FF\"");
    other->RequestFocus(); // the window opened over the first Tab stop
    ASSERT_EQ(edit->EditWindow(), nullptr);
    host.PaintNow(true);
    // Painting is checked on the control itself with no edit window over it.
    const RECT rc = edit->Position();
    // While the text is empty only the red tip appears, with no blue text pixels; once text is set
    // the two reverse.
    EXPECT_GT(CountPixels(rc, RGB(255, 0, 0)), 10);
    EXPECT_EQ(CountPixels(rc, RGB(0, 0, 255)), 0);

    edit->SetText(L"Text here");
    host.PaintNow(true);
    EXPECT_EQ(CountPixels(rc, RGB(255, 0, 0)), 0);
    EXPECT_GT(CountPixels(rc, RGB(0, 0, 255)), 10);

    // The password mask is painted in place of the text (fewer ink pixels than the letters).
    const int nPlain = CountPixels(rc, RGB(0, 0, 255));
    edit->ApplyAttributeString(L"password=\"true\" passwordchar=\".\"");
    host.PaintNow(true);
    const int nMasked = CountPixels(rc, RGB(0, 0, 255));
    EXPECT_GT(nMasked, 0);
    EXPECT_LT(nMasked, nPlain);
}

TEST_F(EditGuiTest, TheNativeColoursPaintTheEditWindow)
{
    edit->ApplyAttributeString(L"nativebkcolor=\"#FF00FF00\" nativetextcolor=\"#FFFF0000\" text=\"WWWW\"");
    const HWND hEdit = Open(edit);
    ASSERT_NE(hEdit, nullptr);
    ::RedrawWindow(hEdit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CUIWindowDC dc(hEdit);
    RECT rcClient = {};
    ::GetClientRect(hEdit, &rcClient);
    int nBack = 0;
    int nInk = 0;
    // Every client pixel is read: exact green counts as background, and a loose red test counts as
    // text ink.
    for (int y = 0; y < rcClient.bottom; ++y) {
        for (int x = 0; x < rcClient.right; ++x) {
            const COLORREF color = ::GetPixel(dc.DC(), x, y);
            nBack += color == RGB(0, 255, 0) ? 1 : 0;
            // The dialog font is smoothed: the letters' edges blend red into the green.
            nInk += GetRValue(color) >= 0xC0 && GetGValue(color) < 0x80 && GetBValue(color) < 0x40 ? 1 : 0;
        }
    }
    EXPECT_GT(nBack, 10);
    EXPECT_GT(nInk, 10);
}

TEST_F(EditGuiTest, AMegabyteOfTextAndAControlGoneWithItsWindowOpen)
{
    // 1 << 20 is 1048576 characters; after one typed 'z' the control must hold 1048577.
    const std::wstring big(1 << 20, L'm');
    edit->SetText(big.c_str());
    host.PaintNow(true);
    const HWND hEdit = Open(edit);
    ASSERT_NE(hEdit, nullptr);
    EXPECT_EQ(::GetWindowTextLengthW(hEdit), 1 << 20);
    Type(hEdit, L"z");
    EXPECT_EQ(edit->Text().GetLength(), (1 << 20) + 1);

    // The control goes while its window is open: the window follows, nothing is called back.
    auto* pRoot = static_cast<CVerticalLayoutUI*>(host.Manager().Root());
    // Removing the item disposes of the control while its window is open; edit is cleared so
    // nothing in the test touches it afterwards.
    ASSERT_TRUE(pRoot->RemoveItem(edit));
    edit = nullptr;
    EXPECT_TRUE(WaitClosed(hEdit));
    // A paint after the removal must not reach the removed control.
    host.PaintNow(true);
}

TEST_F(EditGuiTest, NonsenseAttributeValuesAreHarmless)
{
    edit->SetText(L"keep");
    // Fifteen attribute names, each given every one of seven bad values, followed by a null name,
    // before the edit is opened again.
    const wchar_t* names[] = {L"readonly",   L"numberonly",    L"password",      L"passwordchar",  L"maxchar",
                              L"normalimage", L"hotimage",      L"focusedimage",  L"disabledimage", L"tipvalue",
                              L"tipvaluecolor", L"nativetextcolor", L"nativebkcolor", L"textpadding",  L"align"};
    const wchar_t* values[] = {L"", L"maybe", L"-1", L"99999999999", L"#ZZ", L"1,2,3,4,5,6", L"-900,-900,-900,-900"};
    for (const wchar_t* pstrValue : values) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(pstrValue)));
        for (const wchar_t* pstrName : names) {
            edit->ApplyAttribute(pstrName, pstrValue);
        }
        // A null attribute name must be ignored.
        edit->ApplyAttribute(nullptr, pstrValue);
        const HWND hEdit = Open(edit);
        ASSERT_NE(hEdit, nullptr);
        // No bad value may change the text or stop the window opening with it.
        EXPECT_EQ(WindowText(hEdit), L"keep");
        other->RequestFocus();
        ASSERT_TRUE(WaitClosed(hEdit));
        host.PaintNow(true);
    }
    EXPECT_EQ(edit->Text(), L"keep");
    EXPECT_NE(edit->PasswordChar(), L'\0') << "an empty mask character keeps the old one";
    // Whatever maxchar received, the stored limit stays non-negative.
    EXPECT_GE(edit->MaxChar(), 0);
}

TEST(EditElementTest, TheBuilderKnowsTheEditorsByTheirElementNames)
{
    const struct {
        const wchar_t* element;
        const wchar_t* typeName;
    } cases[] = {{L"Edit", L"EditUI"}, {L"RichEdit", L"RichEditUI"}};
    for (const auto& c : cases) {
        // The control is owned by the unique_ptr, so each one is deleted at the end of its
        // iteration.
        std::unique_ptr<CControlUI> control(CreateControlByElement(c.element));
        ASSERT_NE(control, nullptr) << c.element;
        EXPECT_STREQ(control->TypeName(), c.typeName);
        // The element name and "Control" both resolve to the same object; an edit also answers to
        // "Label".
        EXPECT_EQ(control->LookupInterface(c.element), control.get());
        EXPECT_EQ(control->LookupInterface(L"Control"), control.get());
    }
    CEditUI edit;
    EXPECT_NE(edit.LookupInterface(L"Label"), nullptr);
}
