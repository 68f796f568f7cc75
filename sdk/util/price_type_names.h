// Display names of the one-character codes of an order: price type,
// direction and hedge flag.
#pragma once

#include <string>

namespace Zenro {
namespace Utility {

// Only the first character counts; an unknown or empty code has no name.
std::wstring GetPriceTypeName(const std::wstring& code);

// "112": buy, sell and the margin-trading directions; empty for another code.
std::wstring GetDirectionName(wchar_t code);
// "119": speculation, arbitrage, hedging; empty for another code.
std::wstring GetHedgeFlagName(wchar_t code);

}  // namespace Utility
}  // namespace Zenro
