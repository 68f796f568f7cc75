// The order both benchmark programs build as the hot key's baseline: a buy
// open of rb2701 at the counterparty price plus one tick.
#pragma once

#include <json/value.h>

#include "panel/order_request.h"
#include "util/json_read.h"

inline OrderInputs SampleOrderInputs()
{
    OrderInputs in;
    in.option = Json::Value(Json::objectValue);
    in.option[Zenro::Utility::JsonKey(L"买卖")] = 48;
    in.option[Zenro::Utility::JsonKey(L"开平")] = 48;
    in.contract = Json::Value(Json::objectValue);
    in.contract["ExchangeCode"] = "SHFE";
    in.contract["ContractCode"] = "rb2701";
    in.priceType = L"1";
    in.priceText = L"对手价";
    in.overPriceText = L"1";
    in.quantity = 1;
    in.tick = 1.0;
    return in;
}

// A host that answers at once, so only the module's building is timed.
inline OrderHost SampleOrderHost()
{
    OrderHost host;
    host.closeOffsetFlag = [](const std::wstring&) { return '1'; };
    host.allowsNegativePrice = [](const Json::Value&) { return false; };
    host.price = [](wchar_t, const std::wstring&, const std::wstring&, int) { return 3502.0; };
    return host;
}
