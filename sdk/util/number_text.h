// Numbers to and from text by the rules of the C library in its "C" locale,
// whatever locale the process has set: a host or another module in the same
// process may set one with a decimal comma, and a price must still read and
// write with a point. Everything here goes through std::from_chars and
// std::to_chars, which no locale reaches.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Zenro {
namespace Utility {

// How much of a text a number took.
struct NumberRead {
    size_t length = 0;        // characters read, blanks and sign included; 0 when there is no number
    bool outOfRange = false;  // the number lay beyond the type's range (the value is then clamped)
};

// As wcstoll: leading blanks (space, tab, line ends, form feed) skipped, an
// optional sign, then the digits of base (16 takes an optional "0x"). 0 when
// there are none; past the range the value stops at the limit.
NumberRead ReadLeadingInteger(std::wstring_view text, long long& value, int base = 10);

// The leading integer of a text as above, clamped to the range of an int.
int TextToInt(std::wstring_view text);

// As wcstod: leading blanks skipped, an optional sign, then a decimal number
// with an optional exponent, a hexadecimal one after "0x", inf, infinity or
// nan. 0.0 when there is none; too large gives infinity, too small zero.
NumberRead ReadLeadingDouble(std::wstring_view text, double& value);

// The whole text is one number as above (no blank or anything after it).
bool ReadWholeDouble(std::wstring_view text, double& value);

// printf's conversion of a double, one of f F e E g G a A, with precision
// digits (negative: printf's default, and for a and A the exact value) and
// '#' when alternative: sign, digits, point, exponent, no padding.
std::string FormatDouble(double value, char conversion, int precision, bool alternative = false);

}  // namespace Utility
}  // namespace Zenro
