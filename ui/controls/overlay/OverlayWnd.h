#pragma once

#include "core/WindowWnd.h"

namespace Tarvo {

class CControlUI;
class COverlaySlot;

// How a native window over a control closes: its value goes back to the control, or is dropped.
enum class OverlayClose { CopyBack, Discard };

// A native window that a control opens over (or beside) itself while the user edits or chooses
// there: the edit's text entry, the date picker, the combo's drop box. The control holds it in a
// COverlaySlot, and every such window lives the same life:
// - Open: created at PlaceRect(), filled, shown and given the focus. A window the system refuses,
//   before or after WM_NCCREATE, leaves nothing behind and the slot empty.
// - Close, asked for by the control (hidden, disabled, done) or by the window itself (the focus
//   went to a window outside it, a key): the value is copied back at once, or dropped; the window
//   hides at once and is destroyed on its next message, because the request may come from inside
//   its own procedure or its manager's dispatch. What it borrowed from the control goes back then.
// - The control goes: the window is destroyed at once and copies nothing back.
// - The parent window goes first: the value still goes back.
// The object deletes itself when its window is gone.
class COverlayWnd : public CWindowWnd {
public:
    void Close(OverlayClose how = OverlayClose::CopyBack);
    bool IsClosing() const { return m_bClosing; }
    // Follows the control while the window is open.
    void Place();

    LRESULT ProcessWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) final;
    void OnFinalWindowMessage(HWND hWnd) final;

protected:
    // What kind of window it is: styles and how it is shown.
    struct Shape {
        DWORD dwStyle;
        DWORD dwExStyle;
        int nShowCmd;
    };

    COverlayWnd(COverlaySlot& slot, Shape shape) : m_pSlot(&slot), m_shape(shape) {}
    virtual ~COverlayWnd() = default;

    // The control while the window is open; null once it closes.
    CControlUI* OwnerControl() const;
    // Where the window lies: in the client coordinates of the control's window for a child, on
    // the screen for a popup.
    virtual RECT PlaceRect() const = 0;
    // After creation, before the window shows: the control's value, font and limits.
    virtual void Fill() {}
    virtual void CopyBack(CControlUI& owner) = 0;
    // What the window took from the control goes back; runs once, also when the control goes.
    virtual void GiveBack(CControlUI& /*owner*/) {}
    // Focus moving to hWnd stays inside this window.
    virtual bool Contains(HWND hWnd) const;
    // The window's own messages; the life above is handled already.
    virtual LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
    // hWnd is hRoot or lies inside it (a child, or a popup it owns).
    static bool IsWithin(HWND hWnd, HWND hRoot);

private:
    friend class COverlaySlot;
    bool Open();
    void Settle(OverlayClose how);
    void Finish();
    void Abandon();

    COverlaySlot* m_pSlot; // null once the window has left its control
    Shape m_shape;
    bool m_bOpen = false;
    bool m_bClosing = false;
};

} // namespace Tarvo
