#include "RunMainWindow.h"

#include "Common.h"
#include "GameLoaderWnd.h"
#include "LauncherInstance.h"
#include "Logger.h"

#include "core/Shadow.h"
#include "core/WindowManager.h"

#include <memory>
#include <new>

namespace {

// WS_VISIBLE with WS_OVERLAPPEDWINDOW; the window is hidden right after creation.
constexpr DWORD MainWindowStyle = 0x10CF0000;

// The window object deletes itself with its window; once it has, there is nothing left to end.
void EndMainWindow(GameLoaderWnd* window, const std::weak_ptr<const void>& life)
{
    if (!life.expired() && IsWindow(window->WindowHandle()))
        DestroyWindow(window->WindowHandle());
    else if (!life.expired())
        delete window;
}

} // namespace

void RunMainWindow(HINSTANCE instance, const std::wstring& commandText)
{
    Tarvo::CWindowManagerUI::SetInstance(instance);
    Tarvo::CShadowUI::Initialize(instance);
    auto* window = new (std::nothrow) GameLoaderWnd(commandText);
    if (!window) {
        LOG_ERROR("wWinMain", L"new GameLoaderWnd false");
        return;
    }
    const std::weak_ptr<const void> life = window->LifeToken();
    // Creation builds the skin and runs InitWindow, which may already have started the game and
    // queued the close; the loop then only drains it.
    const HWND hWnd = window->Create(nullptr, WindowTitle, MainWindowStyle, 0, 0, 0, 0, 0);
    if (!hWnd) {
        // No window would ever end the loop, and the single-instance mutex would be held for good.
        LOG_ERROR("wWinMain", L"GameLoaderWnd Create false");
        EndMainWindow(window, life);
        return;
    }
    window->CenterWindow();
    ShowWindow(hWnd, SW_HIDE);
    Tarvo::CWindowManagerUI::RunMessageLoop();
    // A WM_QUIT posted by anyone ends the loop with the window and its controls still there.
    EndMainWindow(window, life);
}
