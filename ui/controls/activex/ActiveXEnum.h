/*
 * Declares the enumerator for a site's container, which holds one object reference and a position
 * of 0 or 1.
 */
#pragma once

#include <windows.h>
#include <ole2.h>
#include <wrl/client.h>

#include "controls/activex/ComRefCount.h"

namespace Tarvo {

// Enumerates the one object of a site's container.
class CActiveXEnum final : public IEnumUnknown, private CUIComRefCount<CActiveXEnum> {
public:
    // The ComPtr takes its own reference to pObject, and a null object gives an empty enumeration
    // where Next returns S_FALSE.
    explicit CActiveXEnum(IUnknown* pObject) : m_pObject(pObject) {}
    CActiveXEnum(const CActiveXEnum&) = delete;
    CActiveXEnum& operator=(const CActiveXEnum&) = delete;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppvObject) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IEnumUnknown
    STDMETHODIMP Next(ULONG celt, IUnknown** rgelt, ULONG* pceltFetched) override;
    STDMETHODIMP Skip(ULONG celt) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP Clone(IEnumUnknown** ppenum) override;

private:
    friend class CUIComRefCount<CActiveXEnum>;
    // Private, so the enumerator is only destroyed by the last Release.
    ~CActiveXEnum() = default;

    Microsoft::WRL::ComPtr<IUnknown> m_pObject;
    // This is 0 before the object is returned and 1 after, and Reset sets it back to 0.
    ULONG m_nPosition = 0;
};

} // namespace Tarvo
