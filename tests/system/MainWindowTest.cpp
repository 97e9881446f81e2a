// The real wxlm_main.exe with the stand-in browser, the recorder as platform client and game
// manager, and the stand-in game, driven as the platform client and a user would drive it.
#include <gtest/gtest.h>
#include <windows.h>

#include "LauncherSession.h"
#include "LoaderMessages.h"
#include "RecorderWindow.h"
#include "TestPaths.h"

#include <algorithm>
#include <functional>

using namespace wxlmtest;

namespace {

// Base address of every navigation these tests expect; the tests append the query to it and
// compare it with what NavigatedUrl returns.
const std::string PortalBase = "https://" + Narrow(WXLM_PORTAL_HOST) + "/client/index/wxlm";

// Walks the browser's records in order and returns the address on the first "navigate" line only,
// so a later navigation such as a redirect is not seen. Returns an empty string when the launcher
// never navigated, which the token-login test relies on.
std::string NavigatedUrl(const LauncherSession& session)
{
    for (const std::string& line : session.BrowserRecords()) {
        // rfind from position 0 matches only at the start, so this is a prefix test; substr(9)
        // then drops the eight letters of "navigate" and its tab.
        if (line.rfind("navigate\t", 0) == 0)
            return line.substr(9);
    }
    return {};
}

// Reads through the whole screen's DC, so it sees what is really shown, including any window lying
// on top. The DC is released on each call.
COLORREF ScreenPixel(int x, int y)
{
    const HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return colour;
}

// The expected query order (fileparam, token, source, qvext, tokenLogin) is not the command tail's
// order, and --installed=1 does not appear in it. "a&b" and "bag=7" are expected unescaped, so the
// test pins both the order and the raw values.
TEST(MainWindowTest, PortalAddressCarriesTheQueryInOrderAndTheWindowComesForward)
{
    LauncherSession session(LauncherSession::GameEntry::InTestbed, L"bag=7");
    ASSERT_TRUE(session.Start(L"--tokenLogin=0 --qvext=ex --source=a&b --token=tk --installed=1"));
    ASSERT_TRUE(session.WaitPageComplete());
    EXPECT_EQ(NavigatedUrl(session), PortalBase + "?fileparam=bag=7&token=tk&source=a&b&qvext=ex&tokenLogin=0");
    // Silent mode is set before the navigation starts.
    const std::vector<std::string> records = session.BrowserRecords();
    const auto silent = std::find(records.begin(), records.end(), "silent\t1");
    const auto navigate = std::find_if(records.begin(), records.end(),
                                       [](const std::string& line) { return line.rfind("navigate\t", 0) == 0; });
    // If "silent\t1" was never recorded, silent equals end, so its index is the size of the
    // records and this comparison fails too; the next line names that case outright.
    EXPECT_LT(silent - records.begin(), navigate - records.begin());
    EXPECT_NE(silent, records.end());
    ASSERT_TRUE(session.WaitVisible());
    const HWND window = session.Window();
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }));
    RECT rc = {};
    GetWindowRect(window, &rc);
    // 960 by 620 is the whole window. The pixel check and the click test below use x 480, its
    // horizontal middle.
    EXPECT_EQ(rc.right - rc.left, 960);
    EXPECT_EQ(rc.bottom - rc.top, 620);
    // The stand-in page, not an empty white window: its orange start button in the middle.
    EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(rc.left + 480, rc.top + 230) == RGB(230, 120, 20); }));
    EXPECT_TRUE(session.HasLogMessage("m_nGameInstalled is1"));
    // Posted rather than sent, so the test does not block on the launcher's thread; a user's close
    // is expected to end with exit code 0.
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(session.WaitExit(), 0);
}

TEST(MainWindowTest, OnlyTheFileParamWhenNothingElseIsGiven)
{
    LauncherSession session(LauncherSession::GameEntry::InTestbed);
    ASSERT_TRUE(session.Start(L"--winid=0 --typeMode=0"));
    ASSERT_TRUE(session.WaitPageComplete());
    // --winid=0 and --typeMode=0 add nothing to the query, so only fileparam is left, with an
    // empty value.
    EXPECT_EQ(NavigatedUrl(session), PortalBase + "?fileparam=");
    ASSERT_TRUE(session.WaitVisible());
    EXPECT_EQ(session.CloseWindow(), 0);
}

