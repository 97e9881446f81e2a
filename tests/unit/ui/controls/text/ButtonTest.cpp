/*
 * Tests the button control's drawing and input against an off-screen canvas. The ButtonTest
 * fixture writes one solid-colour bitmap per image role and attaches a button to the canvas's
 * manager at kButtonRect. Its GiveImages and Enter helpers set up images and state before a Paint,
 * and the pixels at the centre and at (11,11) then show which background and foreground image won.
 * Parameterised tables cover image and text-colour precedence across hot, pushed, focused and
 * disabled states. Other tests cover click rules, keyboard invocation, input flags, cursor,
 * context menu, attributes, measuring and tab-layout binding.
 */
#include <gtest/gtest.h>

#include "LabelFamilyTestSupport.h"
#include "controls/layouts/HorizontalLayout.h"
#include "controls/layouts/TabLayout.h"
#include "controls/text/Button.h"

#include <algorithm>

using namespace controltest;

namespace {

// Each image role gets a distinct colour, so the colour read back tells which image was drawn.
constexpr DWORD kNormal = 0x808080;
constexpr DWORD kHot = 0xFF0000;
constexpr DWORD kPushed = 0x00FF00;
constexpr DWORD kFocused = 0x0000FF;
constexpr DWORD kDisabled = 0xFFFF00;
constexpr DWORD kFore = 0x00FFFF;
constexpr DWORD kHotFore = 0xFF00FF;
constexpr DWORD kPushedFore = 0x400040;
constexpr DWORD kHotBk = 0x123456;

constexpr RECT kButtonRect = {10, 10, 50, 40};
// kInside is the button's centre, ((10+50)/2, (10+40)/2) = (30, 25); kOutside lies right of and
// below the button.
constexpr POINT kInside = {30, 25};
constexpr POINT kOutside = {55, 45};

// Bit flags so one unsigned can name any set of images; AllImages is all eight bits ORed together.
enum Image : unsigned {
    Normal = 1,
    Hot = 2,
    Pushed = 4,
    Focused = 8,
    Disabled = 16,
    Fore = 32,
    HotFore = 64,
    PushedFore = 128,
    AllImages = 255,
};

// Independent state bits, so Enter can apply any combination of them.
enum State : unsigned { StateHot = 1, StatePushed = 2, StateFocused = 4, StateDisabled = 8 };

// Sets only type and mouse point; every other field keeps its default.
ControlEvent MouseEvent(int type, POINT pt)
{
    ControlEvent event;
    event.type = type;
    event.mousePoint = pt;
    return event;
}

// Marks the control itself as sender before dispatching, so recorded notifications can be checked
// against it.
void Send(CControlUI& control, ControlEvent event)
{
    event.sender = &control;
    control.HandleEvent(event);
}

class ButtonTest : public SkinCanvasTest {
protected:
    // The 60x50 canvas leaves a margin around kButtonRect on every side, so UntouchedOutside can
    // detect any stray drawing.
    void SetUp() override
    {
        SkinCanvasTest::SetUp();
        const struct {
            const wchar_t* name;
            DWORD rgb;
        } images[] = {{L"normal.bmp", kNormal},     {L"hot.bmp", kHot},
                      {L"pushed.bmp", kPushed},     {L"focused.bmp", kFocused},
                      {L"disabled.bmp", kDisabled}, {L"fore.bmp", kFore},
                      {L"hotfore.bmp", kHotFore},   {L"pushedfore.bmp", kPushedFore}};
        for (const auto& image : images) {
            WriteSolidImage(image.name, image.rgb);
        }
        ASSERT_TRUE(MakeCanvas(60, 50));
        // The manager attachment lets images load; ImageWithoutManagerIsForgotten shows that a
        // button without one drops its image.
        button.AttachTo(&manager, nullptr, false);
        button.SetPosition(kButtonRect);
    }

