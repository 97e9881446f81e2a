/*
 * Tests the animated GIF control created by element name: its type name, the interfaces it answers
 * to, and its defaults. They also check that with no loaded image and no host window nothing
 * plays, and that the events sent to it give no notifications.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "controls/media/GifAnim.h"
#include "core/ControlRegistry.h"

#include <memory>

using namespace controltest;

TEST(GifAnimTest, ElementTypeNameInterfacesAndDefaults)
{
    // Created through the registry by element name; the unique_ptr owns the result.
    std::unique_ptr<CControlUI> pControl(CreateControlByElement(L"GifAnim"));
    ASSERT_NE(pControl, nullptr);
    EXPECT_STREQ(pControl->TypeName(), L"GifAnimUI");
    EXPECT_EQ(pControl->LookupInterface(L"GifAnim"), pControl.get());
    EXPECT_EQ(pControl->LookupInterface(L"Control"), pControl.get());
    EXPECT_EQ(pControl->LookupInterface(L"Label"), nullptr);
    auto* pGif = static_cast<CGifAnimUI*>(pControl.get());
    // Defaults are auto-play on, auto-size off and no frames; FrameDelayMs still reports 100 ms
    // for frame 0 with no frames loaded.
    EXPECT_TRUE(pGif->IsAutoPlay());
    EXPECT_FALSE(pGif->IsAutoSize());
    EXPECT_EQ(pGif->FrameCount(), 0u);
    EXPECT_EQ(pGif->FrameDelayMs(0), 100u);
}

TEST(GifAnimTest, NothingToPlayWithoutAnImageOrAWindow)
{
    ManagedTree<CGifAnimUI> tree(RECT{0, 0, 50, 50});
    CGifAnimUI& gif = *tree.root;
    EXPECT_FALSE(gif.PlayGif());
    gif.ApplyAttribute(L"bkimage", L"no-such-file.gif");
    // A missing file leaves nothing to play, so PlayGif still fails and the control stays stopped.
    EXPECT_FALSE(gif.PlayGif());
    EXPECT_FALSE(gif.IsPlaying());
    // Stopping an already stopped control leaves the current frame at 0.
    gif.StopGif();
    EXPECT_EQ(gif.CurrentFrame(), 0u);
    // Events other than its timer are not passed on (to a parent, as notifications).
    for (const int type : {EventButtonDown, EventSetFocus, EventTimer, EventContextMenu}) {
        // Each type is sent with an arbitrary wParam; none of them, EventTimer included, ends up
        // as a recorded notification.
        ControlEvent event;
        event.type = type;
        event.wParam = 7;
        gif.HandleEvent(event);
    }
    EXPECT_TRUE(tree.notifications.Types().empty());
}