TEST(MainWindowTest, TokenOneLoadsThePageButNeverShowsTheWindow)
{
    LauncherSession session;
    ASSERT_TRUE(session.Start(L"--source=QV --token=1"));
    ASSERT_TRUE(session.WaitPageComplete());
    ASSERT_TRUE(session.WaitForWindow());
    // Posted after the page's report, so handled after it.
    PostMessageW(session.Window(), WM_LOADER_CLOSE, 0, 0);
    EXPECT_EQ(session.WaitExit(), 0);
    EXPECT_FALSE(session.HasLogMessage("OnShowMainWnd enter"));
}

TEST(MainWindowTest, TokenLoginStartsTheGameAtOnceWithoutWindowOrPage)
{
    LauncherSession session;
    ASSERT_TRUE(session.Start(L"--source=QV --tokenLogin=1 --token=tk --winid=1234 --gameMgrId=5566"));
    EXPECT_EQ(session.WaitExit(), 0);
    ASSERT_TRUE(session.WaitForGameStart());
    // The game gets --winid with the gameMgrId value (5566), not the command line's 1234. No
    // --gameMgrId argument of its own appears in the list.
    const std::vector<std::string> expected = {"--source=QV", "--tokenLogin=1", "--token=tk", "--winid=5566"};
    EXPECT_EQ(session.GameStarts().at(0), expected);
    EXPECT_TRUE(NavigatedUrl(session).empty());
    EXPECT_FALSE(session.HasLogMessage("OnShowMainWnd enter"));
}

TEST(MainWindowTest, OpenGameFromThePageStartsTheGameAndEnds)
{
    LauncherSession session;
    session.SetScenario("page *\ncall {\"funcation_name\":\"open_game\"}\n");
    ASSERT_TRUE(session.Start(L"--source=QV --token=tk --qvext=q1"));
    EXPECT_EQ(session.WaitExit(), 0);
    ASSERT_TRUE(session.WaitForGameStart());
    // With no token or qvext in the page's call, the game gets the command tail's arguments
    // unchanged and in their order.
    const std::vector<std::string> expected = {"--source=QV", "--token=tk", "--qvext=q1"};
    EXPECT_EQ(session.GameStarts().at(0), expected);
    EXPECT_TRUE(session.HasLogMessage("open_game call"));
}

TEST(MainWindowTest, PageTokenAndQvextReplaceTheCommandLines)
{
    LauncherSession session;
    session.SetScenario(
        "page *\ncall {\"funcation_name\":\"open_game\",\"token\":\"page tok\",\"qvext\":\"p\\\"x\"}\n");
    ASSERT_TRUE(session.Start(L"--source=QV --token=tk --qvext=q1 --typeMode=2"));
    EXPECT_EQ(session.WaitExit(), 0);
    ASSERT_TRUE(session.WaitForGameStart());
    // The scenario's JSON "p\"x" decodes to p"x, and the game must get it as one argument, quote
    // included. "page tok" must likewise arrive as one argument despite its space. --typeMode=2
    // passes through after the replaced values.
    const std::vector<std::string> expected = {"--source=QV", "--token=page tok", "--qvext=p\"x", "--typeMode=2"};
    EXPECT_EQ(session.GameStarts().at(0), expected);
}

TEST(MainWindowTest, ClickingStartOnThePageStartsTheGame)
{
    LauncherSession session;
    ASSERT_TRUE(session.Start(L"--source=QV --token=tk"));
    ASSERT_TRUE(session.WaitVisible());
    // 480,230 is the client point where the first test expects the orange start button.
    ASSERT_TRUE(ClickLauncherPage(session.Window(), {480, 230}, false));
    EXPECT_EQ(session.WaitExit(), 0);
    ASSERT_TRUE(session.WaitForGameStart());
    EXPECT_EQ(session.GameStarts().at(0), (std::vector<std::string>{"--source=QV", "--token=tk"}));
}

TEST(MainWindowTest, AForeignOpenGameMessageIsIgnored)
{
    LauncherSession session;
    ASSERT_TRUE(session.Start(L"--source=QV --token=tk"));
    ASSERT_TRUE(session.WaitVisible());
    // A wParam that did not come from the page bridge: the launcher must log the refusal, keep
    // running and start no game.
    PostMessageW(session.Window(), WM_LOADER_OPEN_GAME, 0x00401000, 0);
    ASSERT_TRUE(session.WaitForLogMessage("WM_LOADER_OPEN_GAME ignored: not a request of the page bridge"));
    EXPECT_TRUE(session.Process().IsRunning());
    EXPECT_TRUE(session.GameStarts().empty());
    EXPECT_EQ(session.CloseWindow(), 0);
}

