/*
 * Implements the host child window of a windowed object, which forwards focus and mouse activation
 * to its site as verbs and leaves the drawing to the object. When its final message arrives, the
 * window reports to the site and deletes itself. Every handler goes through m_pSite, so the site
 * must stay alive while the window exists.
 */
#include "controls/activex/ActiveXWnd.h"

#include "controls/activex/ActiveXCtrl.h"
#include "core/GdiResources.h"

namespace Tarvo {

CActiveXWnd* CActiveXWnd::Create(CActiveXCtrl* pSite, HWND hWndParent)
{
    // The window starts with an empty rectangle as a visible child that clips its siblings and
    // children.
    auto* pWindow = new CActiveXWnd(pSite);
    constexpr DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    // A final message during a failed creation returns early because m_bOwnsItself is still false,
    // so this delete is the only one.
    if (pWindow->CWindowWnd::Create(hWndParent, L"UIActiveX", dwStyle, 0, 0, 0, 0, 0) == nullptr) {
        delete pWindow;
        return nullptr;
    }
    // From here on, OnFinalWindowMessage deletes the window.
    pWindow->m_bOwnsItself = true;
    return pWindow;
}

LPCWSTR CActiveXWnd::WindowClassName() const
{
    return L"ActiveXWnd";
}

void CActiveXWnd::OnFinalWindowMessage(HWND hWnd)
{
    if (!m_bOwnsItself) {
        return;
    }
    // The site is told before the delete so that it can drop its pointer to this window.
    m_pSite->HostWindowDestroyed(this, hWnd);
    delete this;
}

LRESULT CActiveXWnd::ProcessWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_SETFOCUS:
        return OnSetFocus(uMsg, wParam, lParam);
    case WM_KILLFOCUS:
        return OnKillFocus(uMsg, wParam, lParam);
    case WM_PAINT:
        return OnPaint();
    case WM_ERASEBKGND:
        return OnEraseBackground(uMsg, wParam, lParam);
    case WM_MOUSEACTIVATE:
        return OnMouseActivate(uMsg, wParam, lParam);
    case WM_MOUSEWHEEL:
        // Wheel messages are swallowed so that DefWindowProc does not pass them on to the parent.
        return 0;
    default:
        return ::DefWindowProcW(WindowHandle(), uMsg, wParam, lParam);
    }
}

LRESULT CActiveXWnd::OnSetFocus(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    m_pSite->SetFocused(true);
    // Focus that arrives by keyboard or click UI-activates the object if it is not already
    // UI-active.
    if (!m_pSite->IsUIActive()) {
        m_pSite->DoVerb(OLEIVERB_UIACTIVATE);
    }
    return ::DefWindowProcW(WindowHandle(), uMsg, wParam, lParam);
}

LRESULT CActiveXWnd::OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    m_pSite->SetFocused(false);
    return ::DefWindowProcW(WindowHandle(), uMsg, wParam, lParam);
}

LRESULT CActiveXWnd::OnPaint()
{
    // The host draws nothing itself, because the window's content comes from the object.
    const CUIPaintScope paint(WindowHandle());
    return 0;
}

LRESULT CActiveXWnd::OnEraseBackground(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Returning 1 reports the background as erased, which avoids a flash under an object that has
    // a view object to draw.
    if (m_pSite->ViewObject() != nullptr) {
        return 1;
    }
    return ::DefWindowProcW(WindowHandle(), uMsg, wParam, lParam);
}

LRESULT CActiveXWnd::OnMouseActivate(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // A click on an object flagged OLEMISC_NOUIACTIVATE does not activate it, and the message
    // skips DefWindowProc.
    if ((m_pSite->ObjectMiscStatus() & OLEMISC_NOUIACTIVATE) != 0) {
        return 0;
    }
    // A click on an object that is not in-place active activates it in place before default
    // processing.
    if (!m_pSite->IsInPlaceActive()) {
        m_pSite->DoVerb(OLEIVERB_INPLACEACTIVATE);
    }
    return ::DefWindowProcW(WindowHandle(), uMsg, wParam, lParam);
}

} // namespace Tarvo
