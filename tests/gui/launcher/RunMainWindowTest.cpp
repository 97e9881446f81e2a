// RunMainWindow in this process, as start-up runs it between CoInitialize and CoUninitialize: the
// main window, the message loop, and what is left of them when it returns.
#include <gtest/gtest.h>

#include "GameLoaderWndFixture.h"
#include "RefuseWindowCreation.h"
#include "RunMainWindow.h"

#include "core/ModuleProc.h"
#include "testbed/portal_browser/PortalBrowserApi.h"

namespace guitest {

namespace {

using RunMainWindowTest = GameLoaderWndFixture;

// The stand-in browser's objects alive in this process; -1 when no stand-in was ever loaded.
LONG PortalLiveObjects()
{
    const auto liveObjects =
        Tarvo::ModuleProc<WxlmPortalLiveObjectsFn>(GetModuleHandleW(kPortalBrowserDll), kPortalLiveObjectsExport);
    return liveObjects ? liveObjects() : -1;
}

bool g_bLoopRan = false;

// Fires only inside a message loop: the one RunMainWindow should never have entered.
void CALLBACK NoteLoopAndQuit(HWND, UINT, UINT_PTR, DWORD)
{
    g_bLoopRan = true;
    PostQuitMessage(0);
}

// The main window's destructor ends the loop with a WM_QUIT; whether one is queued.
bool TakeQuit()
{
    MSG msg;
    bool bQuit = false;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        bQuit = true;
    return bQuit;
}

TEST_F(RunMainWindowTest, AQuitFromOutsideEndsTheLoopAndTheWindowGoesWithEveryComObject)
{
    // Ahead of everything the window and the browser queue, as another program's would be.
    PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 0, 0);
    RunMainWindow(GetModuleHandleW(nullptr), L"{\"source\":\"QV\",\"token\":\"tk\"}");
    EXPECT_EQ(FindWindowW(L"GameLoaderResClass", nullptr), nullptr);
    EXPECT_EQ(PortalLiveObjects(), 0) << "the browser was made, and is released before COM goes";
    EXPECT_TRUE(TakeQuit()) << "the window object was deleted";
}

TEST_F(RunMainWindowTest, WindowThatCannotBeCreatedIsLoggedAndNoLoopRuns)
{
    RefuseWindowCreation refuse(L"GameLoaderResClass");
    ASSERT_TRUE(refuse.Active());
    g_bLoopRan = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 1, &NoteLoopAndQuit);
    RunMainWindow(GetModuleHandleW(nullptr), L"{\"source\":\"QV\",\"token\":\"tk\"}");
    KillTimer(nullptr, timer);
    EXPECT_FALSE(g_bLoopRan) << "no window would ever have ended it";
    EXPECT_TRUE(HasLogMessage("GameLoaderWnd Create false"));
    EXPECT_TRUE(TakeQuit()) << "the window object was deleted";
}

} // namespace

} // namespace guitest
