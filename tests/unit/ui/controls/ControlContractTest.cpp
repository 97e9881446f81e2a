/*
 * Checks the base control's contract without a window: event-type ranges and flag values, its own
 * type name and defaults, SearchTree flags on a single control, handler chains and bubbling,
 * rectangle normalisation, delegate equality and inherited virtual window names. CProbeUI appends
 * each event that reaches its HandleEvent to a vector shared by all probes, so the order in which
 * child and parent see an event can be compared. Gate counts its calls and returns a fixed answer,
 * which lets a test choose whether a handler lets dispatch go on or stops it.
 */
#include <gtest/gtest.h>

#include "core/Control.h"

#include <vector>

using namespace Tarvo;

namespace {

// Records the events that reach HandleEvent, per control.
class CProbeUI : public CControlUI {
public:
    // The probe keeps only a pointer to the log, so the vector must outlive every probe that
    // writes to it.
    explicit CProbeUI(std::vector<std::pair<CControlUI*, int>>* pSeen) : m_pSeen(pSeen) {}
    void HandleEvent(ControlEvent& event) override
    {
        m_pSeen->emplace_back(this, event.type);
        // Calling the base class keeps the default handling, which is what passes an unhandled
        // event on to the parent in the bubbling test.
        CControlUI::HandleEvent(event);
    }

private:
    std::vector<std::pair<CControlUI*, int>>* m_pSeen;
};

struct Gate {
    bool bPass;
    int nCalls = 0;
    // The returned value decides whether dispatch continues: false stops the event before any
    // HandleEvent runs, as the third dispatch in the bubbling test shows.
    bool Check(void*)
    {
        ++nCalls;
        return bPass;
    }
};

// A SearchTree predicate that accepts whatever control it is offered, so each search result
// depends only on the flags and the point.
CControlUI* AcceptAll(CControlUI* pControl, void*)
{
    return pControl;
}

} // namespace

TEST(ControlContract, MouseEventsAreExactlyTypes9To18)
{
    // Testing every type from 0 to 30 fixes both ends of the mouse range: 9 and 18 count as mouse
    // events, 8 and 19 do not.
    for (int type = 0; type <= 30; ++type) {
        EXPECT_EQ(IsMouseEvent(type), type >= 9 && type <= 18) << type;
    }
    EXPECT_FALSE(IsMouseEvent(EventKillFocus));
    EXPECT_FALSE(IsMouseEvent(EventTimer));
    // The flags are combined with bitwise or, so their numeric values are pinned here.
    EXPECT_EQ(FindVisible | FindHitTest | FindTopFirst, 13u);
    EXPECT_EQ(FindMeFirst, 0x80000000u);
}

TEST(ControlContract, BaseAnswersForItselfOnly)
{
    CControlUI control;
    EXPECT_STREQ(control.TypeName(), L"ControlUI");
    // Interface names match exactly; the lower-case spelling finds nothing.
    EXPECT_EQ(control.LookupInterface(L"Control"), &control);
    EXPECT_EQ(control.LookupInterface(L"control"), nullptr);
    EXPECT_EQ(control.LookupInterface(L"Button"), nullptr);
    EXPECT_EQ(control.InputFlags(), 0u);
    EXPECT_EQ(control.Manager(), nullptr);
    EXPECT_EQ(control.Parent(), nullptr);
    EXPECT_EQ(control.ToolTipWidth(), 300);
    // Invoke returns true only while the control is both enabled and visible; clearing either one
    // makes it return false.
    EXPECT_TRUE(control.Invoke());
    control.SetEnabled(false);
    EXPECT_FALSE(control.Invoke());
    control.SetEnabled(true);
    control.SetVisible(false);
    EXPECT_FALSE(control.Invoke());
}

