#include "RefuseWindowCreation.h"

namespace guitest {

namespace {

std::wstring g_refusedClass;

} // namespace

RefuseWindowCreation::RefuseWindowCreation(std::wstring className)
{
    g_refusedClass = std::move(className);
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
        wchar_t szClass[64] = {};
        ::GetClassNameW(reinterpret_cast<HWND>(wParam), szClass, 64);
        if (g_refusedClass == szClass) {
            return 1;
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

} // namespace guitest
