/*
 * Keeps one process-wide set of resource settings: module handles, a resource folder, the current
 * zip name and an optional cached open archive. The setters replace fields, and the zip setters
 * close any cached archive before storing a new name, so ZipHandle returns either null or the
 * archive opened for ResourceZip. bZipCached records that caching was asked for even when opening
 * failed, so it can be true while ZipHandle is null.
 */
#include "ResourceSettings.h"

#include "SkinZip.h"

#include <memory>

namespace Tarvo {

namespace {

struct ResourceState {
    HINSTANCE hInstance = nullptr;
    HINSTANCE hResourceInstance = nullptr;
    CUIString sResourcePath;
    CUIString sResourceZip;
    bool bZipCached = false;
    std::unique_ptr<CSkinZip> pZip;
};

ResourceState& State()
{
    // Created on first use and kept until the process ends, which is the latest point at which a
    // cached archive closes.
    static ResourceState state;
    return state;
}

void CloseCachedZip()
{
    // Resetting the pointer destroys the CSkinZip and so closes the archive.
    State().pZip.reset();
    State().bZipCached = false;
}

} // namespace

void CResourceSettingsUI::SetInstance(HINSTANCE hInstance)
{
    State().hInstance = hInstance;
}

HINSTANCE CResourceSettingsUI::Instance()
{
    return State().hInstance;
}

void CResourceSettingsUI::SetResourceInstance(HINSTANCE hInstance)
{
    State().hResourceInstance = hInstance;
}

HINSTANCE CResourceSettingsUI::ResourceModule()
{
    return State().hResourceInstance != nullptr ? State().hResourceInstance : State().hInstance;
}

void CResourceSettingsUI::SetResourcePath(LPCWSTR pstrPath)
{
    CUIString& path = State().sResourcePath;
    // "skins" becomes "skins\", while "skins/" and an empty path stay as they are.
    path = pstrPath != nullptr ? pstrPath : L"";
    const int nLength = path.GetLength();
    if (nLength > 0 && path[nLength - 1] != L'\\' && path[nLength - 1] != L'/') {
        path += L'\\';
    }
}

const CUIString& CResourceSettingsUI::ResourcePath()
{
    return State().sResourcePath;
}

void CResourceSettingsUI::SetResourceZip(LPCWSTR pstrName, bool bCached)
{
    ResourceState& state = State();
    const CUIString name(pstrName != nullptr ? pstrName : L"");
    // Only a cached request for the same name with the archive open returns early; if that archive
    // failed to open, pZip is null and it is tried again.
    if (bCached && state.bZipCached && state.pZip && state.sResourceZip == name) {
        return;
    }
    // Any cached archive is closed even when the new request is uncached.
    CloseCachedZip();
    state.sResourceZip = name;
    // Uncached or empty: the name is stored and no archive is opened.
    if (!bCached || name.IsEmpty()) {
        return;
    }
    // Set before opening, so it stays true after a failed open while ZipHandle returns null.
    state.bZipCached = true;
    auto zip = std::make_unique<CSkinZip>();
    // The file is found under the resource path, so SetResourcePath must come first.
    if (zip->OpenFile(state.sResourcePath + name) == SKINZIP_OK) {
        state.pZip = std::move(zip);
    }
}

bool CResourceSettingsUI::SetResourceZipMemory(const void* pBytes, DWORD dwSize)
{
    ResourceState& state = State();
    // An archive that failed to open is tried again rather than kept as a null handle for good.
    if (state.sResourceZip == MEMBUFFER_ZIP && state.bZipCached && state.pZip) {
        return true;
    }
    CloseCachedZip();
    state.sResourceZip = MEMBUFFER_ZIP;
    state.bZipCached = true;
    auto zip = std::make_unique<CSkinZip>();
    // On failure the name is "membuffer" and the cached flag is set but the handle stays null, so
    // the next call tries again.
    if (zip->OpenMemory(pBytes, dwSize) != SKINZIP_OK) {
        return false;
    }
    state.pZip = std::move(zip);
    return true;
}

UIZipResourceState CResourceSettingsUI::SetResourceZipFromResource(LPCWSTR pstrResourceId)
{
    const HINSTANCE hModule = ResourceModule();
    // ResourceModule falls back to the instance; if both are null, FindResourceW searches the
    // process's executable.
    HRSRC hResource = ::FindResourceW(hModule, pstrResourceId, L"ZIPRES");
    if (hResource == nullptr) {
        return ZipResourceMissing;
    }
    // Resources stay mapped for the life of the module: nothing to free.
    HGLOBAL hData = ::LoadResource(hModule, hResource);
    const DWORD dwSize = ::SizeofResource(hModule, hResource);
    const void* pBytes = hData != nullptr ? ::LockResource(hData) : nullptr;
    if (pBytes == nullptr || dwSize == 0) {
        return ZipResourceMissing;
    }
    // If a memory archive is already open, SetResourceZipMemory keeps it without reading these
    // bytes and the result is ZipResourceOpened.
    return SetResourceZipMemory(pBytes, dwSize) ? ZipResourceOpened : ZipResourceUnreadable;
}

const CUIString& CResourceSettingsUI::ResourceZip()
{
    return State().sResourceZip;
}

bool CResourceSettingsUI::IsZipCached()
{
    return State().bZipCached;
}

CSkinZip* CResourceSettingsUI::ZipHandle()
{
    return State().pZip.get();
}

DWORD CResourceSettingsUI::LastZipError()
{
    return CSkinZip::LastError();
}

void CResourceSettingsUI::ReleaseZip()
{
    CloseCachedZip();
    // After this IsZipCached is false, ZipHandle is null and the name is empty.
    State().sResourceZip.Empty();
}

} // namespace Tarvo
