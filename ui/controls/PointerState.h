#pragma once

namespace Tarvo {

// What a control with state looks keeps of the mouse: over it (hot) and held down on it (pushed).
// Every change says whether it changed anything, so that the control repaints only then.
class CPointerState {
public:
    bool IsHot() const { return m_bHot; }
    bool IsPushed() const { return m_bPushed; }
    bool SetHot(bool bHot) { return Change(m_bHot, bHot); }
    bool SetPushed(bool bPushed) { return Change(m_bPushed, bPushed); }
    // The mouse entering (hot only when the control is enabled) or leaving; false for any other
    // event.
    bool TrackHover(int eventType, bool bEnabled);
    // A control that turns disabled is neither.
    bool Reset()
    {
        const bool bWasHot = SetHot(false);
        return SetPushed(false) || bWasHot;
    }

private:
    static bool Change(bool& bState, bool bNew)
    {
        const bool bChanged = bState != bNew;
        bState = bNew;
        return bChanged;
    }

    bool m_bHot = false;
    bool m_bPushed = false;
};

} // namespace Tarvo