TEST(MainWindowTest, WithoutUninstallEntryTheGameIsBesideTheLauncher)
{
    TempDir install;
    // The launcher and the game are copied into one folder. With no uninstall entry, starting the
    // launcher from there must find wxlm.exe beside itself.
    ASSERT_TRUE(CopyFileW(MainExePath().c_str(), (install / L"wxlm_main.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(TestbedPath(L"wxlm.exe").c_str(), (install / L"wxlm.exe").c_str(), FALSE));
    LauncherSession session(LauncherSession::GameEntry::None);
    ASSERT_TRUE(session.Start(L"--source=QV --tokenLogin=1 --token=tk", install / L"wxlm_main.exe"));
    EXPECT_EQ(session.WaitExit(), 0);
    ASSERT_TRUE(session.WaitForGameStart());
}

TEST(MainWindowTest, MissingGameTellsTheGameManagerAndCloses)
{
    RecorderWindow manager;
    ASSERT_TRUE(manager.Start(L"game manager"));
    LauncherSession session(LauncherSession::GameEntry::None);
    // No uninstall entry, and no game beside the launcher's build path: the manager's window
    // handle, given as a number, receives the failure notice.
    ASSERT_TRUE(session.Start(L"--source=QV --tokenLogin=1 --token=tk --gameMgrId=" + manager.HwndText()));
    EXPECT_EQ(session.WaitExit(), 0);
    ASSERT_TRUE(manager.WaitForRecords(1));
    EXPECT_EQ(manager.Records()[0].message, WM_GAMEMGR_LAUNCH_FAILED);
    EXPECT_TRUE(session.GameStarts().empty());
}

TEST(MainWindowTest, TypeModeOneTellsTheGameManagerTheLauncherIsReady)
{
    RecorderWindow manager;
    ASSERT_TRUE(manager.Start(L"game manager"));
    LauncherSession session;
    ASSERT_TRUE(session.Start(L"--source=QV --token=tk --typeMode=1 --gameMgrId=" + manager.HwndText()));
    // WM_GAMEMGR_LOADER_READY is expected as the manager's first recorded message.
    ASSERT_TRUE(manager.WaitForRecords(1));
    EXPECT_EQ(manager.Records()[0].message, WM_GAMEMGR_LOADER_READY);
    ASSERT_TRUE(session.WaitVisible());
    EXPECT_EQ(session.CloseWindow(), 0);
}

// One way of closing the launcher. close returns an empty string when its steps worked. notified
// says whether the client window must get exactly one WM_COPYDATA.
struct CloseCase {
    const char* name;
    std::wstring source;
    std::function<std::string(HWND)> close; // what went wrong on the way, or ""
    bool notified;
};

bool IsMenuHighlight(COLORREF colour)
{
    // Either colour counts, since which of the two system colours menus highlight with depends on
    // the menu style in use.
    return colour == GetSysColor(COLOR_HIGHLIGHT) || colour == GetSysColor(COLOR_MENUHILIGHT);
}

// The first item of a shown menu is drawn highlighted, somewhere along its row.
bool FirstItemHighlighted(HWND menu)
{
    RECT rc = {};
    if (!GetWindowRect(menu, &rc))
        return false;
    // A row 3 pixels below the menu's top plus half a menu-bar height, meant to cross the first
    // item. For example, with the top at 100 and SM_CYMENU 20 this gives 113. Every third pixel is
    // tested, 4 pixels in from each side.
    const int row = rc.top + 3 + GetSystemMetrics(SM_CYMENU) / 2;
    for (int x = rc.left + 4; x < rc.right - 4; x += 3) {
        if (IsMenuHighlight(ScreenPixel(x, row)))
            return true;
    }
    return false;
}

// Opens the tray menu and chooses its exit item with the keys, as a user does: waiting for the
// menu to show, for the item to be highlighted and for the menu to close.
std::string ChooseExitInTrayMenu(HWND window)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    // An lParam of WM_RBUTTONDOWN imitates the tray icon's callback for a right press.
    PostMessageW(window, WM_LOADER_TRAY_NOTIFY, 0, WM_RBUTTONDOWN);
    // "#32768" is the system's class for pop-up menus; the menu is looked for among the launcher
    // process's windows.
    const HWND menu = WaitForDialog(processId, L"#32768", nullptr);
    if (menu == nullptr)
        return "the tray menu did not show within 20 s";
    // Down highlights the first item. Only once it is seen highlighted is Enter sent, so the
    // choice does not race the menu's drawing.
    PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    if (!WaitUntil([&] { return FirstItemHighlighted(menu); }))
        return IsWindowVisible(menu) ? "the menu showed, but Down did not highlight its item"
                                     : "the menu closed before its item was chosen";
    PostMessageW(menu, WM_CHAR, L'\r', 0);
    if (!WaitUntil([&] { return !IsWindowVisible(menu); }))
        return "the menu stayed open after Enter on its highlighted item";
    return {};
}

TEST(MainWindowTest, EveryClosePathNotifiesTheClientOnlyForQV)
{
    const auto pageClose = [](HWND window) {
        // 940,20 lies near the top right of the 960-wide window, where the page's close button is
        // clicked.
        return ClickLauncherPage(window, {940, 20}, false) ? std::string() : "the page's close was not clicked";
    };
    const auto taskBarClose = [](HWND window) {
        // SC_CLOSE is the command the task bar's close sends.
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return std::string();
    };
    // Only "QV" notifies; lower-case "qv" must not, so the source is compared with its case.
    const CloseCase cases[] = {
        {"page QV", L"QV", pageClose, true},
        {"task bar QV", L"QV", taskBarClose, true},
        {"exit menu QV", L"QV", ChooseExitInTrayMenu, true},
        {"page qv", L"qv", pageClose, false},
        {"task bar qv", L"qv", taskBarClose, false},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecorderWindow client;
        ASSERT_TRUE(client.Start(L"client"));
        LauncherSession session;
        ASSERT_TRUE(session.Start(L"--source=" + c.source + L" --token=tk --winid=" + client.HwndText()));
        ASSERT_TRUE(session.WaitVisible());
        const std::string trouble = c.close(session.Window());
        EXPECT_EQ(trouble, "");
        EXPECT_EQ(session.WaitExit(), 0);
        // The notice is sent, and waited for, before the launcher closes.
        ASSERT_EQ(client.Records().size(), c.notified ? 1u : 0u);
        if (c.notified) {
            EXPECT_EQ(client.Records()[0].kind, RecordedMessage::Kind::CopyData);
            EXPECT_EQ(client.Records()[0].bytes.size(), 528u);
        }
    }
}

TEST(MainWindowTest, SecondStartBringsTheWindowForward)
{
    LauncherSession session;
    ASSERT_TRUE(session.Start(L"--source=QV --token=tk"));
    ASSERT_TRUE(session.WaitVisible());
    ShowWindow(session.Window(), SW_MINIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(session.Window()) != FALSE; }));
    // A second launcher with another source must end with 0, and the running one's minimised
    // window must come back.
    EXPECT_EQ(RunToEnd(MainExePath(), L"--source=other"), 0u);
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(session.Window()) && IsWindowVisible(session.Window()); }));
    EXPECT_EQ(session.CloseWindow(), 0);
}

