/*
 * Gives the document's window its COM identity and reports the event currently being handled,
 * recording each request for it.
 */
#include "PortalWindow.h"

#include "RecordFile.h"

namespace wxlmportal {

STDMETHODIMP CPortalWindow::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr) {
        return E_POINTER;
    }
    // IHTMLWindow2 derives from IHTMLFramesCollection2 and IDispatch, so all four identifiers
    // share one pointer.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(IHTMLFramesCollection2) ||
        riid == __uuidof(IHTMLWindow2)) {
        *ppv = static_cast<IHTMLWindow2*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP CPortalWindow::get_event(IHTMLEventObj** event)
{
    CRecordFile::Append({L"method", L"IHTMLWindow2::get_event", m_event ? L"event" : L"null"});
    if (event == nullptr) {
        return E_POINTER;
    }
    *event = nullptr;
    // With no current event, the out pointer stays null and the call still succeeds. With one,
    // CopyTo hands the caller its own reference.
    return m_event ? m_event.CopyTo(event) : S_OK;
}

} // namespace wxlmportal
