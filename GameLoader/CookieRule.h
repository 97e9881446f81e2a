#pragma once

#include <windows.h>

// Cookies of an installed game's portal stay in memory: with installed = 1 the process-wide
// WinINet option INTERNET_OPTION_SUPPRESS_BEHAVIOR (81) is set to
// INTERNET_SUPPRESS_COOKIE_PERSIST (3), so persistent cookies live only as long as the process.
// Any other value leaves the option alone. The setter is InternetSetOptionW unless a test gives
// its own. True when the option was set.
using InternetOptionSetter = BOOL(WINAPI*)(void* internet, DWORD option, void* buffer, DWORD length);
bool ApplyCookieRule(int installed, InternetOptionSetter setter = nullptr);

// Puts setter in place of InternetSetOptionW for the calls that name no setter, for its lifetime
// (the one before comes back afterwards): under Wine the option shows no effect, so a test reads
// the call instead. Set and restored while no cookie rule is being applied.
class ScopedInternetOptionSetter {
public:
    explicit ScopedInternetOptionSetter(InternetOptionSetter setter);
    ~ScopedInternetOptionSetter();
    ScopedInternetOptionSetter(const ScopedInternetOptionSetter&) = delete;
    ScopedInternetOptionSetter& operator=(const ScopedInternetOptionSetter&) = delete;

private:
    InternetOptionSetter m_previous;
};
