/*
 * Tests for the label control and for how the label family (label, text, button) measures and lays
 * out. Attribute strings go through ApplyAttributeString or ApplyAttribute, and the tests read
 * back the parsed state, the measured size or the painted pixels. Measuring text needs a font, so
 * any test that does so first attaches the control to a CWindowManagerUI. The paint tests use the
 * SkinCanvasTest fixture: they paint into its DIB canvas, count pixels of an exact colour, and
 * check that nothing outside the control's rectangle changed.
 */
#include <gtest/gtest.h>

#include "LabelFamilyTestSupport.h"
#include "controls/layouts/HorizontalLayout.h"
#include "controls/layouts/VerticalLayout.h"
#include "controls/text/Button.h"
#include "controls/text/Label.h"
#include "controls/text/Text.h"

#include <string>

using namespace controltest;

namespace {

// One alignment case: an attribute string for a fresh label, and the complete TextStyle() it must
// produce, default bits included.
struct AlignCase {
    const wchar_t* attributes;
    UINT style;
};

// Lets gtest name a failing case by its narrowed attribute text instead of raw bytes.
void PrintTo(const AlignCase& c, std::ostream* os)
{
    *os << wxlmtest::Narrow(c.attributes);
}

class LabelAlignTest : public ::testing::TestWithParam<AlignCase> {};

} // namespace

// Each case starts from a new label, so the expected style also pins the default bits. The empty
// string shows the default is DT_VCENTER alone.
TEST_P(LabelAlignTest, AlignmentWordsSetTheFormat)
{
    CLabelUI label;
    label.ApplyAttributeString(GetParam().attributes);
    EXPECT_EQ(label.TextStyle(), GetParam().style);
}

// In the expected values, a repeated attribute takes its last value, and "leftcenter" counts as
// center. A valign word adds DT_SINGLELINE, a later align="right" drops it, and align="center"
// keeps it.
INSTANTIATE_TEST_SUITE_P(
    Words, LabelAlignTest,
    ::testing::Values(AlignCase{L"", DT_VCENTER}, AlignCase{L"align=\"center\"", DT_CENTER | DT_VCENTER},
                      AlignCase{L"valign=\"top\"", DT_SINGLELINE}, AlignCase{L"align=\"left\"", DT_VCENTER},
                      AlignCase{L"valign=\"bottom\" align=\"right\"", DT_BOTTOM | DT_RIGHT},
                      AlignCase{L"valign=\"bottom\" align=\"center\"", DT_BOTTOM | DT_SINGLELINE | DT_CENTER},
                      AlignCase{L"align=\"center\" valign=\"vcenter\"", DT_CENTER | DT_VCENTER | DT_SINGLELINE},
                      AlignCase{L"align=\"right\" align=\"left\"", DT_VCENTER},
                      AlignCase{L"align=\"leftcenter\"", DT_CENTER | DT_VCENTER},
                      AlignCase{L"endellipsis=\"true\"", DT_VCENTER | DT_END_ELLIPSIS},
                      AlignCase{L"endellipsis=\"true\" endellipsis=\"false\"", DT_VCENTER}));

TEST(LabelTest, NamesAndAttributes)
{
    CLabelUI label;
    EXPECT_STREQ(label.TypeName(), L"LabelUI");
    EXPECT_EQ(label.LookupInterface(L"Label"), &label);
    EXPECT_EQ(label.LookupInterface(L"Control"), &label);
    EXPECT_EQ(label.LookupInterface(L"Text"), nullptr);
    EXPECT_EQ(label.InputFlags(), 0u);
    // "#444444" is stored as 0x444444 with no alpha byte. The eight-digit "FF101010", which has no
    // '#', keeps its alpha as 0xFF101010.
    label.ApplyAttributeString(L"textcolor=\"#444444\" disabledtextcolor=\"FF101010\" font=\"2\" "
                               L"textpadding=\"1,2,3,4\" showhtml=\"true\" autocalcwidth=\"true\"");
    EXPECT_EQ(label.TextColor(), 0x444444u);
    EXPECT_EQ(label.DisabledTextColor(), 0xFF101010u);
    EXPECT_EQ(label.FontIndex(), 2);
    EXPECT_EQ(label.TextPadding(), (RECT{1, 2, 3, 4}));
    EXPECT_TRUE(label.IsShowHtml());
    EXPECT_TRUE(label.IsAutoCalcWidth());
}

