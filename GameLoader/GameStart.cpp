#include "GameStart.h"

#include "ProcessActions.h"

static_assert(sizeof(void*) != 4 || sizeof(SHELLEXECUTEINFOW) == 60, "the 32-bit execution record");

bool StartGameElevated(const std::wstring& exePath, const std::wstring& commandLine)
{
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    // A declined elevation or a damaged game must not bring up the shell's own error box: the game
    // manager is told instead. And the launcher ends right after the call, so the start is
    // completed before the call returns.
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = L"runas";
    info.lpFile = exePath.c_str();
    info.lpParameters = commandLine.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ProcessActions().Execute(info);
}
