/*
 * Serves COM requests for the portal browser. Each CreateInstance loads a CScenario and, when that
 * scenario records a failed creation result, returns it; otherwise it builds a CPortalBrowser from
 * the scenario and asks it for the requested interface. LockServer forwards to CCountedObject's
 * server lock.
 */
#include "ClassFactory.h"

#include "PortalBrowser.h"
#include "Scenario.h"

#include <utility>

namespace wxlmportal {

STDMETHODIMP CClassFactory::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr) {
        return E_POINTER;
    }
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP CClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** ppv)
{
    if (ppv == nullptr) {
        return E_POINTER;
    }
    *ppv = nullptr;
    // Aggregation is refused.
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    CScenario scenario = CScenario::Load();
    // A system whose browser cannot be made (not installed, refused by policy) fails here.
    if (FAILED(scenario.CreateResult())) {
        return scenario.CreateResult();
    }
    // The HRESULT and interface pointer come from the new object's QueryInterface.
    return CPortalBrowser::Create(std::move(scenario))->QueryInterface(riid, ppv);
}

STDMETHODIMP CClassFactory::LockServer(BOOL lock)
{
    CCountedObject::LockServer(lock != FALSE);
    return S_OK;
}

} // namespace wxlmportal
