/*
 * Runs a GameLoaderWnd on the test's own thread and observes what it does. The constructor sets up
 * COM, an uninstall entry whose DisplayIcon points into the testbed folder, and two environment
 * variables that name a game log and a portal scenario in the temporary directory. Tests Open the
 * window, drive it with messages dispatched by PumpUntil or PumpPending, and finish with
 * WaitClosed, which also drains the window's WM_QUIT. GameArguments and GameStarted read the log
 * the launched game writes.
 */
#include <gtest/gtest.h>

#include "GameLoaderWndFixture.h"

#include "Common.h"
#include "Logger.h"

#include "core/WindowManager.h"

#include "TestPaths.h"

#include <algorithm>
#include <sstream>

namespace guitest {

namespace {

const std::wstring UninstallEntry = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\wxlm";

} // namespace

// Members initialise in declaration order, so COM comes up first. Its HRESULT decides whether the
// destructor calls CoUninitialize.
GameLoaderWndFixture::GameLoaderWndFixture()
    : m_hrCom(CoInitialize(nullptr)), m_entry(HKEY_CURRENT_USER, UninstallEntry),
      m_settings(wxlmtest::ClientSettingsPath()), m_log(LauncherLogPath())
{
    std::wstring testbed = wxlmtest::TestbedPath(L"");
    // Drops the folder path's trailing character so that appending \\wxlm_main.exe leaves a single
    // separator. The launcher then looks for wxlm.exe in that folder.
    testbed.pop_back();
    wxlmtest::WriteRegString(HKEY_CURRENT_USER, UninstallEntry, L"DisplayIcon", testbed + L"\\wxlm_main.exe");
    // Both variables point into m_dir and are cleared in the destructor, so later tests do not
    // inherit them.
    SetEnvironmentVariableW(L"WXLM_FAKE_GAME_LOG", (m_dir / L"game.log").c_str());
    wxlmtest::WriteFileBytes(m_dir / L"scenario.txt", "page *\nhold\n");
    SetEnvironmentVariableW(L"WXLM_PORTAL_SCENARIO", (m_dir / L"scenario.txt").c_str());
}

GameLoaderWndFixture::~GameLoaderWndFixture()
{
    // A window a test left open is destroyed and awaited here, so its WM_QUIT cannot end a later
    // test's pump.
    if (IsWindow(m_hWnd)) {
        DestroyWindow(m_hWnd);
        WaitClosed();
    }
    SetEnvironmentVariableW(L"WXLM_FAKE_GAME_LOG", nullptr);
    SetEnvironmentVariableW(L"WXLM_PORTAL_SCENARIO", nullptr);
    if (SUCCEEDED(m_hrCom))
        CoUninitialize();
}

GameLoaderWnd* GameLoaderWndFixture::Open(const std::wstring& commandText)
{
    return Open(new GameLoaderWnd(commandText));
}

GameLoaderWnd* GameLoaderWndFixture::Open(GameLoaderWnd* window)
{
    m_pWnd = window;
    m_hWnd = m_pWnd->Create(nullptr, L"GameLoaderWndTest", 0x10CF0000, 0, 0, 0, 0, 0);
    EXPECT_TRUE(IsWindow(m_hWnd));
    if (IsWindow(m_hWnd)) {
        m_pWnd->CenterWindow();
        ShowWindow(m_hWnd, SW_HIDE);
    }
    return m_pWnd;
}

Tarvo::CControlUI* GameLoaderWndFixture::Control(const wchar_t* name) const
{
    return IsWindow(m_hWnd) ? m_pWnd->Manager().ControlByName(name) : nullptr;
}

bool GameLoaderWndFixture::PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout.count());
    while (!condition()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return false;
        // Waits at most 50 ms per round because conditions such as GameStarted change without any
        // message arriving. For example, 30 ms before the deadline it waits only 30.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 50)),
                                  QS_ALLINPUT);
        PumpPending();
    }
    return true;
}

void GameLoaderWndFixture::PumpPending()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The window's destructor ends "the" message loop; here that is the test's pump.
        if (msg.message == WM_QUIT)
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool GameLoaderWndFixture::WaitClosed()
{
    // m_pWnd is cleared only once the window is gone. Every queued WM_QUIT is then removed so that
    // it cannot stop a later message loop.
    const bool closed = PumpUntil([this] { return !IsWindow(m_hWnd); });
    if (closed)
        m_pWnd = nullptr;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    return closed;
}

std::vector<std::string> GameLoaderWndFixture::GameArguments() const
{
    std::vector<std::string> arguments;
    std::istringstream lines(wxlmtest::ReadFileBytes(m_dir / L"game.log").value_or(""));
    // Reads only up to the first end line, which is the first start; a missing log gives no
    // arguments. For "arg 2 --token=pt 2" the space after the index is at position 5, leaving
    // "--token=pt 2". Index 0, the program path, is skipped.
    for (std::string line; std::getline(lines, line) && line != "end";) {
        if (line.rfind("arg ", 0) == 0 && line.rfind("arg 0 ", 0) != 0)
            arguments.push_back(line.substr(line.find(' ', 4) + 1));
    }
    return arguments;
}

bool GameLoaderWndFixture::GameStarted() const
{
    // Requires the end line, so a log that is still being written does not count as a start.
    return wxlmtest::ReadFileBytes(m_dir / L"game.log").value_or("").find("end\n") != std::string::npos;
}

void GameLoaderWndFixture::ClearGameLog() const
{
    DeleteFileW((m_dir / L"game.log").c_str());
}

bool GameLoaderWndFixture::HasLogMessage(const std::string& message) const
{
    for (const std::string& line : m_log.NewMessages()) {
        if (line == message)
            return true;
    }
    return false;
}

} // namespace guitest
