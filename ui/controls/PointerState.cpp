#include "controls/PointerState.h"

#include "core/ControlEvent.h"

namespace Tarvo {

bool CPointerState::TrackHover(int eventType, bool bEnabled)
{
    if (eventType == EventMouseEnter) {
        return SetHot(bEnabled);
    }
    if (eventType == EventMouseLeave) {
        return SetHot(false);
    }
    return false;
}

} // namespace Tarvo
