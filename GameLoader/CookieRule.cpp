/*
 * Applies the in-memory cookie rule through a replaceable setter: the file-level pointer starts as
 * InternetSetOptionW, and the scoped class swaps in its own setter when constructed and puts the
 * earlier one back when destroyed.
 */
#include "CookieRule.h"

#include <wininet.h>

namespace {

// Not in mingw's wininet.h.
constexpr DWORD SuppressCookiePersist = 3;

InternetOptionSetter s_defaultSetter = &InternetSetOptionW;

} // namespace

bool ApplyCookieRule(int installed, InternetOptionSetter setter)
{
    if (installed != 1)
        return false;
    if (!setter)
        setter = s_defaultSetter;
    DWORD value = SuppressCookiePersist;
    // A null handle makes the option apply to the whole process.
    return setter(nullptr, INTERNET_OPTION_SUPPRESS_BEHAVIOR, &value, sizeof(value)) != FALSE;
}

ScopedInternetOptionSetter::ScopedInternetOptionSetter(InternetOptionSetter setter) : m_previous(s_defaultSetter)
{
    s_defaultSetter = setter;
}

ScopedInternetOptionSetter::~ScopedInternetOptionSetter()
{
    s_defaultSetter = m_previous;
}
