#include "LauncherSession.h"

#include <algorithm>
#include <sstream>

#include "TestPaths.h"

namespace wxlmtest {

namespace {

const std::wstring UninstallEntry = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\wxlm";

// getline drops only the newline, so text with CRLF endings leaves a trailing carriage return on
// each line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

struct WindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK MatchLauncherWindow(HWND hWnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(hWnd, &owner);
    wchar_t className[64] = {};
    GetClassNameW(hWnd, className, 64);
    // Windows of other processes or other classes are skipped; returning FALSE on the first match
    // ends the enumeration early.
    if (owner != search->processId || std::wstring(className) != L"GameLoaderResClass")
        return TRUE;
    search->found = hWnd;
    return FALSE;
}

} // namespace

HWND FindLauncherWindow(DWORD processId)
{
    WindowSearch search = {processId, nullptr};
    EnumWindows(&MatchLauncherWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

LauncherSession::LauncherSession(GameEntry entry, const std::wstring& fileParam)
    : m_entry(HKEY_CURRENT_USER, UninstallEntry), m_settings(ClientSettingsPath()), m_log(TodaysLogPath())
{
    if (entry == GameEntry::InTestbed) {
        // TestbedPath ends in a backslash before the empty name; dropping it leaves the bare
        // folder, so DisplayIcon names wxlm_main.exe inside the testbed folder.
        m_strGameDir = TestbedPath(L"");
        m_strGameDir.pop_back();
        WriteRegString(HKEY_CURRENT_USER, UninstallEntry, L"DisplayIcon", m_strGameDir + L"\\wxlm_main.exe");
    }
    if (!fileParam.empty())
        WriteRegString(HKEY_CURRENT_USER, UninstallEntry, L"FileParam", fileParam);
    SetEnvironmentVariableW(L"WXLM_PORTAL_RECORD", (m_dir / L"browser.log").c_str());
    SetEnvironmentVariableW(L"WXLM_FAKE_GAME_LOG", (m_dir / L"game.log").c_str());
    // Cleared so that a scenario left by an earlier session does not apply; SetScenario sets it
    // again.
    SetEnvironmentVariableW(L"WXLM_PORTAL_SCENARIO", nullptr);
}

LauncherSession::~LauncherSession()
{
    m_process.Kill();
    // Cleared so that a later session in the same test program does not point at this session's
    // files.
    for (const wchar_t* name : {L"WXLM_PORTAL_RECORD", L"WXLM_FAKE_GAME_LOG", L"WXLM_PORTAL_SCENARIO"})
        SetEnvironmentVariableW(name, nullptr);
}

void LauncherSession::SetScenario(const std::string& scenario)
{
    const std::wstring path = m_dir / L"scenario.txt";
    WriteFileBytes(path, scenario);
    SetEnvironmentVariableW(L"WXLM_PORTAL_SCENARIO", path.c_str());
}

bool LauncherSession::Start(const std::wstring& commandTail, const std::wstring& exe)
{
    return m_process.Start(exe.empty() ? MainExePath() : exe, commandTail);
}

HWND LauncherSession::WaitForWindow(std::chrono::milliseconds timeout)
{
    // m_hWnd is assigned on every try and stays null if the timeout passes first.
    WaitUntil([&] { return (m_hWnd = FindLauncherWindow(m_process.Pid())) != nullptr; }, timeout);
    return m_hWnd;
}

bool LauncherSession::WaitVisible(std::chrono::milliseconds timeout)
{
    // The window is created visible and hidden at once; it is shown for good once a document of the
    // page has completed, and only that showing is waited for.
    return WaitForWindow(timeout) && WaitForBrowserRecord("event\tDocumentComplete", timeout) &&
           WaitUntil([&] { return IsWindowVisible(m_hWnd) != FALSE; }, timeout);
}

long LauncherSession::WaitExit(std::chrono::milliseconds timeout)
{
    const auto code = m_process.Wait(timeout);
    // -1 stands for no exit within the timeout.
    return code ? static_cast<long>(*code) : -1;
}

long LauncherSession::CloseWindow()
{
    // m_hWnd is null unless WaitForWindow or WaitVisible ran first.
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    return WaitExit();
}

std::vector<std::string> LauncherSession::BrowserRecords() const
{
    return Lines(ReadFileBytes(m_dir / L"browser.log").value_or(""));
}

bool LauncherSession::WaitForBrowserRecord(const std::string& prefix, std::chrono::milliseconds timeout) const
{
    return WaitUntil(
        [&] {
            for (const std::string& line : BrowserRecords()) {
                // rfind at position 0 is a prefix test: "event\tDocumentComplete" matches any line
                // that starts with it.
                if (line.rfind(prefix, 0) == 0)
                    return true;
            }
            return false;
        },
        timeout);
}

std::vector<std::vector<std::string>> LauncherSession::GameStarts() const
{
    std::vector<std::vector<std::string>> starts;
    std::vector<std::string> arguments;
    // Lines of the form "arg N value" collect until an "end" line closes one start. "arg 0" lines
    // are skipped, and the value is everything after the second space, so "arg 1 --token=tk" adds
    // "--token=tk". Arguments after the last "end" are not reported.
    for (const std::string& line : Lines(ReadFileBytes(m_dir / L"game.log").value_or(""))) {
        if (line == "end") {
            starts.push_back(arguments);
            arguments.clear();
        } else if (line.rfind("arg ", 0) == 0 && line.rfind("arg 0 ", 0) != 0) {
            arguments.push_back(line.substr(line.find(' ', 4) + 1));
        }
    }
    return starts;
}

bool LauncherSession::WaitForGameStart(std::chrono::milliseconds timeout) const
{
    return WaitUntil([&] { return !GameStarts().empty(); }, timeout);
}

bool LauncherSession::HasLogMessage(const std::string& message) const
{
    return CountLogMessages(message) > 0;
}

size_t LauncherSession::CountLogMessages(const std::string& message) const
{
    const std::vector<std::string> lines = m_log.NewMessages();
    // Only lines equal to message count; a line that merely contains it does not.
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), message));
}

