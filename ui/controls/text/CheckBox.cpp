/*
 * Reports the check box's own type name; all behaviour comes from the option.
 */
#include "controls/text/CheckBox.h"

namespace Tarvo {

const wchar_t* CCheckBoxUI::TypeName() const
{
    return L"CheckBoxUI";
}

} // namespace Tarvo
