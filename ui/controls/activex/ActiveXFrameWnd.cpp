/*
 * Implements a minimal in-place frame that reports the window it was built with, refuses border
 * space, accepts and ignores menu, status and modeless calls, and records the active object the
 * hosted control registers.
 */
#include "controls/activex/ActiveXFrameWnd.h"

namespace Tarvo {

STDMETHODIMP CActiveXFrameWnd::QueryInterface(REFIID riid, void** ppvObject)
{
    if (ppvObject == nullptr) {
        return E_POINTER;
    }
    // All four IIDs map to the same pointer because IOleInPlaceFrame derives from
    // IOleInPlaceUIWindow, which derives from IOleWindow and IUnknown.
    const bool bKnown = riid == IID_IUnknown || riid == IID_IOleWindow || riid == IID_IOleInPlaceUIWindow ||
                        riid == IID_IOleInPlaceFrame;
    return UIHandOutInterface(bKnown ? static_cast<IOleInPlaceFrame*>(this) : nullptr, ppvObject);
}

STDMETHODIMP_(ULONG) CActiveXFrameWnd::AddRef()
{
    return AddReference();
}

STDMETHODIMP_(ULONG) CActiveXFrameWnd::Release()
{
    return ReleaseReference();
}

STDMETHODIMP CActiveXFrameWnd::GetWindow(HWND* phwnd)
{
    if (phwnd == nullptr) {
        return E_POINTER;
    }
    *phwnd = m_hWndFrame;
    return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::ContextSensitiveHelp(BOOL /*fEnterMode*/)
{
    return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::GetBorder(LPRECT /*lprectBorder*/)
{
    return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::RequestBorderSpace(LPCBORDERWIDTHS /*pborderwidths*/)
{
    // Telling the object that no tool space is available keeps it from placing toolbars on the
    // frame.
    return INPLACE_E_NOTOOLSPACE;
}

STDMETHODIMP CActiveXFrameWnd::SetBorderSpace(LPCBORDERWIDTHS /*pborderwidths*/)
{
    return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::SetActiveObject(IOleInPlaceActiveObject* pActiveObject, LPCOLESTR /*pszObjName*/)
{
    // The ComPtr assignment releases the previous active object, and a null argument clears it.
    m_pActiveObject = pActiveObject;
    return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::InsertMenus(HMENU /*hmenuShared*/, LPOLEMENUGROUPWIDTHS /*lpMenuWidths*/)
{
    return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::SetMenu(HMENU /*hmenuShared*/, HOLEMENU /*holemenu*/, HWND /*hwndActiveObject*/)
{
    return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::RemoveMenus(HMENU /*hmenuShared*/)
{
    return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::SetStatusText(LPCOLESTR /*pszStatusText*/)
{
    return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::EnableModeless(BOOL /*fEnable*/)
{
    return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::TranslateAccelerator(LPMSG /*lpmsg*/, WORD /*wID*/)
{
    // The frame has no accelerators, so S_FALSE leaves the message unconsumed for normal
    // processing.
    return S_FALSE;
}

} // namespace Tarvo
