/*
 * Checks CWebBrowserEvent by calling its event handlers directly and reading the messages it posts
 * to a message-only window. The fixture registers m_browser as the top-level browser, so a
 * navigation error for it counts against the page, while m_frame plays a frame. Drain collects the
 * posted loader messages and expects both of their parameters to be zero. IsWebAddress is checked
 * statically against a table of addresses, and NewWindow3 is checked to cancel every new window.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <vector>

#include "LoaderMessages.h"
#include "LogFixture.h"
#include "WebBrowserEvent.h"

namespace {

class MainWindowQueue {
public:
    // HWND_MESSAGE gives a window that shows nothing but still receives posted messages on this
    // thread's queue.
    MainWindowQueue() { m_hWnd = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr); }
    ~MainWindowQueue() { DestroyWindow(m_hWnd); }
    HWND Hwnd() const { return m_hWnd; }
    std::vector<UINT> Drain()
    {
        std::vector<UINT> posted;
        MSG msg;
        // PM_REMOVE empties the range, so each Drain returns only the messages posted since the
        // last one.
        while (PeekMessageW(&msg, m_hWnd, WM_USER, 0x7FFF, PM_REMOVE)) {
            EXPECT_EQ(msg.wParam, 0u);
            EXPECT_EQ(msg.lParam, 0);
            posted.push_back(msg.message);
        }
        return posted;
    }

private:
    HWND m_hWnd = nullptr;
};

// lVal is set whatever vt is, so the same bits can be offered under different variant types.
VARIANT Status(VARTYPE type, LONG value)
{
    VARIANT status;
    VariantInit(&status);
    status.vt = type;
    status.lVal = value;
    return status;
}

class Bstr {
public:
    // The explicit length keeps embedded null characters, which one address case depends on.
    explicit Bstr(const std::wstring& text) : m_b(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    ~Bstr() { SysFreeString(m_b); }
    operator BSTR() const { return m_b; }

private:
    BSTR m_b;
};

// A COM object with an identity of its own, standing for the browser or one of its frames.
class PlainObject final : public IDispatch {
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = riid == IID_IUnknown || riid == IID_IDispatch ? this : nullptr;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    // Fixed counts, because the objects are fixture members and are never freed through Release.
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
};

class WebBrowserEventTest : public ::testing::Test {
protected:
    // The browser is registered before any handler runs.
    WebBrowserEventTest() { m_sink.SetTopLevelBrowser(&m_browser); }

    // A navigation error of the top document unless a frame is named.
    void Error(VARTYPE type, LONG value, IDispatch* pDisp = nullptr)
    {
        VARIANT empty;
        VariantInit(&empty);
        VARIANT_BOOL cancel = VARIANT_FALSE;
        // The URL and frame name are empty; only the status and the object matter here.
        m_sink.NavigateError(pDisp ? pDisp : &m_browser, empty, empty, Status(type, value), &cancel);
        EXPECT_EQ(cancel, VARIANT_FALSE) << "a navigation is never cancelled here";
    }
    void Complete()
    {
        VARIANT url;
        VariantInit(&url);
        m_sink.DocumentComplete(nullptr, url);
    }

    MainWindowQueue m_window;
    PlainObject m_browser;
    PlainObject m_frame;
    // Declared after m_window, so the window handle exists when the sink is built.
    CWebBrowserEvent m_sink{m_window.Hwnd()};
};

TEST_F(WebBrowserEventTest, EveryCompletedDocumentIsReported)
{
    Complete();
    Complete();
    EXPECT_EQ(m_window.Drain(), (std::vector<UINT>{WM_LOADER_PAGE_LOADED, WM_LOADER_PAGE_LOADED}));
}

TEST_F(WebBrowserEventTest, AnUnreachablePortalIsReportedAndItsErrorPageIsNot)
{
    // Each top-level error posts a failure, and the Complete that follows it, for the error page,
    // posts nothing.
    Error(VT_I4, static_cast<LONG>(0x800C0005));
    Complete();
    Error(VT_I4, static_cast<LONG>(0x800C0005));
    Complete();
    EXPECT_TRUE(m_sink.NavigateFailed());
    EXPECT_EQ(m_window.Drain(), (std::vector<UINT>{WM_LOADER_NAVIGATE_FAILED, WM_LOADER_NAVIGATE_FAILED}));
}

TEST_F(WebBrowserEventTest, AFrameThatCannotBeReachedLeavesThePageAlone)
{
    // The error names the frame object, which is not the registered browser.
    Error(VT_I4, static_cast<LONG>(0x800C0005), &m_frame);
    Complete();
    EXPECT_FALSE(m_sink.NavigateFailed());
    EXPECT_EQ(m_window.Drain(), std::vector<UINT>{WM_LOADER_PAGE_LOADED});
}

TEST_F(WebBrowserEventTest, OtherStatusesAreIgnored)
{
    Error(VT_I4, 404);
    Error(VT_I4, static_cast<LONG>(0x800C0006));
    // Only VT_I4 with this value counts; the same bits under VT_UI4, VT_ERROR or VT_EMPTY are
    // ignored.
    Error(VT_UI4, static_cast<LONG>(0x800C0005));
    Error(VT_ERROR, static_cast<LONG>(0x800C0005));
    Error(VT_EMPTY, static_cast<LONG>(0x800C0005));
    Complete();
    EXPECT_FALSE(m_sink.NavigateFailed());
    EXPECT_EQ(m_window.Drain(), std::vector<UINT>{WM_LOADER_PAGE_LOADED});
}

TEST(WebBrowserEventAddress, OnlyWebAddressesGoToTheShell)
{
    struct Case {
        std::wstring url;
        bool web;
    };
    // Only http and https with a host, in any letter case, pass; other schemes, bare paths, empty
    // text, a line break, an embedded null and a 5000-character address are refused.
    const Case cases[] = {
        {L"http://example.com/", true},
        {L"https://example.com/news?id=1&x=%20", true},
        {L"HTTPS://Example.COM", true},
        {L"http://127.0.0.1:8080/a#b", true},
        {L"file:///C:/windows/system32/calc.exe", false},
        {L"file://server/share/x.exe", false},
        {L"\\\\server\\share\\x.exe", false},
        {L"C:\\windows\\notepad.exe", false},
        {L"notepad.exe", false},
        {L"javascript:alert(1)", false},
        {L"vbscript:msgbox(1)", false},
        {L"ftp://example.com/x", false},
        {L"mailto:a@example.com", false},
        {L"ms-settings:", false},
        {L"http://", false},
        {L"http:", false},
        {L"", false},
        {L"http://example.com/\r\nx", false},
        {std::wstring(L"http://example.com/\0C:\\x.exe", 29), false},
        {L"https://example.com/" + std::wstring(5000, L'a'), false},
    };
    for (const Case& c : cases) {
        const Bstr url(c.url);
        EXPECT_EQ(CWebBrowserEvent::IsWebAddress(url), c.web) << std::string(c.url.begin(), c.url.end());
    }
    // A null BSTR is refused too.
    EXPECT_FALSE(CWebBrowserEvent::IsWebAddress(nullptr));
}

TEST_F(WebBrowserEventTest, ANewWindowIsAlwaysCancelledAndARefusalIsLogged)
{
    for (const wchar_t* url : {L"javascript:alert(1)", L"C:\\windows\\notepad.exe"}) {
        LogCapture log;
        const Bstr address(url);
        IDispatch* newWindow = nullptr;
        VARIANT_BOOL cancel = VARIANT_FALSE;
        // Both refusals leave newWindow null and set cancel to VARIANT_TRUE.
        m_sink.NewWindow3(&newWindow, &cancel, 0, nullptr, address);
        EXPECT_EQ(cancel, VARIANT_TRUE);
        EXPECT_EQ(newWindow, nullptr);
        const std::vector<std::string> lines = NewMessages(log);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "not a web address, not opened: " + std::string(url, url + wcslen(url)));
    }
    // A refused window posts nothing to the main window.
    EXPECT_TRUE(m_window.Drain().empty());
}

} // namespace
