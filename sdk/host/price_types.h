// The codes of an order's price type (the request member "40") that the
// module, the control library and the terminal choose or price by name, and
// the codes whose order carries no price. A code is one character, passed as
// a text of that character; util/price_type_names.h names every code.
#pragma once

namespace Zenro {
namespace PriceType {

struct Code {
    wchar_t character;
    wchar_t text[2];

    constexpr Code(wchar_t c) : character(c), text{c, L'\0'} {}
};

// The best opposite price, and it with one or two ticks more against the trader.
inline constexpr Code kCounterparty{L'1'};
inline constexpr Code kCounterpartyPlusOne{L'2'};
inline constexpr Code kCounterpartyPlusTwo{L'3'};
// The best price on the trader's own side, and it with one tick more.
inline constexpr Code kQueue{L'4'};
inline constexpr Code kQueuePlusOne{L'j'};
inline constexpr Code kLast{L'5'};
inline constexpr Code kMarket{L'6'};
inline constexpr Code kLimitUp{L'd'};
inline constexpr Code kLimitDown{L'e'};
// The limit that crosses the book: the upper one for a buy, the lower for a sell.
inline constexpr Code kCrossingLimit{L'i'};

// The codes whose order may go out without a price: market orders and the
// exchanges' immediate kinds, which the book prices.
inline constexpr wchar_t kPriceFreeCodes[] = L"6789abcopqrstuvw";

constexpr bool IsPriceFree(wchar_t code)
{
    for (const wchar_t* c = kPriceFreeCodes; *c != L'\0'; ++c)
        if (*c == code)
            return true;
    return false;
}

}  // namespace PriceType
}  // namespace Zenro
