/*
 * Looks up AlphaBlend and GradientFill in msimg32 once per process and hands them out as typed
 * pointers, unless ForceMissing has switched them off. The lookup result is kept for the process,
 * and the switch only masks it.
 */
#include "MsImg.h"
#include "ModuleProc.h"

#include <atomic>

namespace Tarvo {

namespace {

struct MsImgEntries {
    CMsImgUI::AlphaBlendProc alphaBlend = nullptr;
    CMsImgUI::GradientFillProc gradientFill = nullptr;
};

// Atomic so a test can flip it from any thread; it is read on every call, not cached.
std::atomic<bool> g_bForcedMissing{false};

// The lambda runs once, on the first call, and C++ static initialisation makes concurrent first
// calls wait for it. A failed load leaves both entries null for good and is never retried.
const MsImgEntries& Entries()
{
    // The module stays loaded for the life of the process, so it is never freed.
    static const MsImgEntries entries = [] {
        MsImgEntries found;
        if (HMODULE hModule = ::LoadLibraryW(L"msimg32.dll")) {
            found.alphaBlend = ModuleProc<CMsImgUI::AlphaBlendProc>(hModule, "AlphaBlend");
            found.gradientFill = ModuleProc<CMsImgUI::GradientFillProc>(hModule, "GradientFill");
        }
        return found;
    }();
    return entries;
}

} // namespace

CMsImgUI::AlphaBlendProc CMsImgUI::AlphaBlend()
{
    // Clearing the flag brings the same stored entries back; nothing is reloaded.
    return g_bForcedMissing ? nullptr : Entries().alphaBlend;
}

CMsImgUI::GradientFillProc CMsImgUI::GradientFill()
{
    return g_bForcedMissing ? nullptr : Entries().gradientFill;
}

void CMsImgUI::ForceMissing(bool bMissing)
{
    g_bForcedMissing = bMissing;
}

} // namespace Tarvo
