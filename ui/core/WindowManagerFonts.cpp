/*
 * Creates and looks up the GDI fonts of a manager and answers its default font and colours. Every
 * font is built from the stock GUI font's LOGFONT with face, size and style laid over it, and its
 * record goes into m_fonts, which owns it. Metrics are measured lazily on the paint DC when a
 * record is asked for. Lookups by description or handle search this manager and then its
 * ancestors, while fallbacks and default colours come from the top-most manager.
 */
#include "WindowManager.h"

#include <cwchar>

namespace Tarvo {

namespace {

LOGFONTW DefaultGuiLogFont()
{
    LOGFONTW lf = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    // Fields no caller sets come from the stock GUI font; only the charset is replaced.
    lf.lfCharSet = DEFAULT_CHARSET;
    return lf;
}

} // namespace

void CWindowManagerUI::InitDefaultFont()
{
    const LOGFONTW lf = DefaultGuiLogFont();
    m_defaultFont.hFont = ::CreateFontIndirectW(&lf);
    m_defaultFont.face = lf.lfFaceName;
    // A negative lfHeight gives the character height, so size is its negation: -12 becomes 12.
    m_defaultFont.size = -lf.lfHeight;
    m_defaultFont.bold = lf.lfWeight >= FW_BOLD;
    m_defaultFont.underline = lf.lfUnderline != 0;
    m_defaultFont.italic = lf.lfItalic != 0;
}

HFONT CWindowManagerUI::CreateFontFrom(const wchar_t* pstrFace, int nSize, bool bBold, bool bUnderline, bool bItalic,
                                       bool bClearType) const
{
    LOGFONTW lf = DefaultGuiLogFont();
    if (pstrFace != nullptr) {
        // Cut to LF_FACESIZE - 1 characters and terminated; a null face keeps the GUI font's face.
        wcsncpy(lf.lfFaceName, pstrFace, LF_FACESIZE - 1);
        lf.lfFaceName[LF_FACESIZE - 1] = L'\0';
    }
    // Negative so nSize is matched to character height, the inverse of InitDefaultFont.
    lf.lfHeight = -nSize;
    if (bBold) {
        // Added to the weight taken from the GUI font, not assigned.
        lf.lfWeight += FW_BOLD;
    }
    lf.lfUnderline = bUnderline ? TRUE : FALSE;
    lf.lfItalic = bItalic ? TRUE : FALSE;
    if (bClearType) {
        // AddFont asks for ClearType quality, SetDefaultFont does not.
        lf.lfQuality = CLEARTYPE_QUALITY;
    }
    return ::CreateFontIndirectW(&lf);
}

void CWindowManagerUI::ComputeMetrics(UIFontInfo& info) const
{
    // tmHeight 0 marks a record not yet measured; without a paint DC it stays unmeasured and a
    // later lookup tries again.
    if (info.metrics.tmHeight != 0 || m_hPaintDC == nullptr || info.hFont == nullptr) {
        return;
    }
    CUISelectObject select(m_hPaintDC, info.hFont);
    ::GetTextMetricsW(m_hPaintDC, &info.metrics);
}

HFONT CWindowManagerUI::AddFont(const wchar_t* pstrFace, int nSize, bool bBold, bool bUnderline, bool bItalic)
{
    const HFONT hFont = CreateFontFrom(pstrFace, nSize, bBold, bUnderline, bItalic, true);
    if (hFont == nullptr) {
        return nullptr;
    }
    auto* pInfo = new UIFontInfo;
    pInfo->hFont = hFont;
    // A null face is stored as an empty string, which FindFont matches to a null query.
    pInfo->face = pstrFace != nullptr ? pstrFace : L"";
    pInfo->size = nSize;
    pInfo->bold = bBold;
    pInfo->underline = bUnderline;
    pInfo->italic = bItalic;
    ComputeMetrics(*pInfo);
    // Nothing is deduplicated: the same description added twice makes two records, and
    // FontInfoAt's index is the order of adding. Deleting the record on failure also deletes the
    // font.
    if (!m_fonts.Add(pInfo)) {
        delete pInfo;
        return nullptr;
    }
    return hFont;
}

HFONT CWindowManagerUI::FindFont(const wchar_t* pstrFace, int nSize, bool bBold, bool bUnderline, bool bItalic) const
{
    const wchar_t* pstrWanted = pstrFace != nullptr ? pstrFace : L"";
    for (const CWindowManagerUI* pManager = this; pManager != nullptr; pManager = pManager->m_pParentManager) {
        for (int i = 0; i < pManager->m_fonts.GetSize(); ++i) {
            const auto* pInfo = static_cast<const UIFontInfo*>(pManager->m_fonts.GetAt(i));
            // All five fields must match; the first hit in this manager or the nearest ancestor
            // wins, and the default font is never returned here.
            if (pInfo->face == pstrWanted && pInfo->size == nSize && pInfo->bold == bBold &&
                pInfo->underline == bUnderline && pInfo->italic == bItalic) {
                return pInfo->hFont;
            }
        }
    }
    return nullptr;
}

UIFontInfo* CWindowManagerUI::FontInfoAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_fonts.GetSize()) {
        // Indexes only this manager's own list; out of range, including -1, gives the top
        // manager's default font.
        return TopManager()->DefaultFontInfo();
    }
    auto* pInfo = static_cast<UIFontInfo*>(m_fonts.GetAt(nIndex));
    ComputeMetrics(*pInfo);
    return pInfo;
}

