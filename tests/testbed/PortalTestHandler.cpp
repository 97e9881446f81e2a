/*
 * Implements the test host's UI handler and command target: it hands host-info flags and
 * window.external to the browser, and Exec records every command it gets. For a command whose
 * input is a document, Exec follows the document, its parent window and window.event, then reads
 * each error property by name through IDispatch. Each read becomes one line of text that tests
 * compare directly.
 */
#include "PortalTestHandler.h"

#include <exdisp.h>
#include <mshtml.h>
#include <wrl/client.h>

#include <cstdio>

using Microsoft::WRL::ComPtr;

namespace {

// Eight upper-case hex digits with no 0x, e.g. E_NOINTERFACE gives 80004002; 16 wide characters
// leave room for the NUL.
std::wstring Hex(HRESULT hr)
{
    wchar_t text[16];
    std::swprintf(text, 16, L"%08X", static_cast<unsigned>(hr));
    return text;
}

std::wstring ValueText(const VARIANT& value)
{
    // Only the two types the error properties use get a readable form; anything else prints as vt
    // and its number, e.g. vt1 for VT_NULL.
    if (value.vt == VT_I4)
        return L"int:" + std::to_wstring(value.lVal);
    if (value.vt == VT_BSTR)
        return L"bstr:" + std::wstring(value.bstrVal, SysStringLen(value.bstrVal));
    return L"vt" + std::to_wstring(value.vt);
}

std::wstring ReadProperty(IDispatch* event, const wchar_t* name)
{
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = 0;
    // The name is resolved first, in the user's default locale, so a missing property fails here
    // and is never invoked; both failures take the form name!hr.
    HRESULT hr = event->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr))
        return name + (L"!" + Hex(hr));
    // A property get takes no arguments, so empty DISPPARAMS are enough.
    DISPPARAMS none{};
    VARIANT value;
    VariantInit(&value);
    hr = event->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
    const std::wstring text = FAILED(hr) ? name + (L"!" + Hex(hr)) : name + (L"=" + ValueText(value));
    // Frees a returned BSTR once its text has been copied.
    VariantClear(&value);
    return text;
}

// The document's window.event, as a host reaches it from the command's input.
ComPtr<IHTMLEventObj> EventOf(IUnknown* document)
{
    ComPtr<IHTMLDocument2> html;
    ComPtr<IHTMLWindow2> window;
    ComPtr<IHTMLEventObj> event;
    // Any failed step or a null window gives nullptr; a null event from get_event is returned as
    // is, and Exec skips both alike.
    if (document == nullptr || FAILED(document->QueryInterface(IID_PPV_ARGS(&html))) ||
        FAILED(html->get_parentWindow(&window)) || window == nullptr || FAILED(window->get_event(&event)))
        return nullptr;
    return event;
}

} // namespace

STDMETHODIMP PortalTestHandler::QueryInterface(REFIID riid, void** ppv)
{
    // IUnknown and IDocHostUIHandler answer with the same base pointer, so the object has one
    // IUnknown identity.
    IUnknown* handler = static_cast<IDocHostUIHandler*>(this);
    IUnknown* target = static_cast<IOleCommandTarget*>(this);
    return Answer(riid, ppv,
                  {{&IID_IUnknown, handler}, {&IID_IDocHostUIHandler, handler}, {&IID_IOleCommandTarget, target}});
}

STDMETHODIMP PortalTestHandler::GetHostInfo(DOCHOSTUIINFO* info)
{
    if (info == nullptr)
        return E_POINTER;
    info->cbSize = sizeof *info;
    // ORs hostFlags into whatever flags the caller already set rather than replacing them.
    info->dwFlags |= hostFlags;
    info->dwDoubleClick = 0;
    return S_OK;
}

STDMETHODIMP PortalTestHandler::GetOptionKeyPath(LPOLESTR* key, DWORD)
{
    // Out pointers are cleared before declining, so the caller never finds an unset value.
    if (key != nullptr)
        *key = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP PortalTestHandler::GetDropTarget(IDropTarget*, IDropTarget** target)
{
    if (target != nullptr)
        *target = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP PortalTestHandler::GetExternal(IDispatch** external)
{
    if (external == nullptr)
        return E_POINTER;
    *external = m_external;
    // The null is already stored, so a missing external declines with a cleared out pointer.
    if (m_external == nullptr)
        return E_NOTIMPL;
    // The caller gets its own reference, as COM out parameters require.
    m_external->AddRef();
    return S_OK;
}

STDMETHODIMP PortalTestHandler::TranslateUrl(DWORD, LPWSTR, LPWSTR* out)
{
    // S_FALSE with a null out means the URL is left as it was.
    if (out != nullptr)
        *out = nullptr;
    return S_FALSE;
}

STDMETHODIMP PortalTestHandler::FilterDataObject(IDataObject*, IDataObject** out)
{
    if (out != nullptr)
        *out = nullptr;
    return S_FALSE;
}

STDMETHODIMP PortalTestHandler::Exec(const GUID* group, DWORD id, DWORD, VARIANT* in, VARIANT* out)
{
    Command command;
    // Only CGID_DocHostCommandHandler counts; a null group is recorded as another group.
    command.docHostGroup = group != nullptr && *group == CGID_DocHostCommandHandler;
    command.id = id;
    if (in != nullptr) {
        command.inType = in->vt;
        ComPtr<IDispatch> document;
        // The input counts as a document when it is a non-null VT_UNKNOWN that answers for
        // IDispatch; only then is window.event looked up.
        command.inIsDocument = in->vt == VT_UNKNOWN && in->punkVal != nullptr &&
                               SUCCEEDED(in->punkVal->QueryInterface(IID_PPV_ARGS(&document)));
        if (const ComPtr<IHTMLEventObj> event = command.inIsDocument ? EventOf(in->punkVal) : nullptr) {
            for (const wchar_t* name : kErrorProperties)
                command.errorDetails.push_back(ReadProperty(event.Get(), name));
        }
    }
    // Recorded before the group check, so commands from unknown groups still show up in commands.
    commands.push_back(command);
    if (!command.docHostGroup)
        return OLECMDERR_E_UNKNOWNGROUP;
    if (out != nullptr) {
        // Reports the command as handled; the script-error test expects this output recorded as
        // bool:-1.
        out->vt = VT_BOOL;
        out->boolVal = VARIANT_TRUE;
    }
    return S_OK;
}
