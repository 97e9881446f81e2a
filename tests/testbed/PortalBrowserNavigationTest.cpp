/*
 * Plays scripted navigations through the portal browser. Each test gives CreateAndEmbed a scenario
 * text, navigates, and pumps with WaitIdle. It then compares the DISPIDs the sink received, in
 * order, with their URLs, top-level flags, statuses and argument types, and reads the session's
 * record lines. Scenario lines used here include page rules matched by URL prefix or "*", frame,
 * status, hold, navigate, call and redirect.
 */
#include "PortalBrowserFixture.h"

#include <exdispid.h>

using namespace wxlmtest;

namespace {

const std::wstring kPortal = L"https://portal.example/client/index/wxlm?fileparam=";

std::vector<DISPID> Ids(const PortalTestSink& sink)
{
    std::vector<DISPID> ids;
    for (const auto& event : sink.events)
        ids.push_back(event.id);
    return ids;
}

// An argument passed as a by-reference VARIANT; in the sink's type lists it is followed by the
// type it points to.
const VARTYPE kRefVariant = VT_BYREF | VT_VARIANT;

} // namespace

TEST_F(PortalBrowserFixture, TheDefaultPortalIsOneDocumentThatLoads)
{
    CreateAndEmbed();
    ASSERT_EQ(web->put_Silent(VARIANT_TRUE), S_OK);
    ASSERT_EQ(Navigate(kPortal), S_OK);
    // BeforeNavigate2 arrives before Navigate2 returns; the rest only through the message loop.
    EXPECT_EQ(Ids(sink), std::vector<DISPID>{DISPID_BEFORENAVIGATE2});
    ASSERT_TRUE(WaitIdle());
    const std::vector<DISPID> expected{DISPID_BEFORENAVIGATE2, DISPID_NAVIGATECOMPLETE2, DISPID_DOCUMENTCOMPLETE};
    ASSERT_EQ(Ids(sink), expected);
    for (const auto& event : sink.events) {
        EXPECT_TRUE(event.topLevel);
        EXPECT_TRUE(event.iidNull);
        EXPECT_EQ(event.dispatchFlags, DISPATCH_METHOD);
        EXPECT_EQ(event.url, kPortal);
    }
    // Twelve entries for BeforeNavigate2's seven arguments: the dispatch, then five by-reference
    // variants, each followed by what it holds (BSTR url, I4 flags, BSTR frame, empty post data,
    // BSTR headers), and then the by-reference Cancel flag.
    const std::vector<VARTYPE> before{VT_DISPATCH, kRefVariant, VT_BSTR,  kRefVariant, VT_I4,   kRefVariant,
                                      VT_BSTR,     kRefVariant, VT_EMPTY, kRefVariant, VT_BSTR, VT_BYREF | VT_BOOL};
    EXPECT_EQ(sink.events[0].types, before);
    EXPECT_EQ(sink.events[0].flags, 0);
    const std::vector<VARTYPE> complete{VT_DISPATCH, kRefVariant, VT_BSTR};
    EXPECT_EQ(sink.events[1].types, complete);
    EXPECT_EQ(sink.events[2].types, complete);

    BSTR location = nullptr;
    ASSERT_EQ(web->get_LocationURL(&location), S_OK);
    EXPECT_EQ(std::wstring(location), kPortal);
    SysFreeString(location);
    VARIANT_BOOL silent = VARIANT_FALSE;
    EXPECT_EQ(web->get_Silent(&silent), S_OK);
    EXPECT_EQ(silent, VARIANT_TRUE);

    const auto record = session->Record();
    // Returns the first record line of the given kind, or an empty line when there is none.
    auto find = [&](std::wstring_view kind) {
        for (const auto& line : record)
            if (line.Kind() == kind)
                return line;
        return PortalRecordLine{};
    };
    EXPECT_EQ(find(L"navigate").Field(1), kPortal);
    EXPECT_EQ(find(L"silent").Field(1), L"-1");
    EXPECT_EQ(find(L"hostinfo").Value(L"flags"), L"0x00200005");
    EXPECT_EQ(find(L"hostinfo").Value(L"dblclk"), L"0");
    EXPECT_EQ(session->Record(L"event").size(), 3u);
}

