/*
 * Tests CallCppFunc, the bridge that takes the text a page passes to its external call together
 * with the page's location, and answers {} in every case here. A recognised min_wnd, close_wnd or
 * wnd_mousemove request posts one loader message to the given window. open_game converts the whole
 * text to the ANSI code page, stores it and posts WM_LOADER_OPEN_GAME; the stored text can be
 * taken back from its wParam only once, through OpenGameRequests::Take. Each test reads posted
 * messages back from a message-only window's queue and log lines through LogCapture and
 * NewMessages, and takes every open_game request it causes so the pending count starts at zero for
 * the next test.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "CallCppFunc.h"
#include "LoaderMessages.h"
#include "LogFixture.h"
#include "OpenGameRequests.h"

namespace {

// Where the page's script runs: the portal's own page.
const std::wstring PortalPage = std::wstring(L"https://") + WXLM_PORTAL_HOST + L"/client/index/wxlm?fileparam=";

// One message removed from the queue.
struct Posted {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A message-only window of this thread standing in for the main window; what the bridge posts is
// read back from the queue.
class MainWindowQueue {
public:
    // HWND_MESSAGE makes the window message-only: it is never shown, and messages posted to it
    // land in this thread's queue.
    MainWindowQueue()
    {
        m_hWnd = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    }
    ~MainWindowQueue()
    {
        // Takes every request still queued, so the bounded pending count starts empty for the next
        // test; Take on a wParam that is no request returns nothing.
        for (const Posted& posted : Drain())
            OpenGameRequests::Take(posted.wParam);
        DestroyWindow(m_hWnd);
    }
    HWND Hwnd() const { return m_hWnd; }
    std::vector<Posted> Drain()
    {
        std::vector<Posted> posted;
        MSG msg;
        // Only messages for this window in the WM_USER..0x7FFF range are removed; PeekMessageW
        // does not wait, so the loop ends once none is left.
        while (PeekMessageW(&msg, m_hWnd, WM_USER, 0x7FFF, PM_REMOVE))
            posted.push_back({msg.message, msg.wParam, msg.lParam});
        return posted;
    }

private:
    HWND m_hWnd = nullptr;
};

// A request text, the message it should post and the single log line it should write.
struct RequestCase {
    const wchar_t* text;
    UINT message;
    const char* logLine;
};

TEST(CallCppFuncTest, EachRequestPostsItsMessageOnceAndLogsItsLine)
{
    // The last case shows that whitespace around braces, keys and colons is accepted.
    const RequestCase cases[] = {
        {LR"({"funcation_name":"min_wnd"})", WM_LOADER_MINIMIZE, "min_wnd call"},
        {LR"({"funcation_name":"close_wnd"})", WM_LOADER_CLOSE, "close_wnd call"},
        {LR"({"funcation_name":"wnd_mousemove","x":1})", WM_LOADER_DRAG, "wnd_mousemove call"},
        {LR"( { "funcation_name" : "min_wnd" } )", WM_LOADER_MINIMIZE, "min_wnd call"},
    };
    for (const RequestCase& c : cases) {
        // A new window and log capture for each case, so no message or line carries over.
        MainWindowQueue window;
        LogCapture log;
        EXPECT_EQ(CallCppFunc(window.Hwnd(), c.text, PortalPage), L"{}");
        const std::vector<Posted> posted = window.Drain();
        ASSERT_EQ(posted.size(), 1u) << c.logLine;
        EXPECT_EQ(posted[0].message, c.message);
        // These requests carry nothing in wParam or lParam, not even the extra member of
        // wnd_mousemove.
        EXPECT_EQ(posted[0].wParam, 0u);
        EXPECT_EQ(posted[0].lParam, 0);
        EXPECT_EQ(NewMessages(log), std::vector<std::string>{c.logLine});
    }
}

TEST(CallCppFuncTest, AnythingElseDoesNothingAndLogsNothing)
{
    // The key and its value must match exactly, case and spaces included, and the value must be a
    // JSON string; other members, bare words, non-objects, the empty text and a cut-off object are
    // all ignored without a log line.
    const std::wstring cases[] = {
        LR"({"function_name":"min_wnd"})",
        LR"({"funcation_name":"Min_Wnd"})",
        LR"({"funcation_name":"min_wnd "})",
        LR"({"funcation_name":null})",
        LR"({"funcation_name":1129})",
        LR"({"funcation_name":["min_wnd"]})",
        LR"({"other":"min_wnd"})",
        L"min_wnd",
        L"'min_wnd'",
        L"[1]",
        LR"(["min_wnd"])",
        L"5",
        L"",
        L"{}",
        L"{",
        std::wstring(L"{\"funcation_name\":\"min_wnd\0\"}", 29),
    };
    // The last case is built with an explicit length so the NUL inside the value stays in the
    // text, and the value then differs from min_wnd.
    for (const std::wstring& text : cases) {
        MainWindowQueue window;
        LogCapture log;
        EXPECT_EQ(CallCppFunc(window.Hwnd(), text, PortalPage), L"{}");
        // The narrowing copy is only for the failure message.
        EXPECT_TRUE(window.Drain().empty()) << std::string(text.begin(), text.end());
        EXPECT_TRUE(NewMessages(log).empty());
    }
}

TEST(CallCppFuncTest, OpenGameHandsOverTheWholeTextInTheAnsiCodePage)
{
    MainWindowQueue window;
    LogCapture log;
    // U+00E9 is in code page 1252; the further members travel in the same string.
    const std::wstring text = L"{\"funcation_name\":\"open_game\",\"token\":\"t \\\"x\\\" \u00e9\",\"qvext\":\"a&b\"}";
    // The request text is kept whole, escapes such as \" included, and is only re-encoded: é
    // becomes the single byte 0xE9.
    EXPECT_EQ(CallCppFunc(window.Hwnd(), text, PortalPage), L"{}");
    const std::vector<Posted> posted = window.Drain();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, WM_LOADER_OPEN_GAME);
    EXPECT_EQ(posted[0].lParam, 0);
    // Take hands the stored text over as a unique_ptr and forgets it, so a second Take of the same
    // wParam gives nothing.
    const std::unique_ptr<std::string> request = OpenGameRequests::Take(posted[0].wParam);
    ASSERT_TRUE(request);
    EXPECT_EQ(*request, "{\"funcation_name\":\"open_game\",\"token\":\"t \\\"x\\\" \xe9\",\"qvext\":\"a&b\"}");
    EXPECT_EQ(NewMessages(log), std::vector<std::string>{"open_game call"});
    EXPECT_FALSE(OpenGameRequests::Take(posted[0].wParam)) << "handed over once only";
}

TEST(CallCppFuncTest, OpenGameToAWindowThatIsGoneFreesTheRequest)
{
    // A handle that was valid and has been destroyed, so posting to it fails.
    HWND gone = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    LogCapture log;
    EXPECT_EQ(CallCppFunc(gone, LR"({"funcation_name":"open_game"})", PortalPage), L"{}");
    // The failed post must free the stored request rather than leave it pending.
    EXPECT_EQ(OpenGameRequests::Pending(), 0u);
    EXPECT_EQ(NewMessages(log), (std::vector<std::string>{"open_game call", "open_game request not delivered"}));
}

TEST(CallCppFuncTest, OnlyRequestsTheBridgePostedCanBeTaken)
{
    MainWindowQueue window;
    std::string foreign = "{\"funcation_name\":\"open_game\"}";
    // Zero, small values, all-ones and the addresses of a real string and of its characters: the
    // bridge issued none of them, so none may be taken, and the string stays untouched.
    const WPARAM foreignValues[] = {0, 1, 0xFFFFFFFF, reinterpret_cast<WPARAM>(&foreign),
                                    reinterpret_cast<WPARAM>(foreign.data())};
    for (WPARAM value : foreignValues)
        EXPECT_FALSE(OpenGameRequests::Take(value));
    EXPECT_EQ(foreign, "{\"funcation_name\":\"open_game\"}");
}

TEST(CallCppFuncTest, AFloodOfOpenGameRequestsIsBounded)
{
    MainWindowQueue window;
    // A thousand requests with nothing drained in between.
    for (int i = 0; i < 1000; ++i)
        CallCppFunc(window.Hwnd(), LR"({"funcation_name":"open_game"})", PortalPage);
    // The store holds at most MaxPending requests and the requests beyond that post nothing, so
    // the queue and the store end up the same size.
    EXPECT_EQ(OpenGameRequests::Pending(), OpenGameRequests::MaxPending);
    const std::vector<Posted> posted = window.Drain();
    EXPECT_EQ(posted.size(), OpenGameRequests::MaxPending);
    for (const Posted& p : posted)
        EXPECT_TRUE(OpenGameRequests::Take(p.wParam));
    EXPECT_EQ(OpenGameRequests::Pending(), 0u);
}

TEST(CallCppFuncTest, HostileTextsFromAPageAreHarmless)
{
    // 100000 nested arrays, all closed; the object nesting below is never closed. Neither holds a
    // request, so nothing may be posted, and each call must still return {}.
    std::wstring deep(100000, L'[');
    deep += std::wstring(100000, L']');
    std::wstring deepObject;
    for (int i = 0; i < 100000; ++i)
        deepObject += L"{\"a\":";
    // Ten mebibytes of padding in another member must not stop min_wnd from being recognised.
    std::wstring huge = LR"({"funcation_name":"min_wnd","pad":")" + std::wstring(10 * 1024 * 1024, L'x') + L"\"}";
    // Unpaired surrogates in an unrelated member do not stop the request either, so both texts
    // post WM_LOADER_MINIMIZE.
    const std::wstring loneSurrogates = L"{\"funcation_name\":\"min_wnd\",\"v\":\"\xD800\xDC00\xDFFF\xD800\"}";
    const std::wstring notAnsi = L"{\"funcation_name\":\"open_game\",\"token\":\"\u4E2D\u6587\"}";

    MainWindowQueue window;
    EXPECT_EQ(CallCppFunc(window.Hwnd(), deep, PortalPage), L"{}");
    EXPECT_EQ(CallCppFunc(window.Hwnd(), deepObject, PortalPage), L"{}");
    EXPECT_TRUE(window.Drain().empty());

    EXPECT_EQ(CallCppFunc(window.Hwnd(), huge, PortalPage), L"{}");
    EXPECT_EQ(CallCppFunc(window.Hwnd(), loneSurrogates, PortalPage), L"{}");
    std::vector<Posted> posted = window.Drain();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].message, WM_LOADER_MINIMIZE);
    EXPECT_EQ(posted[1].message, WM_LOADER_MINIMIZE);

    // Characters outside code page 1252 would reach the game as the system's default character.
    EXPECT_EQ(CallCppFunc(window.Hwnd(), notAnsi, PortalPage), L"{}");
    // Such a token is refused, so nothing is posted.
    EXPECT_TRUE(window.Drain().empty());
}

// An open_game text and the refusal line expected for it.
struct IntactCase {
    std::wstring text;
    const char* refusal; // empty: handed over
};

// The token and qvext the game would get must be the page's own; other members may carry anything.
TEST(CallCppFuncTest, OpenGameIsRefusedWhenItsTokenOrQvextWouldNotReachTheGameIntact)
{
    // The refusal names the token or the qvext, or the whole request when the converted text no
    // longer reads as JSON, even if the change was inside the token.
    const std::string token = "open_game refused: the page's token would not reach the game intact";
    const std::string qvext = "open_game refused: the page's qvext would not reach the game intact";
    const std::string request = "open_game refused: the page's request would not reach the game intact";
    const std::wstring open = LR"({"funcation_name":"open_game",)";
    // In the last three cases an escaped and a raw é both survive code page 1252, a NUL or Chinese
    // text in another member is allowed, and a number token and a null qvext are handed over as
    // well.
    const IntactCase cases[] = {
        {open + LR"("token":"a\u0000b","qvext":"q"})", token.c_str()},
        {open + LR"("token":"t","qvext":"\u0000"})", qvext.c_str()},
        {open + L"\"token\":\"\uFF21x\"}", token.c_str()},     // a full-width letter
        {open + L"\"token\":\"\uFF02x\"}", request.c_str()},   // a full-width quote comes back as '"'
        {open + L"\"token\":\"x\u2033\"}", token.c_str()},     // a double prime
        {open + L"\"qvext\":\"\u4E2D\"}", qvext.c_str()},
        {open + L"\"token\":\"\xD800\"}", token.c_str()},      // a lone surrogate
        {open + L"\"note\":\"\uFF02\"}", request.c_str()},     // the text no longer reads as JSON
        {open + L"\"token\":\"\u00e9\",\"qvext\":\"\\u00e9\"}", ""},
        {open + L"\"token\":\"t\",\"note\":\"\u4E2D\\u0000\"}", ""},
        {open + L"\"token\":5,\"qvext\":null}", ""},
    };
    for (const IntactCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text.begin(), c.text.end())));
        MainWindowQueue window;
        LogCapture log;
        EXPECT_EQ(CallCppFunc(window.Hwnd(), c.text, PortalPage), L"{}");
        const std::vector<Posted> posted = window.Drain();
        // A refused request is logged after the call line and is never posted.
        if (*c.refusal) {
            EXPECT_TRUE(posted.empty());
            EXPECT_EQ(NewMessages(log), (std::vector<std::string>{"open_game call", c.refusal}));
            continue;
        }
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_TRUE(OpenGameRequests::Take(posted[0].wParam));
        EXPECT_EQ(NewMessages(log), std::vector<std::string>{"open_game call"});
    }
}

struct LocationCase {
    std::wstring location;
    const char* origin; // null: the portal, the request is handed over
};

// Only the portal's own document may start the game; every page may still close, move and minimise.
TEST(CallCppFuncTest, OpenGameIsCarriedOutOnlyForThePortalsHttpsHost)
{
    const std::wstring host = WXLM_PORTAL_HOST;
    const std::string narrowHost(host.begin(), host.end());
    const std::string https = "https://" + narrowHost;
    const std::string http = "http://" + narrowHost;
    const std::string lookAlike = https + ".evil.test";
    const std::string withPort = https + ":8443";
    const std::string withUser = "https://" + narrowHost + "@evil.test";
    const std::string prefixed = "https://x" + narrowHost;
    // Accepted: https on the exact host, with any path, query or fragment and the scheme in either
    // case. Refused: http, a longer host, a port, user information, a prefixed host, the host
    // appearing only in the query, about:blank, and an empty location, which is logged as (no
    // document).
    const LocationCase cases[] = {
        {L"https://" + host + L"/client/index/wxlm?fileparam=", nullptr},
        {L"https://" + host, nullptr},
        {L"HTTPS://" + host + L"/other", nullptr},
        {L"https://" + host + L"#x", nullptr},
        {L"http://" + host + L"/client/index/wxlm", http.c_str()},
        {L"https://" + host + L".evil.test/client/index/wxlm", lookAlike.c_str()},
        {L"https://" + host + L":8443/", withPort.c_str()},
        {L"https://" + host + L"@evil.test/", withUser.c_str()},
        {L"https://x" + host + L"/", prefixed.c_str()},
        {L"https://www.example.com/news?h=" + host, "https://www.example.com"},
        {L"about:blank", "about:blank"},
        {L"", "(no document)"},
    };
    for (const LocationCase& c : cases) {
        SCOPED_TRACE(std::string(c.location.begin(), c.location.end()));
        MainWindowQueue window;
        LogCapture log;
        EXPECT_EQ(CallCppFunc(window.Hwnd(), LR"({"funcation_name":"open_game"})", c.location), L"{}");
        EXPECT_EQ(CallCppFunc(window.Hwnd(), LR"({"funcation_name":"min_wnd"})", c.location), L"{}");
        const std::vector<Posted> posted = window.Drain();
        // min_wnd is posted for every location, open_game only for the portal.
        ASSERT_EQ(posted.size(), c.origin ? 1u : 2u);
        EXPECT_EQ(posted.back().message, WM_LOADER_MINIMIZE);
        if (!c.origin) {
            EXPECT_EQ(posted[0].message, WM_LOADER_OPEN_GAME);
            EXPECT_TRUE(OpenGameRequests::Take(posted[0].wParam));
            continue;
        }
        EXPECT_EQ(NewMessages(log), (std::vector<std::string>{"open_game call",
                                                               std::string("open_game from another page ignored: ") +
                                                                   c.origin,
                                                               "min_wnd call"}));
    }
}

// A text and whether it must post min_wnd.
struct SurroundedCase {
    std::wstring text;
    bool posted;
};

// Comments around the JSON value are part of the reader's grammar; anything else after it is not.
TEST(CallCppFuncTest, CommentsAroundTheRequestAreAllowedOtherTextAfterItIsNot)
{
    const std::wstring request = LR"({"funcation_name":"min_wnd"})";
    // Line and block comments before or after the request are skipped; trailing text, a second
    // value, an unclosed comment or a trailing comma make the whole text be ignored.
    const SurroundedCase cases[] = {
        {request + L" // the page's note", true},
        {L"/* note */ " + request, true},
        {request + L"\n/* a */ // b\n", true},
        {request + L" x", false},
        {request + L"{}", false},
        {request + L" /* never closed", false},
        {request + L",", false},
    };
    for (const SurroundedCase& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        MainWindowQueue window;
        EXPECT_EQ(CallCppFunc(window.Hwnd(), c.text, PortalPage), L"{}");
        // A refused text posts nothing at all, not even min_wnd.
        EXPECT_EQ(window.Drain().size(), c.posted ? 1u : 0u);
    }
}

} // namespace
