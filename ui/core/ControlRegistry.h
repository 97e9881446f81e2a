#pragma once

namespace Tarvo {

class CControlUI;

using ControlFactory = CControlUI* (*)();

// The control classes a skin element can name. The framework's own controls are entered by
// RegisterStandardControls() (controls/StandardControls.h), which a program calls before it
// builds its first skin; an application may add its own. A name entered again takes the new
// factory. Element names compare case-sensitively.
void RegisterControlClass(const wchar_t* pstrElement, ControlFactory create);

// A new control of the class the skin element names, or null for a name nobody registered.
CControlUI* CreateControlByElement(const wchar_t* pstrElement);

} // namespace Tarvo
