#include "controls/overlay/OverlayWnd.h"

#include "controls/overlay/OverlaySlot.h"
#include "core/Control.h"
#include "core/WindowManager.h"

#include <memory>
#include <utility>

namespace Tarvo {

CControlUI* COverlayWnd::OwnerControl() const
{
    return m_pSlot != nullptr && !m_bClosing ? &m_pSlot->Owner() : nullptr;
}

bool COverlayWnd::IsWithin(HWND hWnd, HWND hRoot)
{
    for (HWND h = hWnd; h != nullptr; h = ::GetParent(h)) {
        if (h == hRoot) {
            return true;
        }
    }
    return false;
}

bool COverlayWnd::Contains(HWND hWnd) const
{
    return WindowHandle() != nullptr && IsWithin(hWnd, WindowHandle());
}

bool COverlayWnd::Open()
{
    CWindowManagerUI* pManager = m_pSlot->Owner().Manager();
    const RECT rc = PlaceRect();
    const std::weak_ptr<const void> life = LifeToken();
    if (pManager == nullptr || Create(pManager->WindowHandle(), L"", m_shape.dwStyle, m_shape.dwExStyle, rc.left,
                                      rc.top, rc.right - rc.left, rc.bottom - rc.top) == nullptr) {
        // A window destroyed while it was being made has left its control and deleted itself.
        if (!life.expired()) {
            Finish();
            delete this;
        }
        return false;
    }
    m_bOpen = true;
    Fill();
    ::ShowWindow(WindowHandle(), m_shape.nShowCmd);
    ::SetFocus(WindowHandle());
    return true;
}

void COverlayWnd::Place()
{
    if (!m_bOpen || m_bClosing || WindowHandle() == nullptr) {
        return;
    }
    const RECT rc = PlaceRect();
    ::SetWindowPos(WindowHandle(), nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

// The synchronous part of closing: from here on the control has its value and no open window.
void COverlayWnd::Settle(OverlayClose how)
{
    if (m_bClosing) {
        return;
    }
    CControlUI* pOwner = OwnerControl();
    if (pOwner != nullptr && m_bOpen && how == OverlayClose::CopyBack) {
        CopyBack(*pOwner);
    }
    m_bClosing = true;
    if (pOwner != nullptr) {
        pOwner->Repaint();
    }
}

void COverlayWnd::Close(OverlayClose how)
{
    if (m_bClosing) {
        return;
    }
    Settle(how);
    if (WindowHandle() != nullptr) {
        ::ShowWindow(WindowHandle(), SW_HIDE);
        ::PostMessageW(WindowHandle(), WM_CLOSE, 0, 0);
    }
}

// Leaves the control, once: what the window borrowed goes back.
void COverlayWnd::Finish()
{
    COverlaySlot* pSlot = std::exchange(m_pSlot, nullptr);
    if (pSlot == nullptr) {
        return;
    }
    m_bClosing = true;
    GiveBack(pSlot->Owner());
    pSlot->Release(this);
}

void COverlayWnd::Abandon()
{
    m_bClosing = true;
    Finish();
    if (WindowHandle() != nullptr) {
        ::DestroyWindow(WindowHandle());
    }
}

LRESULT COverlayWnd::ProcessWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_KILLFOCUS:
        if (!Contains(reinterpret_cast<HWND>(wParam))) {
            Close();
        }
        break;
    case WM_CLOSE:
        Settle(OverlayClose::CopyBack);
        Finish();
        ::DestroyWindow(WindowHandle());
        return 0;
    case WM_DESTROY: // the parent went first: the value still goes back
        Settle(OverlayClose::CopyBack);
        Finish();
        break;
    default:
        break;
    }
    return HandleMessage(uMsg, wParam, lParam);
}

LRESULT COverlayWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return CallPreviousProc(uMsg, wParam, lParam);
}

// Not every system sends WM_DESTROY to a window refused after its WM_CREATE: it leaves here.
void COverlayWnd::OnFinalWindowMessage(HWND)
{
    Finish();
    delete this;
}

} // namespace Tarvo
