#include "controls/overlay/OverlaySlot.h"

#include "core/Control.h"

#include <utility>

namespace Tarvo {

COverlayWnd* COverlaySlot::Window() const
{
    return m_pWnd != nullptr && !m_pWnd->IsClosing() ? m_pWnd : nullptr;
}

bool COverlaySlot::OpenWindow(COverlayWnd* pWnd)
{
    if (m_pWnd != nullptr) {
        m_pWnd->Finish(); // closing: it goes on its own posted close
    }
    m_pWnd = pWnd;
    return pWnd->Open();
}

void COverlaySlot::Close(OverlayClose how)
{
    if (m_pWnd != nullptr) {
        m_pWnd->Close(how);
    }
}

void COverlaySlot::Place()
{
    if (m_pWnd != nullptr) {
        m_pWnd->Place();
    }
}

void COverlaySlot::Abandon()
{
    // Forgotten first: the control is going and is not repainted.
    if (COverlayWnd* pWnd = std::exchange(m_pWnd, nullptr)) {
        pWnd->Abandon();
    }
}

void COverlaySlot::Release(COverlayWnd* pWnd)
{
    if (m_pWnd != pWnd) {
        return;
    }
    m_pWnd = nullptr;
    m_owner.Repaint();
}

} // namespace Tarvo