    // Applies only the image attributes whose bit is set. Foreground images draw into dest
    // 0,0,4,4, a 4x4 patch at the button's top-left, and (11,11) is offset (1,1) inside it.
    void GiveImages(unsigned uImages)
    {
        const struct {
            Image bit;
            const wchar_t* attribute;
            const wchar_t* value;
        } table[] = {
            {Normal, L"normalimage", L"file='normal.bmp'"},
            {Hot, L"hotimage", L"file='hot.bmp'"},
            {Pushed, L"pushedimage", L"file='pushed.bmp'"},
            {Focused, L"focusedimage", L"file='focused.bmp'"},
            {Disabled, L"disabledimage", L"file='disabled.bmp'"},
            {Fore, L"foreimage", L"file='fore.bmp' dest='0,0,4,4'"},
            {HotFore, L"hotforeimage", L"file='hotfore.bmp' dest='0,0,4,4'"},
            {PushedFore, L"pushedforeimage", L"file='pushedfore.bmp' dest='0,0,4,4'"},
        };
        for (const auto& entry : table) {
            if ((uImages & entry.bit) != 0) {
                button.ApplyAttribute(entry.attribute, entry.value);
            }
        }
    }

    // Applies states in a fixed order: focus, hover, press, then disable. Disabling therefore
    // comes last and sees the other bits already set.
    void Enter(unsigned uState)
    {
        if ((uState & StateFocused) != 0) {
            Send(button, MouseEvent(EventSetFocus, kInside));
        }
        if ((uState & StateHot) != 0) {
            Send(button, MouseEvent(EventMouseEnter, kInside));
        }
        if ((uState & StatePushed) != 0) {
            Send(button, MouseEvent(EventButtonDown, kInside));
        }
        if ((uState & StateDisabled) != 0) {
            button.SetEnabled(false);
        }
    }

    CButtonUI button;
};

// One row of the image precedence table: the state to enter, the images given, whether hotbkcolor
// is set, and the colours expected at the centre and at the corner.
struct ImageCase {
    const char* name;
    unsigned state;
    unsigned images;
    bool hotBkColor;
    DWORD body;   // the middle of the button
    DWORD corner; // where the foreground images go
};

// For example, HotColourWithoutHotImageStops reads kHotBk at both points, so the hot colour is
// painted and no normal or foreground image is drawn over it. DisabledWithNothingButForeground
// leaves the centre at the canvas fill but still draws the foreground.
const ImageCase kImageCases[] = {
    {"NormalWithForeground", 0, AllImages, false, kNormal, kFore},
    {"NormalWithoutImagesDrawsNothing", 0, 0, false, kCanvasFill, kCanvasFill},
    {"HotWithItsForeground", StateHot, AllImages, false, kHot, kHotFore},
    {"HotFallsBackToTheForeground", StateHot, AllImages & ~HotFore, false, kHot, kFore},
    {"HotColourWithoutHotImageStops", StateHot, AllImages & ~Hot, true, kHotBk, kHotBk},
    {"HotWithoutImageOrColourIsNormal", StateHot | StateFocused, AllImages & ~Hot, false, kNormal, kFore},
    {"PushedBeatsHotAndFocused", StatePushed | StateHot | StateFocused, AllImages, false, kPushed, kPushedFore},
    {"PushedFallsBackToTheForeground", StatePushed, AllImages & ~PushedFore, false, kPushed, kFore},
    {"PushedWithoutImageIsNormal", StatePushed | StateHot | StateFocused, AllImages & ~Pushed, true, kNormal, kFore},
    {"FocusedWithForeground", StateFocused, AllImages, false, kFocused, kFore},
    {"FocusedWithoutImageIsNormal", StateFocused, AllImages & ~Focused, false, kNormal, kFore},
    {"DisabledBeatsEverything", StateHot | StatePushed | StateFocused | StateDisabled, AllImages, true, kDisabled,
     kFore},
    {"DisabledWithoutImageIsNormal", StateDisabled, AllImages & ~Disabled, false, kNormal, kFore},
    {"DisabledWithNothingButForeground", StateDisabled, Fore, false, kCanvasFill, kFore},
};

// Makes gtest print a case by its name instead of its raw bytes.
void PrintTo(const ImageCase& c, std::ostream* os)
{
    *os << c.name;
}

class ButtonImageOrderTest : public ButtonTest, public ::testing::WithParamInterface<ImageCase> {};

} // namespace

