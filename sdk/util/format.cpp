#include "util/format.h"

#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "util/text_codec.h"

namespace Zenro {
namespace Utility {

namespace {

// A width or precision beyond this is treated as a malformed format rather
// than an instruction to allocate gigabytes.
constexpr long kMaxFieldSize = 1 << 20;

enum class Length { None, Char, Short, Long, LongLong, LongDouble, Size, IntMax, PtrDiff, Int32, Int64 };

struct Spec {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    long width = -1;
    long precision = -1;
    Length length = Length::None;
    bool wideForced = false;    // l or w on s/c
    bool narrowForced = false;  // h on s/c
    wchar_t conversion = 0;
};

// Reads digits or '*' for width and precision. Answers false when malformed.
bool ReadNumber(const wchar_t*& p, va_list& args, long& out, bool& fromArgs)
{
    fromArgs = false;
    if (*p == L'*') {
        ++p;
        out = va_arg(args, int);
        fromArgs = true;
        return true;
    }
    long value = 0;
    bool any = false;
    while (*p >= L'0' && *p <= L'9') {
        value = value * 10 + (*p - L'0');
        if (value > kMaxFieldSize)
            return false;
        ++p;
        any = true;
    }
    out = any ? value : -1;
    return true;
}

bool ParseSpec(const wchar_t*& p, va_list& args, Spec& spec)
{
    for (;; ++p) {
        switch (*p) {
            case L'-': spec.left = true; continue;
            case L'+': spec.plus = true; continue;
            case L' ': spec.space = true; continue;
            case L'#': spec.alt = true; continue;
            case L'0': spec.zero = true; continue;
            default: break;
        }
        break;
    }
    bool fromArgs = false;
    if (!ReadNumber(p, args, spec.width, fromArgs))
        return false;
    if (fromArgs && spec.width < 0) {
        spec.left = true;
        spec.width = -spec.width;
    }
    if (spec.width > kMaxFieldSize)
        return false;
    if (*p == L'.') {
        ++p;
        if (!ReadNumber(p, args, spec.precision, fromArgs))
            return false;
        if (!fromArgs && spec.precision < 0)
            spec.precision = 0;  // "%.f" means precision 0
        if (spec.precision > kMaxFieldSize)
            return false;
    }
    switch (*p) {
        case L'h':
            ++p;
            if (*p == L'h') {
                ++p;
                spec.length = Length::Char;
            } else {
                spec.length = Length::Short;
            }
            spec.narrowForced = true;
            break;
        case L'l':
            ++p;
            if (*p == L'l') {
                ++p;
                spec.length = Length::LongLong;
            } else {
                spec.length = Length::Long;
            }
            spec.wideForced = true;
            break;
        case L'w':
            ++p;
            spec.wideForced = true;
            break;
        case L'L':
            ++p;
            spec.length = Length::LongDouble;
            break;
        case L'z':
            ++p;
            spec.length = Length::Size;
            break;
        case L'j':
            ++p;
            spec.length = Length::IntMax;
            break;
        case L't':
            ++p;
            spec.length = Length::PtrDiff;
            break;
        case L'I':
            ++p;
            if (p[0] == L'6' && p[1] == L'4') {
                p += 2;
                spec.length = Length::Int64;
            } else if (p[0] == L'3' && p[1] == L'2') {
                p += 2;
                spec.length = Length::Int32;
            } else {
                spec.length = Length::Size;
            }
            break;
        default: break;
    }
    spec.conversion = *p;
    if (spec.conversion == 0)
        return false;
    ++p;
    return true;
}

void Pad(std::wstring& out, const std::wstring& body, const Spec& spec)
{
    const long padding = spec.width > static_cast<long>(body.size()) ? spec.width - static_cast<long>(body.size()) : 0;
    if (spec.left) {
        out += body;
        out.append(static_cast<size_t>(padding), L' ');
    } else {
        out.append(static_cast<size_t>(padding), spec.zero ? L'0' : L' ');
        out += body;
    }
}

// Numbers are formatted by the narrow C library one conversion at a time; its
// output is plain ASCII on every build.
std::string NarrowSpec(const Spec& spec, const char* length, char conversion)
{
    std::string s = "%";
    if (spec.left)
        s += '-';
    if (spec.plus)
        s += '+';
    if (spec.space)
        s += ' ';
    if (spec.alt)
        s += '#';
    if (spec.zero)
        s += '0';
    if (spec.width >= 0)
        s += std::to_string(spec.width);
    if (spec.precision >= 0)
        s += "." + std::to_string(spec.precision);
    s += length;
    s += conversion;
    return s;
}

template <class T>
bool AppendNumber(std::wstring& out, const std::string& narrowSpec, T value)
{
    const int needed = std::snprintf(nullptr, 0, narrowSpec.c_str(), value);
    if (needed < 0)
        return false;
    std::string buffer(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(buffer.data(), buffer.size(), narrowSpec.c_str(), value);
    buffer.resize(static_cast<size_t>(needed));
    out.append(buffer.begin(), buffer.end());
    return true;
}

long long ReadSigned(va_list& args, Length length)
{
    switch (length) {
        case Length::Char: return static_cast<signed char>(va_arg(args, int));
        case Length::Short: return static_cast<short>(va_arg(args, int));
        case Length::Long: return va_arg(args, long);
        case Length::LongLong:
        case Length::Int64: return va_arg(args, long long);
        case Length::Size:
        case Length::PtrDiff: return va_arg(args, ptrdiff_t);
        case Length::IntMax: return va_arg(args, intmax_t);
        default: return va_arg(args, int);
    }
}

unsigned long long ReadUnsigned(va_list& args, Length length)
{
    switch (length) {
        case Length::Char: return static_cast<unsigned char>(va_arg(args, unsigned int));
        case Length::Short: return static_cast<unsigned short>(va_arg(args, unsigned int));
        case Length::Long: return va_arg(args, unsigned long);
        case Length::LongLong:
        case Length::Int64: return va_arg(args, unsigned long long);
        case Length::Size:
        case Length::PtrDiff: return va_arg(args, size_t);
        case Length::IntMax: return va_arg(args, uintmax_t);
        default: return va_arg(args, unsigned int);
    }
}

bool AppendConversion(std::wstring& out, const Spec& spec, va_list& args)
{
    const wchar_t c = spec.conversion;
    switch (c) {
        case L'd':
        case L'i': return AppendNumber(out, NarrowSpec(spec, "ll", 'd'), ReadSigned(args, spec.length));
        case L'u':
        case L'o':
        case L'x':
        case L'X':
            return AppendNumber(out, NarrowSpec(spec, "ll", static_cast<char>(c)), ReadUnsigned(args, spec.length));
        case L'f':
        case L'F':
        case L'e':
        case L'E':
        case L'g':
        case L'G':
        case L'a':
        case L'A':
            if (spec.length == Length::LongDouble)
                return AppendNumber(out, NarrowSpec(spec, "L", static_cast<char>(c)), va_arg(args, long double));
            return AppendNumber(out, NarrowSpec(spec, "", static_cast<char>(c)), va_arg(args, double));
        case L'p': {
            // As the Windows library writes it: upper-case hex, full width.
            Spec pointer;
            pointer.width = static_cast<long>(sizeof(void*) * 2);
            pointer.zero = true;
            std::wstring digits;
            if (!AppendNumber(digits, NarrowSpec(pointer, "ll", 'X'),
                              static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(va_arg(args, void*)))))
                return false;
            Spec outer = spec;
            outer.zero = false;
            Pad(out, digits, outer);
            return true;
        }
        case L'c':
        case L'C': {
            const bool narrow = spec.narrowForced || (c == L'C' && !spec.wideForced);
            const int value = va_arg(args, int);
            std::wstring body;
            if (narrow)
                body = Utf8ToWide(std::string(1, static_cast<char>(value)));
            else
                body.assign(1, static_cast<wchar_t>(value));
            Pad(out, body, spec);
            return true;
        }
        case L's':
        case L'S': {
            const bool narrow = spec.narrowForced || (c == L'S' && !spec.wideForced);
            std::wstring body;
            if (narrow) {
                const char* s = va_arg(args, const char*);
                if (s == nullptr) {
                    body = L"(null)";
                } else {
                    size_t n = 0;
                    while (s[n] != 0 && (spec.precision < 0 || n < static_cast<size_t>(spec.precision))) ++n;
                    body = Utf8ToWide(std::string_view(s, n));
                }
            } else {
                const wchar_t* s = va_arg(args, const wchar_t*);
                if (s == nullptr)
                    s = L"(null)";
                size_t n = 0;
                while (s[n] != 0 && (spec.precision < 0 || n < static_cast<size_t>(spec.precision))) ++n;
                body.assign(s, n);
            }
            Pad(out, body, spec);
            return true;
        }
        default:
            // %n and anything unknown: the format is rejected.
            return false;
    }
}

}  // namespace

std::wstring FormatStringV(const wchar_t* format, va_list args)
{
    if (format == nullptr)
        return std::wstring();
    va_list ap;
    va_copy(ap, args);
    std::wstring out;
    bool ok = true;
    for (const wchar_t* p = format; *p != 0 && ok;) {
        if (*p != L'%') {
            const wchar_t* start = p;
            while (*p != 0 && *p != L'%') ++p;
            out.append(start, p);
            continue;
        }
        ++p;
        if (*p == L'%') {
            out.push_back(L'%');
            ++p;
            continue;
        }
        Spec spec;
        ok = ParseSpec(p, ap, spec) && AppendConversion(out, spec, ap);
    }
    va_end(ap);
    if (!ok)
        return std::wstring();
    const size_t nul = out.find(L'\0');
    if (nul != std::wstring::npos)
        out.resize(nul);
    return out;
}

std::wstring FormatString(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring text = FormatStringV(format, args);
    va_end(args);
    return text;
}

std::wstring IntToString(int value)
{
    return FormatString(L"%d", value);
}

std::wstring DoubleToString(int decimals, double value)
{
    // What a stream writes, "%.*f" fixed and "%g" by default, without making a
    // stream and its locale for every price.
    char buffer[64];
    const int length = decimals >= 0 ? std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value)
                                     : std::snprintf(buffer, sizeof buffer, "%g", value);
    if (length < 0)
        return std::wstring();
    if (static_cast<size_t>(length) < sizeof buffer)
        return std::wstring(buffer, buffer + length);
    std::string large(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(large.data(), large.size(), "%.*f", decimals, value);  // only fixed notation runs this long
    large.resize(static_cast<size_t>(length));
    return std::wstring(large.begin(), large.end());
}

double StringToDouble(const std::wstring& text)
{
    return std::wcstod(text.c_str(), nullptr);
}

bool SplitQuoted(const std::wstring& text, const std::wstring& delimiters, std::vector<std::wstring>& tokens)
{
    std::wstring token;
    wchar_t quote = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const wchar_t c = text[i];
        const wchar_t next = i + 1 < n ? text[i + 1] : 0;
        if (quote == 0) {
            if (c == L'\'' || c == L'"') {
                quote = c;
            } else if (c == L'\\' && (next == L'\'' || next == L'"')) {
                token.push_back(next);
                ++i;
            } else if (delimiters.find(c) != std::wstring::npos) {
                if (!token.empty()) {
                    tokens.push_back(token);
                    token.clear();
                }
            } else {
                token.push_back(c);
            }
        } else {
            if (c == L'\\' && next == quote) {
                token.push_back(quote);
                ++i;
            } else if (c == quote) {
                quote = 0;
            } else {
                token.push_back(c);
            }
        }
    }
    if (!token.empty())
        tokens.push_back(token);
    return quote == 0;
}

bool EqualsIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::towupper(a[i]) != std::towupper(b[i]))
            return false;
    }
    return true;
}

}  // namespace Utility
}  // namespace Zenro
