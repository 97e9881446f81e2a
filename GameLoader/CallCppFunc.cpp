#include "CallCppFunc.h"

#include "Common.h"
#include "JsonText.h"
#include "LoaderMessages.h"
#include "Logger.h"
#include "OpenGameRequests.h"
#include "OpenGameValues.h"
#include "PortalOrigin.h"

#include <iterator>

namespace {

struct PageRequest {
    const char* name;
    const wchar_t* logLine;
    UINT message;
};

constexpr PageRequest PageRequests[] = {
    {"min_wnd", L"min_wnd call", WM_LOADER_MINIMIZE},
    {"close_wnd", L"close_wnd call", WM_LOADER_CLOSE},
    {"open_game", L"open_game call", WM_LOADER_OPEN_GAME},
    {"wnd_mousemove", L"wnd_mousemove call", WM_LOADER_DRAG},
};

// The member "funcation_name" when the root is an object holding it as a string; else empty.
std::string RequestName(const std::wstring& text)
{
    Json::Value root;
    if (!ParseJsonText(text, root) || !root.isObject())
        return {};
    const Json::Value& name = root["funcation_name"];
    return name.isString() ? name.asString() : std::string();
}

const PageRequest* FindRequest(const std::string& name)
{
    for (const PageRequest& request : PageRequests) {
        if (name == request.name)
            return &request;
    }
    return nullptr;
}

// The request goes over in the ANSI code page; it is refused when its token or qvext would not
// reach the game as the page sent them. Any document the browser ends up showing can call, but the
// game starts elevated with the caller's token, so only the portal may ask for it.
void PostOpenGame(HWND mainWnd, const std::wstring& text, const std::wstring& pageLocation)
{
    if (!IsPortalLocation(pageLocation)) {
        const std::wstring origin = LocationOrigin(pageLocation);
        LOG_ERROR("CallCppFunc",
                  L"open_game from another page ignored: " << (origin.empty() ? L"(no document)" : origin));
        return;
    }
    std::string handedOver = WideToMulti(text, CP_ACP);
    const std::wstring notIntact = OpenGameValueNotIntact(text, handedOver);
    if (!notIntact.empty()) {
        LOG_ERROR("CallCppFunc", L"open_game refused: the page's " << notIntact << L" would not reach the game intact");
        return;
    }
    if (!OpenGameRequests::Post(mainWnd, WM_LOADER_OPEN_GAME, std::move(handedOver)))
        LOG_ERROR("CallCppFunc", L"open_game request not delivered");
}

} // namespace

std::wstring CallCppFunc(HWND mainWnd, const std::wstring& text, const std::wstring& pageLocation)
{
    static const std::wstring reply = L"{}";
    const PageRequest* request = FindRequest(RequestName(text));
    if (!request)
        return reply;
    LOG_ERROR("CallCppFunc", request->logLine);
    if (request->message == WM_LOADER_OPEN_GAME)
        PostOpenGame(mainWnd, text, pageLocation);
    else
        PostMessageW(mainWnd, request->message, 0, 0);
    return reply;
}
