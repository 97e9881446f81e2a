/*
 * Validates and reads the DISPPARAMS of one incoming event call. Check compares the argument count
 * and each argument's VARIANT type with a list of expected kinds. The accessors read without
 * checking, so callers run Check first. Declared parameter n lives at rgvarg[cArgs-1-n] because
 * the array holds the arguments in reverse.
 */
#include "controls/activex/WebBrowserEventArgs.h"

namespace Tarvo {

namespace {

bool IsPlainValue(const VARIANT& arg)
{
    return (arg.vt & VT_BYREF) == 0;
}

} // namespace

HRESULT CWebBrowserEventArgs::Check(std::initializer_list<UIEventArg> expected, UINT* puArgErr) const
{
    if (m_pParams == nullptr) {
        return E_INVALIDARG;
    }
    if (m_pParams->cNamedArgs != 0) {
        return DISP_E_NONAMEDARGS;
    }
    // Named arguments and count are checked before any element is touched; expecting three kinds
    // when cArgs is 2 gives DISP_E_BADPARAMCOUNT.
    if (m_pParams->cArgs != expected.size()) {
        return DISP_E_BADPARAMCOUNT;
    }
    if (m_pParams->cArgs > 0 && m_pParams->rgvarg == nullptr) {
        return E_INVALIDARG;
    }
    UINT nParam = 0;
    for (const UIEventArg kind : expected) {
        if (!Matches(At(nParam), kind)) {
            // Reported as an array index, not a parameter number: with cArgs 5, a mismatch at
            // declared parameter 1 reports index 3.
            if (puArgErr != nullptr) {
                *puArgErr = m_pParams->cArgs - 1 - nParam;
            }
            return DISP_E_TYPEMISMATCH;
        }
        ++nParam;
    }
    return S_OK;
}

const VARIANT& CWebBrowserEventArgs::Value(UINT nParam) const
{
    const VARIANT& arg = At(nParam);
    // Unwraps one level of reference; a Value-kind Check guarantees pvarVal is not null here.
    return arg.vt == (VT_BYREF | VT_VARIANT) ? *arg.pvarVal : arg;
}

bool CWebBrowserEventArgs::Matches(const VARIANT& arg, UIEventArg expected)
{
    switch (expected) {
    case UIEventArg::Dispatch:
        return arg.vt == VT_DISPATCH;
    case UIEventArg::Value:
        if (arg.vt == (VT_BYREF | VT_VARIANT)) {
            // Only one level of reference is allowed: a VARIANT reference pointing at another
            // reference fails.
            return arg.pvarVal != nullptr && IsPlainValue(*arg.pvarVal);
        }
        return IsPlainValue(arg);
    case UIEventArg::BoolRef:
        return arg.vt == (VT_BYREF | VT_BOOL) && arg.pboolVal != nullptr;
    case UIEventArg::DispatchRef:
        return arg.vt == (VT_BYREF | VT_DISPATCH) && arg.ppdispVal != nullptr;
    case UIEventArg::Long:
        // Signed and unsigned 32-bit values both pass, since Long reads lVal from the same
        // storage.
        return arg.vt == VT_I4 || arg.vt == VT_UI4;
    case UIEventArg::Bool:
        return arg.vt == VT_BOOL;
    case UIEventArg::String:
        return arg.vt == VT_BSTR;
    }
    // Reached only for a value outside the listed enumerators, which never matches.
    return false;
}

} // namespace Tarvo
