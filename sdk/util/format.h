// Text and number helpers shared by every part of the module.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

namespace Zenro {
namespace Utility {

// printf-style formatting with the Windows wide semantics on every build:
// %s and %c take wide arguments, %hs and %hc narrow (UTF-8) ones, %ls and %lc
// wide ones. No length limit. A null or malformed format gives an empty text,
// and the result ends at the first NUL the formatting produced.
std::wstring FormatString(const wchar_t* format, ...);
std::wstring FormatStringV(const wchar_t* format, va_list args);

std::wstring IntToString(int value);

// decimals >= 0: fixed notation with that many digits after the point;
// negative: the stream's default (six significant digits).
std::wstring DoubleToString(int decimals, double value);

// The C library's wide text-to-double reading: leading blanks skipped, stops at
// the first character that cannot continue a number, 0.0 when there is none.
double StringToDouble(const std::wstring& text);

// Splits at any character of delimiters; quotes (' or ") group, backslash
// escapes a quote. Tokens are appended to tokens; empty tokens never appear.
// Answers false when a quote is left open (the tokens found stay).
bool SplitQuoted(const std::wstring& text, const std::wstring& delimiters, std::vector<std::wstring>& tokens);

// Equal texts when case is ignored (codes such as "rb2701" and "RB2701").
bool EqualsIgnoringCase(const std::wstring& a, const std::wstring& b);

// The text in the system's ANSI code page (UTF-8 natively). Empty on failure.
std::string WideToAnsi(const std::wstring& text);

// A fresh UUID from the operating system, 36 lower-case characters 8-4-4-4-12.
std::wstring NewUuidString();

}  // namespace Utility
}  // namespace Zenro
