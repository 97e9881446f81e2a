// The real wxlm_main.exe refusing what the page, the command line and other programs hand it
// when using it would do harm: each case runs the real route (the stand-in page's script, the
// platform client's command line, real windows) and checks what was refused and that the
// launcher went on.
#include <gtest/gtest.h>
#include <windows.h>

#include "ClientSettingsFile.h"
#include "LauncherRun.h"
#include "LauncherSession.h"
#include "LogTail.h"
#include "LoaderMessages.h"
#include "RecorderWindow.h"
#include "TestPaths.h"

#include <algorithm>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using namespace wxlmtest;

namespace {

const char* const StartedAlready = "open_game dropped: the game was started already";

std::string OpenGame(const std::string& members = {})
{
    return "call {\"funcation_name\":\"open_game\"" + members + "}\n";
}

// Two requests queued before the window takes the first: one game, one elevation prompt.
TEST(RefusalTest, OnlyTheFirstOpenGameThatStartsTheGameCounts)
{
    LauncherSession session;
    session.SetScenario("page *\n" + OpenGame(",\"token\":\"first\"") + OpenGame(",\"token\":\"second\""));
    ASSERT_TRUE(session.Start(L"--source=QV --token=tk"));
    EXPECT_EQ(session.WaitExit(), 0);
    ASSERT_TRUE(session.WaitForLogMessage(StartedAlready));
    EXPECT_EQ(session.CountLogMessages(StartedAlready), 1u);
    ASSERT_TRUE(session.WaitForGameStart());
    ASSERT_EQ(session.GameStarts().size(), 1u);
    EXPECT_EQ(session.GameStarts()[0], (std::vector<std::string>{"--source=QV", "--token=first"}));
}

// A request without a token starts nothing, so the next one still may.
TEST(RefusalTest, ARequestThatStartsNothingDoesNotCount)
{
    LauncherSession session;
    session.SetScenario("page *\n" + OpenGame() + OpenGame(",\"token\":\"later\""));
    ASSERT_TRUE(session.Start(L"--source=QV --qvext=ce"));
    EXPECT_EQ(session.WaitExit(), 0);
    ASSERT_TRUE(session.WaitForGameStart());
    ASSERT_EQ(session.GameStarts().size(), 1u);
    EXPECT_EQ(session.GameStarts()[0], (std::vector<std::string>{"--source=QV", "--token=later", "--qvext=ce"}));
    EXPECT_FALSE(session.HasLogMessage(StartedAlready));
}

struct NotIntactCase {
    const char* what;
    std::string members; // scenario text: "\\u" is one UTF-16 unit of the page's text, "\\\\u" a JSON escape
    const char* value;
};

// The page's token or qvext would reach the game other than sent: the request is refused, the
// launcher stays with its page, and the page's next request still starts the game.
TEST(RefusalTest, OpenGameWhoseTokenOrQvextWouldNotArriveIntactIsRefused)
{
    const NotIntactCase cases[] = {
        {"a NUL in the token", ",\"token\":\"a\\\\u0000b\"", "token"},
        {"a NUL in qvext", ",\"qvext\":\"x\\\\u0000--typeMode=9\"", "qvext"},
        {"a full-width letter", ",\"token\":\"\\uFF21b\"", "token"},
        {"a character outside the code page", ",\"qvext\":\"\\u4E2D\"", "qvext"},
    };
    for (const NotIntactCase& c : cases) {
        SCOPED_TRACE(c.what);
        LauncherSession session;
        session.SetScenario("page *\n" + OpenGame(c.members) + OpenGame());
        ASSERT_TRUE(session.Start(L"--source=QV --token=tk --qvext=ce"));
        EXPECT_EQ(session.WaitExit(), 0);
        EXPECT_TRUE(session.HasLogMessage(std::string("open_game refused: the page's ") + c.value +
                                          " would not reach the game intact"));
        ASSERT_TRUE(session.WaitForGameStart());
        ASSERT_EQ(session.GameStarts().size(), 1u);
        EXPECT_EQ(session.GameStarts()[0], (std::vector<std::string>{"--source=QV", "--token=tk", "--qvext=ce"}));
    }
}

struct ForeignPageCase {
    std::string location;
    std::string origin;
};

// The browser ended up on another document (a redirect, a link followed in the same window): its
// script cannot start the game, but may still close the borderless window.
TEST(RefusalTest, OnlyThePortalsOwnPageMayStartTheGame)
{
    const std::string host = Narrow(WXLM_PORTAL_HOST);
    const ForeignPageCase cases[] = {
        {"https://www.example.com/login?next=/client/index/wxlm", "https://www.example.com"},
        {"http://" + host + "/client/index/wxlm", "http://" + host},
        {"https://" + host + ".evil.test/client/index/wxlm", "https://" + host + ".evil.test"},
    };
    for (const ForeignPageCase& c : cases) {
        SCOPED_TRACE(c.location);
        LauncherSession session;
        session.SetScenario("page *\nredirect " + c.location + "\n" + OpenGame(",\"token\":\"theirs\"") +
                            "call {\"funcation_name\":\"close_wnd\"}\n");
        ASSERT_TRUE(session.Start(L"--source=QV --token=tk"));
        EXPECT_EQ(session.WaitExit(), 0);
        EXPECT_TRUE(session.HasLogMessage("open_game from another page ignored: " + c.origin));
        EXPECT_TRUE(session.HasLogMessage("close_wnd call"));
        EXPECT_TRUE(session.GameStarts().empty());
    }
}

struct GameManagerCase {
    const char* what;
    std::wstring commandTail;
    LauncherSession::GameEntry entry; // None: the game is missing and the launcher ends by itself
};

// gameMgrId names a window by number: 65535 (HWND_BROADCAST) would reach every top-level window,
// here the bystander's, and a number that is no window is nobody's to be told.
TEST(RefusalTest, AGameManagerThatIsNoWindowOrEveryWindowIsNotUsed)
{
    RecorderWindow bystander;
    ASSERT_TRUE(bystander.Start(L"bystander"));
    const GameManagerCase cases[] = {
        {"ready, to every window", L"--source=QV --typeMode=1 --gameMgrId=65535", LauncherSession::GameEntry::InTestbed},
        {"launch failed, to every window", L"--source=QV --tokenLogin=1 --token=tk --gameMgrId=65535",
         LauncherSession::GameEntry::None},
        {"ready, to no window", L"--source=QV --typeMode=1 --gameMgrId=123456789", LauncherSession::GameEntry::InTestbed},
    };
    for (const GameManagerCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring id = c.commandTail.substr(c.commandTail.find(L"gameMgrId=") + 10);
        LauncherSession session(c.entry);
        ASSERT_TRUE(session.Start(c.commandTail));
        EXPECT_TRUE(session.WaitForLogMessage("gameMgrId not used: " + Narrow(id) + " is not a window"));
        if (c.entry != LauncherSession::GameEntry::None) {
            ASSERT_TRUE(session.WaitForWindow());
        }
        EXPECT_EQ(c.entry == LauncherSession::GameEntry::None ? session.WaitExit() : session.CloseWindow(), 0);
        // Posted after whatever the launcher posted, so recorded after it.
        const size_t before = bystander.Records().size();
        PostMessageW(bystander.Hwnd(), WM_USER + 500, 0, 0);
        ASSERT_TRUE(bystander.WaitForRecords(before + 1));
        ASSERT_EQ(bystander.Records().size(), before + 1);
        EXPECT_EQ(bystander.Records().back().message, WM_USER + 500u);
    }
    EXPECT_EQ(bystander.Records().size(), std::size(cases));
}

// A top-level window whose thread stops taking messages once the window exists, as a hung
// platform client's does; it takes them again (and ends) when the object goes.
class HungWindow {
public:
    HungWindow() : m_release(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
        std::promise<HWND> made;
        std::future<HWND> window = made.get_future();
        m_thread = std::thread([this, &made] { Run(made); });
        m_hWnd = window.get();
    }
    ~HungWindow()
    {
        SetEvent(m_release);
        m_thread.join();
        CloseHandle(m_release);
    }
    HungWindow(const HungWindow&) = delete;
    HungWindow& operator=(const HungWindow&) = delete;
    std::wstring HwndText() const { return std::to_wstring(reinterpret_cast<UINT_PTR>(m_hWnd)); }

private:
    void Run(std::promise<HWND>& made)
    {
        const HWND window = CreateWindowExW(0, L"STATIC", L"hung client", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                            nullptr, nullptr, nullptr);
        made.set_value(window);
        WaitForSingleObject(m_release, INFINITE);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        DestroyWindow(window);
    }

