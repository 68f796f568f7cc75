// Display names of the one-character price-type codes.
#pragma once

#include <string>

// Only the first character counts; an unknown or empty code has no name.
std::wstring GetPriceTypeName(const std::wstring& code);
