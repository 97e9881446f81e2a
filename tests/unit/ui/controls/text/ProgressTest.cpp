/*
 * Tests for the progress bar: the value range, how FillRect computes the filled part, and how the
 * nine-grid or cut fill image is painted. FillRect is relative to the bar's own rectangle, and it
 * also applies the corrections that painting applies. It clamps a value above the maximum and
 * separates equal limits. Expected widths come from truncating bar × (value − min) / (max − min);
 * many cases sit at the int limits to show the arithmetic does not overflow.
 */
#include <gtest/gtest.h>

#include "LabelFamilyTestSupport.h"
#include "controls/text/Progress.h"

#include <climits>

using namespace controltest;

namespace {

// A horizontal bar 530 wide and 13 tall at the origin, so FillRect's right edge is the fill width.
constexpr RECT kBarRect = {0, 0, 530, 13};

struct FillCase {
    int value;
    LONG right;
};

class ProgressFillTest : public ::testing::TestWithParam<FillCase> {};

} // namespace

// Each expected width is 530 × value / 100, truncated. For example, 33 gives 17490 / 100 = 174.9,
// which becomes 174, and 50 gives 265.
TEST_P(ProgressFillTest, LauncherBarFillsTruncatedShare)
{
    CProgressUI bar;
    bar.SetPosition(kBarRect);
    bar.SetValue(GetParam().value);
    EXPECT_EQ(bar.FillRect(), (RECT{0, 0, GetParam().right, 13}));
}

INSTANTIATE_TEST_SUITE_P(Values, ProgressFillTest,
                         ::testing::Values(FillCase{0, 0}, FillCase{33, 174}, FillCase{50, 265}, FillCase{100, 530}));

// A new bar already has declared height 12, a range of 0 to 100, a horizontal direction and a
// stretched fore image.
TEST(ProgressTest, DefaultsAndNames)
{
    CProgressUI bar;
    EXPECT_STREQ(bar.TypeName(), L"ProgressUI");
    EXPECT_EQ(bar.LookupInterface(L"Progress"), &bar);
    EXPECT_EQ(bar.LookupInterface(L"Label"), &bar);
    EXPECT_EQ(bar.LookupInterface(L"Button"), nullptr);
    EXPECT_EQ(bar.DeclaredHeight(), 12);
    EXPECT_EQ(bar.TextStyle(), 0x21u);
    EXPECT_EQ(bar.MinValue(), 0);
    EXPECT_EQ(bar.MaxValue(), 100);
    EXPECT_TRUE(bar.IsHorizontal());
    EXPECT_TRUE(bar.IsStretchForeImage());
}

// Any value outside [min, max] is dropped and the previous 40 is kept. 100 is accepted, so the
// range includes max.
TEST(ProgressTest, SetValueOutsideTheRangeIsIgnored)
{
    CProgressUI bar;
    bar.SetValue(40);
    for (const int value : {101, -1, INT_MAX, INT_MIN}) {
        bar.SetValue(value);
        EXPECT_EQ(bar.Value(), 40) << value;
    }
    bar.SetValue(100);
    EXPECT_EQ(bar.Value(), 100);
}

// A value applied before a smaller max is kept at 50. FillRect lowers it to 40, which fills the
// whole bar, and a later 45 is then rejected as above max.
TEST(ProgressTest, ValueBeforeMaxIsKeptAndLoweredAtThePaint)
{
    CProgressUI bar;
    bar.SetPosition(kBarRect);
    bar.ApplyAttributeString(L"value=\"50\" max=\"40\"");
    EXPECT_EQ(bar.Value(), 50);
    EXPECT_EQ(bar.FillRect(), (RECT{0, 0, 530, 13}));
    EXPECT_EQ(bar.Value(), 40);
    bar.ApplyAttribute(L"value", L"45");
    EXPECT_EQ(bar.Value(), 40);
}

