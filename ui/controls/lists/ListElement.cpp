/*
 * Gives the plain list row its type name and answers "ListElement" lookups with itself, passing
 * every other name on to its row base.
 */
#include "controls/lists/ListElement.h"

#include <cwchar>

namespace Tarvo {

const wchar_t* CListElementUI::TypeName() const
{
    return L"ListElementUI";
}

void* CListElementUI::LookupInterface(const wchar_t* pstrName)
{
    if (pstrName != nullptr && std::wcscmp(pstrName, L"ListElement") == 0) {
        return this;
    }
    return CListRowOf::LookupInterface(pstrName);
}

} // namespace Tarvo
