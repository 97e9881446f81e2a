/*
 * Keeps the decoded images of one owner by name. AddImage rejects null, empty or already used
 * names, reads a decimal resource id from the name when a type is given, decodes through
 * CSkinRender::LoadSkinImage, records the type and mask, and stores the raw pointer in the name
 * map. FindOrAddImage returns the stored image when there is one and adds it otherwise. RemoveAll
 * deletes every image after dropping the cached composites built from its bitmap handle.
 */
#include "ImageCache.h"

#include "ImageComposites.h"
#include "SkinRender.h"
#include "StartupMarks.h"

#include <memory>

namespace Tarvo {

namespace {

// "130" → MAKEINTRESOURCE(130); the value is taken modulo 65536 like a 16-bit resource id.
bool ResourceIdFromName(LPCWSTR bitmap, WORD& id)
{
    // The name must start with a digit; parsing stops at the first non-digit, so "130px" gives
    // 130, and "70000" gives 70000 & 0xFFFF = 4464.
    if (bitmap[0] < L'0' || bitmap[0] > L'9') {
        return false;
    }
    unsigned value = 0;
    for (LPCWSTR p = bitmap; *p >= L'0' && *p <= L'9'; ++p) {
        value = (value * 10 + (*p - L'0')) & 0xFFFF;
    }
    id = static_cast<WORD>(value);
    return true;
}

} // namespace

CImageCacheUI::~CImageCacheUI()
{
    RemoveAll();
}

const UIImageInfo* CImageCacheUI::AddImage(LPCWSTR bitmap, LPCWSTR type, UIColor mask)
{
    if (bitmap == nullptr || bitmap[0] == L'\0' || FindImage(bitmap) != nullptr) {
        return nullptr;
    }
    const bool bResource = type != nullptr && type[0] != L'\0';
    WORD id = 0;
    if (bResource && !ResourceIdFromName(bitmap, id)) {
        return nullptr;
    }
    std::unique_ptr<UIImageInfo> image = bResource ? CSkinRender::LoadSkinImage(MAKEINTRESOURCEW(id), type, mask)
                                                   : CSkinRender::LoadSkinImage(bitmap, nullptr, mask);
    if (!image) {
        return nullptr;
    }
    // Reached only after an image has decoded.
    CStartupMarksUI::Mark(L"images decoded", true);
    if (bResource) {
        image->sResourceType = type;
    }
    image->dwMask = mask;
    // If the insert fails, the unique_ptr still owns the image and frees it on return.
    if (!m_mImageHash.Insert(bitmap, image.get())) {
        return nullptr;
    }
    // Ownership passes to the map only once the insert has succeeded; RemoveAll deletes it.
    return image.release();
}

const UIImageInfo* CImageCacheUI::FindImage(LPCWSTR bitmap) const
{
    return bitmap != nullptr ? static_cast<const UIImageInfo*>(m_mImageHash.Find(bitmap)) : nullptr;
}

const UIImageInfo* CImageCacheUI::FindOrAddImage(LPCWSTR bitmap, LPCWSTR type, UIColor mask)
{
    const UIImageInfo* image = FindImage(bitmap);
    return image != nullptr ? image : AddImage(bitmap, type, mask);
}

void CImageCacheUI::RemoveAll()
{
    for (int i = 0; i < m_mImageHash.GetSize(); ++i) {
        auto* pImage = static_cast<UIImageInfo*>(m_mImageHash.Find(m_mImageHash.GetAt(i), false));
        // A later bitmap may get the same handle: its composites must not survive it.
        if (pImage != nullptr) {
            CImageCompositesUI::ForgetBitmap(pImage->hBitmap);
        }
        delete pImage;
    }
    m_mImageHash.RemoveAll();
}

} // namespace Tarvo