TEST(ControlContract, SearchFlagsSkipWhatTheyName)
{
    CControlUI control;
    control.SetPosition(RECT{10, 10, 20, 20});
    POINT inside = {15, 15};
    POINT outside = {25, 15};
    EXPECT_EQ(control.SearchTree(AcceptAll, &inside, FindVisible | FindEnabled | FindHitTest), &control);
    // With FindHitTest the point must lie inside the position rectangle, and a null point matches
    // nothing; FindVisible alone ignores the point.
    EXPECT_EQ(control.SearchTree(AcceptAll, &outside, FindHitTest), nullptr);
    EXPECT_EQ(control.SearchTree(AcceptAll, &outside, FindVisible), &control);
    EXPECT_EQ(control.SearchTree(AcceptAll, nullptr, FindHitTest), nullptr);
    control.SetMouseEnabled(false);
    EXPECT_EQ(control.SearchTree(AcceptAll, &inside, FindHitTest), nullptr);
    control.SetEnabled(false);
    EXPECT_EQ(control.SearchTree(AcceptAll, &inside, FindEnabled), nullptr);
    control.SetVisible(false);
    EXPECT_EQ(control.SearchTree(AcceptAll, &inside, FindVisible), nullptr);
    // With no flags set the search ignores visibility, enablement and position.
    EXPECT_EQ(control.SearchTree(AcceptAll, &inside, 0), &control);
}

TEST(ControlContract, EventHandlersCanConsumeAndUnhandledEventsBubbleUp)
{
    std::vector<std::pair<CControlUI*, int>> seen;
    CProbeUI parent(&seen);
    CProbeUI child(&seen);
    child.AttachTo(nullptr, &parent, false);
    Gate pass = {true};
    Gate stop = {false};
    child.EventHandlers().Add(MakeDelegate(&pass, &Gate::Check));

    ControlEvent move;
    move.type = EventMouseMove;
    // No handler consumes the move, so the child sees it first and it then bubbles to the parent;
    // this is the first call to pass.
    child.DispatchEvent(move);
    EXPECT_EQ(seen, (std::vector<std::pair<CControlUI*, int>>{{&child, EventMouseMove}, {&parent, EventMouseMove}}));

    // Focus events are the control's own; they do not bubble.
    seen.clear();
    ControlEvent focus;
    focus.type = EventSetFocus;
    // The second call to pass. The focus event reaches only the child's HandleEvent.
    child.DispatchEvent(focus);
    EXPECT_TRUE(child.IsFocused());
    EXPECT_EQ(seen.size(), 1u);

    seen.clear();
    child.EventHandlers().Add(MakeDelegate(&stop, &Gate::Check));
    // Handlers run in the order they were added: pass answers true (its third call), then stop
    // answers false, so neither probe's HandleEvent runs.
    child.DispatchEvent(move);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(pass.nCalls, 3);
    EXPECT_EQ(stop.nCalls, 1);
}

TEST(ControlContract, SetPositionNormalisesTheRectangle)
{
    CControlUI control;
    // right and bottom below left and top are raised to left and top, not swapped, which leaves an
    // empty rectangle 0 wide.
    control.SetPosition(RECT{50, 40, 10, 5});
    const RECT rc = control.Position();
    EXPECT_EQ(rc.left, 50);
    EXPECT_EQ(rc.right, 50);
    EXPECT_EQ(rc.top, 40);
    EXPECT_EQ(rc.bottom, 40);
    EXPECT_EQ(control.Width(), 0);
}

TEST(ControlContract, DelegatesCompareByObjectAndFunction)
{
    Gate one = {true};
    Gate two = {true};
    CEventSource handlers;
    handlers.Add(MakeDelegate(&one, &Gate::Check));
    // The same member function on a different object is a different delegate, so Remove finds
    // nothing and returns false.
    EXPECT_FALSE(handlers.Remove(MakeDelegate(&two, &Gate::Check)));
    EXPECT_TRUE(handlers.Remove(MakeDelegate(&one, &Gate::Check)));
    EXPECT_TRUE(handlers.IsEmpty());
    // An empty source returns true, so with no handlers dispatch goes on.
    EXPECT_TRUE(handlers.Invoke(nullptr));
}

TEST(ControlContract, VirtualWindowNameComesFromTheNearestAncestorThatHasOne)
{
    CControlUI top;
    CControlUI middle;
    CControlUI leaf;
    middle.AttachTo(nullptr, &top, false);
    leaf.AttachTo(nullptr, &middle, false);
    // No control on the chain has a name yet, so the result is empty.
    EXPECT_TRUE(leaf.VirtualWindowName().IsEmpty());
    top.SetVirtualWindowName(L"outer");
    EXPECT_EQ(leaf.VirtualWindowName(), CUIString(L"outer"));
    middle.SetVirtualWindowName(L"inner");
    // The lookup stops at the nearest ancestor with a name, so middle's name now hides top's.
    EXPECT_EQ(leaf.VirtualWindowName(), CUIString(L"inner"));
}
