#pragma once

#include "CountedObject.h"
#include "HtmlWindow2Stubs.h"

namespace wxlmportal {

// The window of one document. Its event object is the event being handled right now: set only
// while the page reports one to the host, null otherwise, as a browser's window.event is.
class CPortalWindow : public CHtmlWindow2Stubs, public CCountedObject {
public:
    static ComPtr<CPortalWindow> Create() { return AdoptNew(new CPortalWindow()); }

    void SetEvent(IHTMLEventObj* event) { m_event = event; }

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return AddRefCount(); }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseCount(); }

    STDMETHODIMP get_event(IHTMLEventObj** event) override;

private:
    CPortalWindow() : CCountedObject(L"window") {}

    ComPtr<IHTMLEventObj> m_event;
};

} // namespace wxlmportal
