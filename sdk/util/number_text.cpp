#include "util/number_text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <system_error>

namespace Zenro {
namespace Utility {

namespace {

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

int DigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'z')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'Z')
        return c - L'A' + 10;
    return INT_MAX;
}

bool IsDigitOf(wchar_t c, int base)
{
    return DigitValue(c) < base;
}

// Where the number starts: after the blanks and the sign.
size_t SkipBlanksAndSign(std::wstring_view text, bool& negative)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    return i;
}

// The characters a real number can be written with, as narrow text: the C
// locale reads nothing else, so the first other character ends the number.
std::string NumberCharacters(std::wstring_view text)
{
    std::string out;
    for (const wchar_t c : text) {
        const bool usable = (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') ||
                            c == L'.' || c == L'+' || c == L'-' || c == L'(' || c == L')' || c == L'_';
        if (!usable)
            break;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

long long SaturatingExponent(std::string_view text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), 1000000LL);
    return negative ? -value : value;
}

// For a number std::from_chars found out of range: whether it was too large
// (at least 1 in magnitude) rather than too small.
bool IsAtLeastOne(std::string_view number, bool hex)
{
    const size_t exponentAt = number.find_first_of(hex ? "pP" : "eE");
    const std::string_view mantissa = number.substr(0, exponentAt);
    const long long exponent =
        exponentAt == std::string_view::npos ? 0 : SaturatingExponent(number.substr(exponentAt + 1));
    const size_t point = mantissa.find('.');
    const long long integerDigits = static_cast<long long>(point == std::string_view::npos ? mantissa.size() : point);
    long long index = 0;
    for (const char c : mantissa) {
        if (c == '.')
            continue;
        if (c != '0')
            return (integerDigits - 1 - index) * (hex ? 4 : 1) + exponent >= 0;
        ++index;
    }
    return false;
}

std::string ToChars(double value, std::chars_format format, int precision)
{
    auto write = [&](char* first, char* last) {
        return precision < 0 ? std::to_chars(first, last, value, format)
                             : std::to_chars(first, last, value, format, precision);
    };
    // Fixed notation of the largest double has 309 digits before the point;
    // a price fits the stack.
    char small[512];
    if (precision < 100) {
        const std::to_chars_result result = write(small, small + sizeof small);
        return result.ec == std::errc() ? std::string(small, result.ptr) : std::string();
    }
    std::string buffer(static_cast<size_t>(precision) + 400, '\0');
    const std::to_chars_result result = write(buffer.data(), buffer.data() + buffer.size());
    if (result.ec != std::errc())
        return std::string();
    buffer.resize(static_cast<size_t>(result.ptr - buffer.data()));
    return buffer;
}

// '#': a point even without digits after it, before the exponent if any.
void EnsurePoint(std::string& text, char exponent)
{
    if (text.find('.') != std::string::npos)
        return;
    const size_t at = text.find(exponent);
    text.insert(at == std::string::npos ? text.size() : at, 1, '.');
}

}  // namespace

NumberRead ReadLeadingInteger(std::wstring_view text, long long& value, int base)
{
    value = 0;
    if (base < 2 || base > 36)
        return NumberRead{};
    bool negative = false;
    size_t start = SkipBlanksAndSign(text, negative);
    if (base == 16 && start + 2 < text.size() && text[start] == L'0' &&
        (text[start + 1] == L'x' || text[start + 1] == L'X') && IsDigitOf(text[start + 2], 16))
        start += 2;
    std::string digits;
    size_t end = start;
    for (; end < text.size() && IsDigitOf(text[end], base); ++end) digits.push_back(static_cast<char>(text[end]));
    if (digits.empty())
        return NumberRead{};
    unsigned long long magnitude = 0;
    const std::from_chars_result read = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    bool outOfRange = read.ec == std::errc::result_out_of_range;
    constexpr unsigned long long kMaxPositive = static_cast<unsigned long long>(LLONG_MAX);
    if (negative) {
        outOfRange = outOfRange || magnitude > kMaxPositive + 1;
        value = outOfRange ? LLONG_MIN : static_cast<long long>(0ULL - magnitude);
    } else {
        outOfRange = outOfRange || magnitude > kMaxPositive;
        value = outOfRange ? LLONG_MAX : static_cast<long long>(magnitude);
    }
    return NumberRead{end, outOfRange};
}