// Besides the centre and corner colours, nothing outside the button rectangle may change.
TEST_P(ButtonImageOrderTest, DrawsTheImageOfTheStrongestState)
{
    const ImageCase& c = GetParam();
    GiveImages(c.images);
    if (c.hotBkColor) {
        button.ApplyAttribute(L"hotbkcolor", L"#FF123456");
    }
    Enter(c.state);
    Paint(button);
    EXPECT_EQ(Rgb(kInside.x, kInside.y), c.body);
    EXPECT_EQ(Rgb(11, 11), c.corner);
    EXPECT_TRUE(UntouchedOutside(kButtonRect));
}

// The lambda names each instantiated case after its table name.
INSTANTIATE_TEST_SUITE_P(States, ButtonImageOrderTest, ::testing::ValuesIn(kImageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing file draws nothing, but the attribute value is kept as given.
TEST_F(ButtonTest, MissingImageFileDrawsNothingAndIsKept)
{
    button.ApplyAttribute(L"normalimage", L"file='absent.png'");
    Paint(button);
    EXPECT_EQ(Rgb(kInside.x, kInside.y), kCanvasFill);
    EXPECT_EQ(button.NormalImage(), L"file='absent.png'");
}

// Without a manager, the image attribute is cleared once Paint runs.
TEST_F(ButtonTest, ImageWithoutManagerIsForgotten)
{
    CButtonUI loose;
    loose.SetPosition(kButtonRect);
    loose.ApplyAttribute(L"normalimage", L"file='normal.bmp'");
    Paint(loose);
    EXPECT_TRUE(loose.NormalImage().IsEmpty());
}

TEST_F(ButtonTest, ClickOnlyWhenReleasedInside)
{
    // A press sets both pushed and captured. Moving outside clears pushed but keeps capture, and a
    // release outside gives no click and drops capture.
    Send(button, MouseEvent(EventButtonDown, kInside));
    EXPECT_EQ(button.ButtonState() & (ButtonStatePushed | ButtonStateCaptured),
              ButtonStatePushed | ButtonStateCaptured);
    Send(button, MouseEvent(EventMouseMove, kOutside));
    EXPECT_EQ(button.ButtonState() & ButtonStatePushed, 0u);
    Send(button, MouseEvent(EventButtonUp, kOutside));
    EXPECT_TRUE(notifications.records.empty());
    EXPECT_EQ(button.ButtonState() & ButtonStateCaptured, 0u);

    // Moving back inside restores pushed, and a release inside gives exactly one click from the
    // button with both bits cleared.
    Send(button, MouseEvent(EventButtonDown, kInside));
    Send(button, MouseEvent(EventMouseMove, kOutside));
    Send(button, MouseEvent(EventMouseMove, kInside));
    EXPECT_NE(button.ButtonState() & ButtonStatePushed, 0u);
    Send(button, MouseEvent(EventButtonUp, kInside));
    ASSERT_EQ(notifications.Types(), std::vector<std::wstring>{L"click"});
    EXPECT_EQ(notifications.records[0].sender, &button);
    EXPECT_EQ(button.ButtonState() & (ButtonStatePushed | ButtonStateCaptured), 0u);
}

TEST_F(ButtonTest, ReleaseWithoutPressIsNoClick)
{
    // Neither an up without a prior press nor a press outside the button starts a click.
    Send(button, MouseEvent(EventButtonUp, kInside));
    Send(button, MouseEvent(EventButtonDown, kOutside));
    Send(button, MouseEvent(EventButtonUp, kInside));
    EXPECT_TRUE(notifications.records.empty());
}

TEST_F(ButtonTest, SpaceAndReturnInvokeAKeyboardEnabledButton)
{
    // Space and Return each click and 'A' does not, giving two clicks. Once keyboard input is off,
    // Space adds none.
    for (const WCHAR key : {WCHAR(VK_SPACE), WCHAR(VK_RETURN), WCHAR('A')}) {
        ControlEvent event = MouseEvent(EventKeyDown, kInside);
        event.keyChar = key;
        Send(button, event);
    }
    EXPECT_EQ(notifications.Types(), (std::vector<std::wstring>{L"click", L"click"}));
    button.SetKeyboardEnabled(false);
    ControlEvent event = MouseEvent(EventKeyDown, kInside);
    event.keyChar = VK_SPACE;
    Send(button, event);
    EXPECT_EQ(notifications.records.size(), 2u);
}

TEST_F(ButtonTest, DisabledButtonLosesItsStateBitsAndDoesNotClick)
{
    Send(button, MouseEvent(EventMouseEnter, kInside));
    Send(button, MouseEvent(EventButtonDown, kInside));
    ASSERT_NE(button.ButtonState(), 0u);
    // Disabling clears all state bits, later presses leave them clear, and Invoke returns false
    // without notifying.
    button.SetEnabled(false);
    EXPECT_EQ(button.ButtonState(), 0u);
    Send(button, MouseEvent(EventButtonUp, kInside));
    Send(button, MouseEvent(EventButtonDown, kInside));
    EXPECT_EQ(button.ButtonState(), 0u);
    EXPECT_FALSE(button.Invoke());
    EXPECT_TRUE(notifications.records.empty());
}

TEST_F(ButtonTest, InputFlagsFollowKeyboardAndEnabled)
{
    // The tab stop follows keyboard enablement; the set-cursor flag goes away only when the button
    // is disabled.
    EXPECT_EQ(button.InputFlags(), static_cast<UINT>(InputTabStop | InputSetCursor));
    button.SetKeyboardEnabled(false);
    EXPECT_EQ(button.InputFlags(), static_cast<UINT>(InputSetCursor));
    button.SetEnabled(false);
    EXPECT_EQ(button.InputFlags(), 0u);
}

TEST_F(ButtonTest, SetCursorShowsTheHand)
{
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    Send(button, MouseEvent(EventSetCursor, kInside));
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));
}

