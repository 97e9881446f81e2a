#pragma once

#include <windows.h>

#include <cstring>
#include <type_traits>

namespace Tarvo {

// The address of a module's export as a typed function pointer, or null. Name the type from the
// export's declaration (decltype(&::AlphaBlend)), so that its parameters and calling convention
// come from the header that declares it: a hand-written pointer type with the wrong convention
// compiles everywhere and breaks the stack on i686 only. The one conversion from FARPROC is here.
template <class Fn> Fn ModuleProc(HMODULE hModule, const char* pstrName)
{
    static_assert(std::is_pointer_v<Fn> && std::is_function_v<std::remove_pointer_t<Fn>>,
                  "ModuleProc gives function pointers");
    const FARPROC pProc = hModule != nullptr ? ::GetProcAddress(hModule, pstrName) : nullptr;
    Fn pfn = nullptr;
    static_assert(sizeof pfn == sizeof pProc);
    std::memcpy(&pfn, &pProc, sizeof pfn);
    return pfn;
}

} // namespace Tarvo
