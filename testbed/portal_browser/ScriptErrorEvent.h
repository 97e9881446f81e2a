#pragma once

#include "CountedObject.h"
#include "HtmlEventObjStubs.h"

#include <string>

namespace wxlmportal {

// What a script error is about, as the error event reports it.
struct ScriptErrorDetails {
    LONG line = 0;
    LONG character = 0;
    LONG code = 0;
    std::wstring message;
    std::wstring url;
};

// The window's event object while a script error is reported to the host: it carries the
// error's details as the properties errorLine, errorCharacter, errorCode, errorMessage and
// errorUrl, read by name through IDispatch. Every name asked for and every read is recorded.
class CScriptErrorEvent : public CHtmlEventObjStubs, public CCountedObject {
public:
    // lacking: a property the object does not have (empty: it has all five).
    static ComPtr<CScriptErrorEvent> Create(ScriptErrorDetails details, std::wstring lacking)
    {
        return AdoptNew(new CScriptErrorEvent(std::move(details), std::move(lacking)));
    }

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return AddRefCount(); }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseCount(); }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO*, UINT*) override;
    STDMETHODIMP get_type(BSTR* type) override;

private:
    CScriptErrorEvent(ScriptErrorDetails details, std::wstring lacking)
        : CCountedObject(L"event"), m_details(std::move(details)), m_lacking(std::move(lacking))
    {
    }

    DISPID IdOf(const std::wstring& name) const;
    HRESULT Read(DISPID id, WORD flags, const DISPPARAMS* params, VARIANT& value) const;

    ScriptErrorDetails m_details;
    std::wstring m_lacking;
};

} // namespace wxlmportal
