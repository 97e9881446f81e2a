#pragma once

#include "CountedObject.h"
#include "MemberlessDispatch.h"

namespace wxlmportal {

// An IDispatch with no members: a frame's pDisp in the events, and the object a script passes
// as an argument (it has no value, so it cannot be turned into text).
class CPlainDispatch : public CMemberlessDispatch<IDispatch>, public CCountedObject {
public:
    static ComPtr<CPlainDispatch> Create(const wchar_t* kind) { return AdoptNew(new CPlainDispatch(kind)); }

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return AddRefCount(); }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseCount(); }

private:
    explicit CPlainDispatch(const wchar_t* kind) : CCountedObject(kind) {}
};

} // namespace wxlmportal
