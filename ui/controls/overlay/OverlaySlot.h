#pragma once

#include "controls/overlay/OverlayWnd.h"

namespace Tarvo {

// A control's side of the native window it opens over itself (COverlayWnd). The control holds one
// slot; the window reports to it when it leaves. Going with its control, the slot abandons the
// window: destroyed at once, nothing copied back.
class COverlaySlot {
public:
    explicit COverlaySlot(CControlUI& owner) : m_owner(owner) {}
    ~COverlaySlot() { Abandon(); }
    COverlaySlot(const COverlaySlot&) = delete;
    COverlaySlot& operator=(const COverlaySlot&) = delete;

    CControlUI& Owner() const { return m_owner; }
    // The open window; null when there is none, or it is closing.
    COverlayWnd* Window() const;
    // A window, open or still closing, holds what it borrowed from the control.
    bool IsAttached() const { return m_pWnd != nullptr; }
    // Makes a TWnd(slot, owner) and opens it; null (and nothing left) when the system refuses it
    // or a window is open already. A window still closing lets go first.
    template <class TWnd, class TOwner> TWnd* Open(TOwner& owner)
    {
        if (Window() != nullptr) {
            return nullptr;
        }
        auto* pWnd = new TWnd(*this, owner);
        return OpenWindow(pWnd) ? pWnd : nullptr;
    }
    void Close(OverlayClose how = OverlayClose::CopyBack);
    void Place();
    // The control goes: the window is destroyed now; only what it borrowed comes back.
    void Abandon();

private:
    friend class COverlayWnd;
    bool OpenWindow(COverlayWnd* pWnd);
    // The window has left the control.
    void Release(COverlayWnd* pWnd);

    CControlUI& m_owner;
    COverlayWnd* m_pWnd = nullptr;
};

} // namespace Tarvo
