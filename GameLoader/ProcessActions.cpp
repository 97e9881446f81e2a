/*
 * Process calls go through one replaceable pointer. It starts at a static object that calls the
 * system directly, and ProcessActions hands out whatever it currently points at. Each
 * ScopedProcessActions swaps in its own actions and puts the previous ones back, so nested scopes
 * must end in reverse order.
 */
#include "ProcessActions.h"

#include <chrono>
#include <thread>

namespace {

class SystemProcessActions final : public IProcessActions {
public:
    bool Terminate(HANDLE process) override { return TerminateProcess(process, 0); }
    UINT RunHidden(const char* commandLine) override { return WinExec(commandLine, SW_HIDE); }
    void WaitBetweenPasses() override { std::this_thread::sleep_for(std::chrono::seconds(1)); }
    bool Execute(SHELLEXECUTEINFOW& info) override { return ShellExecuteExW(&info) != FALSE; }
};

SystemProcessActions s_systemActions;
// Never null: it points at the system object or at the actions of a live scope, which come in by
// reference.
IProcessActions* s_pActions = &s_systemActions;

} // namespace

IProcessActions& ProcessActions()
{
    return *s_pActions;
}

ScopedProcessActions::ScopedProcessActions(IProcessActions& actions) : m_pPrevious(s_pActions)
{
    s_pActions = &actions;
}

ScopedProcessActions::~ScopedProcessActions()
{
    s_pActions = m_pPrevious;
}
