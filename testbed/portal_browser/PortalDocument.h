#pragma once

#include "CountedObject.h"
#include "HtmlDocument2Stubs.h"
#include "PortalWindow.h"

#include <mshtmhst.h>

namespace wxlmportal {

// The document of one navigation: it takes the host's UI handler (ICustomDoc::SetUIHandler),
// which the page's script and the host-info query then use, and has a window of its own
// (IHTMLDocument2::get_parentWindow), made when first asked for.
class CPortalDocument : public CHtmlDocument2Stubs, public ICustomDoc, public CCountedObject {
public:
    static ComPtr<CPortalDocument> Create() { return AdoptNew(new CPortalDocument()); }

    IDocHostUIHandler* UIHandler() const { return m_uiHandler.Get(); }
    CPortalWindow* Window();

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return AddRefCount(); }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseCount(); }

    STDMETHODIMP SetUIHandler(IDocHostUIHandler* handler) override;

    STDMETHODIMP get_parentWindow(IHTMLWindow2** window) override;

private:
    CPortalDocument() : CCountedObject(L"document") {}

    ComPtr<IDocHostUIHandler> m_uiHandler;
    ComPtr<CPortalWindow> m_window;
};

} // namespace wxlmportal
