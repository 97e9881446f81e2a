/*
 * Tests that the Flash control is created from the "Flash" element, answers the Flash and ActiveX
 * interface names, and serves as its own COM sink for the Shockwave Flash event interface. Events
 * are driven through Invoke, with DISPPARAMS built by Fire. RecordingHandler turns each callback
 * into one string, so a test can compare the order and content of the calls. Malformed calls are
 * expected to return the matching DISP_E code and never reach the handler.
 */
#include <gtest/gtest.h>

#include "controls/activex/Flash.h"
#include "controls/activex/FlashEventHandler.h"
#include "core/ControlRegistry.h"

#include <oleauto.h>

#include <memory>
#include <string>
#include <vector>

using namespace Tarvo;

namespace {

// Appends one line per callback to seen, in arrival order, so a whole event sequence can be
// checked with a single vector comparison.
struct RecordingHandler : CFlashEventHandler {
    void OnReadyStateChange(LONG nNewState) override { seen.push_back(L"ready " + std::to_wstring(nNewState)); }
    void OnProgress(LONG nPercentDone) override { seen.push_back(L"progress " + std::to_wstring(nPercentDone)); }
    void FSCommand(const wchar_t* pstrCommand, const wchar_t* pstrArgs) override
    {
        seen.push_back(std::wstring(L"fscommand ") + pstrCommand + L"|" + pstrArgs);
    }
    void FlashCall(const wchar_t* pstrRequest) override { seen.push_back(std::wstring(L"flashcall ") + pstrRequest); }
    std::vector<std::wstring> seen;
};

// Builds a VT_I4 argument for the LONG-typed events.
VARIANT Long(LONG value)
{
    VARIANT v = {};
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

// Not owned: the strings are literals that outlive the call (the sink never frees arguments).
VARIANT Text(const wchar_t* text)
{
    VARIANT v = {};
    v.vt = VT_BSTR;
    v.bstrVal = const_cast<BSTR>(text);
    return v;
}

// Arguments are listed last-first, as DISPPARAMS stores them, so {Text(L"args"), Text(L"cmd")}
// reaches FSCommand as command "cmd" with args "args". No named arguments and no result are
// passed; riid defaults to IID_NULL, the only value the sink accepts.
HRESULT Fire(CFlashUI& flash, DISPID id, std::vector<VARIANT> reversedArgs, REFIID riid = IID_NULL)
{
    // The vector is taken by value, so data() stays valid for the whole Invoke call.
    DISPPARAMS params = {reversedArgs.data(), nullptr, static_cast<UINT>(reversedArgs.size()), 0};
    UINT argErr = 0;
    return flash.Invoke(id, riid, 0, DISPATCH_METHOD, &params, nullptr, nullptr, &argErr);
}

} // namespace

TEST(FlashTest, ElementTypeNameAndInterfaces)
{
    std::unique_ptr<CControlUI> pControl(CreateControlByElement(L"Flash"));
    ASSERT_NE(pControl, nullptr);
    EXPECT_STREQ(pControl->TypeName(), L"Flash");
    EXPECT_EQ(pControl->LookupInterface(L"Flash"), pControl.get());
    EXPECT_EQ(pControl->LookupInterface(L"ActiveX"), pControl.get());
    EXPECT_EQ(pControl->LookupInterface(L"WebBrowser"), nullptr);
    auto* pFlash = static_cast<CFlashUI*>(pControl.get());
    EXPECT_TRUE(IsEqualCLSID(pFlash->ClassId(), CLSID_UIShockwaveFlash));
    EXPECT_TRUE(pFlash->IsDelayCreate());
    EXPECT_FALSE(pFlash->IsCreated());
}

TEST(FlashTest, SinkAnswersTheEventInterfaceAndCountsItsReferences)
{
    CFlashUI flash;
    Microsoft::WRL::ComPtr<IDispatch> pSink;
    ASSERT_EQ(flash.QueryInterface(DIID_UIShockwaveFlashEvents, reinterpret_cast<void**>(pSink.GetAddressOf())), S_OK);
    // QueryInterface on the event interface adds exactly one reference to the count.
    EXPECT_EQ(flash.ComRefCount(), 1u);
    Microsoft::WRL::ComPtr<IUnknown> pUnknown;
    EXPECT_EQ(pSink.As(&pUnknown), S_OK);
    EXPECT_EQ(flash.ComRefCount(), 2u);
    Microsoft::WRL::ComPtr<IOleObject> pOther;
    EXPECT_EQ(pSink.As(&pOther), E_NOINTERFACE);
    pSink.Reset();
    pUnknown.Reset();
    EXPECT_EQ(flash.ComRefCount(), 0u);
}

TEST(FlashTest, EventsReachTheHandlerAndMalformedOnesAreRefused)
{
    CFlashUI flash;
    // With no handler set, a well-formed event is still acknowledged with S_OK.
    EXPECT_EQ(Fire(flash, CFlashUI::DispIdProgress, {Long(5)}), S_OK) << "no handler: acknowledged";
    RecordingHandler handler;
    flash.SetEventHandler(&handler);
    EXPECT_EQ(Fire(flash, CFlashUI::DispIdReadyStateChange, {Long(4)}), S_OK);
    EXPECT_EQ(Fire(flash, CFlashUI::DispIdProgress, {Long(55)}), S_OK);
    EXPECT_EQ(Fire(flash, CFlashUI::DispIdFSCommand, {Text(L"args"), Text(L"cmd")}), S_OK);
    EXPECT_EQ(Fire(flash, CFlashUI::DispIdFlashCall, {Text(L"<invoke/>")}), S_OK);
    // A VT_BSTR with a null bstrVal; the expected "flashcall " entry shows it is passed on as
    // empty text.
    VARIANT nullText = {};
    nullText.vt = VT_BSTR;
    EXPECT_EQ(Fire(flash, CFlashUI::DispIdFlashCall, {nullText}), S_OK);
    EXPECT_EQ(handler.seen, (std::vector<std::wstring>{L"ready 4", L"progress 55", L"fscommand cmd|args",
                                                       L"flashcall <invoke/>", L"flashcall "}));

    struct Bad {
        DISPID id;
        std::vector<VARIANT> args;
        HRESULT expected;
    };
    // Each row gives a dispid, the last-first arguments and the HRESULT expected; 12345 is a
    // dispid the sink does not handle.
    const Bad bad[] = {
        {CFlashUI::DispIdProgress, {}, DISP_E_BADPARAMCOUNT},
        {CFlashUI::DispIdProgress, {Text(L"5")}, DISP_E_TYPEMISMATCH},
        {CFlashUI::DispIdFSCommand, {Text(L"only one")}, DISP_E_BADPARAMCOUNT},
        {CFlashUI::DispIdFSCommand, {Long(1), Text(L"cmd")}, DISP_E_TYPEMISMATCH},
        {CFlashUI::DispIdFlashCall, {Long(1)}, DISP_E_TYPEMISMATCH},
        {CFlashUI::DispIdReadyStateChange, {Long(1), Long(2)}, DISP_E_BADPARAMCOUNT},
        {12345, {}, DISP_E_MEMBERNOTFOUND},
    };
    for (const Bad& b : bad) {
        EXPECT_EQ(Fire(flash, b.id, b.args), b.expected) << b.id;
    }
    // Any interface id other than IID_NULL is refused.
    EXPECT_EQ(Fire(flash, CFlashUI::DispIdProgress, {Long(1)}, IID_IDispatch), DISP_E_UNKNOWNINTERFACE);
    // A null DISPPARAMS is refused with E_INVALIDARG rather than dereferenced.
    EXPECT_EQ(flash.Invoke(CFlashUI::DispIdProgress, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
              E_INVALIDARG);
    EXPECT_EQ(handler.seen.size(), 5u) << "nothing malformed got through";
}