TEST_F(PortalBrowserFixture, EachFrameCompletesOnceAndTheTopDocumentLast)
{
    CreateAndEmbed("page *\nframe https://portal.example/a\nframe https://portal.example/b\n");
    ASSERT_EQ(Navigate(kPortal), S_OK);
    ASSERT_TRUE(WaitIdle());
    // For each frame, BeforeNavigate2, NavigateComplete2 and DocumentComplete follow the top's
    // NavigateComplete2. So index 4 closes frame a, index 7 closes frame b, and index 8 is the
    // top's own DocumentComplete.
    const std::vector<DISPID> expected{DISPID_BEFORENAVIGATE2,   DISPID_NAVIGATECOMPLETE2, DISPID_BEFORENAVIGATE2,
                                       DISPID_NAVIGATECOMPLETE2, DISPID_DOCUMENTCOMPLETE,  DISPID_BEFORENAVIGATE2,
                                       DISPID_NAVIGATECOMPLETE2, DISPID_DOCUMENTCOMPLETE,  DISPID_DOCUMENTCOMPLETE};
    ASSERT_EQ(Ids(sink), expected);
    EXPECT_EQ(sink.events[4].url, L"https://portal.example/a");
    EXPECT_FALSE(sink.events[4].topLevel);
    EXPECT_EQ(sink.events[7].url, L"https://portal.example/b");
    EXPECT_FALSE(sink.events[7].topLevel);
    EXPECT_EQ(sink.events[8].url, kPortal);
    EXPECT_TRUE(sink.events[8].topLevel);
}

TEST_F(PortalBrowserFixture, ANavigationErrorCarriesItsStatusAndTheErrorPageStillCompletes)
{
    for (const LONG status : {static_cast<LONG>(0x800C0005), 404L}) {
        sink.events.clear();
        // The status is written in unsigned decimal, so 0x800C0005 becomes "status 2148270085"
        // while 404 stays "status 404". Both forms must reach the sink as the same LONG.
        CreateAndEmbed("page *\nstatus " + std::to_string(static_cast<unsigned long>(status)) + "\n");
        ASSERT_EQ(Navigate(kPortal), S_OK);
        ASSERT_TRUE(WaitIdle());
        const std::vector<DISPID> expected{DISPID_BEFORENAVIGATE2, DISPID_NAVIGATEERROR, DISPID_NAVIGATECOMPLETE2,
                                           DISPID_DOCUMENTCOMPLETE};
        // NavigateError comes between BeforeNavigate2 and NavigateComplete2, and the error page
        // still completes.
        ASSERT_EQ(Ids(sink), expected);
        const auto& error = sink.events[1];
        EXPECT_EQ(error.status, status);
        EXPECT_TRUE(error.topLevel);
        EXPECT_EQ(error.url, kPortal);
        const std::vector<VARTYPE> types{VT_DISPATCH, kRefVariant, VT_BSTR, kRefVariant,
                                         VT_BSTR,     kRefVariant, VT_I4,   VT_BYREF | VT_BOOL};
        EXPECT_EQ(error.types, types);
        // Each loop round builds a fresh browser, and the next CreateAndEmbed replaces the
        // session.
        ReleaseBrowser();
    }
}

TEST_F(PortalBrowserFixture, AFrameCanFailOnItsOwn)
{
    // A status after a frame's URL fails only that frame: its NavigateError (index 3) is not
    // top-level, and the top still completes.
    CreateAndEmbed("page *\nframe https://portal.example/ad 0x800C0005\n");
    ASSERT_EQ(Navigate(kPortal), S_OK);
    ASSERT_TRUE(WaitIdle());
    const std::vector<DISPID> expected{DISPID_BEFORENAVIGATE2, DISPID_NAVIGATECOMPLETE2, DISPID_BEFORENAVIGATE2,
                                       DISPID_NAVIGATEERROR,   DISPID_NAVIGATECOMPLETE2, DISPID_DOCUMENTCOMPLETE,
                                       DISPID_DOCUMENTCOMPLETE};
    ASSERT_EQ(Ids(sink), expected);
    EXPECT_FALSE(sink.events[3].topLevel);
    EXPECT_EQ(sink.events[3].status, static_cast<LONG>(0x800C0005));
}

