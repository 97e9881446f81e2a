// The real wxlm_main.exe closed from inside a nested message loop of its own window: the system's
// message box, the skinned box, the tray menu and the exit notice's wait for the platform client.
// Each run has Wine's heap checking on (tests/CMakeLists.txt), so a use of the freed window faults at
// once instead of passing by luck.
#include <gtest/gtest.h>
#include <windows.h>

#include "LauncherSession.h"
#include "LoaderMessages.h"
#include "RecorderWindow.h"

#include <functional>
#include <string>

using namespace wxlmtest;

namespace {

bool HeapCheckingOn()
{
    wchar_t value[128] = {};
    GetEnvironmentVariableW(L"WINEDEBUG", value, 128);
    return std::wstring(value).find(L"heap") != std::wstring::npos;
}

struct NestedLoopCase {
    const char* name;
    const char* scenario; // null: the default page
    bool closeOnCopyData; // the client sends WM_CLOSE back while the notice waits
    // What closes the launcher after it showed (none: the page does); what went wrong, or "".
    std::function<std::string(HWND window, DWORD processId)> drive;
    size_t notices; // exit notices the client receives
};

std::string SkinnedBoxThenPageClose(HWND window, DWORD processId)
{
    PostMessageW(window, WM_LOADER_NETWORK_STATE, 1, 0);
    if (!WaitForDialog(processId, L"CustomMsgBoxClass", L"CustomMsgBox"))
        return "the skinned box did not show";
    PostMessageW(window, WM_LOADER_CLOSE, 0, 0);
    return {};
}

std::string TrayMenuThenOutsideClose(HWND window, DWORD processId)
{
    PostMessageW(window, WM_LOADER_TRAY_NOTIFY, 0, WM_RBUTTONDOWN);
    if (!WaitForDialog(processId, L"#32768", nullptr))
        return "the tray menu did not show";
    PostMessageW(window, WM_CLOSE, 0, 0);
    return {};
}

std::string PageClose(HWND window, DWORD)
{
    PostMessageW(window, WM_LOADER_CLOSE, 0, 0);
    return {};
}

TEST(WindowLifetimeTest, ClosedInsideANestedLoopTheLauncherEndsWithZero)
{
    const NestedLoopCase cases[] = {
        {"network box, the page closes", "page *\nstatus 0x800C0005\ncall {\"funcation_name\":\"close_wnd\"}\n", false,
         nullptr, 1},
        {"skinned box, the page closes", nullptr, false, SkinnedBoxThenPageClose, 1},
        {"tray menu, WM_CLOSE from outside", nullptr, false, TrayMenuThenOutsideClose, 0},
        {"exit notice, the client closes back", nullptr, true, PageClose, 1},
    };
    ASSERT_TRUE(HeapCheckingOn()) << "the launcher inherits WINEDEBUG; ctest sets it";
    for (const NestedLoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecorderWindow client;
        if (c.closeOnCopyData)
            client.CloseOnCopyData(L"GameLoaderResClass");
        ASSERT_TRUE(client.Start(L"client"));
        LauncherSession session;
        if (c.scenario)
            session.SetScenario(c.scenario);
        ASSERT_TRUE(session.Start(L"--source=QV --token=tk --winid=" + client.HwndText()));
        if (c.drive) {
            ASSERT_TRUE(session.WaitVisible());
            EXPECT_EQ(c.drive(session.Window(), session.Process().Pid()), "");
        }
        EXPECT_EQ(session.WaitExit(), 0);
        EXPECT_EQ(client.Records().size(), c.notices);
    }
}

// A WM_QUIT from outside ends the message loop while the window and the browser are still there:
// they go before COM does, so the stand-in sees every one of its objects freed.
TEST(WindowLifetimeTest, AQuitFromOutsideEndsTheLauncherWithEveryBrowserObjectFreed)
{
    LauncherSession session;
    ASSERT_TRUE(session.Start(L"--source=QV --token=tk"));
    ASSERT_TRUE(session.WaitVisible());
    PostMessageW(session.Window(), WM_QUIT, 0, 0);
    EXPECT_EQ(session.WaitExit(), 0);
    std::string lastFreed;
    for (const std::string& line : session.BrowserRecords()) {
        if (line.rfind("object\tfreed\t", 0) == 0)
            lastFreed = line;
    }
    EXPECT_NE(lastFreed.find("\tlive=0"), std::string::npos) << "last freed: " << lastFreed;
}

} // namespace