bool LauncherSession::WaitForLogMessage(const std::string& message, std::chrono::milliseconds timeout) const
{
    return WaitUntil([&] { return HasLogMessage(message); }, timeout);
}

HWND WaitForDialog(DWORD processId, const wchar_t* className, const wchar_t* title, std::chrono::milliseconds timeout)
{
    HWND found = nullptr;
    WaitUntil([&] {
        // Walks every top-level window with that class and title, since another process may own
        // the first one, and takes the first visible one of processId; found stays null when none
        // shows before the timeout.
        for (HWND w = FindWindowExW(nullptr, nullptr, className, title); w;
             w = FindWindowExW(nullptr, w, className, title)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner == processId && IsWindowVisible(w)) {
                found = w;
                return true;
            }
        }
        return false;
    }, timeout);
    return found;
}

bool WaitPainted(HWND window)
{
    // GetUpdateRect returns false once no part of the window is waiting to be painted.
    return WaitUntil([&] { return IsWindowVisible(window) && !GetUpdateRect(window, nullptr, FALSE); });
}

bool ClickLauncherPage(HWND launcher, POINT client, bool onPress)
{
    // The window takes its place when it shows, and the page's window its size at the first
    // layout after that: the point is looked up once both have happened.
    POINT screen{};
    HWND target = nullptr;
    // The point is recomputed on every try because the window may still move; the click waits
    // until the point lands on the page window and neither window has painting pending.
    const bool found = WaitUntil([&] {
        screen = client;
        ClientToScreen(launcher, &screen);
        target = WindowFromPoint(screen);
        wchar_t className[32] = {};
        GetClassNameW(target, className, 32);
        return std::wstring(className) == L"WxlmPortalPage" && !GetUpdateRect(launcher, nullptr, FALSE) &&
               !GetUpdateRect(target, nullptr, FALSE);
    });
    if (!found)
        return false;
    POINT local = screen;
    // The messages are posted straight to the page window, so the point is converted into that
    // window's client coordinates.
    ScreenToClient(target, &local);
    const LPARAM at = MAKELPARAM(local.x, local.y);
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    // With onPress set, only the button press is posted, so the page sees the button as still held
    // down.
    if (!onPress)
        PostMessageW(target, WM_LBUTTONUP, 0, at);
    return true;
}

} // namespace wxlmtest
