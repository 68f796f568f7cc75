/*
 * Turns a theme's colour attribute into one number with red in the low byte, as in a COLORREF:
 * text of the hex form is read pair by pair, other text goes to TextToInt.
 */
#include "panel/theme_colour.h"

#include "util/number_text.h"

using Zenro::Utility::TextToInt;

namespace {

int HexPair(const std::wstring& text, size_t at)
{
    int value = 0;
    for (size_t i = at; i < at + 2; ++i) {
        const wchar_t c = text[i];
        int digit;
        if (c >= L'0' && c <= L'9')
            digit = c - L'0';
        else if (c >= L'a' && c <= L'f')
            digit = c - L'a' + 10;
        else if (c >= L'A' && c <= L'F')
            digit = c - L'A' + 10;
        else
            return i == at ? 0 : value;  // "%2X" stops at the first character that is no digit
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

uint32_t ParseThemeColor(const std::map<std::wstring, std::wstring>& attributes, const std::wstring& attribute)
{
    auto it = attributes.find(attribute);
    const std::wstring text = it == attributes.end() ? std::wstring() : it->second;
    // HexPair reads two characters unchecked, up to index 7 here, so shorter text must not get
    // past this test; characters after the eighth are ignored.
    if (text.size() >= 8 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        const uint32_t red = static_cast<uint32_t>(HexPair(text, 2));
        const uint32_t green = static_cast<uint32_t>(HexPair(text, 4));
        const uint32_t blue = static_cast<uint32_t>(HexPair(text, 6));
        // "0xFF8000" gives 255 + 128 * 256 + 0 = 33023.
        return red + green * 256 + blue * 65536;
    }
    return static_cast<uint32_t>(TextToInt(text));
}
