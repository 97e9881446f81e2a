/*
 * Refuses the creation of windows of one class on the calling thread by installing a thread-local
 * CBT hook, for as long as a RefuseWindowCreation object lives. The constructor stores the class
 * name and stage in file-level globals that the static hook reads, so only one instance can work
 * at a time. At the AtCreation stage the hook vetoes creation outright. At the later stage it
 * swaps in FailCreate as the window procedure, which makes WM_CREATE fail.
 */
#include "RefuseWindowCreation.h"

namespace guitest {

namespace {

// Shared with the static callbacks, which cannot reach the instance; cleared by the destructor so
// a later hook matches nothing stale.
std::wstring g_refusedClass;
RefuseStage g_stage = RefuseStage::AtCreation;
// The matched window's own procedure; FailCreate forwards every message to it, and each matching
// window overwrites it.
WNDPROC g_pfnRefusedProc = nullptr;

} // namespace

RefuseWindowCreation::RefuseWindowCreation(std::wstring className, RefuseStage stage)
{
    g_refusedClass = std::move(className);
    g_stage = stage;
    m_hHook = ::SetWindowsHookExW(WH_CBT, &RefuseWindowCreation::Hook, nullptr, ::GetCurrentThreadId());
}

RefuseWindowCreation::~RefuseWindowCreation()
{
    if (m_hHook != nullptr) {
        ::UnhookWindowsHookEx(m_hHook);
    }
    g_refusedClass.clear();
}

LRESULT CALLBACK RefuseWindowCreation::Hook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND) {
        const auto hWnd = reinterpret_cast<HWND>(wParam);
        wchar_t szClass[64] = {};
        ::GetClassNameW(hWnd, szClass, 64);
        // A class name of 64 or more characters is cut to 63 by the buffer and so never equals a
        // longer refused name.
        if (g_refusedClass == szClass) {
            if (g_stage == RefuseStage::AtCreation) {
                // A non-zero answer to HCBT_CREATEWND makes CreateWindowEx destroy the window and
                // return NULL before any message reaches it.
                return 1;
            }
            // The window's own procedure still sees every message, WM_CREATE included.
            g_pfnRefusedProc = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RefuseWindowCreation::FailCreate)));
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK RefuseWindowCreation::FailCreate(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lRes = ::CallWindowProcW(g_pfnRefusedProc, hWnd, uMsg, wParam, lParam);
    // The original procedure still handles WM_CREATE; only its answer is replaced, because -1
    // makes creation fail after WM_NCCREATE.
    return uMsg == WM_CREATE ? -1 : lRes;
}

} // namespace guitest
