#pragma once

#include "controls/input/DateTimeWnd.h"
#include "controls/overlay/OverlayOwner.h"
#include "controls/text/Label.h"

namespace Tarvo {

// A date shown as "yyyy-mm-dd" text. A click (or Space, Return or F4 while focused) opens a
// native date picker (CDateTimeWnd) over the control; the date chosen there is copied back when
// the picker closes. The text is always a valid date: text that is not one is ignored.
class CDateTimeUI : public COverlayOwnerUI<CLabelUI> {
public:
    CDateTimeUI();

    const wchar_t* TypeName() const override;
    void* LookupInterface(const wchar_t* pstrName) override;
    UINT InputFlags() override;
    void SetText(const wchar_t* pstrText) override;
    void HandleEvent(ControlEvent& event) override;

    // Year, month and day of the value; the time of day is always 0.
    SYSTEMTIME Time() const { return m_sysTime; }
    // False (nothing changes) for a date the system calendar does not have.
    bool SetTime(const SYSTEMTIME& sysTime);
    // Opens the picker; false when disabled, invisible, without a window, or open already.
    bool OpenPicker();
    void ClosePicker();
    CDateTimeWnd* PickerWindow() const { return static_cast<CDateTimeWnd*>(m_overlay.Window()); }

    // "yyyy-mm-dd" into a valid date (from 1601 on); false for anything else.
    static bool ParseDate(const wchar_t* pstrText, SYSTEMTIME& sysTime);
    static CUIString FormatDate(const SYSTEMTIME& sysTime);

private:
    SYSTEMTIME m_sysTime = {};
};

} // namespace Tarvo