int TextToInt(std::wstring_view text)
{
    long long value = 0;
    ReadLeadingInteger(text, value);
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

NumberRead ReadLeadingDouble(std::wstring_view text, double& value)
{
    value = 0.0;
    bool negative = false;
    const size_t start = SkipBlanksAndSign(text, negative);
    const std::string chars = NumberCharacters(text.substr(start));
    const char* const first = chars.data();
    const char* const last = first + chars.size();
    // std::from_chars would take a second sign; the C library does not.
    auto parse = [&](const char* from, std::chars_format format, bool hex) -> NumberRead {
        if (from == last || *from == '-')
            return NumberRead{};
        double read = 0.0;
        const std::from_chars_result result = std::from_chars(from, last, read, format);
        if (result.ec == std::errc::invalid_argument)
            return NumberRead{};
        const bool outOfRange = result.ec == std::errc::result_out_of_range;
        if (outOfRange)
            read = IsAtLeastOne(std::string_view(from, static_cast<size_t>(result.ptr - from)), hex)
                       ? std::numeric_limits<double>::infinity()
                       : 0.0;
        value = negative ? -read : read;
        return NumberRead{start + static_cast<size_t>(result.ptr - first), outOfRange};
    };
    if (chars.size() > 2 && chars[0] == '0' && (chars[1] == 'x' || chars[1] == 'X')) {
        const NumberRead hex = parse(first + 2, std::chars_format::hex, true);
        if (hex.length != 0)
            return hex;
    }
    return parse(first, std::chars_format::general, false);
}

bool ReadWholeDouble(std::wstring_view text, double& value)
{
    if (text.empty() || IsBlank(text[0]))
        return false;
    return ReadLeadingDouble(text, value).length == text.size();
}

std::string FormatDouble(double value, char conversion, int precision, bool alternative)
{
    const bool upper = conversion >= 'A' && conversion <= 'Z';
    const char kind = upper ? static_cast<char>(conversion - 'A' + 'a') : conversion;
    std::string text;
    if (!std::isfinite(value)) {
        text = std::signbit(value) ? "-" : "";
        text += std::isnan(value) ? "nan" : "inf";
    } else if (kind == 'f') {
        text = ToChars(value, std::chars_format::fixed, precision < 0 ? 6 : precision);
        if (alternative)
            EnsurePoint(text, 'e');
    } else if (kind == 'e') {
        text = ToChars(value, std::chars_format::scientific, precision < 0 ? 6 : precision);
        if (alternative)
            EnsurePoint(text, 'e');
    } else if (kind == 'g') {
        const int digits = precision < 0 ? 6 : std::max(precision, 1);
        if (!alternative) {
            text = ToChars(value, std::chars_format::general, digits);
        } else {
            // As %g chooses, but keeping the trailing zeros.
            text = ToChars(value, std::chars_format::scientific, digits - 1);
            const size_t e = text.find('e');
            const long long exponent =
                e == std::string::npos ? 0 : SaturatingExponent(std::string_view(text).substr(e + 1));
            if (exponent >= -4 && exponent < digits)
                text = ToChars(value, std::chars_format::fixed, static_cast<int>(digits - 1 - exponent));
            EnsurePoint(text, 'e');
        }
    } else if (kind == 'a') {
        text = ToChars(value, std::chars_format::hex, precision);
        if (alternative)
            EnsurePoint(text, 'p');
        text.insert(text[0] == '-' ? 1 : 0, "0x");
    } else {
        return std::string();
    }
    if (upper)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

}  // namespace Utility
}  // namespace Zenro
