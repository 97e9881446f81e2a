#pragma once

#include <windows.h>

#include <string>

// The framework's resource settings, the shadow window class, the hidden GameLoaderWnd and the
// message loop that runs until the window is gone. Returns with the window destroyed and every
// control, the browser among them, released, so that COM can be uninitialised after it.
void RunMainWindow(HINSTANCE instance, const std::wstring& commandText);
