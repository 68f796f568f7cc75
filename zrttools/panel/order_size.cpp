#include "panel/order_size.h"

#include <cstdint>

#include "util/format.h"

using Zenro::Utility::FormatString;

namespace {

constexpr wchar_t kBuy = L'0', kSell = L'1';
constexpr wchar_t kOpen = L'0', kClose = L'1';

}  // namespace

std::optional<int> ShownOpenable(const std::wstring& caption)
{
    // The caption is the side's name, "≤" and the figure in decimal.
    const size_t mark = caption.find(L'≤');
    if (mark == std::wstring::npos)
        return std::nullopt;
    size_t at = mark + 1;
    const bool negative = at < caption.size() && caption[at] == L'-';
    if (negative)
        ++at;
    if (at == caption.size())
        return std::nullopt;
    int64_t value = 0;
    for (; at < caption.size(); ++at) {
        const wchar_t c = caption[at];
        if (c < L'0' || c > L'9')
            return std::nullopt;
        if (value <= INT32_MAX)
            value = value * 10 + (c - L'0');
    }
    if (negative)
        value = -value;
    return static_cast<int>(value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : value);
}

std::wstring OversizeQuestion(const OrderSizeInputs& in)
{
    if (in.offset == kClose || (in.direction != kBuy && in.direction != kSell))
        return std::wstring();
    // The host answers 0 also when it has no price to reckon the margin at
    // (a market price type, no quote): that is no figure. When the account
    // truly cannot open a lot, the exchange refuses the order for its funds.
    const std::optional<int>& openable = in.direction == kBuy ? in.buyOpenable : in.sellOpenable;
    if (!openable || *openable <= 0 || in.lots <= *openable)
        return std::wstring();
    if (in.offset != kOpen && in.closable && in.closable() >= in.lots)
        return std::wstring();
    return FormatString(L"数量 %d 超过可开 %d 手，是否仍要下单？", in.lots, *openable);
}
