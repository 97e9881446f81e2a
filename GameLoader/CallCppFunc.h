#pragma once

#include <windows.h>

#include <string>

// The portal page's one request entry (window.external.g_callCppFunc): text is a JSON object whose
// member "funcation_name" names the request. A known request posts its message to mainWnd; anything
// else is ignored. pageLocation is the browser's top-level address: only the portal may start the
// game. The reply is always "{}".
std::wstring CallCppFunc(HWND mainWnd, const std::wstring& text, const std::wstring& pageLocation);
