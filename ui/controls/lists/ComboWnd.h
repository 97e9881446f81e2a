#pragma once

#include "controls/layouts/VerticalLayout.h"
#include "controls/overlay/OverlayWnd.h"
#include "core/WindowManager.h"

namespace Tarvo {

class CComboUI;

// The drop box of a combo: a popup window below (or above) the combo holding the combo's items in
// a vertical layout with a scroll bar. A click outside (the window loses the focus), Escape, Enter
// or a choice closes it; the items it borrowed go back to the combo when it goes.
class CComboWnd final : public COverlayWnd {
public:
    CComboWnd(COverlaySlot& slot, CComboUI& owner);

    LPCWSTR WindowClassName() const override;
    UINT WindowClassStyle() const override;

    CVerticalLayoutUI* Layout() const { return m_pLayout; }
    CWindowManagerUI& Manager() { return m_pm; }
    // Where the window goes for an owner placed at rcOwner (screen) with the given work area.
    static RECT DropRect(const RECT& rcOwner, SIZE szDropBox, int nContentHeight, const RECT& rcWork);

private:
    ~CComboWnd() override = default;
    CComboUI* Owner() const;
    RECT PlaceRect() const override;
    void Fill() override;
    void CopyBack(CControlUI& /*owner*/) override {}
    void GiveBack(CControlUI& owner) override;
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    int ContentHeight() const;
    bool HandleKey(WPARAM vk);

    CWindowManagerUI m_pm;
    CVerticalLayoutUI* m_pLayout = nullptr; // the items are in it until they are given back
};

} // namespace Tarvo
