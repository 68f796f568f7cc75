/*
 * Converts between UTF-8 and the platform's wide text by way of single code points. Each direction
 * decodes one code point at a time, puts U+FFFD in place of what is malformed, and hands the value
 * to an append helper that writes the other encoding. The helpers check nothing themselves, so the
 * decoding loops must pass them only valid code points. The size of wchar_t picks the surrogate
 * handling at compile time.
 */
#include "util/text_codec.h"

#include <cstdint>
#include <type_traits>

namespace Zenro {
namespace Utility {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// With a 16-bit wchar_t a code point above U+FFFF becomes a surrogate pair: U+1F600 less 0x10000
// is 0xF600, whose upper ten bits give 0xD83D and lower ten 0xDE00.
void AppendCodePoint(std::wstring& out, char32_t cp)
{
    if constexpr (sizeof(wchar_t) == 2) {
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
            return;
        }
    }
    out.push_back(static_cast<wchar_t>(cp));
}

// Takes the shortest form that fits: U+4E2D is below 0x10000 and becomes the three bytes E4 B8 AD.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

}  // namespace

std::wstring Utf8ToWide(std::string_view utf8)
{
    std::wstring out;
    // Enough for any input, as no sequence gives more wide units than it has bytes; four bytes
    // give two units at most.
    out.reserve(utf8.size());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(static_cast<wchar_t>(c));
            ++i;
            continue;
        }
        // Lead byte: length and the valid range of the second byte (this rules
        // out overlong forms, surrogates and values above U+10FFFF).
        int length = 0;
        // ED A0 80 would decode to the surrogate U+D800. With high lowered to 0x9F the A0 is
        // refused, and the three bytes become three U+FFFD.
        unsigned char low = 0x80, high = 0xBF;
        char32_t cp = 0;
        // C0 and C1 are left out because they could only start an overlong form of an ASCII
        // character.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            cp = c & 0x0F;
            if (c == 0xE0)
                low = 0xA0;
            if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            cp = c & 0x07;
            if (c == 0xF0)
                low = 0x90;
            if (c == 0xF4)
                high = 0x8F;
        } else {
            AppendCodePoint(out, kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool complete = true;
        for (int k = 1; k < length; ++k, ++j) {
            if (j >= n) {
                complete = false;
                break;
            }
            const unsigned char b = static_cast<unsigned char>(utf8[j]);
            const bool inRange = (k == 1) ? (b >= low && b <= high) : IsContinuation(b);
            if (!inRange) {
                complete = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!complete) {
            // The bytes consumed so far form one maximal bad subpart.
            AppendCodePoint(out, kReplacement);
            // j stands on the byte that did not fit, which is then decoded afresh: E4 B8 41 gives
            // one U+FFFD and then A. As j is at least i + 1, the loop always moves on.
            i = j;
            continue;
        }
        AppendCodePoint(out, cp);
        i = j;
    }
    return out;
}

std::string WideToUtf8(std::wstring_view wide)
{
    std::string out;
    out.reserve(wide.size() + wide.size() / 2);
    const size_t n = wide.size();
    for (size_t i = 0; i < n; ++i) {
        // Where wchar_t is signed and 32 bits wide, a negative value becomes a huge one here and
        // is caught by the range test below.
        char32_t cp = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(wide[i]));
        if constexpr (sizeof(wchar_t) == 2) {
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                if (i + 1 < n) {
                    const char32_t next = static_cast<char16_t>(wide[i + 1]);
                    if (next >= 0xDC00 && next <= 0xDFFF) {
                        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra step of i
                        // skips the low half, which would otherwise be replaced as unpaired.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (next - 0xDC00);
                        ++i;
                        AppendUtf8(out, cp);
                        continue;
                    }
                }
                // Only the high half is replaced; the unit after it gets its own turn, so D83D
                // 0041 keeps its A.
                cp = kReplacement;
            } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                cp = kReplacement;
            }
        } else {
            if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
                cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

}  // namespace Utility
}  // namespace Zenro
