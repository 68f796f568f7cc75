/*
 * Turns a JSON request into an Order and decides whether it may go on to the exchange.
 * ReadOrderRequest reports no errors: it fills in defaults and turns a bad quantity into 0, which
 * ScreenOrder then refuses. ScreenOrder runs from the cheap state checks to the price, and
 * ScreenPrice writes the price into the order, so the last limit check depends on it having run.
 */
#include "terminal/order_checks.h"

#include <cmath>

#include "host/record_members.h"
#include "terminal/json_text.h"
#include "util/format.h"

using Zenro::Utility::StringToDouble;

namespace Zenro {
namespace Terminal {

using namespace RecordMember;

namespace {

// The whole text is a decimal number ("3500", "-5", "0.2"); no blanks, no
// exponent, nothing after it.
bool ReadPrice(const std::wstring& text, double& price)
{
    // A sign may only come first, and one point and at least one digit are needed: "-5", ".5" and
    // "3500." pass, "." and "1e5" do not.
    if (text.empty() || text.size() > 32)
        return false;
    size_t i = (text[0] == L'+' || text[0] == L'-') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= L'0' && text[i] <= L'9')
            digits = true;
        else if (text[i] == L'.' && !point)
            point = true;
        else
            return false;
    }
    if (!digits)
        return false;
    price = StringToDouble(text);
    return std::isfinite(price);
}

bool OnTick(const Contract& c, double price)
{
    // Compares with a tolerance because decimal ticks are not exact in binary. With a tick of 0.2,
    // 3500.2 is about 17501 steps and passes; 3500.3 is 17501.5 and fails.
    const double steps = price / c.tick;
    return std::fabs(steps - std::round(steps)) < 1e-6;
}

// The price checks, and the price a market order takes.
const wchar_t* ScreenPrice(Order& o, const Contract& c)
{
    // A written price wins: the price type is looked at only when the text is empty.
    if (!o.priceText.empty()) {
        if (!ReadPrice(o.priceText, o.price))
            return L"报单价格无效";
        if (!OnTick(c, o.price))
            return L"报单价格不是最小变动价位的整数倍";
        if (o.price <= 0.0 && !c.allowsNegative)
            return L"报单价格无效";
        // Keeps the scaled price below 2147483647, the largest int32_t, before the conversion to a
        // raw price.
        if (std::fabs(o.price * c.divisor) > 2e9)
            return L"报单价格无效";
        const int32_t raw = c.ToRaw(o.price);
        QuoteRecord quote = c.quote;
        // A limit of 0 counts as not set, each side on its own. A price equal to a limit passes:
        // with an upper limit of 38500, raw 38500 goes on and 38501 is refused.
        if ((UpperLimit(quote) != 0 && raw > UpperLimit(quote)) || (LowerLimit(quote) != 0 && raw < LowerLimit(quote)))
            return L"报单价格超出涨跌停板";
        return nullptr;
    }
    if (o.priceType.empty())
        return L"报单价格无效";
    // A buy (L'0') takes the best ask, a sell the best bid; 0 means nobody quotes that side.
    const int32_t best = o.direction == L'0' ? c.quote.ask1 : c.quote.bid1;
    if (best == 0)
        return L"没有对手价，市价单无法成交";
    o.market = true;
    o.price = c.FromRaw(best);
    return nullptr;
}

}  // namespace

Order ReadOrderRequest(const Json::Value& request)
{
    Order o;
    o.exchange = MemberText(request, kExchange.key);
    o.code = MemberText(request, kContract.key);
    o.direction = MemberChar(request, kDirection.key);
    o.offset = MemberChar(request, kOffset.key);
    o.hedge = MemberChar(request, kHedgeFlag.key);
    if (o.hedge == L'\0')
        o.hedge = L'1';
    o.priceType = MemberText(request, kPriceType.key);
    o.priceText = MemberText(request, kPrice.key);
    o.timeCondition = MemberChar(request, kTimeCondition.key);
    o.volumeCondition = MemberChar(request, kVolumeCondition.key);
    if (o.timeCondition == L'\0')
        o.timeCondition = L'3';
    if (o.volumeCondition == L'\0')
        o.volumeCondition = L'1';
    const long long quantity = MemberInt(request, kLots.key, 0);
    // The range is tested on the wide integer before the cast, so a huge number becomes 0 instead
    // of being cut to some valid-looking quantity.
    o.quantity = quantity > 0 && quantity <= kMaxQuantity ? static_cast<int>(quantity) : 0;
    return o;
}

OrderScreening ScreenOrder(Order& o, const Contract& c, const TradingState& state, const PreTradeLimits& limits)
{
    auto refused = [](const wchar_t* why, bool byLimit = false) { return OrderScreening{why, byLimit}; };
    if (!state.connected)
        return refused(L"交易未连接");
    if (state.locked)
        return refused(L"交易已锁定");
    // Account kind 0 goes only with securities contracts and other kinds only with the rest;
    // either mismatch is refused.
    if ((state.accountKind == 0) != c.securities)
        return refused(L"账号不能交易该合约");
    if (o.direction != L'0' && o.direction != L'1')
        return refused(L"买卖方向无效");
    if (o.quantity == 0)
        return refused(L"报单数量无效");
    // The price is not settled yet, so 0.0 is passed and the order's value is left to the second
    // call below.
    if (const wchar_t* why = CheckPreTradeLimits(limits, o.quantity, 0.0, c.multiplier))
        return refused(why, true);
    if (o.hedge != L'1' && o.hedge != L'2' && o.hedge != L'3')
        return refused(L"投机套保标志无效");
    if (o.hedge == L'2' && !c.arbitrage)
        return refused(L"合约不支持套利");
    const bool immediate = o.timeCondition == L'1';
    // Picks the bit the contract's mask must hold. Time condition L'1' needs 4 with volume
    // condition L'3' and 2 otherwise, L'2' needs 8, and others need none. A mask of 6 thus takes
    // both kinds of L'1' and refuses L'2'.
    const int wanted = immediate ? (o.volumeCondition == L'3' ? 4 : 2) : (o.timeCondition == L'2' ? 8 : 0);
    if (wanted != 0 && (c.timeConditionMask & wanted) == 0)
        return refused(L"合约不支持该时间条件");
    if (const wchar_t* why = ScreenPrice(o, c))
        return refused(why);
    // The value is checked at the price the order would take, so a market
    // order counts at the best opposite price.
    if (const wchar_t* why = CheckPreTradeLimits(limits, o.quantity, o.price, c.multiplier))
        return refused(why, true);
    return OrderScreening{};
}

}  // namespace Terminal
}  // namespace Zenro