    HANDLE m_release;
    std::thread m_thread;
    HWND m_hWnd = nullptr;
};

const char* const NoticeNotTaken = "the client window did not take the game-exit notice";

// The relay of a game's end to a client that does not answer: the launcher gives up and ends.
TEST(RefusalTest, AHungClientDoesNotHoldTheExitNoticeRelay)
{
    HungWindow client;
    ScopedFileRestore settings(ClientSettingsPath());
    ASSERT_TRUE(WriteClientSettingsFile(L"QV", client.HwndText()));
    LogTail log(TodaysLogPath());
    const LauncherRun run = RunLauncher(QuoteArgument(L"{\"type\":1}"), std::chrono::seconds(60));
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(0u));
    const std::vector<std::string> messages = log.NewMessages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), NoticeNotTaken), messages.end());
}

// Closing the launcher for a client that does not answer: the window still closes.
TEST(RefusalTest, AHungClientDoesNotHoldTheLaunchersClose)
{
    HungWindow client;
    LauncherSession session;
    ASSERT_TRUE(session.Start(L"--source=QV --token=tk --winid=" + client.HwndText()));
    ASSERT_TRUE(session.WaitVisible());
    // The task bar's close: the path that tells the client first.
    PostMessageW(session.Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(session.WaitExit(), 0);
    EXPECT_TRUE(session.HasLogMessage("GameLoaderWnd close wnd"));
    EXPECT_TRUE(session.HasLogMessage(NoticeNotTaken));
}

// A page calling min_wnd as fast as it can, on a day whose log is nearly full: the file stops at
// its size after one line saying so, and the launcher still does what the page asks.
TEST(RefusalTest, APageLoopCannotGrowTheDaysLogBeyondItsSize)
{
    constexpr size_t max = 16 * 1024 * 1024;
    const std::wstring path = TodaysLogPath();
    ScopedFileRestore kept(path);
    std::string earlier(max - 64 * 1024, 'x');
    for (size_t end = 99; end < earlier.size(); end += 100)
        earlier.replace(end - 1, 2, "\r\n");
    ASSERT_TRUE(WriteFileBytes(path, earlier));
    std::string scenario = "page *\n";
    for (int i = 0; i < 3000; ++i)
        scenario += "call {\"funcation_name\":\"min_wnd\"}\n";
    scenario += "call {\"funcation_name\":\"close_wnd\"}\n";
    LauncherSession session;
    session.SetScenario(scenario);
    ASSERT_TRUE(session.Start(L"--source=QV --token=tk"));
    // Only the page's last call ends the launcher.
    EXPECT_EQ(session.WaitExit(std::chrono::seconds(120)), 0);
    const std::string log = ReadFileBytes(path).value_or("");
    EXPECT_LE(log.size(), max);
    EXPECT_GT(log.size(), max - 1024);
    const std::string notice = "the log file is full (16 MiB): nothing more is written to it today\r\n";
    ASSERT_GE(log.size(), notice.size());
    EXPECT_EQ(log.compare(log.size() - notice.size(), notice.size(), notice), 0);
    EXPECT_EQ(log.find(notice), log.size() - notice.size()) << "said once";
}

// Every start writes "loginsource": a file with text after its root element must not gain line
// feeds at each of them.
TEST(RefusalTest, TheSettingsFileDoesNotGrowAtEveryStart)
{
    const std::string content = "<settings><qvwindowid>12</qvwindowid></settings>\r\nwritten by hand<!-- kept -->";
    ScopedFileRestore settings(ClientSettingsPath());
    ASSERT_TRUE(WriteFileBytes(ClientSettingsPath(), content));
    for (int start = 0; start < 2; ++start) {
        LauncherSession session;
        ASSERT_TRUE(session.Start(L"--source=QV --token=tk"));
        ASSERT_TRUE(session.WaitVisible());
        EXPECT_EQ(session.CloseWindow(), 0);
        EXPECT_EQ(ReadFileBytes(ClientSettingsPath()), std::optional<std::string>(content)) << start;
    }
}

} // namespace
