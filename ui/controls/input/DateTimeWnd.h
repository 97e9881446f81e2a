#pragma once

#include "controls/overlay/OverlayWnd.h"

namespace Tarvo {

class CDateTimeUI;

// The native date picker ("SysDateTimePick32", superclassed as "DateTimeWnd") laid over a date
// control while it is edited. Return, or the focus leaving for a window outside it (its drop-down
// calendar is inside), closes it with the date copied back; Escape closes it without.
class CDateTimeWnd final : public COverlayWnd {
public:
    CDateTimeWnd(COverlaySlot& slot, CDateTimeUI& owner);

    LPCWSTR WindowClassName() const override;
    LPCWSTR SuperclassName() const override;

private:
    ~CDateTimeWnd() override = default;
    CDateTimeUI* Owner() const;
    RECT PlaceRect() const override;
    void Fill() override;
    void CopyBack(CControlUI& owner) override;
    bool Contains(HWND hWnd) const override;
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
};

} // namespace Tarvo
