/*
 * Registers common control classes through InitCommonControlsEx looked up at run time in
 * comctl32.dll.
 */
#include "CommonControls.h"
#include "ModuleProc.h"

namespace Tarvo {

namespace {

using InitProc = decltype(&::InitCommonControlsEx);

InitProc InitEntry()
{
    // Function-local static: the lookup runs once per process.
    static const InitProc s_pInit = ModuleProc<InitProc>(::LoadLibraryW(L"comctl32.dll"), "InitCommonControlsEx");
    return s_pInit;
}

} // namespace

bool UIInitCommonControls(DWORD dwClasses)
{
    const InitProc pInit = InitEntry();
    const INITCOMMONCONTROLSEX icc = {sizeof icc, dwClasses};
    return pInit != nullptr && pInit(&icc) != FALSE;
}

} // namespace Tarvo
