/*
 * Drives GameLoaderWnd through the fixture. Each test opens a window from a JSON command text,
 * then either sends it the loader's own messages or calls OnOpenGame directly. It then checks
 * controls, timers, queued messages, log lines and the arguments the launched game recorded. Close
 * notices are checked through RecorderWindow clients. Loops reopen a window per case after
 * WaitClosed, so each case starts fresh.
 */
#include <gtest/gtest.h>

#include "Common.h"
#include "GameLoaderWndFixture.h"

#include "LoaderMessages.h"
#include "OpenGameRequests.h"

#include "controls/text/Label.h"
#include "controls/text/Progress.h"

#include "ChildProcess.h"
#include "RecorderWindow.h"
#include "TestPaths.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <thread>

namespace guitest {

namespace {

using wxlmtest::RecorderWindow;

// A missing control yields a placeholder, so the comparison fails readably instead of
// dereferencing null.
std::wstring LabelText(Tarvo::CControlUI* control)
{
    return control ? std::wstring(static_cast<const wchar_t*>(control->Text())) : L"<no control>";
}

// Returns -1 when the control is missing or is not a CProgressUI, so such a case fails every
// expected value below.
int ProgressValue(Tarvo::CControlUI* control)
{
    auto* progress = dynamic_cast<Tarvo::CProgressUI*>(control);
    return progress ? progress->Value() : -1;
}

using GameLoaderWndTest = GameLoaderWndFixture;

TEST_F(GameLoaderWndTest, TokenLoginWithoutTokenLoadsNothingAndEnds)
{
    // tokenLogin 1 with no token: the hidden window must close by itself without loading the page
    // or starting a game.
    Open(L"{\"tokenLogin\":\"1\"}");
    EXPECT_FALSE(IsWindowVisible(Hwnd()));
    EXPECT_TRUE(WaitClosed()) << "a hidden window would hold the single-instance mutex for good";
    EXPECT_TRUE(HasLogMessage("tokenLogin 1 without a token: nothing to start"));
    EXPECT_FALSE(HasLogMessage("GameLoaderWnd LoadWeb"));
    EXPECT_FALSE(GameStarted());
}

TEST_F(GameLoaderWndTest, TheGameIsFoundThroughTheUninstallEntry)
{
    Open(IdleLauncher);
    EXPECT_TRUE(HasLogMessage("GameLoaderWnd LoadWeb"));
    EXPECT_FALSE(IsWindowVisible(Hwnd()));
    // The fixture's DisplayIcon names testbed\\wxlm_main.exe; the launcher takes that folder and
    // expects wxlm.exe in it.
    EXPECT_EQ(Window()->GameExePath(), wxlmtest::TestbedPath(L"wxlm.exe"));
}

TEST_F(GameLoaderWndTest, ThePortalRequestArmsTheLoadTimerAndTheFirstDocumentDisarmsIt)
{
    Open(IdleLauncher);
    // KillTimer returns nonzero only for a live timer, so it both checks the timer and disarms it.
    // A fresh window is opened for the second half to get an armed timer again.
    EXPECT_TRUE(KillTimer(Hwnd(), ID_TIMER_PORTAL_LOAD)) << "armed when the page is requested";
    DestroyWindow(Hwnd());
    ASSERT_TRUE(WaitClosed());
    Open(IdleLauncher);
    SendMessageW(Hwnd(), WM_LOADER_PAGE_LOADED, 0, 0);
    EXPECT_FALSE(KillTimer(Hwnd(), ID_TIMER_PORTAL_LOAD)) << "a slow top document must not close a shown page";
}

TEST_F(GameLoaderWndTest, ThePortalLoadTimeoutTakesTheUnreachablePortalPath)
{
    Open(IdleLauncher);
    // The timeout is delivered by hand. Its handler posts WM_LOADER_NAVIGATE_FAILED to the window,
    // and PM_REMOVE takes that message off the queue so no later pump dispatches it.
    SendMessageW(Hwnd(), WM_TIMER, ID_TIMER_PORTAL_LOAD, 0);
    EXPECT_TRUE(HasLogMessage("no document completed within 30 s"));
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, Hwnd(), WM_LOADER_NAVIGATE_FAILED, WM_LOADER_NAVIGATE_FAILED, PM_REMOVE));
    // A document completing after all does not show the window behind the box.
    EXPECT_FALSE(PeekMessageW(&msg, Hwnd(), WM_LOADER_PAGE_LOADED, WM_LOADER_PAGE_LOADED, PM_NOREMOVE));
}

