// How the control library prices an order: the price of a price type from the
// quote, with over-price ticks. Plain values in and out, no window.
#pragma once

#include <cstdint>
#include <string>

#include "host/types.h"
#include "host/panel_values.h"

// No price can be had.

struct PriceQuote {
    int32_t bid = 0, ask = 0, last = 0, limitUp = 0, limitDown = 0;  // raw
    int32_t divisor = 1;
    double tick = 0.0;
};

PriceQuote MakePriceQuote(const Zenro::QuoteRecord& quote, int32_t divisor, double tick);

// direction '0' buys, '1' sells. priceType is a code ("1" counterparty, "4"
// queue, "5" last, "d"/"e"/"i" limits, "2"/"3"/"j" with one or two ticks
// more); an empty type prices a typed numeric text. ticks move the price
// against the trader (up for a buy), within the limits when they are known.
double ComputeOrderPrice(wchar_t direction, const std::wstring& priceText, const std::wstring& priceType, int ticks,
                         const PriceQuote& quote);