TEST(LabelTest, EffectModeKeepsItsOwnText)
{
    CLabelUI label;
    // Turning on enabledeffect after the text is set moves that text aside, so Text() reads empty.
    // A later text value is returned as it is, and turning the effect off brings back "before",
    // not "after".
    label.ApplyAttributeString(L"text=\"before\" enabledeffect=\"true\"");
    EXPECT_TRUE(label.Text().IsEmpty());
    label.ApplyAttribute(L"text", L"after");
    EXPECT_EQ(label.Text(), L"after");
    label.ApplyAttribute(L"enabledeffect", L"false");
    EXPECT_EQ(label.Text(), L"before");
}

// Set-focus and kill-focus events only toggle IsFocused; no manager or parent is needed.
TEST(LabelTest, FocusEventsOnlySetFocused)
{
    CLabelUI label;
    ControlEvent event;
    event.type = EventSetFocus;
    label.HandleEvent(event);
    EXPECT_TRUE(label.IsFocused());
    event.type = EventKillFocus;
    label.HandleEvent(event);
    EXPECT_FALSE(label.IsFocused());
}

// With no manager attached and no declared height, the height is 4, so the font adds nothing here.
// A declared height replaces that value, and the declared width is returned unchanged.
TEST(LabelTest, HeightWithoutDeclarationIsFontPlusFour)
{
    CLabelUI label;
    label.SetDeclaredWidth(50);
    EXPECT_EQ(label.MeasureSize(SIZE{100, 100}), (SIZE{50, 4}));
    label.SetDeclaredHeight(20);
    EXPECT_EQ(label.MeasureSize(SIZE{100, 100}), (SIZE{50, 20}));
}

// A manager is attached so the text can be measured. Four "W"s must come out wider than three
// times one "W".
TEST(LabelTest, AutomaticWidthFollowsTheTextAndPadding)
{
    CWindowManagerUI manager;
    CLabelUI label;
    label.AttachTo(&manager, nullptr, false);
    label.ApplyAttributeString(L"autocalcwidth=\"true\" height=\"20\" text=\"W\"");
    const LONG nShort = label.MeasureSize(SIZE{999, 999}).cx;
    label.SetText(L"WWWW");
    const LONG nLong = label.MeasureSize(SIZE{999, 999}).cx;
    EXPECT_GT(nShort, 0);
    EXPECT_GT(nLong, nShort * 3);
    // The padding adds 7 on the left and 5 on the right, so the width grows by 12 and the declared
    // height of 20 is kept. Measuring also stores the width back as DeclaredWidth.
    label.ApplyAttribute(L"textpadding", L"7,0,5,0");
    EXPECT_EQ(label.MeasureSize(SIZE{999, 999}), (SIZE{nLong + 12, 20}));
    EXPECT_EQ(label.DeclaredWidth(), nLong + 12);
}

namespace {

// A 200×60 canvas with the label attached to the fixture's manager, with no parent, at kLabelRect.
class LabelPaintTest : public SkinCanvasTest {
protected:
    void SetUp() override
    {
        SkinCanvasTest::SetUp();
        ASSERT_TRUE(MakeCanvas(200, 60));
        label.AttachTo(&manager, nullptr, false);
        label.SetPosition(kLabelRect);
    }

    // Flushes GDI before reading the DIB bits directly, then counts the pixels whose low 24 bits
    // equal rgb, ignoring alpha.
    int CountPixels(DWORD rgb)
    {
        ::GdiFlush();
        int nCount = 0;
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                nCount += (canvas.At(x, y) & 0xFFFFFF) == rgb ? 1 : 0;
            }
        }
        return nCount;
    }

    // Leaves a 10-pixel margin on every side of the canvas, so UntouchedOutside can catch any
    // drawing that spills out.
    static constexpr RECT kLabelRect = {10, 10, 190, 50};
    CLabelUI label;
};

} // namespace