// A damaged skin resource may lack the browser control; the launcher must not stay hidden for good.
class LoaderWithoutBrowser : public GameLoaderWnd {
public:
    using GameLoaderWnd::GameLoaderWnd;
    // Returns no control for any custom name, so the browser control "ie" is never built.
    Tarvo::CControlUI* CreateCustomControl(const wchar_t*) override { return nullptr; }
};

TEST_F(GameLoaderWndTest, ASkinWithoutTheBrowserTakesTheUnreachablePortalPath)
{
    Open(new LoaderWithoutBrowser(IdleLauncher));
    EXPECT_EQ(Control(L"ie"), nullptr);
    EXPECT_TRUE(HasLogMessage("no browser control \"ie\" in the skin"));
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, Hwnd(), WM_LOADER_NAVIGATE_FAILED, WM_LOADER_NAVIGATE_FAILED, PM_REMOVE));
}

TEST_F(GameLoaderWndTest, ProgressMessagesFollowTheBarsRules)
{
    Open(IdleLauncher);
    Tarvo::CControlUI* progress = Control(L"progress");
    Tarvo::CControlUI* tip = Control(L"progTip");
    const std::wstring downloading = L"正在下载游戏文件，请耐心等待.";
    ASSERT_EQ(LabelText(tip), downloading);

    struct Step {
        WPARAM value;
        int bar;
        std::wstring tip;
    };
    // Traced: 150 leaves the bar at 0. The first 100 fills it and keeps the download tip. The
    // second 100, arriving on a full bar, switches the tip. 40 lowers the bar, and 150 then leaves
    // it at 40.
    const Step steps[] = {
        {150, 0, downloading},       // outside 0..100: the bar keeps its value
        {100, 100, downloading},     // the bar was not yet full
        {100, 100, L"正在释放文件"}, // it was full before this message
        {40, 40, L"正在释放文件"},   {150, 40, L"正在释放文件"},
    };
    for (const Step& step : steps) {
        SendMessageW(Hwnd(), WM_LOADER_PROGRESS, step.value, 0);
        EXPECT_EQ(ProgressValue(progress), step.bar) << step.value;
        EXPECT_EQ(LabelText(tip), step.tip) << step.value;
    }
}

TEST_F(GameLoaderWndTest, ProgressTipTimerCyclesItsDots)
{
    Open(IdleLauncher);
    const std::wstring texts[] = {L"正在下载游戏文件，请耐心等待.", L"正在下载游戏文件，请耐心等待..",
                                  L"正在下载游戏文件，请耐心等待..."};
    std::vector<int> seen;
    for (int tick = 0; tick < 6; ++tick) {
        // Sends the timer with id 1124 six times. Each tick must show one of the three texts, and
        // the index must advance by one, wrapping from 2 to 0.
        SendMessageW(Hwnd(), WM_TIMER, 1124, 0);
        const std::wstring text = LabelText(Control(L"progTip"));
        const auto found = std::find(std::begin(texts), std::end(texts), text);
        ASSERT_NE(found, std::end(texts)) << tick;
        seen.push_back(static_cast<int>(found - std::begin(texts)));
    }
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], (seen[i - 1] + 1) % 3);
}

struct PageRequestCase {
    std::string request;
    std::vector<std::string> arguments; // empty: no launch
};

