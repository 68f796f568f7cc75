/*
 * Looks a status up in one table, by value for its word and text and by word for the way back.
 */
#include "terminal/order_status.h"

namespace Zenro {
namespace Terminal {

namespace {

// A new enumerator needs a row here: without one, Word and Text return an empty string and
// FromWord cannot read the status back.
const struct {
    OrderStatus::Value value;
    const wchar_t* word;
    const wchar_t* text;
} kStatuses[] = {
    {OrderStatus::kPending, L"pending", L"未成交"},   {OrderStatus::kPartial, L"partial", L"部分成交"},
    {OrderStatus::kFilled, L"filled", L"全部成交"},   {OrderStatus::kCancelled, L"cancelled", L"已撤单"},
    {OrderStatus::kRejected, L"rejected", L"已拒绝"},
};

}  // namespace

const wchar_t* OrderStatus::Word() const
{
    for (const auto& s : kStatuses)
        if (s.value == m_value)
            return s.word;
    return L"";
}

const wchar_t* OrderStatus::Text() const
{
    for (const auto& s : kStatuses)
        if (s.value == m_value)
            return s.text;
    return L"";
}

bool OrderStatus::FromWord(const std::wstring& word, OrderStatus& out)
{
    // The match is exact, so "Pending" is not recognised.
    for (const auto& s : kStatuses)
        if (word == s.word) {
            out = s.value;
            return true;
        }
    return false;
}

}  // namespace Terminal
}  // namespace Zenro