// The parsed colour has a zero alpha byte, yet the glyphs must still appear in exactly 0x444444.
TEST_F(LabelPaintTest, SixDigitTextColourIsDrawnWithoutItsAlpha)
{
    label.ApplyAttributeString(L"textcolor=\"#444444\" text=\"Orvendale\" align=\"center\"");
    Paint(label);
    EXPECT_GT(CountPixels(0x444444), 10);
    EXPECT_TRUE(UntouchedOutside(kLabelRect));
}

// A disabled label must use only disabledtextcolor; not one pixel may be in the normal colour.
TEST_F(LabelPaintTest, DisabledLabelUsesTheDisabledColour)
{
    label.ApplyAttributeString(L"textcolor=\"#FF444444\" disabledtextcolor=\"#FF22AA22\" text=\"Orvendale\"");
    label.SetEnabled(false);
    Paint(label);
    EXPECT_EQ(CountPixels(0x444444), 0);
    EXPECT_GT(CountPixels(0x22AA22), 10);
}

// No colours were set, so the first paint copies the manager's default colours into the label's
// own fields.
TEST_F(LabelPaintTest, DefaultColoursAreFixedAtTheFirstPaint)
{
    label.SetText(L"x");
    Paint(label);
    EXPECT_EQ(label.TextColor(), manager.DefaultFontColor());
    EXPECT_EQ(label.DisabledTextColor(), manager.DefaultDisabledColor());
}

// The effect mode moves the text aside, so the paint draws no glyphs in the text colour.
TEST_F(LabelPaintTest, EffectModePaintsNoText)
{
    label.ApplyAttributeString(L"textcolor=\"#FF444444\" text=\"Orvendale\" enabledeffect=\"true\"");
    Paint(label);
    EXPECT_EQ(CountPixels(0x444444), 0);
}

// The label is 50×45 and the six words cannot fit on one line of that width.
TEST_F(LabelPaintTest, WrappedTextStaysOnOneLine)
{
    // A single line: nothing below the first line's band even with a word-break format.
    label.SetPosition(RECT{10, 10, 60, 55});
    label.ApplyAttributeString(L"textcolor=\"#FF444444\" text=\"aaaa bbbb cccc dddd eeee ffff\"");
    label.SetTextStyle(DT_WORDBREAK);
    Paint(label);
    ::GdiFlush();
    // nLowest ends up as the last row that holds text colour. Being above 10 shows something was
    // drawn, and being below 40 keeps it within one line's band.
    int nLowest = 0;
    for (int y = 10; y < 55; ++y) {
        for (int x = 10; x < 60; ++x) {
            if ((canvas.At(x, y) & 0xFFFFFF) == 0x444444) {
                nLowest = y;
            }
        }
    }
    EXPECT_GT(nLowest, 10);
    EXPECT_LT(nLowest, 10 + 30);
    EXPECT_TRUE(UntouchedOutside(RECT{10, 10, 60, 55}));
}

// A string of 100000 characters is painted both as plain text and as HTML. It must keep its full
// length and never draw outside the label.
TEST_F(LabelPaintTest, HugeTextStaysInsideTheLabel)
{
    const std::wstring strHuge(100000, L'W');
    label.ApplyAttributeString(L"textcolor=\"#FF444444\"");
    label.SetText(strHuge.c_str());
    Paint(label);
    label.ApplyAttribute(L"showhtml", L"true");
    Paint(label);
    EXPECT_EQ(label.Text().GetLength(), 100000);
    EXPECT_TRUE(UntouchedOutside(kLabelRect));
}

