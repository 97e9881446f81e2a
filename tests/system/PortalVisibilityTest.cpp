// The real wxlm_main.exe against a browser or a portal that fails in each way a player may meet:
// the launcher always shows the portal or the "网络连接异常" box, or ends; it never runs on with
// no window to see while holding the single-instance mutex.
#include <gtest/gtest.h>
#include <windows.h>

#include "LauncherSession.h"

#include <chrono>
#include <string>

using namespace wxlmtest;

namespace {

// The system box of an unreachable portal over the hidden launcher; OK ends the launcher.
void ExpectUnreachableBoxThenEnd(LauncherSession& session, std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    const HWND box = WaitForDialog(session.Process().Pid(), L"#32770", L"提示", timeout);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(FindWindowExW(box, nullptr, L"Static", L"网络连接异常"), nullptr);
    ASSERT_TRUE(session.WaitForWindow());
    EXPECT_FALSE(IsWindowVisible(session.Window()));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(session.WaitExit(), 0);
}

struct BrokenBrowserCase {
    const char* name;
    const char* scenario;
    const char* logged; // the launcher's log line, with the HRESULT
};

TEST(PortalVisibilityTest, ABrowserThatCannotBeMadeOrCannotNavigateShowsTheUnreachableBox)
{
    const BrokenBrowserCase cases[] = {
        {"no browser object", "create 0x80040154\n", "no web browser object, hr=0x80040154"},
        {"InitNew fails", "initnew 0x80004005\n", "no web browser object, hr=0x80004005"},
        {"no IWebBrowser2", "nowebbrowser\n", "no web browser object, hr=0x80004002"},
        {"Navigate2 fails", "page *\nnavigate 0x800C000D\n", "Navigate2 failed, hr=0x800C000D"},
    };
    for (const BrokenBrowserCase& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherSession session;
        session.SetScenario(c.scenario);
        ASSERT_TRUE(session.Start(L"--source=QV --token=tk"));
        ExpectUnreachableBoxThenEnd(session);
        EXPECT_TRUE(session.HasLogMessage(c.logged));
    }
}

TEST(PortalVisibilityTest, APortalThatNeverCompletesADocumentShowsTheUnreachableBoxAfter30Seconds)
{
    LauncherSession session;
    session.SetScenario("page *\nhold\n");
    ASSERT_TRUE(session.Start(L"--source=QV --token=tk"));
    ASSERT_TRUE(session.WaitForBrowserRecord("event\tNavigateComplete2\tframe=top"));
    ExpectUnreachableBoxThenEnd(session, std::chrono::seconds(50));
    EXPECT_TRUE(session.HasLogMessage("no document completed within 30 s"));
}

TEST(PortalVisibilityTest, AFrameThatCannotBeReachedLeavesAWorkingPortalShown)
{
    LauncherSession session;
    session.SetScenario("page *\nframe https://ads.invalid/a 0x800C0005\n");
    ASSERT_TRUE(session.Start(L"--source=QV --token=tk"));
    ASSERT_TRUE(session.WaitPageComplete());
    ASSERT_TRUE(session.WaitVisible());
    EXPECT_TRUE(session.HasLogMessage("frame not reachable: https://ads.invalid/a"));
    EXPECT_EQ(FindWindowW(L"#32770", L"提示"), nullptr);
    EXPECT_EQ(session.CloseWindow(), 0);
}

TEST(PortalVisibilityTest, TokenLoginWithoutATokenEnds)
{
    LauncherSession session;
    ASSERT_TRUE(session.Start(L"--source=QV --tokenLogin=1"));
    EXPECT_EQ(session.WaitExit(), 0);
    EXPECT_TRUE(session.HasLogMessage("tokenLogin 1 without a token: nothing to start"));
    EXPECT_TRUE(session.GameStarts().empty());
}

} // namespace
