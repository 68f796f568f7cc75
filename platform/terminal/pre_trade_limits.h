// The risk checks the exchange makes before it takes an order: the most lots
// and the largest value of one order, set in the record "下单设置". The lots
// have a default until the trader sets them (0 switches them off); the value
// is off until set.
#pragma once

#include <json/value.h>

namespace Zenro {
namespace Terminal {

inline constexpr const wchar_t* kMaxOrderLotsKey = L"单笔最大手数";
inline constexpr const wchar_t* kMaxOrderValueKey = L"单笔最大金额";

// The most lots of one order when the record does not say: about what many
// exchanges allow one limit order of their main commodity futures, so it
// refuses little a desk sends in one piece and stops a quantity mistyped into
// the thousands.
inline constexpr long long kDefaultMaxOrderLots = 500;

struct PreTradeLimits {
    long long maxLots = 0;  // 0: no limit
    double maxValue = 0.0;  // price times multiplier times lots, in currency; 0: no limit
};

// The limits of an order-settings record; a member that is no positive number
// sets no limit, and a record without "单笔最大手数" has the default.
PreTradeLimits ReadPreTradeLimits(const Json::Value& orderSettings);

// Why an order of lots at price (currency) on a contract of multiplier is
// refused, or nullptr when it is within the limits.
const wchar_t* CheckPreTradeLimits(const PreTradeLimits& limits, long long lots, double price, double multiplier);

}  // namespace Terminal
}  // namespace Zenro