// The bar is 20×100 and the value is 25. The top is 100 × 75 / 100 = 75, so the fill covers rows
// 75 to 100 of the bar's own rectangle.
TEST(ProgressTest, VerticalBarFillsFromTheBottom)
{
    CProgressUI bar;
    bar.SetPosition(RECT{5, 5, 25, 105});
    bar.ApplyAttributeString(L"hor=\"false\" value=\"25\"");
    EXPECT_EQ(bar.FillRect(), (RECT{0, 75, 20, 100}));
}

struct VerticalFillCase {
    const char* name;
    int height;
    int min;
    int max;
    int value;
    LONG top;
};

void PrintTo(const VerticalFillCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProgressVerticalFillTest : public ::testing::TestWithParam<VerticalFillCase> {};

// top = H × (max − value) / (max − min), truncated: where the division is not exact the empty
// part is cut, never the fill rounded down.
TEST_P(ProgressVerticalFillTest, TopIsTheTruncatedEmptyShare)
{
    const VerticalFillCase& c = GetParam();
    CProgressUI bar;
    bar.SetPosition(RECT{3, 7, 23, 7 + c.height});
    bar.SetHorizontal(false);
    bar.SetMinValue(c.min);
    bar.SetMaxValue(c.max);
    bar.SetValue(c.value);
    EXPECT_EQ(bar.FillRect(), (RECT{0, c.top, 20, c.height}));
}

// Worked cases: ThirteenAtHalf gives 13 × 50 / 100 = 6.5, so 6. ShiftedRange gives 100 × 20 / 30 =
// 66.7, so 66. NegativeRange gives 10 × 3 / 7 = 4.3, so 4. FullIntRange divides 13 × INT_MAX by
// 2^32 − 1, giving 6; max − min does not fit in an int.
INSTANTIATE_TEST_SUITE_P(
    Heights, ProgressVerticalFillTest,
    ::testing::Values(VerticalFillCase{"Exact", 100, 0, 100, 25, 75},
                      VerticalFillCase{"ThirteenAtHalf", 13, 0, 100, 50, 6},
                      VerticalFillCase{"LauncherWidthAt33", 530, 0, 100, 33, 355},
                      VerticalFillCase{"ShiftedRange", 100, 10, 40, 20, 66},
                      VerticalFillCase{"NegativeRange", 10, -7, 0, -3, 4},
                      VerticalFillCase{"OnePixelOfThree", 1, 0, 3, 1, 0},
                      VerticalFillCase{"Empty", 13, 0, 100, 0, 13},
                      VerticalFillCase{"Full", 13, 0, 100, 100, 0},
                      VerticalFillCase{"FullIntRange", 13, INT_MIN, INT_MAX, 0, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// Equal limits stay as set until a paint, which raises max to 11 and keeps value 10.
TEST(ProgressTest, EqualLimitsAreRepairedAtTheFirstPaint)
{
    CProgressUI bar;
    bar.SetPosition(kBarRect);
    bar.ApplyAttributeString(L"min=\"10\" max=\"10\"");
    EXPECT_EQ(bar.MaxValue(), 10);
    CDibSectionUI canvas;
    ASSERT_TRUE(canvas.Create(10, 10));
    bar.Paint(canvas.DC(), kBarRect);
    EXPECT_EQ(bar.MaxValue(), 11);
    EXPECT_EQ(bar.Value(), 10);
}

struct LimitCase {
    const char* name;
    int min;
    int max;
    int value;
    LONG right;
    int repairedMin;
    int repairedMax;
};

void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProgressLimitTest : public ::testing::TestWithParam<LimitCase> {};

// The expected values show how limits are repaired. Equal or reversed limits at the top become
// INT_MAX − 1 to INT_MAX, and value 0 falls below that range, so the fill is 0. Both at INT_MIN
// become INT_MIN to INT_MIN + 1, and 0 lies above that range, so the fill is the full 530.
TEST_P(ProgressLimitTest, FillStaysInsideTheBarWithoutOverflow)
{
    const LimitCase& c = GetParam();
    CProgressUI bar;
    bar.SetPosition(kBarRect);
    bar.SetMinValue(c.min);
    bar.SetMaxValue(c.max);
    bar.SetValue(c.value);
    EXPECT_EQ(bar.FillRect(), (RECT{0, 0, c.right, 13}));
    EXPECT_EQ(bar.MinValue(), c.repairedMin);
    EXPECT_EQ(bar.MaxValue(), c.repairedMax);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ProgressLimitTest,
    ::testing::Values(LimitCase{"FullRangeTop", INT_MIN, INT_MAX, INT_MAX, 530, INT_MIN, INT_MAX},
                      LimitCase{"FullRangeBottom", INT_MIN, INT_MAX, INT_MIN, 0, INT_MIN, INT_MAX},
                      LimitCase{"FullRangeMiddle", INT_MIN, INT_MAX, 0, 265, INT_MIN, INT_MAX},
                      LimitCase{"NearTopOfRange", INT_MAX - 100, INT_MAX, INT_MAX - 50, 265, INT_MAX - 100, INT_MAX},
                      LimitCase{"BothAtTheTop", INT_MAX, INT_MAX, 0, 0, INT_MAX - 1, INT_MAX},
                      LimitCase{"ReversedExtremes", INT_MAX, INT_MIN, 0, 0, INT_MAX - 1, INT_MAX},
                      LimitCase{"BothAtTheBottom", INT_MIN, INT_MIN, 0, 530, INT_MIN, INT_MIN + 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The bar is 4×10^9 wide, more than an int holds. The fill at 50 must still start at 0 and end at
// a positive right edge.
TEST(ProgressTest, HugeItemRectangleDoesNotOverflow)
{
    CProgressUI bar;
    bar.SetPosition(RECT{-2000000000, 0, 2000000000, 13});
    bar.SetValue(50);
    const RECT rc = bar.FillRect();
    EXPECT_EQ(rc.left, 0);
    EXPECT_GT(rc.right, 0);
    EXPECT_LE(rc.right, INT_MAX);
}

namespace {

// Distinct colours for the track and for the fill's left, middle and right parts.
constexpr DWORD kTrack = 0x505050;
constexpr DWORD kFillLeft = 0xE00000;
constexpr DWORD kFillMiddle = 0x00E000;
constexpr DWORD kFillRight = 0x0000E0;

// The track image is 12×13. The 20×13 fill image uses corner '3,3,3,3', so its 3-pixel side
// columns are drawn unscaled and only the middle stretches. The bar is attached as the manager's
// root at kBarPlace.
class ProgressPaintTest : public SkinCanvasTest {
protected:
    void SetUp() override
    {
        SkinCanvasTest::SetUp();
        WriteSolidImage(L"gprogress_bk.bmp", kTrack, 12, 13);
        // 20 × 13 with 3-pixel side columns of their own colour.
        WriteImage(L"gprogress_fore.bmp", 20, 13,
                   [](int x, int) { return x < 3 ? kFillLeft : (x >= 17 ? kFillRight : kFillMiddle); });
        // As large as the bar: every column has its own colour.
        WriteImage(L"columns.bmp", 530, 13, [](int x, int) { return static_cast<DWORD>(0x100000 + x); });
        ASSERT_TRUE(MakeCanvas(560, 30));
        bar = new CProgressUI;
        manager.AttachRoot(bar);
        bar->SetPosition(kBarPlace);
        bar->ApplyAttributeString(L"bkimage=\"file='gprogress_bk.bmp' corner='3,3,3,3'\" "
                                  L"foreimage=\"file='gprogress_fore.bmp' corner='3,3,3,3'\" min=\"0\" max=\"100\"");
    }

    // The bar sits 10 pixels in from the canvas edges, so canvas x = 10 + bar x.
    static constexpr RECT kBarPlace = {10, 10, 540, 23};
    CProgressUI* bar = nullptr;
};

} // namespace

// A value of 50 fills 265 pixels, covering canvas x 10 to 274. The left corner takes x 10 to 12
// and the right corner x 272 to 274, with the middle between them, and the track starts at x =
// 275.
TEST_F(ProgressPaintTest, NineGridFillOfTheLauncherBar)
{
    bar->SetValue(50);
    Paint(*bar);
    EXPECT_EQ(bar->FillModifier(), L"dest='0,0,265,13'");
    for (const int y : {10, 16, 22}) {
        EXPECT_EQ(Rgb(10, y), kFillLeft);
        EXPECT_EQ(Rgb(12, y), kFillLeft);
        EXPECT_EQ(Rgb(13, y), kFillMiddle);
        EXPECT_EQ(Rgb(150, y), kFillMiddle);
        EXPECT_EQ(Rgb(271, y), kFillMiddle);
        EXPECT_EQ(Rgb(272, y), kFillRight);
        EXPECT_EQ(Rgb(274, y), kFillRight);
        EXPECT_EQ(Rgb(275, y), kTrack);
        EXPECT_EQ(Rgb(539, y), kTrack);
    }
    EXPECT_TRUE(UntouchedOutside(kBarPlace));
}

// At value 0 the fill's dest width is 0 and only the track shows. At 100, the two corner columns
// sit at the bar's two ends.
TEST_F(ProgressPaintTest, EmptyAndFullBar)
{
    Paint(*bar);
    EXPECT_EQ(bar->FillModifier(), L"dest='0,0,0,13'");
    EXPECT_EQ(Rgb(10, 16), kTrack);
    EXPECT_EQ(Rgb(100, 16), kTrack);
    bar->SetValue(100);
    Paint(*bar);
    EXPECT_EQ(Rgb(10, 16), kFillLeft);
    EXPECT_EQ(Rgb(300, 16), kFillMiddle);
    EXPECT_EQ(Rgb(539, 16), kFillRight);
    EXPECT_TRUE(UntouchedOutside(kBarPlace));
}

// With stretching off, the source rectangle equals the dest rectangle, so canvas x = 10 + x shows
// column x of the image in colour 0x100000 + x.
TEST_F(ProgressPaintTest, CutFillShowsTheImageUnscaled)
{
    bar->ApplyAttributeString(L"foreimage=\"file='columns.bmp'\" isstretchfore=\"false\" value=\"50\"");
    Paint(*bar);
    EXPECT_EQ(bar->FillModifier(), L"dest='0,0,265,13' source='0,0,265,13'");
    for (const int x : {0, 1, 100, 264}) {
        EXPECT_EQ(Rgb(10 + x, 16), static_cast<DWORD>(0x100000 + x)) << x;
    }
    EXPECT_EQ(Rgb(10 + 265, 16), kTrack);
    EXPECT_TRUE(UntouchedOutside(kBarPlace));
}

// An image file that cannot be found draws only the track, and the attribute keeps its string.
TEST_F(ProgressPaintTest, MissingFillImageDrawsTrackOnlyAndIsKept)
{
    bar->ApplyAttributeString(L"foreimage=\"file='absent.png'\" value=\"70\"");
    Paint(*bar);
    EXPECT_EQ(Rgb(100, 16), kTrack);
    EXPECT_EQ(bar->ForeImage(), L"file='absent.png'");
    EXPECT_TRUE(UntouchedOutside(kBarPlace));
}

// At INT_MAX over the full int range the fill reaches the bar's last column without spilling past
// it.
TEST_F(ProgressPaintTest, ExtremeRangeDrawsNothingOutsideTheBar)
{
    bar->SetMinValue(INT_MIN);
    bar->SetMaxValue(INT_MAX);
    bar->SetValue(INT_MAX);
    Paint(*bar);
    EXPECT_EQ(Rgb(539, 16), kFillRight);
    EXPECT_TRUE(UntouchedOutside(kBarPlace));
}

// With no manager, a paint clears the fill image attribute.
TEST(ProgressNoManagerTest, FillImageIsForgottenWithoutManager)
{
    CProgressUI bar;
    bar.SetPosition(kBarRect);
    bar.ApplyAttribute(L"foreimage", L"file='x.png'");
    CDibSectionUI canvas;
    ASSERT_TRUE(canvas.Create(10, 10));
    bar.Paint(canvas.DC(), kBarRect);
    EXPECT_TRUE(bar.ForeImage().IsEmpty());
}
