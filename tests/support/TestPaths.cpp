/*
 * Builds the paths the tests use from three roots: the running executable's folder and its parent,
 * the shell's per-user folders, and Unix paths mapped onto Wine's Z: drive.
 */
#include "TestPaths.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdlib>

namespace wxlmtest {

namespace {

std::wstring ParentOf(const std::wstring& path)
{
    // Either separator counts, and a path without one comes back unchanged: "C:\b\t\x.exe" gives
    // "C:\b\t".
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(0, slash);
}

std::wstring SpecialFolder(int csidl)
{
    wchar_t path[MAX_PATH] = {};
    // TRUE asks the shell to create the folder if it is missing; any failure yields an empty
    // string, so ClientDir and the paths built on it then start with a backslash.
    if (!SHGetSpecialFolderPathW(nullptr, path, csidl, TRUE))
        return {};
    return path;
}

// A Unix path is reached through Wine's Z: drive.
std::wstring WinePath(const std::string& unixPath)
{
    // Widens byte by byte, so only ASCII characters map correctly; "/src/x" becomes "Z:\src\x".
    std::wstring path(unixPath.begin(), unixPath.end());
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    return L"Z:" + path;
}

}  // namespace

std::wstring ModuleDir()
{
    wchar_t path[MAX_PATH * 4] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    return ParentOf(path);
}

std::wstring BuildDir() { return ParentOf(ModuleDir()); }

std::wstring SourceDir() { return WinePath(WXLM_SOURCE_DIR); }

std::wstring MainExePath()
{
    // The system tests run once more against the release program, which another tree built;
    // the variable holds its Unix path.
    const char* release = std::getenv("WXLM_MAIN_EXE");
    // Only an absolute Unix path is taken; an unset or relative value falls back to the build
    // tree.
    if (release != nullptr && release[0] == '/')
        return WinePath(release);
    return BuildDir() + L"\\bin\\wxlm_main.exe";
}
std::wstring TestbedPath(const std::wstring& exeName) { return BuildDir() + L"\\testbed\\" + exeName; }
std::wstring LocalAppDataDir() { return SpecialFolder(CSIDL_LOCAL_APPDATA); }
std::wstring DesktopDir() { return SpecialFolder(CSIDL_DESKTOPDIRECTORY); }
std::wstring ClientDir() { return LocalAppDataDir() + L"\\Quillvarinth"; }
std::wstring ClientSettingsPath() { return ClientDir() + L"\\setting.xml"; }
std::wstring LogDir() { return ClientDir() + L"\\Log"; }

std::wstring TodaysLogPath(const std::wstring& exeName)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    // The fields are not zero-padded: month 3 and day 7 end the name in "_3_7.log" after the year.
    return LogDir() + L"\\" + exeName + L"_" + std::to_wstring(now.wYear) + L"_" + std::to_wstring(now.wMonth) +
           L"_" + std::to_wstring(now.wDay) + L".log";
}

}  // namespace wxlmtest
