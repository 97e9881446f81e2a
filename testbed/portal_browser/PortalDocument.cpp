/*
 * Gives the per-navigation document its COM identity, keeps the UI handler the host sets, and
 * creates its window on first request, reusing it afterwards.
 */
#include "PortalDocument.h"

#include "RecordFile.h"

namespace wxlmportal {

STDMETHODIMP CPortalDocument::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr) {
        return E_POINTER;
    }
    // ICustomDoc has its own vtable. IUnknown, IDispatch and both document interfaces all go
    // through the IHTMLDocument2 base, so every query for identity returns the same pointer.
    if (riid == IID_ICustomDoc) {
        *ppv = static_cast<ICustomDoc*>(this);
    } else if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(IHTMLDocument) ||
               riid == __uuidof(IHTMLDocument2)) {
        *ppv = static_cast<IHTMLDocument2*>(this);
    } else {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP CPortalDocument::SetUIHandler(IDocHostUIHandler* handler)
{
    CRecordFile::Append({L"method", L"ICustomDoc::SetUIHandler", handler != nullptr ? L"handler" : L"null"});
    // A later call replaces the earlier handler and releases it; passing null clears it.
    m_uiHandler = handler;
    return S_OK;
}

CPortalWindow* CPortalDocument::Window()
{
    // The window is created on the first call and reused, so every get_parentWindow returns the
    // same window object.
    if (!m_window) {
        m_window = CPortalWindow::Create();
    }
    return m_window.Get();
}

STDMETHODIMP CPortalDocument::get_parentWindow(IHTMLWindow2** window)
{
    CRecordFile::Append({L"method", L"IHTMLDocument2::get_parentWindow"});
    if (window == nullptr) {
        return E_POINTER;
    }
    *window = Window();
    (*window)->AddRef();
    return S_OK;
}

} // namespace wxlmportal
