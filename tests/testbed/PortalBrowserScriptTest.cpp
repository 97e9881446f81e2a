/*
 * Drives an embedded browser from the directive script given to CreateAndEmbed, navigates to the
 * portal page and waits for idle. It then checks several observers against each other: the
 * external object's recorded calls, the UI handler's commands, the event sink's events and the
 * session's text records read by kind. Argument and result values in the records carry a type
 * prefix such as bstr: or int:, so an assertion can set a call beside its record. Tests that loop
 * build a new browser on each pass, clear the observer they check first, and release the browser
 * at the end of the pass.
 */
#include "PortalBrowserFixture.h"

#include <exdispid.h>
#include <mshtml.h>

using namespace wxlmtest;

namespace {

// The page every test navigates to; the NewWindow3 test also expects it as the event's context URL
// and as the location the browser keeps.
const std::wstring kPortal = L"https://portal.example/client/index/wxlm?fileparam=";

} // namespace

TEST_F(PortalBrowserFixture, ScriptCallsReachTheExternalObjectAsAScriptEngineMakesThem)
{
    // One directive per line follows the page line, and each call line here gives one script
    // record, seven in this order.
    CreateAndEmbed("page *\n"
                   "call {\"funcation_name\":\"min_wnd\"}\n"
                   "call-int 5\n"
                   "call-none\n"
                   "call-two x\n"
                   "call-name g_other {}\n"
                   "call-null\n"
                   "call-object\n");
    ASSERT_EQ(Navigate(kPortal), S_OK);
    ASSERT_TRUE(WaitIdle());

    // Every call line looks up a name first, so g_other appears fifth even though it is never
    // invoked; the other six lookups are all for g_callCppFunc.
    const std::vector<std::wstring> names{L"g_callCppFunc", L"g_callCppFunc", L"g_callCppFunc", L"g_callCppFunc",
                                          L"g_other",       L"g_callCppFunc", L"g_callCppFunc"};
    EXPECT_EQ(external.namesAsked, names);
    // g_other got DISPID_UNKNOWN, so it was never invoked.
    const std::vector<std::vector<VARTYPE>> types{{VT_BSTR}, {VT_I4}, {}, {VT_BSTR, VT_BSTR}, {VT_BSTR}, {VT_DISPATCH}};
    // calls skips g_other, so calls[4] is call-null, which still arrives typed VT_BSTR, and
    // calls[5] is call-object; the script records below keep g_other and are one ahead from index
    // 4 on.
    ASSERT_EQ(external.calls.size(), types.size());
    for (size_t i = 0; i < types.size(); ++i) {
        const auto& call = external.calls[i];
        // Every invoked call carries the same dispid and is a plain method call with IID_NULL and
        // a result slot, whatever its arguments.
        EXPECT_EQ(call.id, 1000);
        EXPECT_EQ(call.flags, DISPATCH_METHOD);
        EXPECT_TRUE(call.iidNull);
        EXPECT_TRUE(call.wantsResult);
        EXPECT_EQ(call.types, types[i]) << i;
    }
    EXPECT_EQ(external.calls[0].texts[0], L"{\"funcation_name\":\"min_wnd\"}");
    // call-two passes the same text twice, so both arguments read x.
    EXPECT_EQ(external.calls[3].texts, (std::vector<std::wstring>{L"x", L"x"}));

    // Script records include the g_other lookup, so their indices follow the directive lines, not
    // external.calls.
    const auto scripts = session->Record(L"script");
    ASSERT_EQ(scripts.size(), 7u);
    EXPECT_EQ(scripts[0].Value(L"args"), L"bstr:{\"funcation_name\":\"min_wnd\"}");
    EXPECT_EQ(scripts[0].Value(L"dispid"), L"1000");
    EXPECT_EQ(scripts[0].Value(L"hr"), L"0x00000000");
    // The external object's answer comes back as the script's result and is recorded with the same
    // type prefix as the arguments.
    EXPECT_EQ(scripts[0].Value(L"result"), L"bstr:{}");
    EXPECT_EQ(scripts[1].Value(L"args"), L"int:5");
    EXPECT_EQ(scripts[2].Value(L"args"), L"none");
    EXPECT_EQ(scripts[2].Value(L"hr"), L"0x80020003"); // DISP_E_MEMBERNOTFOUND from the host
    EXPECT_EQ(scripts[2].Value(L"result"), L"empty:");
    EXPECT_EQ(scripts[4].Value(L"name"), L"g_other");
    // The failed lookup's dispid is recorded as a signed number.
    EXPECT_EQ(scripts[4].Value(L"dispid"), L"-1");
    EXPECT_EQ(scripts[5].Value(L"args"), L"null");
    EXPECT_EQ(scripts[6].Value(L"args"), L"object");
    // Seven external records against seven script lines, though only six calls reached the object.
    EXPECT_EQ(session->Record(L"external").size(), 7u);
}

