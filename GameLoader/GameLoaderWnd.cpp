/*
 * Builds and runs the loader's main window. The skin comes from a zipped resource, and InitWindow
 * finds the controls and reads the launch parameters. It then either shows the portal page or
 * starts the game at once. Closing goes through OnBtnCloseClick, which may first send the
 * game-exit notice to the client window and then posts WM_CLOSE to itself. The object deletes
 * itself after the window's final message, and its destructor ends the thread's message loop.
 */
#include "GameLoaderWnd.h"

#include "IeBrowser.h"
#include "ClientSettings.h"
#include "Common.h"
#include "CookieRule.h"
#include "GameExitNotice.h"
#include "InstallRegistration.h"
#include "LauncherInstance.h"
#include "LoaderMessages.h"
#include "Logger.h"
#include "WebBrowserEvent.h"
#include "resource.h"

#include "controls/layouts/TabLayout.h"
#include "controls/layouts/VerticalLayout.h"
#include "controls/text/Label.h"
#include "controls/text/Progress.h"

using namespace Tarvo;

namespace {

// Download-page backgrounds of the platform's games; the other games, this one included, keep
// the skin's.
struct DownloadBackground {
    const wchar_t* gameId;
    const wchar_t* image;
};
constexpr DownloadBackground DownloadBackgrounds[] = {
    {L"lub", L"lub_download_bk.jpg"},
    {L"tkro", L"tkro_download_bk.jpg"},
    {L"mefa", L"mefa_download_bk.jpg"},
};

template <class Control> Control* NamedControl(CWindowManagerUI& manager, const wchar_t* name)
{
    // A skin that puts another kind of control under the name gives nothing rather than a wrong type.
    return dynamic_cast<Control*>(manager.ControlByName(name));
}

} // namespace

// The command text is kept as given; ParseCmdJson reads it during InitWindow.
GameLoaderWnd::GameLoaderWnd(std::wstring commandText) : m_strCmdJson(std::move(commandText)) {}

GameLoaderWnd::~GameLoaderWnd()
{
    // Ends this thread's message loop, so the loader's run ends with this window.
    PostQuitMessage(0);
    // The browser control outlives this object by a moment (the base owns the control tree):
    // it must not call into a sink that is gone.
    if (m_pBrowser)
        m_pBrowser->SetEventHandler(nullptr);
}

LPCWSTR GameLoaderWnd::WindowClassName() const
{
    return L"GameLoaderResClass";
}

void GameLoaderWnd::OnFinalWindowMessage(HWND hWnd)
{
    WindowImplBase::OnFinalWindowMessage(hWnd);
    // The object must have been created with new; nothing may touch it after this line.
    delete this;
}

CUIString GameLoaderWnd::SkinFolder()
{
    return CUIString();
}

CUIString GameLoaderWnd::SkinFile()
{
    return CUIString(L"GameLoader.xml");
}

UISkinSourceKind GameLoaderWnd::SkinSourceKind() const
{
    return SkinFromZipResource;
}

CUIString GameLoaderWnd::SkinResourceId()
{
    return CUIString(L"130");
}

CControlUI* GameLoaderWnd::CreateCustomControl(const wchar_t* pstrClass)
{
    // Only the skin's "IeBrowser" class, in any letter case, gets a control from here, built for
    // this window; other class names get nothing.
    if (pstrClass && lstrcmpiW(pstrClass, L"IeBrowser") == 0)
        return new CIeBrowserUI(WindowHandle());
    return nullptr;
}

