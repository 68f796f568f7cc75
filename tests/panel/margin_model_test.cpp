/*
 * Checks the margin-per-lot caption that MarginCaption builds from a MarginInputs and a ValidPrice
 * callback. The helpers fill in a complete futures or option input, and the tests vary it to see
 * whether the caption names an amount or shows the two dashes that mean no estimate. The callback
 * takes a price and returns the one to use, so a test can also replace it to count how often it is
 * asked.
 */
#include <gtest/gtest.h>

#include "panel/margin_model.h"

namespace {

// Hands the price back unchanged, so the expected amounts follow from the inputs alone.
const ValidPrice kIdentity = [](int32_t price, int32_t) { return price; };

MarginInputs Futures(double rate, double multiplier, int32_t last)
{
    MarginInputs in;
    in.marginRate = rate;
    in.divisor = 1;
    in.hasStatic = true;
    in.multiplier = multiplier;
    in.last = last;
    return in;
}

MarginInputs Tenths(double rate, double multiplier, int32_t lastInTenths)
{
    MarginInputs in = Futures(rate, multiplier, lastInTenths);
    in.divisor = 10;
    return in;
}

MarginInputs Option(int type, int32_t strike)
{
    MarginInputs in;
    in.marginRate = 0.1;
    in.divisor = 1;
    in.isOption = true;
    in.hasUnderlying = in.hasUnderlyingStatic = true;
    in.underlyingDivisor = 1;
    in.underlyingMultiplier = 10;
    in.underlyingPreSettle = 3000;
    in.optionPreSettle = 50;
    in.strike = strike;
    in.optionType = type;
    return in;
}

TEST(Margin, PerLotForFuturesAndOptions)
{
    // The option figures fit premium 50 x 10 = 500 plus 10% of 3000 x 10 = 3000, less half the
    // 1000 by which the 3100 call is out of the money: 3000. The put is in the money and loses
    // nothing: 3500. At strike 4000 the second part stops at half, 1500, which gives 2000.
    const struct {
        const char* name;
        MarginInputs in;
        const wchar_t* caption;
    } kCases[] = {
        {"futures", Futures(0.1, 10, 3500), L"每手保证金约：3500"},
        {"truncated", Futures(0.1, 5, 3501), L"每手保证金约：1750"},
        // 520.3 x 1000 x 8% is 41624 exactly and 41623.99999999999 in doubles.
        {"whole, a hair below in doubles", Tenths(0.08, 1000, 5203), L"每手保证金约：41624"},
        {"a real fraction below whole", Tenths(0.1, 1, 9999), L"每手保证金约：99"},
        {"call", Option(-1, 3100), L"每手保证金约：3000"},
        {"put", Option(1, 3100), L"每手保证金约：3500"},
        {"deep out of the money", Option(-1, 4000), L"每手保证金约：2000"},
        {"no option type", Option(0, 4000), L"每手保证金约：3500"},
        {"no last price", Futures(0.1, 10, 0), L"每手保证金约：--"},
    };
    for (const auto& c : kCases) EXPECT_EQ(MarginCaption(c.in, kIdentity), c.caption) << c.name;
}

TEST(Margin, NoEstimateWithoutWhatItNeeds)
{
    int asked = 0;
    const ValidPrice counting = [&asked](int32_t price, int32_t) {
        ++asked;
        return price;
    };
    EXPECT_EQ(MarginCaption(Futures(1e-13, 10, 3500), counting), L"每手保证金约：--");
    EXPECT_EQ(asked, 0);  // the rate alone decides, without a service call

    // Each input starts complete and has one field spoiled, so the dashes can only come from that
    // field.
    MarginInputs negative = Futures(0.1, 10, 3500);
    negative.allowsNegative = true;
    MarginInputs noStatic = Futures(0.1, 10, 3500);
    noStatic.hasStatic = false;
    MarginInputs noUnderlying = Option(-1, 3100);
    noUnderlying.hasUnderlying = false;
    MarginInputs noSettlement = Option(-1, 3100);
    noSettlement.underlyingPreSettle = 0;
    MarginInputs zeroDivisor = Option(-1, 3100);
    zeroDivisor.underlyingDivisor = 0;
    for (const MarginInputs& in : {negative, noStatic, noUnderlying, noSettlement, zeroDivisor})
        EXPECT_EQ(MarginCaption(in, kIdentity), L"每手保证金约：--");
}

}  // namespace
