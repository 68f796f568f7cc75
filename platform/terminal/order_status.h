// An order's status: the word its records and the model file carry
// ("pending") and the text the terminal shows ("未成交"), both from one table.
#pragma once

#include <string>

namespace Zenro {
namespace Terminal {

class OrderStatus {
public:
    enum Value { kPending, kPartial, kFilled, kCancelled, kRejected };

    constexpr OrderStatus(Value value = kPending) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // "pending", "partial", "filled", "cancelled", "rejected": the "OrderStatus"
    // of the order's record and of the model file, as files already hold them.
    const wchar_t* Word() const;
    // 未成交, 部分成交, 全部成交, 已撤单, 已拒绝: what the terminal's lists show.
    const wchar_t* Text() const;
    // A list row takes the status as the text it shows.
    operator std::wstring() const { return Text(); }

    bool IsLive() const { return m_value == kPending || m_value == kPartial; }

    // false, and out unchanged, for a word that names no status.
    static bool FromWord(const std::wstring& word, OrderStatus& out);

private:
    Value m_value;
};

}  // namespace Terminal
}  // namespace Zenro