TEST_F(GameLoaderWndTest, PageRequestsReplaceTokenAndQvextOrLeaveThem)
{
    // Requests that are not objects, and values that are not strings, keep the command's token and
    // qvext. String values replace them one by one, and a space stays inside a single argument.
    // funcation_name has no effect on the arguments.
    const PageRequestCase cases[] = {
        {"{}", {"--source=QV", "--token=cmd", "--qvext=ce"}},
        {"[1,2]", {"--source=QV", "--token=cmd", "--qvext=ce"}},
        {"7", {"--source=QV", "--token=cmd", "--qvext=ce"}},
        {"{\"token\":5,\"qvext\":null}", {"--source=QV", "--token=cmd", "--qvext=ce"}},
        {"{\"funcation_name\":\"open_game\",\"token\":\"pt\"}", {"--source=QV", "--token=pt", "--qvext=ce"}},
        {"{\"token\":\"pt 2\",\"qvext\":\"px\"}", {"--source=QV", "--token=pt 2", "--qvext=px"}},
    };
    for (const PageRequestCase& c : cases) {
        SCOPED_TRACE(c.request);
        Open(L"{\"source\":\"QV\",\"token\":\"cmd\",\"qvext\":\"ce\"}");
        Window()->OnOpenGame(std::make_unique<std::string>(c.request));
        EXPECT_FALSE(IsWindowVisible(Hwnd()));
        // The game writes its log on its own, so the test pumps until the end line appears. The
        // log is deleted after each case so the next case's GameStarted begins false.
        ASSERT_TRUE(PumpUntil([this] { return GameStarted(); }));
        EXPECT_EQ(GameArguments(), c.arguments);
        EXPECT_TRUE(WaitClosed());
        ClearGameLog();
    }
}

TEST_F(GameLoaderWndTest, RequestThatIsNotJsonStartsNothingAndQuotesTheCommandText)
{
    const std::wstring commandText = L"{\"source\":\"QV\",\"token\":\"cmd\"}";
    Open(commandText);
    Window()->OnOpenGame(std::make_unique<std::string>("open the game"));
    PumpPending();
    EXPECT_TRUE(HasLogMessage("reader.parse:" + wxlmtest::Narrow(commandText) + " false"));
    EXPECT_TRUE(IsWindow(Hwnd()));
    EXPECT_FALSE(GameStarted());
}

TEST_F(GameLoaderWndTest, OnlyRequestsHandedOverByTheBridgeAreTaken)
{
    Open(L"{\"source\":\"QV\",\"token\":\"cmd\"}");
    // Another program's wParam: never read, never freed.
    std::string foreign = "{\"token\":\"injected\"}";
    // Neither a pointer into this process nor an arbitrary number came from OpenGameRequests, so
    // both are dropped. foreign staying unchanged shows nothing was written through it.
    PostMessageW(Hwnd(), WM_LOADER_OPEN_GAME, reinterpret_cast<WPARAM>(&foreign), 0);
    PostMessageW(Hwnd(), WM_LOADER_OPEN_GAME, 0x12345678, 0);
    PumpPending();
    EXPECT_EQ(foreign, "{\"token\":\"injected\"}");
    EXPECT_FALSE(GameStarted());
    EXPECT_TRUE(IsWindow(Hwnd()));
    EXPECT_TRUE(HasLogMessage("WM_LOADER_OPEN_GAME ignored: not a request of the page bridge"));

    // A request posted through OpenGameRequests is accepted. It carries no token, so the command's
    // cmd is used, and with no qvext anywhere no --qvext argument appears. Pending reaching 0
    // shows the request was taken.
    ASSERT_TRUE(OpenGameRequests::Post(Hwnd(), WM_LOADER_OPEN_GAME, "{\"funcation_name\":\"open_game\"}"));
    ASSERT_TRUE(PumpUntil([this] { return GameStarted(); }));
    EXPECT_EQ(GameArguments(), (std::vector<std::string>{"--source=QV", "--token=cmd"}));
    EXPECT_EQ(OpenGameRequests::Pending(), 0u);
    EXPECT_TRUE(WaitClosed());
}

TEST_F(GameLoaderWndTest, ActivateKeepsAHiddenWindowHidden)
{
    Open(IdleLauncher);
    // The activation message runs OnShowMainWnd but does not reveal a window that was never shown.
    SendMessageW(Hwnd(), WM_LOADER_ACTIVATE, 0, 0);
    EXPECT_TRUE(HasLogMessage("OnShowMainWnd enter"));
    EXPECT_FALSE(IsWindowVisible(Hwnd()));
}

