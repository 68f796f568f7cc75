/*
 * Checks how an order's price follows from direction, typed text, price type and over-price ticks.
 * One table runs against a full quote, and a second test shows that missing figures give kNoPrice.
 */
#include <gtest/gtest.h>

#include "hxctrls/price_rules.h"

namespace {

TEST(PriceRules, PriceTypesWithOverPriceTicks)
{
    PriceQuote q;
    // Quote figures are whole numbers scaled by the divisor, so the ask 35010 stands for 3501.0.
    // The tick is already in real units: two ticks on a buy give 3503.0.
    q.bid = 34990, q.ask = 35010, q.last = 35000, q.limitUp = 37000, q.limitDown = 33000;
    q.divisor = 10;
    q.tick = 1.0;
    const struct {
        wchar_t direction;
        const wchar_t* text;
        const wchar_t* type;
        // Added for a buy, taken off for a sell. 500 ticks would lift 3501 to 4001, so that row
        // ends at the upper limit, 3700.
        int ticks;
        double price;
    } kCases[] = {
        {L'0', L"", L"1", 0, 3501.0},                                     // counterparty: buy at the ask
        {L'1', L"", L"1", 0, 3499.0},                                     //               sell at the bid
        {L'0', L"", L"1", 2, 3503.0},                                     // over-price moves against the trader
        {L'1', L"", L"1", 2, 3497.0},      {L'0', L"", L"4", 0, 3499.0},  // queue: buy at the bid
        {L'1', L"", L"4", 1, 3500.0},      {L'0', L"", L"5", 0, 3500.0},
        {L'1', L"", L"5", 3, 3497.0},      {L'0', L"", L"2", 0, 3502.0},
        {L'0', L"", L"3", 0, 3503.0},      {L'1', L"", L"j", 0, 3500.0},
        {L'0', L"", L"d", 5, 3700.0},  // limits take no ticks
        {L'1', L"", L"e", 5, 3300.0},      {L'0', L"", L"i", 0, 3700.0},
        {L'1', L"", L"i", 0, 3300.0},      {L'0', L"", L"1", 500, 3700.0},  // never beyond the limit
        {L'0', L"3500.5", L"", 0, 3500.5},                                  // a typed price
        {L'0', L"abc", L"", 0, kNoPrice},  {L'0', L"", L"", 0, kNoPrice},
        {L'0', L"", L"6", 0, kNoPrice},  // market orders carry no price
    };
    // For an empty type, type[0] is the terminating null, which is valid to read.
    for (const auto& c : kCases)
        EXPECT_DOUBLE_EQ(ComputeOrderPrice(c.direction, c.text, c.type, c.ticks, q), c.price)
            << static_cast<char>(c.direction) << " " << static_cast<char>(c.type[0]) << " " << c.ticks;
}

TEST(PriceRules, NoQuoteNoPrice)
{
    PriceQuote empty;
    empty.divisor = 1;
    empty.tick = 1.0;
    EXPECT_EQ(ComputeOrderPrice(L'0', L"", L"1", 0, empty), kNoPrice);
    PriceQuote noDivisor;
    noDivisor.ask = 100;
    // The ask is present, but a zero divisor cannot scale it.
    noDivisor.divisor = 0;
    EXPECT_EQ(ComputeOrderPrice(L'0', L"", L"1", 0, noDivisor), kNoPrice);
}

}  // namespace
