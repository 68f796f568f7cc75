/*
 * Prices an order either by parsing typed text or by picking a raw quote field, dividing it by the
 * divisor and shifting it by ticks. MakePriceQuote gathers the raw integers with their divisor and
 * tick, and ComputeOrderPrice needs nothing beyond that value and its other arguments. Where no
 * price can be had the result is kNoPrice, which a caller has to test for before using the number.
 */
#include "price_rules.h"

#include "host/price_types.h"
#include "util/number_text.h"

using Zenro::Utility::ReadLeadingDouble;

PriceQuote MakePriceQuote(const Zenro::QuoteRecord& quote, int32_t divisor, double tick)
{
    PriceQuote q;
    q.bid = quote.bid1;
    q.ask = quote.ask1;
    q.last = quote.last;
    q.limitUp = quote.limitUp;
    q.limitDown = quote.limitDown;
    q.divisor = divisor;
    q.tick = tick;
    return q;
}

namespace {

bool ParseTypedPrice(const std::wstring& text, double& price)
{
    if (text.empty())
        return false;
    // The number must cover the whole text: 12.5 is accepted, 12.5x is not.
    return ReadLeadingDouble(text, price).length == text.size();
}

}  // namespace

double ComputeOrderPrice(wchar_t direction, const std::wstring& priceText, const std::wstring& priceType, int ticks,
                         const PriceQuote& quote)
{
    // A typed price is returned as it stands, without ticks, divisor or limits.
    if (priceType.empty()) {
        double typed = 0.0;
        return ParseTypedPrice(priceText, typed) ? typed : kNoPrice;
    }
    const bool buy = direction == L'0';
    int32_t raw = 0;
    int extraTicks = 0;
    bool limitPrice = false;
    namespace PT = Zenro::PriceType;
    // Only the first character of the type counts. The plus cases fall through to their base
    // price: plus two sets 1 and adds 1 to reach 2 extra ticks, plus one adds 1 to 0.
    switch (priceType[0]) {
        case PT::kCounterpartyPlusTwo.character: extraTicks = 1; [[fallthrough]];
        case PT::kCounterpartyPlusOne.character: extraTicks += 1; [[fallthrough]];
        case PT::kCounterparty.character: raw = buy ? quote.ask : quote.bid; break;
        case PT::kQueuePlusOne.character: extraTicks = 1; [[fallthrough]];
        case PT::kQueue.character: raw = buy ? quote.bid : quote.ask; break;
        case PT::kLast.character: raw = quote.last; break;
        case PT::kLimitUp.character: raw = quote.limitUp, limitPrice = true; break;
        case PT::kLimitDown.character: raw = quote.limitDown, limitPrice = true; break;
        case PT::kCrossingLimit.character: raw = buy ? quote.limitUp : quote.limitDown, limitPrice = true; break;
        default: return kNoPrice;
    }
    // A raw value of 0 means the quote lacks that price, and a divisor of 0 would make the
    // division below meaningless.
    if (raw == 0 || quote.divisor == 0)
        return kNoPrice;
    double price = static_cast<double>(raw) / quote.divisor;
    if (!limitPrice) {
        // For a buy with ask 50000, divisor 10, tick 0.5, ticks 1 and 2 extra ticks, 5000 becomes
        // 5000 + 3 * 0.5 = 5001.5; a sell subtracts instead.
        price += (buy ? 1 : -1) * (ticks + extraTicks) * quote.tick;
        if (quote.limitUp != 0 && price > static_cast<double>(quote.limitUp) / quote.divisor)
            price = static_cast<double>(quote.limitUp) / quote.divisor;
        if (quote.limitDown != 0 && price < static_cast<double>(quote.limitDown) / quote.divisor)
            price = static_cast<double>(quote.limitDown) / quote.divisor;
    }
    return price;
}
