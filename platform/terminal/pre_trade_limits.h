// The risk checks the exchange makes before it takes an order: the most lots
// and the largest value of one order. Both are off (0) until the trader sets
// them in the record "下单设置".
#pragma once

#include <json/value.h>

namespace Zenro {
namespace Terminal {

inline constexpr const wchar_t* kMaxOrderLotsKey = L"单笔最大手数";
inline constexpr const wchar_t* kMaxOrderValueKey = L"单笔最大金额";

struct PreTradeLimits {
    long long maxLots = 0;  // 0: no limit
    double maxValue = 0.0;  // price times multiplier times lots, in currency; 0: no limit
};

// The limits of an order-settings record; a member that is no positive number
// sets no limit.
PreTradeLimits ReadPreTradeLimits(const Json::Value& orderSettings);

// Why an order of lots at price (currency) on a contract of multiplier is
// refused, or nullptr when it is within the limits.
const wchar_t* CheckPreTradeLimits(const PreTradeLimits& limits, long long lots, double price, double multiplier);

}  // namespace Terminal
}  // namespace Zenro
