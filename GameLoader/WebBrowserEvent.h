#pragma once

#include "controls/activex/WebBrowserEventHandler.h"

#include <windows.h>

// Tells the main window what became of the portal page, and keeps new browser windows out of the
// launcher: their addresses go to the system's default browser, web addresses only.
class CWebBrowserEvent final : public Tarvo::CWebBrowserEventHandler {
public:
    explicit CWebBrowserEvent(HWND hMainWnd);

    void NavigateError(IDispatch* pDisp, const VARIANT& url, const VARIANT& targetFrameName,
                       const VARIANT& statusCode, VARIANT_BOOL* pCancel) override;
    void DocumentComplete(IDispatch* pDisp, const VARIANT& url) override;
    void NewWindow3(IDispatch** ppDisp, VARIANT_BOOL* pCancel, DWORD dwFlags, BSTR bstrUrlContext,
                    BSTR bstrUrl) override;

    bool NavigateFailed() const { return m_bNavigateFailed; }
    // No page will be reported loaded from now on.
    void SetNavigateFailed() { m_bNavigateFailed = true; }
    // The browser whose own failure is the portal's; any other object in an event is a frame.
    // Kept for its identity only, never called.
    void SetTopLevelBrowser(IUnknown* pBrowser);

    // True for a well-formed http or https address with a host name, nothing else: a page must not
    // make the shell open a program, a script, a local file or a network share.
    static bool IsWebAddress(BSTR bstrUrl);

private:
    bool IsTopLevel(IDispatch* pDisp) const;

    const HWND m_hMainWnd;
    const IUnknown* m_pTopLevelIdentity = nullptr;
    bool m_bNavigateFailed = false;
};
