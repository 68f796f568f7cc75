// The exchange's book as one journal line: the accounts' funds, every order and
// position as the exchange keeps them, and the contracts with their quotes.
// Checks outside the terminal recompute what the panel and the lists should
// show from it, so it carries the exchange's own figures, not the records the
// services build from them.
#pragma once

#include <json/value.h>

#include "terminal/model.h"

namespace Zenro {
namespace Terminal {

// {"current": the current account's "EAccountID" or null,
//  "accounts": [{"EAccountID", "balance", "available", "frozen"}] (logged in),
//  "orders": [{"159", "account", "exchange", "code", "direction", "closing",
//              "hedge", "price", "priceText", "market", "quantity", "filled",
//              "status", "message"}] (every order, in the order placed),
//  "positions": [{"account", "exchange", "code", "direction", "hedge",
//                 "quantity", "frozen", "average", "margin"}] (as kept),
//  "contracts": [{"code", "exchange", "divisor", "decimals", "tick",
//                 "multiplier", "marginRate", "marginRates", "allowsNegative",
//                 "securities", "option"?: {"underlying", "type", "strike"},
//                 "quote": {"last", "bid", "ask", "preSettle", "preClose",
//                           "upperLimit", "lowerLimit"}}]}
// Prices of the quotes and the strike are raw (currency times the divisor).
Json::Value BookLine(Model& model);

}  // namespace Terminal
}  // namespace Zenro