TEST_F(GameLoaderWndTest, ActivateRestoresAMinimisedWindow)
{
    Open(IdleLauncher);
    ShowWindow(Hwnd(), SW_SHOWMINIMIZED);
    ASSERT_TRUE(IsIconic(Hwnd()));
    SendMessageW(Hwnd(), WM_LOADER_ACTIVATE, 0, 0);
    EXPECT_FALSE(IsIconic(Hwnd()));
    EXPECT_TRUE(IsWindowVisible(Hwnd()));
}

TEST_F(GameLoaderWndTest, PageLoadedShowsTheBrowserAndTheWindowUnlessTokenIsOne)
{
    // Token 1 keeps the window hidden after the page loads; any other token shows it. In both
    // cases the browser control stays hidden until WM_LOADER_PAGE_LOADED, and each case destroys
    // its window before the next Open.
    for (const auto& [token, shown] : {std::pair{L"tk", true}, std::pair{L"1", false}}) {
        Open(std::wstring(L"{\"token\":\"") + token + L"\"}");
        Tarvo::CControlUI* browser = Control(L"ie");
        ASSERT_NE(browser, nullptr);
        EXPECT_FALSE(browser->IsVisible()) << "hidden while the page loads";
        SendMessageW(Hwnd(), WM_LOADER_PAGE_LOADED, 0, 0);
        EXPECT_TRUE(browser->IsVisible());
        EXPECT_EQ(IsWindowVisible(Hwnd()) != FALSE, shown);
        DestroyWindow(Hwnd());
        EXPECT_TRUE(WaitClosed());
    }
}

TEST_F(GameLoaderWndTest, CaptionDoubleClickDoesNothing)
{
    Open(IdleLauncher);
    ShowWindow(Hwnd(), SW_SHOWNORMAL);
    SendMessageW(Hwnd(), WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(100, 10));
    PumpPending();
    EXPECT_FALSE(IsZoomed(Hwnd()));
    EXPECT_TRUE(IsWindow(Hwnd()));
}

// Every close path notifies the platform client when source is exactly "QV".
struct ClosePath {
    const char* name;
    std::function<void(HWND)> close;
};