namespace {

// Runs the same checks for both layout directions. ManagedTree<TLayout> is a dependent type, so
// calling its member template needs the `template` keyword.
template <class TLayout> void ExpectCleanAfterOneLayoutPass()
{
    ManagedTree<TLayout> tree;
    auto* pLabel = tree.template Add<CLabelUI>(L"autocalcwidth=\"true\" text=\"label\"");
    auto* pText = tree.template Add<CTextUI>(L"autocalcwidth=\"true\" height=\"20\" text=\"some text\"");
    auto* pButton = tree.template Add<CButtonUI>(L"autocalcwidth=\"true\" height=\"20\" text=\"button\"");
    const RECT rc = {0, 0, 400, 100};
    tree.Layout(rc);
    EXPECT_FALSE(tree.root->IsUpdateNeeded());
    // Each pointer is cast to CLabelUI* so that the braced list deduces a single element type.
    for (CLabelUI* pControl : {pLabel, static_cast<CLabelUI*>(pText), static_cast<CLabelUI*>(pButton)}) {
        EXPECT_GT(pControl->DeclaredWidth(), 0) << wxlmtest::Narrow(pControl->TypeName());
        EXPECT_FALSE(pControl->IsUpdateNeeded()) << wxlmtest::Narrow(pControl->TypeName());
    }
    // Laid out again with the same text, nothing changes and nothing asks for more.
    const RECT rcText = pText->Position();
    tree.Layout(rc);
    EXPECT_FALSE(tree.root->IsUpdateNeeded());
    EXPECT_EQ(pText->Position(), rcText);
}

} // namespace

TEST(LabelFamilyLayoutTest, AutomaticWidthsInAHorizontalLayoutSettleInOnePass)
{
    ExpectCleanAfterOneLayoutPass<CHorizontalLayoutUI>();
}

TEST(LabelFamilyLayoutTest, AutomaticWidthsInAVerticalLayoutSettleInOnePass)
{
    ExpectCleanAfterOneLayoutPass<CVerticalLayoutUI>();
}

// The row starts at x = 10. The label gets exactly its measured width (text plus 3 and 4 of
// padding), and the button begins where the label ends.
TEST(LabelFamilyLayoutTest, HorizontalLayoutPlacesTheMeasuredWidths)
{
    ManagedTree<CHorizontalLayoutUI> tree;
    auto* pLabel = tree.Add<CLabelUI>(L"autocalcwidth=\"true\" text=\"label\" textpadding=\"3,0,4,0\"");
    auto* pButton = tree.Add<CButtonUI>(L"autocalcwidth=\"true\" height=\"20\" text=\"button\"");
    tree.Layout(RECT{10, 0, 400, 30});
    EXPECT_EQ(pLabel->Position().left, 10);
    EXPECT_EQ(pLabel->Position().right - pLabel->Position().left, pLabel->DeclaredWidth());
    EXPECT_EQ(pButton->Position().left, pLabel->Position().right);
    EXPECT_EQ(pButton->Position().right - pButton->Position().left, pButton->DeclaredWidth());
}

// A right padding of -5000 would make the width negative, so the measure must keep the earlier
// value. The assertion that cx > 5 shows the earlier width held the 2 + 3 of padding plus the
// text.
TEST(LabelFamilyLayoutTest, AMeasuredWidthBelowZeroIsIgnored)
{
    CWindowManagerUI manager;
    CLabelUI label;
    CTextUI text;
    for (CLabelUI* pControl : {&label, static_cast<CLabelUI*>(&text)}) {
        pControl->AttachTo(&manager, nullptr, false);
        pControl->ApplyAttributeString(L"autocalcwidth=\"true\" height=\"20\" text=\"W\" textpadding=\"2,0,3,0\"");
        const LONG cx = pControl->MeasureSize(SIZE{999, 999}).cx;
        ASSERT_GT(cx, 5) << wxlmtest::Narrow(pControl->TypeName());
        pControl->ApplyAttribute(L"textpadding", L"0,0,-5000,0");
        EXPECT_EQ(pControl->MeasureSize(SIZE{999, 999}).cx, cx) << wxlmtest::Narrow(pControl->TypeName());
    }
}
