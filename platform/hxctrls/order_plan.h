// The one-key position operations planned from the positions held: which
// orders close, lock or reverse a contract's position. No window, no host.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

struct PositionSides {
    // In 64 bits: the host's quantities are summed, and may be absurd.
    int64_t longAvailable = 0, shortAvailable = 0, longQuantity = 0, shortQuantity = 0;
};

// Sums the trade engine's position records of one contract: "112" the
// direction (text starting with "0" is long), "135" the quantity, "137" the
// part available to close. An answer that is neither an array nor an object
// holds no position.
PositionSides SumPositionSides(const Json::Value& positions);

enum class PositionOperation { kClose, kLock, kReverse };

struct PlannedOrder {
    wchar_t direction;  // '0' buy, '1' sell
    wchar_t offset;     // '0' open, '1' close
    int64_t quantity;
    bool operator==(const PlannedOrder& other) const
    {
        return direction == other.direction && offset == other.offset && quantity == other.quantity;
    }
};

// The orders of an operation on one contract's sides, in the order they go:
// - close: each side's available part, a long one sold and a short one bought;
// - lock: the difference of the sides opened on the smaller side;
// - reverse: only a one-sided position, closed and opened again the other way.
std::vector<PlannedOrder> PlanPositionOrders(PositionOperation operation, const PositionSides& sides);

// The request of a planned order on a contract ("54" market, "63" code, "119"
// hedge flag of the contract), with the operation's parameters ("40" price
// type, "41", "42") and the price text; the quantity is clamped to an int.
Json::Value PositionOrderRequest(const Json::Value& contract, const Json::Value& params, const PlannedOrder& order,
                                 const std::wstring& price);
