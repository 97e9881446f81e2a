// How the launcher's window starts the game: the execute record it hands the shell, read through
// the process actions, since under Wine "runas" simply runs and shows none of it.
#include <gtest/gtest.h>

#include "GameLoaderWndFixture.h"

#include "LoaderMessages.h"
#include "ProcessActions.h"

#include "LogTail.h"
#include "RecorderWindow.h"
#include "TestPaths.h"
#include "TestRegistry.h"

#include <memory>
#include <optional>
#include <string>

namespace guitest {

namespace {

using wxlmtest::RecorderWindow;

std::optional<std::wstring> Text(LPCWSTR text)
{
    return text ? std::optional<std::wstring>(text) : std::nullopt;
}

// The record's fields as the shell got them, and what the launcher's window looked like then.
struct ExecuteCall {
    DWORD size = 0;
    ULONG mask = 0;
    HWND owner = nullptr;
    std::optional<std::wstring> verb, file, parameters, directory;
    int show = -1;
    bool windowVisible = false;
};

// Records every start and answers it with result (and lastError when it fails); processes are
// neither ended nor run.
class RecordedStarts final : public IProcessActions {
public:
    RecordedStarts(HWND window, bool result, DWORD lastError = 0)
        : m_hWindow(window), m_bResult(result), m_dwLastError(lastError)
    {
    }
    bool Terminate(HANDLE) override { return false; }
    UINT RunHidden(const char*) override { return 0; }
    void WaitBetweenPasses() override {}
    bool Execute(SHELLEXECUTEINFOW& info) override
    {
        calls.push_back({info.cbSize, info.fMask, info.hwnd, Text(info.lpVerb), Text(info.lpFile),
                         Text(info.lpParameters), Text(info.lpDirectory), info.nShow,
                         IsWindowVisible(m_hWindow) != FALSE});
        SetLastError(m_dwLastError);
        return m_bResult;
    }

    std::vector<ExecuteCall> calls;

private:
    HWND m_hWindow;
    bool m_bResult;
    DWORD m_dwLastError;
};

using GameStartRecordTest = GameLoaderWndFixture;

TEST_F(GameStartRecordTest, TheGameIsStartedElevatedWithNoBoxOfTheShellAndNoOwner)
{
    RecordedStarts starts(nullptr, true);
    ScopedProcessActions scope(starts);
    Open(L"{\"source\":\"QV\",\"tokenLogin\":\"1\",\"token\":\"tk\",\"qvext\":\"q\",\"typeMode\":\"2\"}");
    ASSERT_TRUE(WaitClosed());
    ASSERT_EQ(starts.calls.size(), 1u);
    const ExecuteCall& call = starts.calls[0];
    EXPECT_EQ(call.size, sizeof(SHELLEXECUTEINFOW));
    EXPECT_EQ(call.mask, static_cast<ULONG>(SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC));
    EXPECT_EQ(call.owner, nullptr);
    EXPECT_EQ(call.verb, std::optional<std::wstring>(L"runas"));
    EXPECT_EQ(call.file, std::optional<std::wstring>(wxlmtest::TestbedPath(L"wxlm.exe")));
    EXPECT_EQ(call.parameters, std::optional<std::wstring>(L"--source=QV --tokenLogin=1 --token=tk --qvext=q --typeMode=2"));
    EXPECT_EQ(call.directory, std::nullopt);
    EXPECT_EQ(call.show, SW_SHOWNORMAL);
    EXPECT_FALSE(GameStarted()) << "the record went to the seam, not to the shell";
}

// The elevation prompt declined (or the start failed otherwise): the game manager is told, the
// window closes, and nothing is logged after the launch's first line.
TEST_F(GameStartRecordTest, ADeclinedStartTellsTheGameManagerAndCloses)
{
    RecorderWindow manager;
    ASSERT_TRUE(manager.Start(L"game manager"));
    RecordedStarts starts(nullptr, false, ERROR_CANCELLED);
    ScopedProcessActions scope(starts);
    wxlmtest::LogTail log(LauncherLogPath());
    Open(L"{\"tokenLogin\":\"1\",\"token\":\"tk\",\"gameMgrId\":\"" + manager.HwndText() + L"\"}");
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(starts.calls.size(), 1u);
    ASSERT_TRUE(manager.WaitForRecords(1));
    EXPECT_EQ(manager.Records()[0].message, WM_GAMEMGR_LAUNCH_FAILED);
    const std::vector<std::string> lines = log.NewMessages();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "GameLoaderWnd LoadGame start");
}

// A window the user has seen is hidden before the elevation prompt comes up.
TEST_F(GameStartRecordTest, AShownWindowIsHiddenBeforeTheStart)
{
    Open(L"{\"source\":\"QV\",\"token\":\"tk\"}");
    ShowWindow(Hwnd(), SW_SHOWNORMAL);
    ASSERT_TRUE(IsWindowVisible(Hwnd()));
    RecordedStarts starts(Hwnd(), true);
    ScopedProcessActions scope(starts);
    Window()->OnOpenGame(std::make_unique<std::string>("{\"funcation_name\":\"open_game\"}"));
    ASSERT_EQ(starts.calls.size(), 1u);
    EXPECT_FALSE(starts.calls[0].windowVisible);
    EXPECT_TRUE(WaitClosed());
}

// No game where the uninstall entry points: logged with the path looked at, and nothing started.
TEST_F(GameStartRecordTest, AMissingGameIsLoggedWithItsPath)
{
    RecordedStarts starts(nullptr, true);
    ScopedProcessActions scope(starts);
    wxlmtest::TempDir empty;
    wxlmtest::WriteRegString(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\wxlm",
                             L"DisplayIcon", empty / L"wxlm_main.exe");
    Open(L"{\"tokenLogin\":\"1\",\"token\":\"tk\"}");
    ASSERT_TRUE(WaitClosed());
    EXPECT_TRUE(starts.calls.empty());
    EXPECT_TRUE(HasLogMessage("PathFileExists " + wxlmtest::Narrow(empty / L"wxlm.exe") + " not exists"));
}

} // namespace

} // namespace guitest
