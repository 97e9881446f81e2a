#include "ControlRegistry.h"

#include <cwchar>
#include <vector>

namespace Tarvo {

namespace {

struct ControlClass {
    const wchar_t* element;
    ControlFactory create;
};

// Element names are the callers' string literals; the table holds a few dozen entries, so a
// linear search is as fast as anything else at skin-building rates.
std::vector<ControlClass>& Classes()
{
    static std::vector<ControlClass> classes;
    return classes;
}

ControlClass* Find(const wchar_t* pstrElement)
{
    for (ControlClass& entry : Classes()) {
        if (std::wcscmp(entry.element, pstrElement) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

void RegisterControlClass(const wchar_t* pstrElement, ControlFactory create)
{
    if (pstrElement == nullptr || create == nullptr) {
        return;
    }
    if (ControlClass* pEntry = Find(pstrElement)) {
        pEntry->create = create;
        return;
    }
    Classes().push_back({pstrElement, create});
}

CControlUI* CreateControlByElement(const wchar_t* pstrElement)
{
    const ControlClass* pEntry = pstrElement != nullptr ? Find(pstrElement) : nullptr;
    return pEntry != nullptr ? pEntry->create() : nullptr;
}

} // namespace Tarvo
