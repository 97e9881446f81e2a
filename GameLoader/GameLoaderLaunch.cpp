// GameLoaderWnd: finding and starting the game.
#include "GameLoaderWnd.h"

#include "Common.h"
#include "GameCommandLine.h"
#include "GameExePath.h"
#include "GameStart.h"
#include "LoaderMessages.h"
#include "Logger.h"
#include "OpenGameValues.h"

#include <shlwapi.h>

void GameLoaderWnd::BuildGameExePath()
{
    m_strGameExePath = GameExePathFor(m_strGameId);
}

// The request holds the page's text in the ANSI code page, as the bridge converted it, and is
// freed before anything else runs.
void GameLoaderWnd::OnOpenGame(std::unique_ptr<std::string> request)
{
    const std::wstring text = request ? MultiToWide(*request, CP_ACP) : std::wstring();
    request.reset();
    // Only one launch per window: once LoadGame has set m_bGameStarted, every later open_game is
    // dropped.
    if (m_bGameStarted) {
        LOG_ERROR("GameLoaderWnd::OnOpenGame", L"open_game dropped: the game was started already");
        return;
    }
    const std::optional<OpenGameValues> values = ReadOpenGameValues(text);
    if (!values) {
        LOG_ERROR("GameLoaderWnd::OnOpenGame", L"reader.parse:" << m_strCmdJson << L" false");
        return;
    }
    // An array or a number replaces nothing and the launch still runs.
    if (values->token)
        m_launchParams.token = *values->token;
    if (values->qvext)
        m_launchParams.qvext = *values->qvext;
    LoadGame();
}

void GameLoaderWnd::PostToGameManager(UINT uMsg) const
{
    if (m_launchParams.gameMgrId.empty())
        return;
    // The number comes from the command line: 65535 is HWND_BROADCAST, which would reach every
    // top-level window of the desktop.
    const HWND manager = HandleFromDecimal(m_launchParams.gameMgrId);
    if (manager == HWND_BROADCAST || !IsWindow(manager)) {
        LOG_ERROR("GameLoaderWnd::PostToGameManager",
                  L"gameMgrId not used: " << m_launchParams.gameMgrId << L" is not a window");
        return;
    }
    PostMessageW(manager, uMsg, 0, 0);
}

void GameLoaderWnd::LoadGame()
{
    constexpr char functionName[] = "GameLoaderWnd::LoadGame";
    LOG_INFO(functionName, L"GameLoaderWnd LoadGame start");
    // Without a token nothing starts, and the window stays as it is.
    if (m_launchParams.token.empty())
        return;
    // A missing executable is reported to the game manager, if there is one, and the loader
    // closes.
    if (!PathFileExistsW(m_strGameExePath.c_str())) {
        LOG_INFO(functionName, L"PathFileExists " << m_strGameExePath << L" not exists");
        PostToGameManager(WM_GAMEMGR_LAUNCH_FAILED);
        PostCloseToSelf();
        return;
    }
    if (IsWindow(WindowHandle()))
        ShowWindow(WindowHandle(), SW_HIDE);
    // Set before the start, so a later open_game is dropped even if the start fails; the window
    // closes either way, and the manager hears of a failure.
    m_bGameStarted = true;
    if (!StartGameElevated(m_strGameExePath, BuildGameCommandLine(m_launchParams)))
        PostToGameManager(WM_GAMEMGR_LAUNCH_FAILED);
    PostCloseToSelf();
}
