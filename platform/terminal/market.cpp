/*
 * Turns quotes between JSON prices in currency and a contract's raw integer prices, and moves them
 * by a random walk. Reading and describing a quote share one table of price fields, so both use
 * the same names. A new quote is built on a copy and stored only when all of it is valid.
 * Throughout, a limit of 0 means that there is none.
 */
#include "terminal/market.h"

#include <cmath>

#include "terminal/entry_reader.h"
#include "terminal/json_text.h"

namespace Zenro {
namespace Terminal {

namespace {

// The accessor returns a reference, so one table entry serves for writing a price as well as for
// reading it.
struct PriceField {
    const char* name;
    int32_t& (*at)(QuoteRecord&);
};

const PriceField kPriceFields[] = {
    {"last", [](QuoteRecord& q) -> int32_t& { return q.last; }},
    {"bid", [](QuoteRecord& q) -> int32_t& { return q.bid1; }},
    {"ask", [](QuoteRecord& q) -> int32_t& { return q.ask1; }},
    {"preSettle", [](QuoteRecord& q) -> int32_t& { return q.preSettle; }},
    {"preClose", [](QuoteRecord& q) -> int32_t& { return q.preClose; }},
    {"ref3", [](QuoteRecord& q) -> int32_t& { return q.reference3; }},
    {"upperLimit", UpperLimit},
    {"lowerLimit", LowerLimit},
};

// The limits a reference price gives: the ratio either side, on the tick.
void DeriveLimits(const Contract& c, QuoteRecord& q)
{
    // Securities go by the previous close; others by the previous settlement, or by the close
    // while the settlement is 0.
    const int64_t reference = !c.securities && q.preSettle != 0 ? q.preSettle : q.preClose;
    if (reference <= 0 || c.limitRatio <= 0.0) {
        UpperLimit(q) = LowerLimit(q) = 0;
        return;
    }
    const double tick = c.TickRaw();
    // Both limits round inward to a whole tick: in raw units, reference 3503, ratio 0.1 and tick 5
    // give 3853.3 and 3152.7, hence 3850 and 3155. The 1e-9 keeps a quotient that floating point
    // puts a hair off a whole number from losing a tick.
    const double upper = std::floor(reference * (1.0 + c.limitRatio) / tick + 1e-9) * tick;
    const double lower = std::ceil(reference * (1.0 - c.limitRatio) / tick - 1e-9) * tick;
    UpperLimit(q) = upper > 2e9 ? 0 : static_cast<int32_t>(upper);
    LowerLimit(q) = lower < tick ? static_cast<int32_t>(tick) : static_cast<int32_t>(lower);
}

// Price and tick are both in currency here. With tick 0.2, 3500.4 is 17502 steps and passes,
// 3500.3 is 17501.5 and fails; the tolerance absorbs binary rounding of decimal ticks.
bool IsTickMultipleRaw(const Contract& c, double price)
{
    const double steps = price / c.tick;
    return std::fabs(steps - std::round(steps)) < 1e-6;
}

}  // namespace

bool ApplyQuote(Contract& c, const Json::Value& fields, std::wstring& error, const std::wstring& place)
{
    EntryReader in(fields, place, error);
    if (!fields.isObject())
        return in.Fail(nullptr, L"a quote is a JSON object");
    QuoteRecord quote = c.quote;
    for (const auto& f : kPriceFields) {
        if (!in.Has(f.name))
            continue;
        double price = 0.0;
        if (!in.Number(f.name, -c.LargestPrice(), c.LargestPrice(), price))
            return false;
        if (price != 0.0 && !IsTickMultipleRaw(c, price))
            return in.Fail(f.name, L"a multiple of the tick " + NumberText(c.tick) + L" is expected");
        f.at(quote) = c.ToRaw(price);
    }
    long long bidVolume = c.bidDepth, askVolume = c.askDepth;
    bool walk = c.walk;
    if (!in.MaybeWhole("bidVolume", 0, 1000000000, bidVolume) ||
        !in.MaybeWhole("askVolume", 0, 1000000000, askVolume) || !in.MaybeFlag("walk", walk))
        return false;
    // Naming even one limit turns the derivation off, and the other limit keeps its earlier value.
    // A new reference price alone replaces both limits, including ones set explicitly before.
    if (!in.Has("upperLimit") && !in.Has("lowerLimit") && (in.Has("preSettle") || in.Has("preClose")))
        DeriveLimits(c, quote);
    if (UpperLimit(quote) != 0 && LowerLimit(quote) != 0 && LowerLimit(quote) > UpperLimit(quote))
        return in.Fail(in.Has("lowerLimit") ? "lowerLimit" : nullptr, L"the lower limit is above the upper limit");
    c.quote = quote;
    // The depth is the full size that WalkOneStep restores; a quote without volumes still refills
    // the current ones to it.
    c.bidVolume = c.bidDepth = static_cast<int>(bidVolume);
    c.askVolume = c.askDepth = static_cast<int>(askVolume);
    c.SyncBook();
    c.walk = walk;
    return true;
}

Json::Value DescribeQuote(const Contract& c)
{
    Json::Value q(Json::objectValue);
    // A copy, because the table's accessors take a record that can be changed.
    QuoteRecord record = c.quote;
    for (const auto& f : kPriceFields) q[f.name] = c.FromRaw(f.at(record));
    q["bidVolume"] = c.bidDepth;
    q["askVolume"] = c.askDepth;
    q["walk"] = c.walk;
    return q;
}

bool WalkOneStep(Contract& c, std::mt19937& random)
{
    if (!c.walk || c.quote.last == 0)
        return false;
    const int32_t tick = c.TickRaw();
    // One draw gives -1, 0 or 1 ticks. A contract that does not walk returns earlier and uses up
    // no random number.
    const int step = static_cast<int>(random() % 3) - 1;
    // 64 bits, so the sum cannot overflow before it is checked below.
    int64_t last = static_cast<int64_t>(c.quote.last) + static_cast<int64_t>(step) * tick;
    // Prices that cannot go negative stay at least one tick.
    if (!c.allowsNegative && last < tick)
        last = tick;
    // The market stays inside its limits.
    const int32_t upper = UpperLimit(c.quote), lower = LowerLimit(c.quote);
    if (upper != 0 && last > upper)
        last = upper;
    if (lower != 0 && last < lower)
        last = lower;
    // Nothing has been stored yet, so the quote stays as it was.
    if (last > 2000000000 || last < -2000000000)
        return false;
    c.quote.last = static_cast<int32_t>(last);
    // At a limit the best price on that side meets the last one: with upper limit 3850, tick 5 and
    // last 3850, the ask is 3850 and the bid 3845.
    c.quote.bid1 = static_cast<int32_t>(lower != 0 && last - tick < lower ? lower : last - tick);
    c.quote.ask1 = static_cast<int32_t>(upper != 0 && last + tick > upper ? upper : last + tick);
    c.bidVolume = c.bidDepth;
    c.askVolume = c.askDepth;
    c.SyncBook();
    if (!c.allowsNegative && c.quote.bid1 <= 0)
        c.quote.bid1 = 0;
    return true;
}

}  // namespace Terminal
}  // namespace Zenro