TEST_F(GameLoaderWndTest, EveryClosePathSendsTheNoticeForQV)
{
    // Each path gets its own client, whose handle goes in winid. Exactly one WM_COPYDATA with
    // wParam 1 and 528 bytes must arrive, and its first 8 and last 4 bytes are compared as given.
    // The task-bar log line is checked once, after both paths.
    const ClosePath paths[] = {
        {"page", [](HWND hWnd) { PostMessageW(hWnd, WM_LOADER_CLOSE, 0, 0); }},
        {"task bar", [](HWND hWnd) { PostMessageW(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const ClosePath& path : paths) {
        SCOPED_TRACE(path.name);
        RecorderWindow client;
        ASSERT_TRUE(client.Start(L"client"));
        Open(L"{\"source\":\"QV\",\"winid\":\"" + client.HwndText() + L"\"}");
        path.close(Hwnd());
        EXPECT_TRUE(WaitClosed());
        ASSERT_TRUE(client.WaitForRecords(1));
        const auto records = client.Records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].kind, wxlmtest::RecordedMessage::Kind::CopyData);
        EXPECT_EQ(records[0].wParam, 1u);
        ASSERT_EQ(records[0].bytes.size(), 528u);
        EXPECT_EQ(records[0].bytes.substr(0, 8), std::string("\x01\0\0\0\x31\0\0\0", 8));
        EXPECT_EQ(records[0].bytes.substr(524), std::string("\x01\0\0\0", 4));
    }
    // The log file holds its lines in the ANSI code page.
    EXPECT_TRUE(HasLogMessage(WideToMulti(L"点击任务栏关闭窗口", CP_THREAD_ACP)));
}

TEST_F(GameLoaderWndTest, CloseSendsNothingForOtherSourcesOrWithoutClient)
{
    RecorderWindow client;
    ASSERT_TRUE(client.Start(L"client"));
    // Three cases send nothing: source is compared case-sensitively (qv fails), winid is empty, or
    // winid is 0. One client serves all three and is checked once at the end.
    for (const std::wstring& params :
         {L"\"source\":\"qv\",\"winid\":\"" + client.HwndText() + L"\"",
          std::wstring(L"\"source\":\"QV\",\"winid\":\"\""), std::wstring(L"\"source\":\"QV\",\"winid\":\"0\"")}) {
        Open(L"{" + params + L"}");
        PostMessageW(Hwnd(), WM_LOADER_CLOSE, 0, 0);
        // The notice is sent before the close is posted, so it would have arrived by now.
        EXPECT_TRUE(WaitClosed());
    }
    EXPECT_TRUE(client.Records().empty());
}

TEST_F(GameLoaderWndTest, ExitMenuClosesThroughTheSamePath)
{
    RecorderWindow client;
    ASSERT_TRUE(client.Start(L"client"));
    Open(L"{\"source\":\"QV\",\"winid\":\"" + client.HwndText() + L"\"}");
    // The menu runs its own loop on this thread; a helper picks its one item with the keyboard.
    std::thread picker([] {
        HWND menu = nullptr;
        // #32768 is the window class of popup menus. The helper waits for the menu to appear, then
        // Down and Enter select its item while WaitClosed pumps this thread.
        wxlmtest::WaitUntil([&] { return (menu = FindWindowW(L"#32768", nullptr)) != nullptr; });
        PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(menu, WM_CHAR, L'\r', 0);
    });
    PostMessageW(Hwnd(), WM_LOADER_TRAY_NOTIFY, 0, WM_RBUTTONDOWN);
    EXPECT_TRUE(WaitClosed());
    // Joined only after the window closes, because the menu appears only once this thread
    // dispatches the tray message.
    picker.join();
    EXPECT_TRUE(client.WaitForRecords(1));
}

TEST_F(GameLoaderWndTest, NetworkGoAheadEndsTheGameBeforeReturning)
{
    Open(IdleLauncher);
    wxlmtest::ChildProcess game;
    // A separate game process started with --stay keeps running; once its log has an end line, it
    // is known to be up.
    ASSERT_TRUE(game.Start(wxlmtest::TestbedPath(L"wxlm.exe"), L"--stay"));
    ASSERT_TRUE(PumpUntil([this] { return GameStarted(); }));
    // SendMessage returns only after the handler has run, so the game must already have ended when
    // it returns.
    SendMessageW(Hwnd(), WM_LOADER_NETWORK_STATE, 0, 0);
    EXPECT_FALSE(game.IsRunning());
    EXPECT_TRUE(IsWindow(Hwnd()));
}

TEST_F(GameLoaderWndTest, FilesReleasedRegistersAndStartsOrReportsTheMissingGame)
{
    RecorderWindow manager;
    ASSERT_TRUE(manager.Start(L"game manager"));
    wxlmtest::ScopedFileRestore shortcut(wxlmtest::DesktopDir() + L"\\Orvendale.lnk");
    Open(L"{\"token\":\"tk\",\"gameMgrId\":\"" + manager.HwndText() + L"\"}");
    SendMessageW(Hwnd(), WM_LOADER_FILES_RELEASED, 0, 0);
    // The fresh entry names the program files folder, where no game lies in the test prefix.
    EXPECT_EQ(LabelText(Control(L"progTip")), L"正在启动游戏");
    // The game path must differ from the testbed one because the release rewrote the entry. With
    // no game found, the manager is told the launch failed before the window closes.
    EXPECT_NE(Window()->GameExePath(), wxlmtest::TestbedPath(L"wxlm.exe"));
    EXPECT_TRUE(wxlmtest::FileExists(wxlmtest::DesktopDir() + L"\\Orvendale.lnk"));
    EXPECT_TRUE(WaitClosed());
    ASSERT_TRUE(manager.WaitForRecords(1));
    EXPECT_EQ(manager.Records()[0].message, WM_GAMEMGR_LAUNCH_FAILED);
}

} // namespace

} // namespace guitest
