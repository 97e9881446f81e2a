// GameLoaderWnd: the portal page in the browser control.
#include "GameLoaderWnd.h"

#include "IeBrowser.h"
#include "LogText.h"
#include "Logger.h"
#include "PortalAddress.h"
#include "WebBrowserEvent.h"

#include <exdisp.h>
#include <wrl/client.h>

void GameLoaderWnd::LoadWeb()
{
    constexpr char functionName[] = "GameLoaderWnd::LoadWeb";
    LOG_INFO(functionName, L"GameLoaderWnd LoadWeb");
    if (!m_pBrowser) {
        LOG_ERROR(functionName, L"no browser control \"ie\" in the skin");
        PostPortalUnreachable();
        return;
    }
    if (m_pEventSink && m_pBrowser->EventHandler() != m_pEventSink.get())
        m_pBrowser->SetEventHandler(m_pEventSink.get());
    Microsoft::WRL::ComPtr<IWebBrowser2> webBrowser;
    const HRESULT hrQuery = m_pBrowser->QueryHostedObject(IID_PPV_ARGS(&webBrowser));
    if (!webBrowser) {
        // Why the object is missing, when its creation failed; else why it gave no IWebBrowser2.
        const HRESULT hr = FAILED(m_pBrowser->CreationResult()) ? m_pBrowser->CreationResult() : hrQuery;
        LOG_ERROR(functionName, L"no web browser object, hr=" << HResultText(hr));
        PostPortalUnreachable();
        return;
    }
    if (m_pEventSink)
        m_pEventSink->SetTopLevelBrowser(webBrowser.Get());
    webBrowser->put_Silent(1); // no dialogs of the browser's own (script errors and the like)
    LOG_INFO(functionName, L"fileparam=" << m_strFileParam);
    const HRESULT hr = m_pBrowser->NavigateTo(BuildPortalAddress(m_strFileParam, m_launchParams).c_str());
    if (FAILED(hr)) {
        LOG_ERROR(functionName, L"Navigate2 failed, hr=" << HResultText(hr));
        PostPortalUnreachable();
        return;
    }
    m_pBrowser->SetVisible(false);
    SetTimer(WindowHandle(), ID_TIMER_PORTAL_LOAD, PortalLoadTimeoutMs, nullptr);
}
