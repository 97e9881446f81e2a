#pragma once

namespace Tarvo {

// Enters every control class of the framework ("Control", "Container", the layouts, "Label",
// "Button", ..., "WebBrowser", "Flash") into the skin builder's registry. A program calls it
// once before it builds its first skin; calling it again changes nothing.
void RegisterStandardControls();

} // namespace Tarvo