void GameLoaderWnd::InitWindow()
{
    constexpr char functionName[] = "GameLoaderWnd::InitWindow";
    // One icon serves both the small and the big size.
    const HICON icon = LoadIconW(g_hInstance, MAKEINTRESOURCEW(IDI_WXLM_MAIN));
    SendMessageW(WindowHandle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    SendMessageW(WindowHandle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    // The sink exists before LoadWeb, which attaches it to the browser control.
    m_pEventSink = std::make_unique<CWebBrowserEvent>(WindowHandle());
    LookUpControls();
    ChooseDownloadBackground();
    // The install directory is fixed under Program Files (x86) and named after GameId; m_strGameId
    // must be set before BuildGameExePath reads it.
    m_strInstallDir = GetProgramFilesX86Dir() + L"\\" + GameId;
    m_strGameId = GameId;
    BuildGameExePath();
    // Fills m_launchParams; every step below depends on it.
    ParseCmdJson();
    // Only type mode "1" with a manager id tells the game manager that the loader is ready.
    if (m_launchParams.typeMode == L"1" && !m_launchParams.gameMgrId.empty())
        PostToGameManager(WM_GAMEMGR_LOADER_READY);
    // Written at every start, even when empty, so that IsGameExit, which relays nothing for an
    // empty source, sees this launch's source.
    WriteClientSetting("loginsource", m_launchParams.source, GetClientSettingPath());
    LOG_INFO(functionName, L"m_nGameInstalled is" << m_launchParams.installed);
    // Only installed == 1 changes the cookie option.
    ApplyCookieRule(m_launchParams.installed);
    m_strFileParam = GetBagFileParam(m_strGameId);
    LOG_INFO(functionName, L"GetBagFileParam fileparam=" << m_strFileParam);
    if (m_pWizardTab)
        m_pWizardTab->SelectItem(0);
    // tokenLogin "1" skips the page, and the game starts right away with the token from the
    // command text.
    if (m_launchParams.tokenLogin != L"1") {
        LoadWeb();
    } else if (m_launchParams.token.empty()) {
        // Neither a game to start nor a page to show: the hidden window would hold the
        // single-instance mutex for good.
        LOG_ERROR(functionName, L"tokenLogin 1 without a token: nothing to start");
        PostCloseToSelf();
    } else {
        LoadGame();
    }
}

void GameLoaderWnd::LookUpControls()
{
    m_pBrowser = NamedControl<CIeBrowserUI>(m_pm, L"ie");
    m_pWizardTab = NamedControl<CTabLayoutUI>(m_pm, L"wizardTab");
    m_pProgress = NamedControl<CProgressUI>(m_pm, L"progress");
    m_pProgTip = NamedControl<CLabelUI>(m_pm, L"progTip");
    m_pDownloadLayout = NamedControl<CVerticalLayoutUI>(m_pm, L"vLayoutDownload");
}

void GameLoaderWnd::ChooseDownloadBackground()
{
    for (const DownloadBackground& background : DownloadBackgrounds) {
        // A game listed in the table gets its own background; with no download layout in the skin,
        // nothing changes.
        if (GameId == std::wstring_view(background.gameId) && m_pDownloadLayout)
            m_pDownloadLayout->ApplyAttribute(L"bkimage", background.image);
    }
}

bool GameLoaderWnd::ParseCmdJson()
{
    return ::ParseCmdJson(m_strCmdJson, m_launchParams, GetClientSettingPath());
}

void GameLoaderWnd::OnClickNotification(UINotification& notification)
{
    if (!notification.sender)
        return;
    // Buttons are told apart by their names in the skin; any other click is ignored.
    const CUIString name = notification.sender->Name();
    if (name == L"btnClose")
        OnBtnCloseClick();
    else if (name == L"btnMin")
        ShowWindow(WindowHandle(), SW_MINIMIZE);
}

// Closing from the taskbar or system menu takes the same path as the close button; every other
// command goes to the previous procedure.
LRESULT GameLoaderWnd::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled)
{
    // The low four bits of the command are the system's own.
    if ((wParam & 0xFFF0) == SC_CLOSE) {
        LOG_INFO("GameLoaderWnd::OnSysCommand", L"点击任务栏关闭窗口");
        bHandled = true;
        OnBtnCloseClick();
        return 0;
    }
    return CallPreviousProc(uMsg, wParam, lParam);
}

void GameLoaderWnd::OnBtnCloseClick()
{
    // Only a launch from source "QV" with a client window id sends the notice, and the send blocks
    // for up to its timeout.
    if (m_launchParams.source == L"QV" && !m_launchParams.winid.empty()) {
        LOG_INFO("GameLoaderWnd::OnBtnCloseClick", L"GameLoaderWnd close wnd");
        SendGameExitNotice(HandleFromDecimal(m_launchParams.winid));
        // The client may have closed this window while the notice waited for its answer.
        if (IsWindowGone())
            return;
    }
    PostCloseToSelf();
}

void GameLoaderWnd::PostCloseToSelf() const
{
    // Posted, not sent, so the close runs after the current handler has returned.
    if (IsWindow(WindowHandle()))
        PostMessageW(WindowHandle(), WM_CLOSE, 1, 0);
}

void GameLoaderWnd::PostPortalUnreachable() const
{
    // Posted so that the error box comes from OnNavigateFailed after the current handler, not from
    // inside LoadWeb or the timer.
    PostMessageW(WindowHandle(), WM_LOADER_NAVIGATE_FAILED, 0, 0);
}

void GameLoaderWnd::TopMainWnd()
{
    LOG_INFO("GameLoaderWnd::TopMainWnd", L"OnShowMainWnd enter");
    const HWND window = WindowHandle();
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    // Attaching to the foreground thread's input lets this thread move its window to the front.
    const DWORD foregroundThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    const DWORD thisThread = GetCurrentThreadId();
    AttachThreadInput(foregroundThread, thisThread, TRUE);
    // HWND_TOP and then HWND_NOTOPMOST raise the window above the other non-topmost windows
    // without leaving it topmost.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    AttachThreadInput(foregroundThread, thisThread, FALSE);
}
