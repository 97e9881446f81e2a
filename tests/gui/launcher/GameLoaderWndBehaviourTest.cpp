// Behaviours of the launcher's window that the system's own effects do not show under Wine or
// that only the window's own state shows: the order of its initialisation, what it tells the game
// manager and the settings file, its icon, its timer and how it comes to the front.
#include <gtest/gtest.h>

#include "GameLoaderWndFixture.h"

#include "ClientSettings.h"
#include "CookieRule.h"
#include "LauncherInstance.h"
#include "LoaderMessages.h"

#include "controls/layouts/TabLayout.h"

#include "LogTail.h"
#include "RecorderWindow.h"
#include "TestPaths.h"
#include "TestRegistry.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace guitest {

namespace {

using wxlmtest::RecorderWindow;

// What the cookie rule asked of WinINet, and which of the window's log lines were there then.
struct OptionCall {
    void* internet;
    DWORD option;
    DWORD value;
    DWORD length;
    std::vector<std::string> loggedBefore;
};

std::vector<OptionCall> g_optionCalls;
const wxlmtest::LogTail* g_pLog = nullptr;

BOOL WINAPI RecordOption(void* internet, DWORD option, void* buffer, DWORD length)
{
    const DWORD value = buffer && length == sizeof(DWORD) ? *static_cast<DWORD*>(buffer) : 0xFFFFFFFF;
    g_optionCalls.push_back({internet, option, value, length, g_pLog ? g_pLog->NewMessages() : std::vector<std::string>{}});
    return TRUE;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The colour and mask bits of an icon; empty when it has none.
std::string IconBits(HICON icon)
{
    ICONINFO info = {};
    if (!icon || !GetIconInfo(icon, &info))
        return {};
    std::string bits;
    for (HBITMAP bitmap : {info.hbmColor, info.hbmMask}) {
        BITMAP header = {};
        if (bitmap && GetObjectW(bitmap, sizeof header, &header)) {
            std::string part(static_cast<size_t>(header.bmWidthBytes) * header.bmHeight, '\0');
            GetBitmapBits(bitmap, static_cast<LONG>(part.size()), part.data());
            bits += part;
        }
        if (bitmap)
            DeleteObject(bitmap);
    }
    return bits;
}

using GameLoaderWndBehaviourTest = GameLoaderWndFixture;

struct CookieCase {
    const wchar_t* installed; // the member of the command text, or null for none
    size_t calls;
};

// The rule is applied once, for installed 1 only, after the command text is read and before the
// page's navigation starts.
TEST_F(GameLoaderWndBehaviourTest, TheCookieRuleIsAppliedOnceBeforeTheNavigationOnlyForInstalledOne)
{
    const CookieCase cases[] = {{L"1", 1}, {L"0", 0}, {L"2", 0}, {L"-1", 0}, {nullptr, 0}};
    for (const CookieCase& c : cases) {
        SCOPED_TRACE(c.installed ? wxlmtest::Narrow(c.installed) : "none");
        wxlmtest::LogTail log(LauncherLogPath());
        g_pLog = &log;
        g_optionCalls.clear();
        ScopedInternetOptionSetter setter(&RecordOption);
        std::wstring command = L"{\"source\":\"QV\"";
        if (c.installed)
            command += std::wstring(L",\"installed\":\"") + c.installed + L"\"";
        Open(command + L"}");
        g_pLog = nullptr;
        ASSERT_EQ(g_optionCalls.size(), c.calls);
        EXPECT_TRUE(HasLogMessage("GameLoaderWnd LoadWeb"));
        if (c.calls) {
            const OptionCall& call = g_optionCalls[0];
            EXPECT_EQ(call.internet, nullptr);
            EXPECT_EQ(call.option, 81u);
            EXPECT_EQ(call.value, 3u);
            EXPECT_EQ(call.length, 4u);
            EXPECT_TRUE(Contains(call.loggedBefore, "m_nGameInstalled is1"));
            EXPECT_FALSE(Contains(call.loggedBefore, "GameLoaderWnd LoadWeb"));
        }
        DestroyWindow(Hwnd());
        ASSERT_TRUE(WaitClosed());
    }
}

// The file parameter of the uninstall entry is logged where it is read and where it goes into
// the page's address.
TEST_F(GameLoaderWndBehaviourTest, TheFileParameterIsLoggedWhenReadAndWhenTheAddressIsBuilt)
{
    ASSERT_TRUE(wxlmtest::WriteRegString(HKEY_CURRENT_USER,
                                         L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\wxlm",
                                         L"FileParam", L"bag=7&x"));
    wxlmtest::LogTail log(LauncherLogPath());
    Open(L"{\"source\":\"QV\"}");
    const std::vector<std::string> lines = log.NewMessages();
    const auto read = std::find(lines.begin(), lines.end(), "GetBagFileParam fileparam=bag=7&x");
    const auto load = std::find(lines.begin(), lines.end(), "GameLoaderWnd LoadWeb");
    const auto built = std::find(lines.begin(), lines.end(), "fileparam=bag=7&x");
    ASSERT_NE(read, lines.end());
    ASSERT_NE(built, lines.end());
    EXPECT_LT(read, load);
    EXPECT_LT(load, built);
}

// "loginsource" is written at every start, also empty, replacing what was there.
TEST_F(GameLoaderWndBehaviourTest, TheLoginSourceIsWrittenAtEveryStartAlsoWhenEmpty)
{
    const std::wstring path = GetClientSettingPath();
    const std::wstring sources[] = {L"QV", L""};
    for (const std::wstring& source : sources) {
        SCOPED_TRACE(wxlmtest::Narrow(source));
        ASSERT_TRUE(WriteClientSetting("loginsource", L"before", path));
        Open(source.empty() ? IdleLauncher : L"{\"source\":\"" + source + L"\"}");
        std::wstring stored = L"(unread)";
        ASSERT_TRUE(ReadClientSetting("loginsource", path, stored));
        EXPECT_EQ(stored, source.empty() ? L"(unread)" : source)
            << "an empty element leaves the value unread: " << wxlmtest::ReadFileBytes(path).value_or("");
        DestroyWindow(Hwnd());
        ASSERT_TRUE(WaitClosed());
    }
}

struct ReadyCase {
    const char* what;
    const wchar_t* typeMode;
    bool withManager;
    bool ready;
};

// The game manager hears that the launcher is ready only for typeMode 1.
TEST_F(GameLoaderWndBehaviourTest, TheReadyMessageGoesToTheGameManagerOnlyForTypeModeOne)
{
    RecorderWindow manager;
    ASSERT_TRUE(manager.Start(L"game manager"));
    const ReadyCase cases[] = {
        {"typeMode 1", L"1", true, true},
        {"typeMode 2", L"2", true, false},
        {"typeMode 1 with a blank", L"1 ", true, false},
        {"no typeMode", nullptr, true, false},
        {"typeMode 1 without a manager", L"1", false, false},
    };
    for (const ReadyCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring command = L"{\"tokenLogin\":\"0\"";
        if (c.typeMode)
            command += std::wstring(L",\"typeMode\":\"") + c.typeMode + L"\"";
        if (c.withManager)
            command += L",\"gameMgrId\":\"" + manager.HwndText() + L"\"";
        const size_t before = manager.Records().size();
        Open(command + L"}");
        // Recorded after anything the window posted before it.
        PostMessageW(manager.Hwnd(), WM_USER + 500, 0, 0);
        std::vector<wxlmtest::RecordedMessage> records;
        ASSERT_TRUE(wxlmtest::WaitUntil([&] {
            records = manager.Records();
            return records.size() > before && records.back().message == WM_USER + 500u;
        }));
        records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(before));
        if (c.ready) {
            ASSERT_EQ(records.size(), 2u);
            EXPECT_EQ(records[0].message, WM_GAMEMGR_LOADER_READY);
            EXPECT_EQ(records[0].wParam, 0u);
            EXPECT_EQ(records[0].lParam, 0);
        } else {
            ASSERT_EQ(records.size(), 1u);
        }
        EXPECT_EQ(records.back().message, WM_USER + 500u);
        DestroyWindow(Hwnd());
        ASSERT_TRUE(WaitClosed());
    }
}

// The download tip's timer, once running, is killed when the bar that was full moves on.
TEST_F(GameLoaderWndBehaviourTest, TheTipTimerIsKilledWhenTheFullBarMovesOn)
{
    Open(IdleLauncher);
    SendMessageW(Hwnd(), WM_LOADER_PROGRESS, 100, 0);
    ASSERT_NE(SetTimer(Hwnd(), 1124, 60000, nullptr), 0u);
    SendMessageW(Hwnd(), WM_LOADER_PROGRESS, 50, 0);
    EXPECT_FALSE(KillTimer(Hwnd(), 1124)) << "the window killed it already";
}

// Coming to the front puts the window above the other windows, and never above every other for good.
TEST_F(GameLoaderWndBehaviourTest, ComingToTheFrontPutsTheWindowOnTopButNotTopmost)
{
    Open(IdleLauncher);
    ShowWindow(Hwnd(), SW_SHOWNORMAL);
    const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                                       nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    const auto above = [](HWND window, HWND below) {
        for (HWND w = GetWindow(below, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
            if (w == window)
                return true;
        }
        return false;
    };
    // Under Wine the X server's activation of the shown launcher can arrive after the other window
    // went on top, and raise the launcher again: the other window is brought forward until it stays.
    ASSERT_TRUE(PumpUntil([&] {
        if (!above(other, Hwnd())) {
            SetForegroundWindow(other);
            SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
        PumpPending();
        return above(other, Hwnd());
    })) << "the other window never stayed above the launcher";
    SendMessageW(Hwnd(), WM_LOADER_ACTIVATE, 0, 0);
    PumpPending();
    EXPECT_TRUE(above(Hwnd(), other));
    EXPECT_EQ(GetWindowLongW(Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_TRUE(IsWindowVisible(Hwnd()));
    DestroyWindow(other);
}

// The page's minimise request and the system menu's commands other than close act on the window.
TEST_F(GameLoaderWndBehaviourTest, MinimiseRequestsAndSystemCommandsActOnTheWindow)
{
    Open(IdleLauncher);
    ShowWindow(Hwnd(), SW_SHOWNORMAL);
    SendMessageW(Hwnd(), WM_LOADER_MINIMIZE, 0, 0);
    EXPECT_TRUE(IsIconic(Hwnd()));
    SendMessageW(Hwnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(Hwnd()));
    SendMessageW(Hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(Hwnd()));
    EXPECT_TRUE(IsWindow(Hwnd()));
}

// A user's click on a control of the window: press and release at its centre.
void ClickControl(HWND window, Tarvo::CControlUI* control)
{
    const RECT rc = control->Position();
    const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    SendMessageW(window, WM_MOUSEMOVE, 0, at);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(window, WM_LBUTTONUP, 0, at);
}

// The download page's own buttons minimise the window and close it through the one close path.
TEST_F(GameLoaderWndBehaviourTest, TheDownloadPagesButtonsMinimiseAndClose)
{
    wxlmtest::LogTail log(LauncherLogPath());
    Open(L"{\"source\":\"QV\",\"winid\":\"0\"}");
    auto* tab = dynamic_cast<Tarvo::CTabLayoutUI*>(Control(L"wizardTab"));
    ASSERT_NE(tab, nullptr);
    tab->SelectItem(1);
    ShowWindow(Hwnd(), SW_SHOWNORMAL);
    UpdateWindow(Hwnd());
    PumpPending();
    ClickControl(Hwnd(), Control(L"btnMin"));
    EXPECT_TRUE(IsIconic(Hwnd()));
    ShowWindow(Hwnd(), SW_RESTORE);
    UpdateWindow(Hwnd());
    PumpPending();
    ClickControl(Hwnd(), Control(L"btnClose"));
    EXPECT_TRUE(WaitClosed());
    EXPECT_TRUE(Contains(log.NewMessages(), "GameLoaderWnd close wnd"));
}

// The program's icon resource 107, as the window's small and big icon.
TEST_F(GameLoaderWndBehaviourTest, TheProgramsIconIsTheWindowsSmallAndBigIcon)
{
    const HMODULE program = LoadLibraryExW(wxlmtest::MainExePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    const HINSTANCE before = g_hInstance;
    g_hInstance = program;
    Open(IdleLauncher);
    g_hInstance = before;
    const HICON icon = LoadIconW(program, MAKEINTRESOURCEW(107));
    ASSERT_NE(icon, nullptr);
    const auto small = reinterpret_cast<HICON>(SendMessageW(Hwnd(), WM_GETICON, ICON_SMALL, 0));
    const auto big = reinterpret_cast<HICON>(SendMessageW(Hwnd(), WM_GETICON, ICON_BIG, 0));
    EXPECT_EQ(small, big);
    EXPECT_EQ(IconBits(small), IconBits(icon));
    EXPECT_FALSE(IconBits(icon).empty());
    DestroyWindow(Hwnd());
    EXPECT_TRUE(WaitClosed());
    FreeLibrary(program);
}

// Messages sent to windows of this thread while a hook is in place.
std::vector<UINT> g_sentMessages;

LRESULT CALLBACK RecordSent(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION)
        g_sentMessages.push_back(reinterpret_cast<const CWPSTRUCT*>(lParam)->message);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The page's drag request starts the system's move-by-mouse loop on the window (here ended at
// once by the escape key waiting in the queue).
TEST_F(GameLoaderWndBehaviourTest, TheDragRequestStartsTheSystemsMoveLoop)
{
    Open(IdleLauncher);
    ShowWindow(Hwnd(), SW_SHOWNORMAL);
    PumpPending();
    RECT before = {};
    GetWindowRect(Hwnd(), &before);
    g_sentMessages.clear();
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &RecordSent, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    PostMessageW(Hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    SendMessageW(Hwnd(), WM_LOADER_DRAG, 0, 0);
    UnhookWindowsHookEx(hook);
    const auto sent = [](UINT message) {
        return std::find(g_sentMessages.begin(), g_sentMessages.end(), message) != g_sentMessages.end();
    };
    EXPECT_TRUE(sent(WM_ENTERSIZEMOVE));
    EXPECT_TRUE(sent(WM_EXITSIZEMOVE));
    RECT after = {};
    GetWindowRect(Hwnd(), &after);
    EXPECT_TRUE(EqualRect(&before, &after)) << "escape puts the window back";
}

} // namespace

} // namespace guitest