// A server that keeps the top document open: its frames complete, the top document never does.
TEST_F(PortalBrowserFixture, AHeldTopDocumentNeverCompletes)
{
    CreateAndEmbed("page *\nframe https://portal.example/counter\nhold\ncall {}\n");
    ASSERT_EQ(Navigate(kPortal), S_OK);
    // WaitIdle still returns, so Busy goes false even though the top DocumentComplete never
    // arrives; only the frame's DocumentComplete at index 4 comes.
    ASSERT_TRUE(WaitIdle());
    const std::vector<DISPID> expected{DISPID_BEFORENAVIGATE2, DISPID_NAVIGATECOMPLETE2, DISPID_BEFORENAVIGATE2,
                                       DISPID_NAVIGATECOMPLETE2, DISPID_DOCUMENTCOMPLETE};
    ASSERT_EQ(Ids(sink), expected);
    EXPECT_FALSE(sink.events[4].topLevel);
    EXPECT_TRUE(session->Record(L"script").empty()) << "the page's script never runs";
}

TEST_F(PortalBrowserFixture, ANavigationThatCannotStartFailsAndPlaysNothing)
{
    // A "navigate" line makes Navigate2 itself fail with that code, before even BeforeNavigate2 is
    // raised.
    CreateAndEmbed("page *\nnavigate 0x800C000D\n");
    EXPECT_EQ(Navigate(kPortal), static_cast<HRESULT>(0x800C000D));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(sink.events.empty());
}

TEST_F(PortalBrowserFixture, ASinkThatCancelsStopsTheNavigation)
{
    const struct {
        DISPID cancelled;
        std::vector<DISPID> events;
    } cases[] = {
        {DISPID_BEFORENAVIGATE2, {DISPID_BEFORENAVIGATE2}},
        {DISPID_NAVIGATEERROR, {DISPID_BEFORENAVIGATE2, DISPID_NAVIGATEERROR}},
    };
    // The sink sets Cancel on the chosen event. Cancelling at BeforeNavigate2 stops everything
    // after it; cancelling at NavigateError stops the error page. Either way the location stays
    // empty.
    for (const auto& c : cases) {
        sink.events.clear();
        sink.cancel = {{c.cancelled, true}};
        CreateAndEmbed("page *\nstatus 404\n");
        ASSERT_EQ(Navigate(kPortal), S_OK);
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(Ids(sink), c.events);
        BSTR location = nullptr;
        ASSERT_EQ(web->get_LocationURL(&location), S_OK);
        EXPECT_EQ(SysStringLen(location), 0u);
        SysFreeString(location);
        // The last event record notes the Cancel flag the sink gave back, here -1 (VARIANT_TRUE).
        EXPECT_EQ(session->Record(L"event").back().Value(L"cancel"), L"-1");
        ReleaseBrowser();
    }
}

TEST_F(PortalBrowserFixture, TheFirstRuleWhoseTextStartsTheUrlIsPlayed)
{
    // Rules are tried in order, and the first whose URL text starts the address is played. The
    // portal address matches the first rule (one error, one DocumentComplete). The other address
    // falls through to "*", whose frame adds a second DocumentComplete.
    CreateAndEmbed("# the portal fails, everything else has a frame\n"
                   "page https://portal.example/\nstatus 404\n\n"
                   "page *\nframe https://other.example/f\n");
    ASSERT_EQ(Navigate(kPortal), S_OK);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(sink.Count(DISPID_NAVIGATEERROR), 1u);
    EXPECT_EQ(sink.Count(DISPID_DOCUMENTCOMPLETE), 1u);
    sink.events.clear();
    ASSERT_EQ(Navigate(L"https://other.example/"), S_OK);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(sink.Count(DISPID_NAVIGATEERROR), 0u);
    EXPECT_EQ(sink.Count(DISPID_DOCUMENTCOMPLETE), 2u);
}

