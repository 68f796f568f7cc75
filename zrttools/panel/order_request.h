// The order a hot key sends: its checks, its price text and the request of
// thirteen members, from plain values the panel gathers; and the quantity a
// step key leaves.
#pragma once

#include <json/value.h>

#include <cstdint>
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
// Price types that need no price text (market and the like).
bool IsPriceTextOptional(wchar_t code);

// A typed price the panel lets go: numeric text of at most 15 significant
// digits, so the double the exchange reads it into holds every digit typed.
bool IsPriceText(const std::wstring& text);
// Whether a price text lies exactly on the tick grid: counted in whole units
// of the contract's last decimal (or the tick's, when it is finer), the price
// is a whole number of ticks. No tick (0) passes any price.
bool IsOnTickGrid(const std::wstring& priceText, double tick, int decimals);
// The price text as it goes out: a leading '+' says nothing and is dropped.
std::wstring NormalisedPriceText(const std::wstring& text);

// An optional sign and one or more digits, nothing else: 5, -1, +7.
bool IsWholeNumberText(const std::wstring& text);
// The most lots an order takes: what the quantity input's nine digits hold.
// A larger quantity can only be a host's figure clamped to the int range.
inline constexpr int kMostLots = 999999999;
// A quantity text that is an order's lots: a whole number from 1 to kMostLots.
bool IsLotsText(const std::wstring& text);

// The leading integer of a text as the C library reads it in its "C" locale,
// clamped to the int range; 0 without digits.
int LeadingInt(const std::wstring& text);

// The quantity a step of the hot keys 7 and 8 leaves: current plus or minus
// step, never below one lot nor past kMostLots.
int SteppedQuantity(int current, int64_t step, bool increase);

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
    int decimals = 0;  // the contract's price decimals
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
