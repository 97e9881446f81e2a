#pragma once

#include "MemberlessDispatch.h"

#include <mshtml.h>

namespace wxlmportal {

// IHTMLEventObj answering E_NOTIMPL everywhere; an event object overrides what it describes.
class CHtmlEventObjStubs : public CMemberlessDispatch<IHTMLEventObj> {
public:
    STDMETHODIMP get_srcElement(IHTMLElement**) override { return E_NOTIMPL; }
    STDMETHODIMP get_altKey(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_ctrlKey(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_shiftKey(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP put_returnValue(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP get_returnValue(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP put_cancelBubble(VARIANT_BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP get_cancelBubble(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_fromElement(IHTMLElement**) override { return E_NOTIMPL; }
    STDMETHODIMP get_toElement(IHTMLElement**) override { return E_NOTIMPL; }
    STDMETHODIMP put_keyCode(LONG) override { return E_NOTIMPL; }
    STDMETHODIMP get_keyCode(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP get_button(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP get_type(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_qualifier(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_reason(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP get_x(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP get_y(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP get_clientX(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP get_clientY(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP get_offsetX(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP get_offsetY(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP get_screenX(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP get_screenY(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP get_srcFilter(IDispatch**) override { return E_NOTIMPL; }
};

} // namespace wxlmportal