TEST_F(PortalBrowserFixture, EscapedTextArrivesExactlyAndIsRecordedExactly)
{
    CreateAndEmbed("page *\ncall a\\u0000b\\uD800c\\\\d\\te 中文 \\uDBFF\\uDFFF\n");
    ASSERT_EQ(Navigate(kPortal), S_OK);
    ASSERT_TRUE(WaitIdle());
    const std::wstring expected{L'a',
                                L'\0',
                                L'b',
                                static_cast<wchar_t>(0xD800),
                                L'c',
                                L'\\',
                                L'd',
                                L'\t',
                                L'e',
                                L' ',
                                L'中',
                                L'文',
                                L' ',
                                static_cast<wchar_t>(0xDBFF),
                                static_cast<wchar_t>(0xDFFF)};
    // The NUL in the middle must not cut the text short in the call or in the record, so both are
    // compared as whole wstrings.
    ASSERT_EQ(external.calls.size(), 1u);
    EXPECT_EQ(external.calls[0].texts[0], expected);
    const auto scripts = session->Record(L"script");
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_EQ(scripts[0].Value(L"args"), L"bstr:" + expected);
}

TEST_F(PortalBrowserFixture, AScriptErrorIsOfferedToTheHostsCommandTarget)
{
    // One scripterror line must reach the host as exactly one command.
    CreateAndEmbed("page *\nscripterror\n");
    ASSERT_EQ(Navigate(kPortal), S_OK);
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(handler.commands.size(), 1u);
    // The command must come in the CGID_DocHostCommandHandler group as OLECMDID_SHOWSCRIPTERROR,
    // with the document passed as a VT_UNKNOWN that answers for IDispatch.
    EXPECT_TRUE(handler.commands[0].docHostGroup);
    EXPECT_EQ(handler.commands[0].id, static_cast<DWORD>(OLECMDID_SHOWSCRIPTERROR));
    EXPECT_EQ(handler.commands[0].inType, VT_UNKNOWN);
    EXPECT_TRUE(handler.commands[0].inIsDocument);
    const auto errors = session->Record(L"scripterror");
    ASSERT_EQ(errors.size(), 1u);
    // The record holds Exec's S_OK and its VT_BOOL output, whose VARIANT_TRUE prints as -1.
    EXPECT_EQ(errors[0].Value(L"hr"), L"0x00000000");
    EXPECT_EQ(errors[0].Value(L"out"), L"bool:-1");
}

// The host finds the error through the document, as the browser's documentation describes: the
// document's window.event carries the error's five properties while the host is told, and is
// null before and after. The names and locale the host asked with are recorded.
TEST_F(PortalBrowserFixture, AScriptErrorIsDescribedByTheDocumentWindowsEventWhileTheHostIsTold)
{
    // Each expected detail uses ReadProperty's form: name=type:value for a read that worked,
    // name!hr for one that failed.
    const std::wstring line = L"errorLine=int:12", character = L"errorCharacter=int:5", code = L"errorCode=int:0",
                       message = L"errorMessage=bstr:Object expected", url = L"errorUrl=bstr:" + kPortal;
    struct Case {
        const char* directive;
        std::vector<std::wstring> details;
    };
    // In each -without case the expected detail for that one name is the lookup failure 80020006,
    // DISP_E_UNKNOWNNAME, while the other four still read.
    const Case cases[] = {
        {"scripterror", {line, character, code, message, url}},
        {"scripterror-without errorUrl", {line, character, code, message, L"errorUrl!80020006"}},
        {"scripterror-without errorLine", {L"errorLine!80020006", character, code, message, url}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directive);
        // handler outlives the browsers built in this loop, so its commands are cleared before
        // each pass.
        handler.commands.clear();
        CreateAndEmbed(std::string("page *\n") + c.directive + "\n");
        ASSERT_EQ(Navigate(kPortal), S_OK);
        ASSERT_TRUE(WaitIdle());
        ASSERT_EQ(handler.commands.size(), 1u);
        EXPECT_EQ(handler.commands[0].errorDetails, c.details);

        std::vector<std::wstring> asked;
        size_t reads = 0;
        // The errorevent records hold a names record for each lookup and a get record for each
        // Invoke; only successful gets are counted.
        for (const auto& record : session->Record(L"errorevent")) {
            if (record.Field(1) == L"names") {
                asked.push_back(record.Field(2));
                // 0x400 is LOCALE_USER_DEFAULT, the locale ReadProperty passes.
                EXPECT_EQ(record.Value(L"lcid"), L"0x00000400") << "the locale the host gave";
            } else if (record.Is(L"errorevent", L"get") && record.Value(L"hr") == L"0x00000000") {
                ++reads;
                // Flags 2 is DISPATCH_PROPERTYGET.
                EXPECT_EQ(record.Value(L"flags"), L"2");
            }
        }
        // All five names are asked for, the one that fails included.
        EXPECT_EQ(asked, std::vector<std::wstring>(std::begin(PortalTestHandler::kErrorProperties),
                                                   std::end(PortalTestHandler::kErrorProperties)));
        // A failed lookup skips the Invoke, so the full case reads five properties and each
        // -without case four.
        EXPECT_EQ(reads, 4u + (c.details == cases[0].details ? 1u : 0u));

        Microsoft::WRL::ComPtr<IDispatch> document;
        Microsoft::WRL::ComPtr<IHTMLDocument2> html;
        Microsoft::WRL::ComPtr<IHTMLWindow2> window;
        Microsoft::WRL::ComPtr<IHTMLEventObj> event;
        ASSERT_EQ(web->get_Document(&document), S_OK);
        ASSERT_EQ(document.As(&html), S_OK);
        ASSERT_EQ(html->get_parentWindow(&window), S_OK);
        EXPECT_EQ(window->get_event(&event), S_OK);
        EXPECT_EQ(event, nullptr) << "no event is being handled any more";
        ReleaseBrowser();
    }
}

