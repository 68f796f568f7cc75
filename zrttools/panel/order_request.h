// The order a hot key sends: its checks, its price text and the request of
// thirteen members, from plain values the panel gathers.
#pragma once

#include <json/value.h>

#include <functional>
#include <string>

// The contract key of a contract record: "54" and "63" from "ExchangeCode"
// and "ContractCode" (as texts), else copies of its own "54" and "63", else null.
Json::Value MakeContractKey(const Json::Value& contract);

struct TimeFields {
    wchar_t timeCondition;    // order field "41"
    wchar_t volumeCondition;  // order field "42"
};
// 2 FAK, 4 FOK, 8 GIS; anything else GFD.
TimeFields MapTimeCondition(int timeCondition);

// An optional sign, digits, optionally a point and more digits: 12, -3.5, +7, 8.
bool IsNumericText(const std::wstring& text);
// Whether price is a whole number of ticks, as the order entry checks it.
bool IsTickMultiple(double price, double tick);
// Price types that need no price text (market and the like).
bool IsPriceTextOptional(wchar_t code);

// An optional sign and one or more digits, nothing else: 5, -1, +7.
bool IsWholeNumberText(const std::wstring& text);

// The C library's leading-integer reading of a text, 0 without digits.
int LeadingInt(const std::wstring& text);

struct OrderInputs {
    Json::Value option;      // the hot key's row: "买卖", "开平"
    Json::Value contract;    // the contract information, null without one
    std::wstring priceText;  // the price input's text
    std::wstring priceType;  // its current code, empty for a typed price
    std::wstring overPriceText;
    int quantity = 0;
    wchar_t hedgeFlag = L'1';
    double tick = 0.0;
    int decimals = 0;
    int timeCondition = 1;
};

// What the order needs from the host while it is built.
struct OrderHost {
    std::function<int(const std::wstring& kind)> closeOffsetFlag;
    std::function<bool(const Json::Value& contract)> allowsNegativePrice;
    // The base's price for a direction code, price text, type and ticks; the
    // largest double when there is none.
    std::function<double(wchar_t direction, const std::wstring& text, const std::wstring& type, int ticks)> price;
};

// The price text of "129": a type's price in the contract's decimals, a typed
// price as typed, or empty when there is none (or a non-positive price on a
// contract that allows none).
std::wstring OrderPriceText(const OrderInputs& in, const OrderHost& host);

Json::Value BuildOrderRequest(const OrderInputs& in, const OrderHost& host);

struct OrderCheckInputs {
    Json::Value account;
    // Asked in the order of the checks, only when the checks get that far.
    std::function<int()> accountKind;  // 0 securities
    std::function<bool()> checksEnabled;
    Json::Value contract;
    std::wstring selectorText;
    std::wstring priceText, priceType;
    double tick = 0.0;
    // The quantity input's text: what the order would send must be what the
    // trader sees, so "5abc" is no quantity of 5.
    std::wstring quantityText;
};

struct OrderCheckResult {
    bool ok = true;
    std::wstring message;
    // The first two checks speak through the panel's message routine, the
    // others through the library's message box.
    bool panelMessage = false;
};
OrderCheckResult CheckOrderInputs(const OrderCheckInputs& in);