UIFontInfo* CWindowManagerUI::FontInfoOf(HFONT hFont)
{
    for (CWindowManagerUI* pManager = this; pManager != nullptr; pManager = pManager->m_pParentManager) {
        for (int i = 0; i < pManager->m_fonts.GetSize(); ++i) {
            auto* pInfo = static_cast<UIFontInfo*>(pManager->m_fonts.GetAt(i));
            // A null or unknown handle falls through to the top manager's default.
            if (hFont != nullptr && pInfo->hFont == hFont) {
                ComputeMetrics(*pInfo);
                return pInfo;
            }
        }
    }
    return TopManager()->DefaultFontInfo();
}

UIFontInfo* CWindowManagerUI::DefaultFontInfo()
{
    ComputeMetrics(m_defaultFont);
    return &m_defaultFont;
}

void CWindowManagerUI::SetDefaultFont(const wchar_t* pstrFace, int nSize, bool bBold, bool bUnderline, bool bItalic)
{
    const HFONT hFont = CreateFontFrom(pstrFace, nSize, bBold, bUnderline, bItalic, false);
    if (hFont == nullptr) {
        return; // the old default stays usable
    }
    ::DeleteObject(m_defaultFont.hFont);
    m_defaultFont.hFont = hFont;
    m_defaultFont.face = pstrFace != nullptr ? pstrFace : L"";
    m_defaultFont.size = nSize;
    m_defaultFont.bold = bBold;
    m_defaultFont.underline = bUnderline;
    m_defaultFont.italic = bItalic;
    // Metrics and widths belonged to the old font, so they are cleared and measured again.
    m_defaultFont.metrics = {};
    m_defaultFont.charWidths.clear();
    ComputeMetrics(m_defaultFont);
}

void CWindowManagerUI::DestroyFonts()
{
    ::DeleteObject(m_defaultFont.hFont);
    // Nulled so the destructor of m_defaultFont does not delete the handle again; each record's
    // destructor deletes its own font.
    m_defaultFont.hFont = nullptr;
    for (int i = 0; i < m_fonts.GetSize(); ++i) {
        delete static_cast<UIFontInfo*>(m_fonts.GetAt(i));
    }
    m_fonts.Empty();
}

const CWindowManagerUI* CWindowManagerUI::TopManager() const
{
    const CWindowManagerUI* pManager = this;
    while (pManager->m_pParentManager != nullptr) {
        pManager = pManager->m_pParentManager;
    }
    return pManager;
}

CWindowManagerUI* CWindowManagerUI::TopManager()
{
    return const_cast<CWindowManagerUI*>(static_cast<const CWindowManagerUI*>(this)->TopManager());
}

DWORD CWindowManagerUI::DefaultDisabledColor() const
{
    // A child's own Set...Color values are stored, but its getters read only the top manager's.
    return TopManager()->m_dwDefaultDisabledColor;
}

DWORD CWindowManagerUI::DefaultFontColor() const
{
    return TopManager()->m_dwDefaultFontColor;
}

DWORD CWindowManagerUI::DefaultLinkFontColor() const
{
    return TopManager()->m_dwDefaultLinkFontColor;
}

DWORD CWindowManagerUI::DefaultLinkHoverFontColor() const
{
    return TopManager()->m_dwDefaultLinkHoverFontColor;
}

DWORD CWindowManagerUI::DefaultSelectedColor() const
{
    return TopManager()->m_dwDefaultSelectedColor;
}

} // namespace Tarvo
