// Whether a font draws characters as themselves or as the box a face shows
// for a character it lacks, read back as pixels: what a person sees, not
// what the font was asked for.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/window_pixels.h"

namespace ZrtTest {

// One character, or one glyph by its index, black on white in font.
inline std::vector<uint32_t> GlyphPixels(HFONT font, wchar_t c, bool byIndex = false)
{
    return DrawnPixels(64, 64, [font, c, byIndex](HDC dc) {
        const RECT all = {0, 0, 64, 64};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        const ScopedSelectObject selected(dc, font);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, RGB(0, 0, 0));
        const WORD glyph = c;
        if (byIndex)
            ::ExtTextOutW(dc, 4, 4, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<const wchar_t*>(&glyph), 1, nullptr);
        else
            ::TextOutW(dc, 4, 4, &c, 1);
    });
}

// The face the font mapper draws font with, which is not the one asked for
// when that one is not installed or lacks the font's character set.
inline std::wstring DrawnFace(HFONT font)
{
    const ScopedGetDC screen(nullptr);
    const ScopedSelectObject selected(screen, font);
    wchar_t face[LF_FACESIZE] = {};
    ::GetTextFaceW(screen, LF_FACESIZE, face);
    return face;
}

// The characters of text that font draws as nothing of their own: the face
// has no glyph for them, or they come out blank, as the face's missing glyph
// (glyph 0) or as a character no face has (a private-use one).
inline std::wstring MissingGlyphs(HFONT font, const std::wstring& text)
{
    std::vector<WORD> indices(text.size());
    {
        const ScopedGetDC screen(nullptr);
        const ScopedSelectObject selected(screen, font);
        ::GetGlyphIndicesW(screen, text.c_str(), static_cast<int>(text.size()), indices.data(),
                           GGI_MARK_NONEXISTING_GLYPHS);
    }
    const std::vector<uint32_t> blank = DrawnPixels(64, 64, [](HDC dc) {
        const RECT all = {0, 0, 64, 64};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    });
    const std::vector<uint32_t> notdef = GlyphPixels(font, 0, true);
    const std::vector<uint32_t> unknown = GlyphPixels(font, L'\xE000');
    std::wstring missing;
    for (size_t i = 0; i < text.size(); ++i) {
        const std::vector<uint32_t> drawn = GlyphPixels(font, text[i]);
        if (indices[i] == 0xFFFF || drawn == blank || drawn == notdef || drawn == unknown)
            missing += text[i];
    }
    return missing;
}

}  // namespace ZrtTest