TEST_F(PortalBrowserFixture, ANewNavigationDropsWhatTheOldOneHadNotPlayed)
{
    CreateAndEmbed();
    // Both BeforeNavigate2 events fire at once, because no messages are pumped between the calls.
    // Only the second navigation then plays through.
    ASSERT_EQ(Navigate(L"https://first.example/"), S_OK);
    ASSERT_EQ(Navigate(L"https://second.example/"), S_OK);
    ASSERT_TRUE(WaitIdle());
    const std::vector<DISPID> expected{DISPID_BEFORENAVIGATE2, DISPID_BEFORENAVIGATE2, DISPID_NAVIGATECOMPLETE2,
                                       DISPID_DOCUMENTCOMPLETE};
    ASSERT_EQ(Ids(sink), expected);
    EXPECT_EQ(sink.events[0].url, L"https://first.example/");
    EXPECT_EQ(sink.events[3].url, L"https://second.example/");
}

TEST_F(PortalBrowserFixture, ReleasedWhileANavigationIsPlayingItPlaysNoMore)
{
    CreateAndEmbed("page *\nframe https://portal.example/a\ncall {}\n");
    ASSERT_EQ(Navigate(kPortal), S_OK);
    // Releasing before any message is pumped leaves the playback messages already queued;
    // dispatching them must raise nothing more and make no external call.
    ReleaseBrowser();
    EXPECT_EQ(PortalLiveObjects(), 0);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    EXPECT_EQ(Ids(sink), std::vector<DISPID>{DISPID_BEFORENAVIGATE2});
    EXPECT_TRUE(external.calls.empty());
}

TEST_F(PortalBrowserFixture, LinesItDoesNotUnderstandAreRecordedAndSkipped)
{
    // A frame with no URL, a status that is not a number, an unknown word and an incomplete
    // directive are each recorded and skipped. The valid frame line after them still plays, giving
    // 2 DocumentComplete events.
    CreateAndEmbed("page *\nframe\nstatus lots\nwobble 1\nscripterror-without\nframe https://portal.example/a\n");
    ASSERT_EQ(Navigate(kPortal), S_OK);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(sink.Count(DISPID_DOCUMENTCOMPLETE), 2u);
    std::vector<std::wstring> unknown;
    for (const auto& line : session->Record(L"scenario"))
        unknown.push_back(line.Field(2));
    // Read once at creation and again for the navigation.
    const std::vector<std::wstring> expected{L"frame", L"status lots", L"wobble 1", L"scripterror-without",
                                             L"frame", L"status lots", L"wobble 1", L"scripterror-without"};
    EXPECT_EQ(unknown, expected);
}

// "redirect": once the top document has completed the location is another address, reported as
// a new top-level NavigateComplete2, and the page's script runs there.
TEST_F(PortalBrowserFixture, ARedirectMovesTheLocationBeforeTheScriptRuns)
{
    // The redirect comes after the top DocumentComplete as a second top-level NavigateComplete2.
    // The "call" line's script runs at the new address, making one external call, and is recorded
    // after the redirect.
    CreateAndEmbed("page *\nredirect https://elsewhere.example/login\ncall {}\n");
    ASSERT_EQ(Navigate(kPortal), S_OK);
    ASSERT_TRUE(WaitIdle());
    const std::vector<DISPID> expected{DISPID_BEFORENAVIGATE2, DISPID_NAVIGATECOMPLETE2, DISPID_DOCUMENTCOMPLETE,
                                       DISPID_NAVIGATECOMPLETE2};
    ASSERT_EQ(Ids(sink), expected);
    EXPECT_EQ(sink.events[2].url, kPortal);
    EXPECT_EQ(sink.events[3].url, L"https://elsewhere.example/login");
    BSTR location = nullptr;
    ASSERT_EQ(web->get_LocationURL(&location), S_OK);
    EXPECT_STREQ(location, L"https://elsewhere.example/login");
    SysFreeString(location);
    EXPECT_EQ(external.calls.size(), 1u);
    std::vector<std::wstring> kinds;
    for (const auto& line : session->Record()) {
        if (line.Kind() == L"redirect" || line.Kind() == L"script")
            kinds.push_back(line.Kind() + L" " + line.Field(1));
    }
    EXPECT_EQ(kinds, (std::vector<std::wstring>{L"redirect url=https://elsewhere.example/login",
                                                L"script name=g_callCppFunc"}));
}