// The page's minimise request, from its "_" button and from its own script: the real launcher's
// window goes to the task bar, and the launcher keeps running until it is closed.
TEST(MainWindowTest, ThePagesMinimiseRequestMinimisesTheRunningLauncher)
{
    struct Case {
        const char* name;
        const char* scenario;
    };
    const Case cases[] = {
        {"the page's button", nullptr},
        {"the page's script", "page *\ncall {\"funcation_name\":\"min_wnd\"}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherSession session;
        if (c.scenario != nullptr)
            session.SetScenario(c.scenario);
        ASSERT_TRUE(session.Start(L"--source=QV --token=tk"));
        ASSERT_TRUE(session.WaitVisible());
        const HWND window = session.Window();
        if (c.scenario == nullptr) {
            EXPECT_FALSE(IsIconic(window));
            // 900,20 is the page's "_" button; the script case needs no click, since the scenario
            // calls min_wnd by itself.
            ASSERT_TRUE(ClickLauncherPage(window, {900, 20}));
        }
        EXPECT_TRUE(WaitUntil([&] { return IsIconic(window) != FALSE; }));
        EXPECT_TRUE(session.HasLogMessage("min_wnd call"));
        EXPECT_TRUE(session.Process().IsRunning());
        // The same window is still the process's launcher window, so minimising neither replaced
        // nor destroyed it.
        EXPECT_EQ(FindLauncherWindow(session.Process().Pid()), window);
        EXPECT_EQ(session.CloseWindow(), 0);
    }
}

TEST(MainWindowTest, SecondStartNeverShowsAHiddenWindow)
{
    LauncherSession session;
    ASSERT_TRUE(session.Start(L"--source=QV --token=1"));
    ASSERT_TRUE(session.WaitPageComplete());
    ASSERT_TRUE(session.WaitForWindow());
    EXPECT_EQ(RunToEnd(MainExePath(), L"--source=other"), 0u);
    ASSERT_TRUE(session.WaitForLogMessage("OnShowMainWnd enter"));
    EXPECT_FALSE(IsWindowVisible(session.Window()));
    EXPECT_EQ(session.CloseWindow(), 0);
}

TEST(MainWindowTest, UnreachablePortalShowsTheSystemBoxAndEnds)
{
    LauncherSession session;
    session.SetScenario("page *\nstatus 0x800C0005\n");
    ASSERT_TRUE(session.Start(L"--source=QV --token=tk"));
    // "#32770" is the system's dialog class. The launcher's own window exists but is hidden while
    // the box is up, and OK ends the process.
    const HWND box = WaitForDialog(session.Process().Pid(), L"#32770", L"提示");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(FindWindowExW(box, nullptr, L"Static", L"网络连接异常"), nullptr);
    ASSERT_TRUE(session.WaitForWindow());
    EXPECT_FALSE(IsWindowVisible(session.Window()));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(session.WaitExit(), 0);
}

TEST(MainWindowTest, DownloadFailuresShowTheSkinnedBoxWhichEndsTheLauncher)
{
    for (const UINT message : {WM_LOADER_FILES_RELEASED, WM_LOADER_NETWORK_STATE}) {
        SCOPED_TRACE(message);
        LauncherSession session;
        ASSERT_TRUE(session.Start(L"--source=QV --token=tk"));
        ASSERT_TRUE(session.WaitVisible());
        // Either message with wParam 1 must bring up the skinned box.
        PostMessageW(session.Window(), message, 1, 0);
        const HWND box = WaitForDialog(session.Process().Pid(), L"CustomMsgBoxClass", L"CustomMsgBox");
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(WaitPainted(box));
        // The box's OK button, 96 by 32 at 172,46 inside the layout below the message line.
        const LPARAM ok = MAKELPARAM(172 + 48, 134 + 28 + 46 + 16);
        // The click point traces to 220,224: 172 + 48 is the middle of the 96-wide button, and 134
        // + 28 + 46 + 16 reaches its middle row, 16 being half of 32. Down then up at one point is
        // a click.
        PostMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, ok);
        PostMessageW(box, WM_LBUTTONUP, 0, ok);
        EXPECT_EQ(session.WaitExit(), 0);
    }
}

