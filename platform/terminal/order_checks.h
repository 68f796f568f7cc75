// The checks an order request meets before the exchange looks at funds and
// positions: pure functions of the request, the contract, the account's kind,
// the trading state and the pre-trade limits. The exchange makes them as an
// order arrives, and the trade engine answers them before the order control
// asks its question, so an order the limits refuse is never confirmed first.
#pragma once

#include <json/value.h>

#include "terminal/contracts.h"
#include "terminal/trade_entities.h"
#include "terminal/pre_trade_limits.h"

namespace Zenro {
namespace Terminal {

// The order a request asks for (trade fields "54", "63", "112", "117", "119",
// "40", "129", "130", "41", "42", with their defaults), without a number,
// account, date or status yet. A quantity outside 1 to 10^6 reads as 0.
Order ReadOrderRequest(const Json::Value& request);

struct OrderScreening {
    const wchar_t* refusal = nullptr;  // why the order is refused; nullptr: it goes on
    bool byLimit = false;              // a pre-trade limit refused it
};

struct TradingState {
    bool connected = true;
    bool locked = false;
    int accountKind = 1;  // 0 securities
};

// The checks in the order the exchange makes them, the first refusal winning.
// Sets the order's price, and marks it a market order when it names a price
// type without a price (it then takes the best opposite price).
OrderScreening ScreenOrder(Order& order, const Contract& c, const TradingState& state, const PreTradeLimits& limits);

}  // namespace Terminal
}  // namespace Zenro
