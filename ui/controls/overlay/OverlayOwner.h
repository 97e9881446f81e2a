#pragma once

#include "controls/overlay/OverlaySlot.h"

namespace Tarvo {

// A control (of base TBase) that opens a native window over itself: the window follows the
// control's rectangle and closes, copying its value back, when the control, or anything above it,
// is hidden or disabled. The control opens it through m_overlay.
template <class TBase> class COverlayOwnerUI : public TBase {
public:
    void SetPosition(RECT rc) override
    {
        TBase::SetPosition(rc);
        m_overlay.Place();
    }
    void SetVisible(bool bVisible = true) override
    {
        if (!bVisible) {
            m_overlay.Close();
        }
        TBase::SetVisible(bVisible);
    }
    void SetAncestorVisible(bool bVisible) override
    {
        if (!bVisible) {
            m_overlay.Close();
        }
        TBase::SetAncestorVisible(bVisible);
    }
    void SetEnabled(bool bEnabled = true) override
    {
        if (!bEnabled) {
            m_overlay.Close();
        }
        TBase::SetEnabled(bEnabled);
    }

protected:
    COverlaySlot m_overlay{*this};
};

} // namespace Tarvo