TEST_F(PortalBrowserFixture, ANewWindowLinkFiresNewWindow3AndRecordsWhatTheHostDecided)
{
    // The same link is followed once with the sink letting the new window open and once with it
    // cancelling.
    for (const bool cancel : {false, true}) {
        sink.events.clear();
        // Only NEWWINDOW3 is given a cancel answer, taken from the loop value.
        sink.cancel = {{DISPID_NEWWINDOW3, cancel}};
        CreateAndEmbed("page *\nnewwindow https://news.example/item?id=1\n");
        ASSERT_EQ(Navigate(kPortal), S_OK);
        ASSERT_TRUE(WaitIdle());
        ASSERT_EQ(sink.Count(DISPID_NEWWINDOW3), 1u);
        const auto& event = sink.events.back();
        EXPECT_EQ(event.id, DISPID_NEWWINDOW3);
        // ppDisp and Cancel by reference, then the flags and the context and target URLs as plain
        // values.
        const std::vector<VARTYPE> types{VT_BYREF | VT_DISPATCH, VT_BYREF | VT_BOOL, VT_I4, VT_BSTR, VT_BSTR};
        EXPECT_EQ(event.types, types);
        EXPECT_EQ(event.flags, 3);
        EXPECT_EQ(event.context, kPortal);
        EXPECT_EQ(event.url, L"https://news.example/item?id=1");
        const auto outcome = session->Record(L"newwindow");
        ASSERT_EQ(outcome.size(), 1u);
        // The record tells what became of the host's answer: cancelled when the sink cancelled,
        // opened otherwise.
        EXPECT_EQ(outcome[0].Field(1), cancel ? L"cancelled" : L"opened");
        // The browser keeps its page.
        BSTR location = nullptr;
        ASSERT_EQ(web->get_LocationURL(&location), S_OK);
        EXPECT_EQ(std::wstring(location), kPortal);
        SysFreeString(location);
        ReleaseBrowser();
    }
}

TEST_F(PortalBrowserFixture, WithoutAUIHandlerThePageReportsWhatItCouldNotGet)
{
    sink.uiHandler = nullptr; // nobody gives the document a handler, and the site has none
    // Both a call and a script error are tried, so each path that needs the handler is shown
    // failing.
    CreateAndEmbed("page *\ncall {}\nscripterror\n");
    ASSERT_EQ(Navigate(kPortal), S_OK);
    ASSERT_TRUE(WaitIdle());
    // With no handler there is no window.external, so the page's call never reaches the object.
    EXPECT_TRUE(external.calls.empty());
    ASSERT_EQ(session->Record(L"hostinfo").size(), 1u);
    // Each of the three records carries E_NOINTERFACE, 0x80004002.
    EXPECT_EQ(session->Record(L"hostinfo")[0].Value(L"hr"), L"0x80004002");
    ASSERT_EQ(session->Record(L"script").size(), 1u);
    EXPECT_EQ(session->Record(L"script")[0].Value(L"hr"), L"0x80004002");
    ASSERT_EQ(session->Record(L"scripterror").size(), 1u);
    EXPECT_EQ(session->Record(L"scripterror")[0].Value(L"hr"), L"0x80004002");
}
