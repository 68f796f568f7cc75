#include "terminal/pre_trade_limits.h"

#include <cmath>

#include "util/json_read.h"

using Zenro::Utility::FindJsonMember;

namespace Zenro {
namespace Terminal {

PreTradeLimits ReadPreTradeLimits(const Json::Value& orderSettings)
{
    PreTradeLimits limits;
    const Json::Value* lots = FindJsonMember(orderSettings, kMaxOrderLotsKey);
    if (lots == nullptr)
        limits.maxLots = kDefaultMaxOrderLots;
    else if (lots->isNumeric() && lots->asDouble() >= 1.0 && lots->asDouble() < 1e15)
        limits.maxLots = static_cast<long long>(lots->asDouble());
    if (const Json::Value* value = FindJsonMember(orderSettings, kMaxOrderValueKey);
        value != nullptr && value->isNumeric() && value->asDouble() > 0.0 && std::isfinite(value->asDouble()))
        limits.maxValue = value->asDouble();
    return limits;
}

const wchar_t* CheckPreTradeLimits(const PreTradeLimits& limits, long long lots, double price, double multiplier)
{
    if (limits.maxLots > 0 && lots > limits.maxLots)
        return L"超过单笔最大手数";
    // A cent's leeway: a value that equals the limit in currency is within it,
    // whatever the binary sum of price times lots came to.
    if (limits.maxValue > 0.0 && std::fabs(price) * multiplier * static_cast<double>(lots) > limits.maxValue + 0.005)
        return L"超过单笔最大金额";
    return nullptr;
}

}  // namespace Terminal
}  // namespace Zenro
