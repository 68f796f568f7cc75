#include "terminal/market.h"

#include <cmath>

#include "terminal/json_text.h"
#include "util/json_read.h"

namespace Zenro {
namespace Terminal {

namespace {

struct PriceField {
    const char* name;
    int32_t QuoteRecord::*field;
};

const PriceField kPriceFields[] = {
    {"last", &QuoteRecord::last},           {"bid", &QuoteRecord::bid1},          {"ask", &QuoteRecord::ask1},
    {"preSettle", &QuoteRecord::preSettle}, {"preClose", &QuoteRecord::preClose}, {"ref3", &QuoteRecord::reference3},
};

bool IsTickMultipleRaw(const Contract& c, double price)
{
    const double steps = price / c.tick;
    return std::fabs(steps - std::round(steps)) < 1e-6;
}

}  // namespace

bool ApplyQuote(Contract& c, const Json::Value& fields, std::wstring& error)
{
    if (!fields.isObject()) {
        error = L"a quote is a JSON object";
        return false;
    }
    QuoteRecord quote = c.quote;
    for (const auto& f : kPriceFields) {
        const Json::Value* member = fields.find(f.name, f.name + std::char_traits<char>::length(f.name));
        if (member == nullptr)
            continue;
        if (!member->isNumeric() || member->isBool()) {
            error = L"quote prices are numbers";
            return false;
        }
        const double price = member->asDouble();
        if (!std::isfinite(price) || std::fabs(price * c.divisor) > 2e9) {
            error = L"quote price out of range";
            return false;
        }
        if (price != 0.0 && !IsTickMultipleRaw(c, price)) {
            error = L"quote price is not a multiple of the tick";
            return false;
        }
        quote.*(f.field) = c.ToRaw(price);
    }
    const long long bidVolume = MemberInt(fields, "bidVolume", c.bidDepth);
    const long long askVolume = MemberInt(fields, "askVolume", c.askDepth);
    if (bidVolume < 0 || askVolume < 0 || bidVolume > 1000000000 || askVolume > 1000000000) {
        error = L"quote volumes are from 0 to 10^9";
        return false;
    }
    c.quote = quote;
    c.bidVolume = c.bidDepth = static_cast<int>(bidVolume);
    c.askVolume = c.askDepth = static_cast<int>(askVolume);
    c.walk = GetJsonBool(fields, L"walk", c.walk);
    return true;
}

Json::Value DescribeQuote(const Contract& c)
{
    Json::Value q(Json::objectValue);
    for (const auto& f : kPriceFields) q[f.name] = c.FromRaw(c.quote.*(f.field));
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
    const int step = static_cast<int>(random() % 3) - 1;
    int64_t last = static_cast<int64_t>(c.quote.last) + static_cast<int64_t>(step) * tick;
    // Prices that cannot go negative stay at least one tick.
    if (!c.allowsNegative && last < tick)
        last = tick;
    if (last > 2000000000 || last < -2000000000)
        return false;
    c.quote.last = static_cast<int32_t>(last);
    c.quote.bid1 = static_cast<int32_t>(last - tick);
    c.quote.ask1 = static_cast<int32_t>(last + tick);
    c.bidVolume = c.bidDepth;
    c.askVolume = c.askDepth;
    if (!c.allowsNegative && c.quote.bid1 <= 0)
        c.quote.bid1 = 0;
    return true;
}

}  // namespace Terminal
}  // namespace Zenro
