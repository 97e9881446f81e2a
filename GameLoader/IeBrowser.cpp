/*
 * Lets the portal page's script call one host method. GetIDsOfNames maps the name g_callCppFunc to
 * DispIdCallCppFunc, and Invoke sends a call with that id and exactly one argument to
 * CallFromPage; every other call goes to the base browser's Invoke. CallFromPage turns the
 * argument into text and passes it, with the main window and the shown document's address, to
 * CallCppFunc. The reply goes back to the script as a string.
 */
#include "IeBrowser.h"

#include "CallCppFunc.h"

#include <oleauto.h>

#include <cwchar>
#include <memory>
#include <string>

namespace {

struct BstrFree {
    void operator()(BSTR text) const { SysFreeString(text); }
};

const wchar_t* const ScriptMethodName = L"g_callCppFunc";

// The argument as text: a string as it is (embedded NULs included), anything else through the
// system's conversion. False when the value has no text form.
bool ArgumentText(const VARIANT& argument, std::wstring& text)
{
    VARIANT converted;
    VariantInit(&converted);
    // mingw declares the source without const; the call only reads it.
    if (FAILED(VariantChangeType(&converted, const_cast<VARIANT*>(&argument), 0, VT_BSTR)))
        return false;
    // A null BSTR is the empty string, so the text stays empty and the conversion still counts as
    // done.
    if (converted.bstrVal != nullptr)
        text.assign(converted.bstrVal, SysStringLen(converted.bstrVal));
    VariantClear(&converted);
    return true;
}

} // namespace

std::wstring CIeBrowserUI::TopLevelLocation() const
{
    IWebBrowser2* browser = WebBrowser();
    BSTR location = nullptr;
    if (!browser || FAILED(browser->get_LocationURL(&location)) || !location)
        return {};
    // Frees the returned string when this returns, after the copy below is made.
    const std::unique_ptr<OLECHAR, BstrFree> owned(location);
    return std::wstring(location, SysStringLen(location));
}

CIeBrowserUI::CIeBrowserUI(HWND hMainWnd) : m_hMainWnd(hMainWnd) {}

CIeBrowserUI::~CIeBrowserUI() = default;

STDMETHODIMP CIeBrowserUI::GetIDsOfNames(REFIID /*riid*/, LPOLESTR* rgszNames, UINT cNames, LCID /*lcid*/,
                                         DISPID* rgDispId)
{
    // With no names asked for there is nothing to fill in.
    if (cNames == 0)
        return S_OK;
    if (rgszNames == nullptr || rgDispId == nullptr)
        return E_POINTER;
    // Only the first name, the method's, is looked up; any argument names are left unset.
    const bool known = rgszNames[0] != nullptr && std::wcscmp(rgszNames[0], ScriptMethodName) == 0;
    rgDispId[0] = known ? DispIdCallCppFunc : DISPID_UNKNOWN;
    return S_OK;
}

STDMETHODIMP CIeBrowserUI::Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                                  VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr)
{
    // A call with the method's id but no argument or several arguments falls through to the base
    // Invoke.
    if (dispIdMember == DispIdCallCppFunc && pDispParams != nullptr && pDispParams->cArgs == 1 &&
        pDispParams->rgvarg != nullptr)
        return CallFromPage(pDispParams->rgvarg[0], pVarResult, puArgErr);
    return CWebBrowserUI::Invoke(dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr);
}

HRESULT CIeBrowserUI::CallFromPage(const VARIANT& argument, VARIANT* pVarResult, UINT* puArgErr)
{
    std::wstring text;
    if (!ArgumentText(argument, text)) {
        // Index 0 names the single argument as the one that had no text form.
        if (puArgErr != nullptr)
            *puArgErr = 0;
        return DISP_E_TYPEMISMATCH;
    }
    const std::wstring reply = CallCppFunc(m_hMainWnd, text, TopLevelLocation());
    if (pVarResult != nullptr) {
        VariantInit(pVarResult);
        pVarResult->vt = VT_BSTR;
        pVarResult->bstrVal = SysAllocStringLen(reply.data(), static_cast<UINT>(reply.size()));
    }
    return S_OK;
}
