// Theme colours as the host's theme writes them.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// "0x"/"0X" and six hex digits in red, green, blue order (a pair that does
// not parse counts 0), or a decimal COLORREF; 0 when there is no text.
uint32_t ParseThemeColor(const std::map<std::wstring, std::wstring>& attributes, const std::wstring& attribute);
