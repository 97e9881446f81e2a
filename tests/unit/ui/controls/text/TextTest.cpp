/*
 * Tests how the text control handles links written in its markup. The fixture attaches a CTextUI
 * to the test manager with HTML markup turned on. Show sets the text and paints it, and only after
 * that do the tests read link counts and rectangles. Send then feeds the control hand-built
 * events, and the tests check the notifications, the cursor, the hovered link index and which
 * canvas pixels were drawn. Other tests cover hostile or huge markup, the control's type names and
 * interfaces, measuring with automatic width, and effect mode.
 */
#include <gtest/gtest.h>

#include "LabelFamilyTestSupport.h"
#include "controls/layouts/VerticalLayout.h"
#include "controls/text/Text.h"

#include <string>

using namespace controltest;

namespace {

// Midpoint of a rectangle, used as a point that lies inside a link; for example {10,10,50,30}
// gives (30,20), since integer division drops any half pixel.
POINT Centre(const RECT& rc)
{
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

class TextLinkTest : public SkinCanvasTest {
protected:
    void SetUp() override
    {
        SkinCanvasTest::SetUp();
        // The 400 by 200 canvas leaves a margin of 10 pixels around kTextRect, so UntouchedOutside
        // can detect drawing that leaks out of the control.
        ASSERT_TRUE(MakeCanvas(400, 200));
        text.AttachTo(&manager, nullptr, false);
        text.SetPosition(kTextRect);
        // Markup must be on for <a> tags to become links; PlainTextOrEmptyTextHasNoLinks turns it
        // off to show the opposite case.
        text.ApplyAttribute(L"showhtml", L"true");
    }

    void Show(const wchar_t* pstrMarkup)
    {
        text.SetText(pstrMarkup);
        Paint(text);
    }

    // Only the type, the sender and the mouse point are set; every other field of the event keeps
    // its default value.
    void Send(int type, POINT pt)
    {
        ControlEvent event;
        event.type = type;
        event.sender = &text;
        event.mousePoint = pt;
        text.HandleEvent(event);
    }

    // The tests use (385,185) as a point beside every link: it lies inside this rectangle, 5
    // pixels from its bottom-right corner.
    static constexpr RECT kTextRect = {10, 10, 390, 190};
    CTextUI text;
};

} // namespace

TEST_F(TextLinkTest, ReleaseOverLinkSendsItsIndex)
{
    Show(L"go <a first>one</a> and <a second>two</a>");
    ASSERT_EQ(text.LinkCount(), 2);
    EXPECT_EQ(text.LinkText(0), L"first");
    EXPECT_EQ(text.LinkText(1), L"second");
    const POINT ptSecond = Centre(text.LinkRect(1));
    Send(EventButtonDown, ptSecond);
    // A press and then a release over the second link give one "link" notification, and its wParam
    // carries the link's index (1), not its text.
    Send(EventButtonUp, ptSecond);
    ASSERT_EQ(notifications.Types(), std::vector<std::wstring>{L"link"});
    EXPECT_EQ(notifications.records[0].wParam, 1u);
    EXPECT_EQ(notifications.records[0].sender, &text);
    // A release alone, with no press before it, still notifies, this time with index 0 for the
    // first link.
    Send(EventButtonUp, Centre(text.LinkRect(0)));
    ASSERT_EQ(notifications.records.size(), 2u);
    EXPECT_EQ(notifications.records[1].wParam, 0u);
}

TEST_F(TextLinkTest, ReleaseBesideLinksSendsNothing)
{
    Show(L"<a first>one</a>");
    ASSERT_EQ(text.LinkCount(), 1);
    Send(EventButtonUp, POINT{385, 185});
    // Once the control is disabled, even a release right over a link sends nothing.
    text.SetEnabled(false);
    Send(EventButtonUp, Centre(text.LinkRect(0)));
    EXPECT_TRUE(notifications.records.empty());
}

TEST_F(TextLinkTest, LinkUnderTheMouseShowsTheHand)
{
    Show(L"<a first>one</a>");
    ASSERT_EQ(text.LinkCount(), 1);
    // IDC_HAND is a shared system cursor, so its handle can be compared directly with what
    // GetCursor returns.
    const HCURSOR hHand = ::LoadCursorW(nullptr, IDC_HAND);
    Send(EventSetCursor, Centre(text.LinkRect(0)));
    EXPECT_EQ(::GetCursor(), hHand);
    Send(EventSetCursor, POINT{385, 185});
    EXPECT_NE(::GetCursor(), hHand);
    EXPECT_EQ(text.InputFlags(), static_cast<UINT>(InputSetCursor));
}

TEST_F(TextLinkTest, HoveredLinkFollowsTheMouse)
{
    Show(L"<a first>one</a> <a second>two</a>");
    ASSERT_EQ(text.LinkCount(), 2);
    Send(EventMouseMove, Centre(text.LinkRect(1)));
    EXPECT_EQ(text.HoverLink(), 1);
    Send(EventMouseMove, POINT{385, 185});
    EXPECT_EQ(text.HoverLink(), -1);
    Send(EventMouseMove, Centre(text.LinkRect(0)));
    // The leave event clears the hover even though the last move ended over link 0.
    Send(EventMouseLeave, POINT{0, 0});
    EXPECT_EQ(text.HoverLink(), -1);
}

TEST_F(TextLinkTest, PlainTextOrEmptyTextHasNoLinks)
{
    Show(L"<a first>one</a>");
    ASSERT_EQ(text.LinkCount(), 1);
    Show(L"");
    EXPECT_EQ(text.LinkCount(), 0);
    EXPECT_EQ(text.InputFlags(), 0u);
    // With markup off, the same text produces no links.
    text.ApplyAttribute(L"showhtml", L"false");
    Show(L"<a first>one</a>");
    EXPECT_EQ(text.LinkCount(), 0);
}

TEST_F(TextLinkTest, LinksBeyondEightAreNotClickable)
{
    std::wstring strMarkup;
    for (int i = 0; i < 12; ++i) {
        // Each pass appends text such as "<a l3>L3</a> ", so link i has the link text l<i> and
        // shows L<i>.
        strMarkup += L"<a l" + std::to_wstring(i) + L">L" + std::to_wstring(i) + L"</a> ";
    }
    Show(strMarkup.c_str());
    ASSERT_EQ(text.LinkCount(), CTextUI::MaxLinks);
    EXPECT_EQ(text.LinkText(7), L"l7");
    // Past MaxLinks, LinkText gives an empty string and LinkRect an all-zero rectangle instead of
    // failing.
    EXPECT_TRUE(text.LinkText(8).IsEmpty());
    EXPECT_EQ(text.LinkRect(8), (RECT{0, 0, 0, 0}));
    EXPECT_TRUE(UntouchedOutside(kTextRect));
}

TEST_F(TextLinkTest, HostileMarkupStaysInsideTheControl)
{
    // Unclosed and unbalanced tags, numbers out of int range, a colour that does not parse, images
    // that do not exist and odd characters.
    const wchar_t* const documents[] = {
        L"<a",
        L"<a x>open <b><i><u>never closed",
        L"{a}{/a}{/a}</a></b></i>",
        L"<x 99999999999>x</x>",
        L"<f -5>f</f><f 2147483647>g</f><c #GGGGGG>c</c>",
        L"<p><p><p><n><n>{i nothere.png}<i x.png 0 9999>",
        L"<s><s><s>"
        L"<y 2147483647>y",
        L"{a http://\x202e\xD800}\xDFFF</a>",
    };
    for (const wchar_t* pstrDocument : documents) {
        Show(pstrDocument);
        EXPECT_GE(text.LinkCount(), 0);
        EXPECT_LE(text.LinkCount(), CTextUI::MaxLinks);
        // Printing the narrowed document names the case that failed.
        EXPECT_TRUE(UntouchedOutside(kTextRect)) << wxlmtest::Narrow(pstrDocument);
    }
}

TEST_F(TextLinkTest, HugeMarkupTextStaysInsideTheControl)
{
    std::wstring strMarkup;
    // Each chunk is 26 characters long and holds one link, so the loop runs 3847 times, giving far
    // more links than MaxLinks.
    while (strMarkup.size() < 100000) {
        strMarkup += L"<b>bold</b> <a x>link</a> ";
    }
    Show(strMarkup.c_str());
    EXPECT_LE(text.LinkCount(), CTextUI::MaxLinks);
    EXPECT_TRUE(UntouchedOutside(kTextRect));
}

TEST(TextTest, NamesAndWithoutMouse)
{
    ManagedTree<CVerticalLayoutUI> tree(RECT{0, 0, 100, 100});
    auto* pText = tree.Add<CTextUI>(L"mouse=\"false\"");
    EXPECT_STREQ(pText->TypeName(), L"TextUI");
    EXPECT_EQ(pText->LookupInterface(L"Text"), pText);
    EXPECT_EQ(pText->LookupInterface(L"Label"), pText);
    // With mouse set to false, the control asks for no input at all.
    EXPECT_EQ(pText->InputFlags(), 0u);
    ControlEvent event;
    event.type = EventContextMenu;
    pText->HandleEvent(event);
    EXPECT_TRUE(tree.notifications.records.empty());
}

TEST(TextTest, AutomaticWidthMeasuresUnwrapped)
{
    CWindowManagerUI manager;
    CTextUI text;
    text.AttachTo(&manager, nullptr, false);
    text.ApplyAttributeString(L"text=\"one two three\" height=\"30\" width=\"20\"");
    // Without autocalcwidth, the declared 20 by 30 size is returned whatever space is offered.
    EXPECT_EQ(text.MeasureSize(SIZE{999, 999}), (SIZE{20, 30}));
    // With autocalcwidth on, the width comes from the unwrapped text plus the 3 and 4 pixels of
    // side padding, which overrides the declared 20. The height stays 30, and DeclaredWidth then
    // reports the measured width.
    text.ApplyAttributeString(L"autocalcwidth=\"true\" textpadding=\"3,0,4,0\"");
    const SIZE sz = text.MeasureSize(SIZE{999, 999});
    EXPECT_GT(sz.cx, 40);
    EXPECT_EQ(sz.cy, 30);
    EXPECT_EQ(text.DeclaredWidth(), sz.cx);
}

// In effect mode the text control, like the label, draws nothing: neither the text it had
// before nor its links, which then are no longer clickable.
TEST_F(TextLinkTest, EffectModePaintsNeitherTheEarlierTextNorItsLinks)
{
    Show(L"<a first>one</a> <c #FF0000>earlier text</c>");
    ASSERT_EQ(text.LinkCount(), 1);
    // An empty rectangle makes the check cover the whole canvas, so a false result here proves the
    // first paint drew something.
    ASSERT_FALSE(UntouchedOutside(RECT{0, 0, 0, 0}));
    ASSERT_TRUE(MakeCanvas(400, 200));
    text.ApplyAttribute(L"enabledeffect", L"true");
    text.SetText(L"<c #FF0000>effect text</c>");
    Paint(text);
    EXPECT_TRUE(UntouchedOutside(RECT{0, 0, 0, 0})) << "nothing drawn in effect mode";
    EXPECT_EQ(text.LinkCount(), 0);
    EXPECT_EQ(text.InputFlags(), 0u);
}
