/*
 * Serves a script error's details to a script engine as an IHTMLEventObj whose extra properties
 * are read by name through IDispatch. GetIDsOfNames turns a name into an id numbered from 1001
 * through IdOf, and Invoke hands that id to Read. Read maps the id back with PropertyName and IdOf
 * before it fills a VARIANT from m_details. Both calls append a line to CRecordFile with the name,
 * locale and result, and for reads also the value. The name held in m_lacking is answered as if
 * the object had no such property.
 */
#include "ScriptErrorEvent.h"

#include "RecordFile.h"

#include <cwchar>
#include <iterator>

namespace wxlmportal {

namespace {

// The enumerators follow the order of kProperties, so an enumerator plus kFirstPropertyId is the
// DISPID: ErrorCode is 2, so errorCode gets 1003.
enum Property { ErrorLine, ErrorCharacter, ErrorCode, ErrorMessage, ErrorUrl };
const wchar_t* const kProperties[] = {L"errorLine", L"errorCharacter", L"errorCode", L"errorMessage", L"errorUrl"};
// Expando properties get ids of their own, away from the interface's fixed ones.
constexpr DISPID kFirstPropertyId = 1001;

// Reverses the id numbering for record lines and for Read's check: 1004 gives index 3,
// errorMessage, while 2000 lies past the table and comes back as "#2000".
std::wstring PropertyName(DISPID id)
{
    const DISPID index = id - kFirstPropertyId;
    if (index < 0 || index >= static_cast<DISPID>(std::size(kProperties))) {
        return L"#" + std::to_wstring(id);
    }
    return kProperties[index];
}

void SetNumber(VARIANT& value, LONG number)
{
    value.vt = VT_I4;
    value.lVal = number;
}

void SetText(VARIANT& value, const std::wstring& text)
{
    value.vt = VT_BSTR;
    // The length is passed, so the whole wstring is copied, embedded null characters included; the
    // BSTR then belongs to Invoke's caller, or Invoke frees it.
    value.bstrVal = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

} // namespace

STDMETHODIMP CScriptErrorEvent::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr) {
        return E_POINTER;
    }
    // All three interfaces are answered with the same IHTMLEventObj pointer, so dispatch callers
    // and event-object callers get one identity.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(IHTMLEventObj)) {
        *ppv = static_cast<IHTMLEventObj*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

// Names are matched without regard to case, as automation names are.
DISPID CScriptErrorEvent::IdOf(const std::wstring& name) const
{
    const auto same = [&name](const std::wstring& other) { return ::_wcsicmp(name.c_str(), other.c_str()) == 0; };
    // The lacking name is tested before the table, so it hides its property: with m_lacking
    // "errorUrl", both "errorUrl" and "ERRORURL" give DISPID_UNKNOWN.
    if (!m_lacking.empty() && same(m_lacking)) {
        return DISPID_UNKNOWN;
    }
    for (size_t i = 0; i < std::size(kProperties); ++i) {
        if (same(kProperties[i])) {
            return kFirstPropertyId + static_cast<DISPID>(i);
        }
    }
    return DISPID_UNKNOWN;
}

// The first name is the member; the properties take no arguments, so further names are unknown.
STDMETHODIMP CScriptErrorEvent::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID locale, DISPID* ids)
{
    if (names == nullptr || ids == nullptr || count == 0) {
        return E_INVALIDARG;
    }
    const std::wstring name = names[0] != nullptr ? names[0] : L"";
    ids[0] = IdOf(name);
    for (UINT i = 1; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
    }
    // A known name followed by argument names still fails: "errorLine" and "x" give ids 1001 and
    // DISPID_UNKNOWN, and the result is DISP_E_UNKNOWNNAME.
    const HRESULT hr = ids[0] != DISPID_UNKNOWN && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    CRecordFile::Append({L"errorevent", L"names", name, L"lcid=" + CRecordFile::Hex(static_cast<HRESULT>(locale)),
                         L"dispid=" + std::to_wstring(ids[0]), L"hr=" + CRecordFile::Hex(hr)});
    return hr;
}

STDMETHODIMP CScriptErrorEvent::Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                                       VARIANT* result, EXCEPINFO*, UINT*)
{
    VARIANT value;
    ::VariantInit(&value);
    // Only IID_NULL is accepted. The record line is written for failed calls too, and then the
    // VARIANT is still VT_EMPTY.
    const HRESULT hr = riid != IID_NULL ? DISP_E_UNKNOWNINTERFACE : Read(id, flags, params, value);
    CRecordFile::Append({L"errorevent", L"get", PropertyName(id),
                         L"lcid=" + CRecordFile::Hex(static_cast<HRESULT>(locale)), L"flags=" + std::to_wstring(flags),
                         L"hr=" + CRecordFile::Hex(hr), L"value=" + CRecordFile::Describe(value)});
    // Copying the VARIANT moves any BSTR into the caller's result; with no result slot the value
    // is cleared here so the string is not leaked.
    if (result != nullptr) {
        ::VariantInit(result);
        *result = value;
    } else {
        ::VariantClear(&value);
    }
    return hr;
}

HRESULT CScriptErrorEvent::Read(DISPID id, WORD flags, const DISPPARAMS* params, VARIANT& value) const
{
    // An id is read only if mapping it to a name and back gives the same id: 1003 maps to
    // errorCode and back to 1003, but if m_lacking is errorCode, IdOf answers DISPID_UNKNOWN and
    // the read fails. A call without the property-get flag fails the same way.
    if (IdOf(PropertyName(id)) != id || (flags & DISPATCH_PROPERTYGET) == 0) {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (params != nullptr && params->cArgs != 0) {
        return DISP_E_BADPARAMCOUNT;
    }
    switch (id - kFirstPropertyId) {
    case ErrorLine:
        SetNumber(value, m_details.line);
        break;
    case ErrorCharacter:
        SetNumber(value, m_details.character);
        break;
    case ErrorCode:
        SetNumber(value, m_details.code);
        break;
    case ErrorMessage:
        SetText(value, m_details.message);
        break;
    // Reached for errorUrl, the last entry of the table.
    default:
        SetText(value, m_details.url);
        break;
    }
    return S_OK;
}

STDMETHODIMP CScriptErrorEvent::get_type(BSTR* type)
{
    if (type == nullptr) {
        return E_POINTER;
    }
    *type = ::SysAllocString(L"error");
    return S_OK;
}

} // namespace wxlmportal
