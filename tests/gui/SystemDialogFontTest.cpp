// The system's own dialogs (the box for an unreachable portal is one) draw their title in the
// caption font, their text in the message font and the caption's buttons with Marlett's
// symbols: the prefix must give each of them the glyphs the launcher's texts need, or the box
// shows empty squares and a letter "r" for its close button.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

struct FontGlyphs {
    std::wstring face;    // the face the system chose
    std::wstring missing; // the characters it has no glyph for
};

FontGlyphs GlyphsOf(const LOGFONTW& font, const std::wstring& text)
{
    FontGlyphs result;
    HDC hdc = CreateCompatibleDC(nullptr);
    HFONT hFont = CreateFontIndirectW(&font);
    if (hdc == nullptr || hFont == nullptr) {
        ADD_FAILURE() << "no DC or font";
    } else {
        HGDIOBJ hOld = SelectObject(hdc, hFont);
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(hdc, LF_FACESIZE, face);
        result.face = face;
        std::vector<WORD> glyphs(text.size());
        if (GetGlyphIndicesW(hdc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                             GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) {
            result.missing = text;
        } else {
            for (size_t i = 0; i < text.size(); ++i)
                if (glyphs[i] == 0xFFFF)
                    result.missing += text[i];
        }
        SelectObject(hdc, hOld);
    }
    if (hFont != nullptr)
        DeleteObject(hFont);
    if (hdc != nullptr)
        DeleteDC(hdc);
    return result;
}

NONCLIENTMETRICSW SystemMetrics()
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    return metrics;
}

} // namespace

TEST(SystemDialogFonts, TheBoxTitleAndTextHaveTheirGlyphs)
{
    const NONCLIENTMETRICSW metrics = SystemMetrics();
    struct Case {
        const char* font;
        const LOGFONTW& logFont;
        std::wstring text;
    } const cases[] = {
        {"message font", metrics.lfMessageFont, L"网络连接异常 OK"},
        {"caption font", metrics.lfCaptionFont, L"提示 Orvendale"},
    };
    for (const Case& c : cases) {
        const FontGlyphs glyphs = GlyphsOf(c.logFont, c.text);
        EXPECT_TRUE(glyphs.missing.empty())
            << c.font << " (face \"" << std::string(glyphs.face.begin(), glyphs.face.end()) << "\") lacks "
            << glyphs.missing.size() << " of the characters";
    }
}

TEST(SystemDialogFonts, MarlettDrawsTheCaptionButtons)
{
    LOGFONTW font = {};
    font.lfHeight = -16;
    font.lfCharSet = SYMBOL_CHARSET;
    wcscpy_s(font.lfFaceName, L"Marlett");
    // Close, minimise, maximise and restore, as the caption draws them.
    const FontGlyphs glyphs = GlyphsOf(font, L"r012");
    EXPECT_EQ(glyphs.face, L"Marlett");
    EXPECT_TRUE(glyphs.missing.empty()) << glyphs.missing.size() << " caption symbols missing";
}