TEST_F(ButtonTest, ContextMenuOnlyWhenEnabled)
{
    // Without menu="true" a context menu event gives no notification; with it, wParam and lParam
    // are passed through unchanged.
    Send(button, MouseEvent(EventContextMenu, kInside));
    EXPECT_TRUE(notifications.records.empty());
    button.ApplyAttribute(L"menu", L"true");
    ControlEvent event = MouseEvent(EventContextMenu, kInside);
    event.wParam = 7;
    event.lParam = 9;
    Send(button, event);
    ASSERT_EQ(notifications.Types(), std::vector<std::wstring>{L"menu"});
    EXPECT_EQ(notifications.records[0].wParam, 7u);
    EXPECT_EQ(notifications.records[0].lParam, 9);
}

TEST_F(ButtonTest, ButtonWithoutMouseLeavesEventsToItsParent)
{
    ManagedTree<CHorizontalLayoutUI> tree(RECT{0, 0, 100, 100});
    // With mouse="false" the button neither changes state nor notifies on presses.
    auto* pButton = tree.Add<CButtonUI>(L"mouse=\"false\"");
    pButton->SetPosition(kButtonRect);
    Send(*pButton, MouseEvent(EventButtonDown, kInside));
    Send(*pButton, MouseEvent(EventButtonUp, kInside));
    EXPECT_EQ(pButton->ButtonState(), 0u);
    EXPECT_TRUE(tree.notifications.records.empty());
}