// The window as start-up makes it: the overlapped window's style without the caption (the skin
// draws its own), clipping its children, no extended style of its own, centred in the work area.
TEST(MainWindowTest, TheWindowHasItsStyleAndIsCentredInTheWorkArea)
{
    LauncherSession session;
    ASSERT_TRUE(session.Start(L"--source=QV --token=tk"));
    // Created visible and hidden at once: it is seen here only once the page has shown it.
    ASSERT_TRUE(session.WaitPageComplete());
    ASSERT_TRUE(session.WaitVisible());
    const HWND window = session.Window();
    const DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    // WS_OVERLAPPEDWINDOW includes WS_CAPTION. Removing it leaves the system menu, sizing frame,
    // and minimise and maximise boxes, plus the clipping flags and WS_VISIBLE.
    const DWORD expected = (WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN) & ~WS_CAPTION;
    // Minimised and maximised are masked off, so the window's current state does not decide the
    // result.
    EXPECT_EQ(style & ~(WS_MAXIMIZE | WS_MINIMIZE), expected) << std::hex << style;
    // The system adds the edge of a sizing frame by itself.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)) & ~WS_EX_WINDOWEDGE, 0u);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT& work = monitor.rcWork;
    RECT rc = {};
    GetWindowRect(window, &rc);
    // Centred, but kept inside the work area, its left and top edges first.
    const auto centred = [](int low, int high, int size) {
        // Centres, then clamps so the left or top edge stays inside. A 960 window in a 0..1920
        // area gives 480. In a 0..800 area: 400 - 480 = -80, and the upper bound max(0, -160) = 0,
        // so the result is 0.
        return std::clamp(low + (high - low) / 2 - size / 2, low, std::max(low, high - size));
    };
    const int x = centred(work.left, work.right, rc.right - rc.left);
    const int y = centred(work.top, work.bottom, rc.bottom - rc.top);
    EXPECT_EQ(rc.left, x);
    EXPECT_EQ(rc.top, y);
    EXPECT_EQ(session.CloseWindow(), 0);
}

} // namespace
