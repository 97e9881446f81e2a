/*
 * Owns a 32-bit top-down DIB section selected into a memory DC of its own, with a direct pointer
 * to its pixels. Create always releases any earlier bitmap first and leaves the object empty on
 * any failure. Destroy reselects the DC's original bitmap before deleting the DC, then deletes the
 * bitmap and resets every field, so it can run again, as the destructor does.
 */
#include "DibSection.h"

namespace Tarvo {

CDibSectionUI::~CDibSectionUI()
{
    Destroy();
}

bool CDibSectionUI::Create(int width, int height, HDC hCompatibleDC)
{
    Destroy();
    if (width <= 0 || height <= 0) {
        return false;
    }
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    // A negative height gives top-down rows, so row 0 of m_pBits is the top of the image.
    bmi.bmiHeader.biHeight = -height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    m_hBitmap = ::CreateDIBSection(hCompatibleDC, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    m_hDC = ::CreateCompatibleDC(hCompatibleDC);
    // If the bitmap, the DC or the pixel pointer is missing, Destroy releases whichever of them
    // was made.
    if (m_hBitmap == nullptr || m_hDC == nullptr || pBits == nullptr) {
        Destroy();
        return false;
    }
    // Kept so that Destroy can put it back: a bitmap still selected into a DC must not be deleted.
    m_hOldBitmap = ::SelectObject(m_hDC, m_hBitmap);
    m_pBits = static_cast<DWORD*>(pBits);
    m_nWidth = width;
    m_nHeight = height;
    return true;
}

void CDibSectionUI::Destroy()
{
    if (m_hDC != nullptr) {
        if (m_hOldBitmap != nullptr) {
            ::SelectObject(m_hDC, m_hOldBitmap);
        }
        ::DeleteDC(m_hDC);
    }
    if (m_hBitmap != nullptr) {
        ::DeleteObject(m_hBitmap);
    }
    m_hDC = nullptr;
    m_hBitmap = nullptr;
    m_hOldBitmap = nullptr;
    m_pBits = nullptr;
    m_nWidth = 0;
    m_nHeight = 0;
}

} // namespace Tarvo