TEST(ButtonAttributeTest, DefaultsAndAttributes)
{
    CButtonUI button;
    EXPECT_STREQ(button.TypeName(), L"ButtonUI");
    EXPECT_EQ(button.LookupInterface(L"Button"), &button);
    EXPECT_EQ(button.LookupInterface(L"Label"), &button);
    EXPECT_EQ(button.LookupInterface(L"Option"), nullptr);
    EXPECT_EQ(button.TextStyle(), static_cast<UINT>(DT_SINGLELINE | DT_VCENTER | DT_CENTER));
    // multiline swaps DT_SINGLELINE for DT_WORDBREAK and keeps both centring flags.
    button.ApplyAttribute(L"multiline", L"true");
    EXPECT_EQ(button.TextStyle(), static_cast<UINT>(DT_WORDBREAK | DT_VCENTER | DT_CENTER));
    button.ApplyAttribute(L"multiline", L"false");
    EXPECT_EQ(button.TextStyle(), static_cast<UINT>(DT_SINGLELINE | DT_VCENTER | DT_CENTER));
    button.ApplyAttribute(L"bindtabindex", L"2");
    // A negative bindtabindex is ignored, so the earlier 2 stays.
    button.ApplyAttribute(L"bindtabindex", L"-1");
    EXPECT_EQ(button.BindTabIndex(), 2);
    button.ApplyAttribute(L"hottextcolor", L"#FF00AA00");
    // Colours parse with or without the leading '#'.
    button.ApplyAttribute(L"pushedtextcolor", L"FF0000AA");
    EXPECT_EQ(button.HotTextColor(), 0xFF00AA00u);
    EXPECT_EQ(button.PushedTextColor(), 0xFF0000AAu);
    button.ApplyAttribute(L"foreimage", L"f.png");
    EXPECT_EQ(button.ForegroundImage(), L"f.png");
}

TEST(ButtonMeasureTest, HeightWithoutDeclarationIsFontPlusEight)
{
    CButtonUI button;
    button.SetDeclaredWidth(70);
    // A detached button measures to height 8 here, so the font part adds nothing; a declared
    // height then replaces it, and the declared width passes through in both cases.
    EXPECT_EQ(button.MeasureSize(SIZE{500, 500}), (SIZE{70, 8}));
    button.SetDeclaredHeight(30);
    EXPECT_EQ(button.MeasureSize(SIZE{500, 500}), (SIZE{70, 30}));
}

TEST(ButtonTabBindingTest, ClickSelectsThePageOfTheNamedTabLayout)
{
    ManagedTree<CHorizontalLayoutUI> tree(RECT{0, 0, 200, 100});
    auto* pTab = tree.Add<CTabLayoutUI>(L"name=\"pages\"");
    tree.Add<CControlUI>(pTab);
    tree.Add<CControlUI>(pTab);
    // Only pButton is bound to the "pages" tab layout. pMisbound names an ordinary button instead,
    // and its Invoke still returns true and clicks while that button stays visible. The result is
    // exactly two clicks and one tabselect, with a click first.
    auto* pButton = tree.Add<CButtonUI>(L"bindtablayoutname=\"pages\" bindtabindex=\"1\"");
    auto* pWrongKind = tree.Add<CButtonUI>(L"name=\"notatab\"");
    auto* pMisbound = tree.Add<CButtonUI>(L"bindtablayoutname=\"notatab\" bindtabindex=\"1\"");
    ASSERT_EQ(pTab->CurrentIndex(), 0);
    EXPECT_TRUE(pButton->Invoke());
    EXPECT_EQ(pTab->CurrentIndex(), 1);
    EXPECT_TRUE(pMisbound->Invoke());
    EXPECT_TRUE(pWrongKind->IsVisible());
    const auto types = tree.notifications.Types();
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), L"click");
    EXPECT_EQ(std::count(types.begin(), types.end(), L"click"), 2);
    EXPECT_EQ(std::count(types.begin(), types.end(), L"tabselect"), 1);
}

