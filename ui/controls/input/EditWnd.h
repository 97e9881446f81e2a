#pragma once

#include "controls/overlay/OverlayWnd.h"
#include "core/GdiResources.h"
#include "core/UIString.h"

namespace Tarvo {

class CEditUI;

// The native edit window of an edit control (a superclass of the system's "Edit"), a child of the
// control's window lying over the control. It takes the control's font, colours, limits and text,
// reports changes and Enter, and gives the text back when it closes.
class CEditWnd final : public COverlayWnd {
public:
    CEditWnd(COverlaySlot& slot, CEditUI& owner);

    void SetText(const wchar_t* pstrText);
    CUIString WindowText() const;

    LPCWSTR WindowClassName() const override;
    LPCWSTR SuperclassName() const override;

private:
    ~CEditWnd() override = default;
    CEditUI* Owner() const;
    RECT PlaceRect() const override;
    void Fill() override;
    void CopyBack(CControlUI& owner) override;
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT PaintColors(HDC hDC);

    CUIBrushHandle m_brush;
    COLORREF m_brushColor = CLR_INVALID;
    bool m_bSettingText = false;
};

} // namespace Tarvo
