#include "util/format.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cwctype>

#include "util/number_text.h"
#include "util/text_codec.h"

namespace Zenro {
namespace Utility {

namespace {

// A width or precision beyond this is treated as a malformed format rather
// than an instruction to allocate gigabytes.
constexpr long kMaxFieldSize = 1 << 20;

enum class Length { None, Char, Short, Long, LongLong, LongDouble, Size, IntMax, PtrDiff, Int32, Int64 };

struct Directive {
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

bool ParseDirective(const wchar_t*& p, va_list& args, Directive& directive)
{
    for (;; ++p) {
        switch (*p) {
            case L'-': directive.left = true; continue;
            case L'+': directive.plus = true; continue;
            case L' ': directive.space = true; continue;
            case L'#': directive.alt = true; continue;
            case L'0': directive.zero = true; continue;
            default: break;
        }
        break;
    }
    bool fromArgs = false;
    if (!ReadNumber(p, args, directive.width, fromArgs))
        return false;
    if (fromArgs && directive.width < 0) {
        directive.left = true;
        directive.width = -directive.width;
    }
    if (directive.width > kMaxFieldSize)
        return false;
    if (*p == L'.') {
        ++p;
        if (!ReadNumber(p, args, directive.precision, fromArgs))
            return false;
        if (!fromArgs && directive.precision < 0)
            directive.precision = 0;  // "%.f" means precision 0
        if (directive.precision > kMaxFieldSize)
            return false;
    }
    switch (*p) {
        case L'h':
            ++p;
            if (*p == L'h') {
                ++p;
                directive.length = Length::Char;
            } else {
                directive.length = Length::Short;
            }
            directive.narrowForced = true;
            break;
        case L'l':
            ++p;
            if (*p == L'l') {
                ++p;
                directive.length = Length::LongLong;
            } else {
                directive.length = Length::Long;
            }
            directive.wideForced = true;
            break;
        case L'w':
            ++p;
            directive.wideForced = true;
            break;
        case L'L':
            ++p;
            directive.length = Length::LongDouble;
            break;
        case L'z':
            ++p;
            directive.length = Length::Size;
            break;
        case L'j':
            ++p;
            directive.length = Length::IntMax;
            break;
        case L't':
            ++p;
            directive.length = Length::PtrDiff;
            break;
        case L'I':
            ++p;
            if (p[0] == L'6' && p[1] == L'4') {
                p += 2;
                directive.length = Length::Int64;
            } else if (p[0] == L'3' && p[1] == L'2') {
                p += 2;
                directive.length = Length::Int32;
            } else {
                directive.length = Length::Size;
            }
            break;
        default: break;
    }
    directive.conversion = *p;
    if (directive.conversion == 0)
        return false;
    ++p;
    return true;
}

void Pad(std::wstring& out, const std::wstring& body, const Directive& directive)
{
    const long padding =
        directive.width > static_cast<long>(body.size()) ? directive.width - static_cast<long>(body.size()) : 0;
    if (directive.left) {
        out += body;
        out.append(static_cast<size_t>(padding), L' ');
    } else {
        out.append(static_cast<size_t>(padding), directive.zero ? L'0' : L' ');
        out += body;
    }
}

// The digits of an integer conversion: at least precision of them, none for
// a zero of precision 0.
std::string IntegerDigits(unsigned long long magnitude, int base, long precision, bool upper)
{
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, base);
    std::string digits(buffer, result.ptr);
    if (precision == 0 && magnitude == 0)
        digits.clear();
    if (precision > static_cast<long>(digits.size()))
        digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
    if (upper)
        for (char& c : digits)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
    return digits;
}

// A number's sign, prefix ("0x") and digits laid out in the field's width:
// zeros go between the prefix and the digits, blanks outside.
void AppendNumberField(std::wstring& out, const std::string& sign, const std::string& prefix, const std::string& digits,
                       const Directive& directive, bool zeroPadding)
{
    const std::string body = sign + prefix + digits;
    const size_t width = directive.width > 0 ? static_cast<size_t>(directive.width) : 0;
    const size_t padding = width > body.size() ? width - body.size() : 0;
    std::string field;
    if (directive.left)
        field = body + std::string(padding, ' ');
    else if (zeroPadding)
        field = sign + prefix + std::string(padding, '0') + digits;
    else
        field = std::string(padding, ' ') + body;
    out.append(field.begin(), field.end());
}

std::string SignOf(bool negative, const Directive& directive)
{
    return negative ? "-" : directive.plus ? "+" : directive.space ? " " : "";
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

bool AppendConversion(std::wstring& out, const Directive& directive, va_list& args)
{
    const wchar_t c = directive.conversion;
    switch (c) {
        case L'd':
        case L'i': {
            const long long value = ReadSigned(args, directive.length);
            const unsigned long long magnitude =
                value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
            AppendNumberField(out, SignOf(value < 0, directive), "",
                              IntegerDigits(magnitude, 10, directive.precision, false), directive,
                              directive.zero && directive.precision < 0);
            return true;
        }
        case L'u':
        case L'o':
        case L'x':
        case L'X': {
            // The sign flags belong to the signed conversions only.
            const unsigned long long value = ReadUnsigned(args, directive.length);
            const int base = c == L'u' ? 10 : c == L'o' ? 8 : 16;
            std::string digits = IntegerDigits(value, base, directive.precision, c == L'X');
            if (directive.alt && c == L'o' && (digits.empty() || digits[0] != '0'))
                digits.insert(0, 1, '0');
            const std::string prefix = directive.alt && base == 16 && value != 0 ? (c == L'X' ? "0X" : "0x") : "";
            AppendNumberField(out, "", prefix, digits, directive, directive.zero && directive.precision < 0);
            return true;
        }
        case L'f':
        case L'F':
        case L'e':
        case L'E':
        case L'g':
        case L'G':
        case L'a':
        case L'A': {
            // As the Windows library, whose long double is a double.
            const double value = directive.length == Length::LongDouble ? static_cast<double>(va_arg(args, long double))
                                                                        : va_arg(args, double);
            const long precision = directive.precision > INT_MAX ? INT_MAX : directive.precision;
            std::string digits =
                FormatDouble(std::fabs(value), static_cast<char>(c), static_cast<int>(precision), directive.alt);
            std::string prefix;
            if ((c == L'a' || c == L'A') && std::isfinite(value)) {
                prefix = digits.substr(0, 2);
                digits.erase(0, 2);
            }
            AppendNumberField(out, SignOf(std::signbit(value), directive), prefix, digits, directive,
                              directive.zero && std::isfinite(value));
            return true;
        }
        case L'p': {
            // As the Windows library writes it: upper-case hex, full width.
            const std::string hex =
                IntegerDigits(static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(va_arg(args, void*))), 16,
                              static_cast<long>(sizeof(void*) * 2), true);
            const std::wstring digits(hex.begin(), hex.end());
            Directive outer = directive;
            outer.zero = false;
            Pad(out, digits, outer);
            return true;
        }
        case L'c':
        case L'C': {
            const bool narrow = directive.narrowForced || (c == L'C' && !directive.wideForced);
            const int value = va_arg(args, int);
            std::wstring body;
            if (narrow)
                body = Utf8ToWide(std::string(1, static_cast<char>(value)));
            else
                body.assign(1, static_cast<wchar_t>(value));
            Pad(out, body, directive);
            return true;
        }
        case L's':
        case L'S': {
            const bool narrow = directive.narrowForced || (c == L'S' && !directive.wideForced);
            std::wstring body;
            if (narrow) {
                const char* s = va_arg(args, const char*);
                if (s == nullptr) {
                    body = L"(null)";
                } else {
                    size_t n = 0;
                    while (s[n] != 0 && (directive.precision < 0 || n < static_cast<size_t>(directive.precision))) ++n;
                    body = Utf8ToWide(std::string_view(s, n));
                }
            } else {
                const wchar_t* s = va_arg(args, const wchar_t*);
                if (s == nullptr)
                    s = L"(null)";
                size_t n = 0;
                while (s[n] != 0 && (directive.precision < 0 || n < static_cast<size_t>(directive.precision))) ++n;
                body.assign(s, n);
            }
            Pad(out, body, directive);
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
        Directive directive;
        ok = ParseDirective(p, ap, directive) && AppendConversion(out, directive, ap);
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
    char buffer[16];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::wstring(buffer, result.ptr);
}

std::wstring DoubleToString(int decimals, double value)
{
    // What a stream writes, "%.*f" fixed and "%g" by default, in the "C"
    // locale whatever locale the process has.
    const std::string text = decimals >= 0 ? FormatDouble(value, 'f', decimals) : FormatDouble(value, 'g', 6);
    return std::wstring(text.begin(), text.end());
}

double StringToDouble(const std::wstring& text)
{
    double value = 0.0;
    ReadLeadingDouble(text, value);
    return value;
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