namespace {

// Text colours differ from each other and from the image colours, so pixel counts can tell them
// apart.
constexpr DWORD kText = 0x101080;
constexpr DWORD kDisabledText = 0x909090;
constexpr DWORD kHotText = 0x10A010;
constexpr DWORD kPushedText = 0xA01010;
constexpr DWORD kFocusedText = 0xA0A010;

struct TextColourCase {
    const char* name;
    unsigned state;
    bool withStateColours;
    DWORD colour;
};

void PrintTo(const TextColourCase& c, std::ostream* os)
{
    *os << c.name;
}

// For example, HotWithoutItsColour enters hot and pushed with no state colours set and expects the
// plain text colour.
const TextColourCase kTextColourCases[] = {
    {"Normal", 0, true, kText},
    {"Hot", StateHot, true, kHotText},
    {"PushedBeatsHot", StatePushed | StateHot | StateFocused, true, kPushedText},
    {"HotBeatsFocused", StateHot | StateFocused, true, kHotText},
    {"Focused", StateFocused, true, kFocusedText},
    {"HotWithoutItsColour", StateHot | StatePushed, false, kText},
    {"Disabled", StateDisabled, true, kDisabledText},
};

class ButtonTextColourTest : public ButtonTest, public ::testing::WithParamInterface<TextColourCase> {};

} // namespace

TEST_P(ButtonTextColourTest, TextTakesTheColourOfTheStrongestStateThatHasOne)
{
    const TextColourCase& c = GetParam();
    // Normal and disabled text colours are always set; the state colours are added only when the
    // case asks for them.
    button.ApplyAttributeString(L"text=\"MMMM\" textcolor=\"#FF101080\" disabledtextcolor=\"#FF909090\"");
    if (c.withStateColours) {
        button.ApplyAttributeString(L"hottextcolor=\"#FF10A010\" pushedtextcolor=\"#FFA01010\" "
                                    L"focusedtextcolor=\"#FFA0A010\"");
    }
    Enter(c.state);
    Paint(button);
    ::GdiFlush();
    int nMatching = 0;
    int nOtherColours = 0;
    for (int y = kButtonRect.top; y < kButtonRect.bottom; ++y) {
        for (int x = kButtonRect.left; x < kButtonRect.right; ++x) {
            // Masks off the top byte so only RGB is compared. Blended anti-aliased pixels match no
            // listed colour and are not counted.
            const DWORD rgb = canvas.At(x, y) & 0xFFFFFF;
            for (const DWORD colour : {kText, kDisabledText, kHotText, kPushedText, kFocusedText}) {
                nMatching += rgb == colour && colour == c.colour ? 1 : 0;
                nOtherColours += rgb == colour && colour != c.colour ? 1 : 0;
            }
        }
    }
    EXPECT_GT(nMatching, 3);
    EXPECT_EQ(nOtherColours, 0);
    EXPECT_TRUE(UntouchedOutside(kButtonRect));
}

INSTANTIATE_TEST_SUITE_P(States, ButtonTextColourTest, ::testing::ValuesIn(kTextColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, MessageBoxOkButtonLooksTheSameInEveryStateWithItsTextOnTop)
{
    // The 40x30 image matches kButtonRect's size, (50-10) by (40-10).
    WriteSolidImage(L"confirm.bmp", 0xF0F0F0, 40, 30);
    button.ApplyAttributeString(L"normalimage=\"file='confirm.bmp'\" hotimage=\"file='confirm.bmp'\" "
                                L"pushedimage=\"file='confirm.bmp'\" text=\"\x786E\x5B9A\" textcolor=\"#008AFF\"");
    // Enter does not reset the button, so states accumulate across iterations: none, then hot,
    // then hot and pushed.
    for (const unsigned uState : {0u, unsigned(StateHot), unsigned(StateHot | StatePushed)}) {
        Enter(uState);
        Paint(button);
        EXPECT_EQ(Rgb(11, 11), 0xF0F0F0u) << uState;
        ::GdiFlush();
        int nText = 0;
        for (int y = kButtonRect.top; y < kButtonRect.bottom; ++y) {
            for (int x = kButtonRect.left; x < kButtonRect.right; ++x) {
                // The text colour is given without an alpha byte, so only the lower 24 bits are
                // compared.
                nText += (canvas.At(x, y) & 0xFFFFFF) == 0x008AFF ? 1 : 0;
            }
        }
        EXPECT_GT(nText, 3) << uState;
    }
}
