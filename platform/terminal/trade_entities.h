// What the exchange keeps: accounts with their funds, orders and positions.
#pragma once

#include <json/value.h>

#include <optional>
#include <string>

#include "terminal/order_status.h"

namespace Zenro {
namespace Terminal {

// The most lots of one order and of one position, and the largest order
// number: eight digits, so the numbers' texts sort as the numbers do.
inline constexpr int kMaxQuantity = 1000000;
inline constexpr long long kMaxPositionLots = 100000000;
inline constexpr long long kMaxOrderNumber = 99999999;

struct Account {
    Json::Value id;  // the "EAccountID" object the module's log routines look up
    int kind = 1;    // 0 securities
    std::wstring name;
    std::wstring logKey;
    double balance = 1000000.0;  // funds with realised profit
    Json::Value settings{Json::objectValue};
    bool loggedIn = true;  // a logged-out account keeps its funds and settings
    // Running totals of the account's live orders, kept by the exchange: the
    // margin they freeze and how many there are (not saved; a load recounts).
    double liveFrozenMargin = 0.0;
    int liveOrders = 0;
};

struct Order {
    long long number = 0;
    Json::Value account;  // EAccountID
    std::wstring exchange, code;
    wchar_t direction = L'0';
    wchar_t offset = L'0';  // as requested
    bool closing = false;   // what the offset came to
    wchar_t hedge = L'1';
    std::wstring priceType;
    std::wstring priceText;
    double price = 0.0;
    bool market = false;
    int quantity = 0;
    int filled = 0;
    wchar_t timeCondition = L'3';
    wchar_t volumeCondition = L'1';
    OrderStatus status;
    std::wstring message;
    std::wstring date, time;
    double frozenMargin = 0.0;
    // From the key that sent it to the exchange's answer, when the terminal
    // timed it (not part of the record the services hand out).
    std::optional<double> latencyMs;
    // The order's record as last built, kept while the status, the filled
    // lots and the message are those it was built with (nothing else changes
    // once the order is placed).
    mutable Json::Value record;
    mutable OrderStatus recordStatus;
    mutable std::wstring recordMessage;
    mutable int recordFilled = -1;

    int Remaining() const { return quantity - filled; }
    bool IsLive() const { return status.IsLive(); }
};

struct Position {
    Json::Value account;
    std::wstring exchange, code;
    wchar_t direction = L'0';  // '0' long, '1' short
    wchar_t hedge = L'1';
    int quantity = 0;
    int frozen = 0;  // held by pending close orders
    double average = 0.0;
    double margin = 0.0;

    int Available() const { return quantity - frozen; }
};

}  // namespace Terminal
}  // namespace Zenro
