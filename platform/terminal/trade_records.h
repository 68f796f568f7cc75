// The records the trade engine hands out and its notices carry, built from
// what the exchange keeps, and the filter of a query over them. Values are
// texts unless noted; the members are the trade fields' numbers.
#pragma once

#include <json/value.h>

#include <string>
#include <utility>

#include "terminal/trade_entities.h"

namespace Zenro {
namespace Terminal {

// An order or trade number as its record writes it: eight digits, so the
// texts sort as the numbers do.
std::wstring OrderNumberText(long long number);

// {"EAccountID", "AccountKind" (a number), "AccountName"}.
Json::Value BuildAccountRecord(const Account& a);
// "54", "63", "112", "117", "119", "40", "129", "130" (what is still pending),
// "131", "132", "41", "42", "159", "160", "OrderStatus", "StatusText",
// "CanBeCancelled" and "IsClose" (booleans), "EAccountID".
Json::Value BuildOrderRecord(const Order& o);
// Brings a record BuildOrderRecord made of the order up to the order's
// status, fills and message, the only members that change once it is placed.
void SetOrderState(Json::Value& record, const Order& o);
// "54", "63", "112", "119", "135", "137" (available), "136" and "139"
// (average price), "138" (margin), "EAccountID".
Json::Value BuildPositionRecord(const Position& p);
// A fill of quantity lots of the order at price: "54", "63", "112", "117",
// "119", "159", "161" (trade number), "162", "163", "160" (when), "EAccountID".
Json::Value BuildFillRecord(const Order& o, long long trade, double price, int quantity, const std::wstring& when);

// A query's filter, read once: members "54" and "63" (codes, any case), "112"
// and "119" (exact); an absent or null member takes everything.
class RecordFilter {
public:
    explicit RecordFilter(const Json::Value& filter);
    bool Accepts(const std::wstring& exchange, const std::wstring& code, wchar_t direction, wchar_t hedge) const;
    // The contract code and the exchange the filter asks for, or nullptr.
    const std::wstring* Code() const { return m_code.first ? &m_code.second : nullptr; }
    const std::wstring* ExchangeCode() const { return m_exchange.first ? &m_exchange.second : nullptr; }
    // Whether the two ask for the same direction and hedge flag (whatever
    // their contracts).
    bool SameSides(const RecordFilter& other) const
    {
        return m_direction == other.m_direction && m_hedge == other.m_hedge;
    }

private:
    using Wanted = std::pair<bool, std::wstring>;
    static bool Is(const std::wstring& text, wchar_t c) { return text.size() == 1 && text[0] == c; }
    static void Read(const Json::Value& filter, const char* key, Wanted& wanted);
    Wanted m_exchange, m_code, m_direction, m_hedge;
};

}  // namespace Terminal
}  // namespace Zenro
