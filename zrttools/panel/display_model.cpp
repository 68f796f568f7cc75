#include "panel/display_model.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "host/record_members.h"
#include "util/format.h"
#include "util/json_read.h"
#include "util/number_text.h"

using Zenro::Utility::ClampToInt;
using Zenro::Utility::FindJsonMemberUtf8;
using Zenro::Utility::FormatString;
using Zenro::Utility::GetJsonInt;
using Zenro::Utility::GetJsonMember;
using Zenro::Utility::GetJsonString;
using Zenro::Utility::RecordInt;
using Zenro::Utility::RecordNumber;
using Zenro::Utility::RecordText;
using Zenro::Utility::TextToInt;

using namespace Zenro::RecordMember;

namespace {

// Takes 64 bits because the difference of two 32-bit prices may not fit in 32.
Colour ChangeColour(int64_t difference)
{
    return difference > 0 ? kRiseColour : difference < 0 ? kFallColour : kBlack;
}

// A value part in the contract's decimals; "%%.%dlf" builds the format.
std::wstring PriceText(int32_t decimals, double price)
{
    // Decimals of 2 build "%.2lf", so 3512.5 prints as 3512.50.
    const std::wstring format = FormatString(L"%%.%dlf", static_cast<int>(decimals));
    return FormatString(format.c_str(), price);
}

// A record's pending lots: read straight from the member's bytes when they
// are plain digits, as nearly every record's are (the panel sums thousands
// of them after each press); anything else as RecordInt reads it.
int64_t PendingLots(const Json::Value& order)
{
    const Json::Value* lots = FindJsonMemberUtf8(order, kLots.key);
    const char *begin = nullptr, *end = nullptr;
    if (lots == nullptr || !lots->isString() || !lots->getString(&begin, &end) || end - begin < 1 || end - begin > 18)
        return RecordInt(order, kLots.wide);
    int64_t value = 0;
    for (const char* c = begin; c != end; ++c) {
        if (*c < '0' || *c > '9')
            return RecordInt(order, kLots.wide);
        value = value * 10 + (*c - '0');
    }
    return ClampToInt(value);
}

}  // namespace

QuoteLine BuildQuoteLine(const QuoteInputs& in, const ValidPrice& validPrice,
                         const std::function<int32_t()>& referencePrice)
{
    int32_t ref = in.mode == 1 ? in.preSettle : in.mode == 2 ? in.preClose : in.mode == 3 ? in.reference3 : in.last;
    // The callback is asked only when the chosen reference is 0, and may itself be empty.
    if (ref == 0 && referencePrice)
        ref = referencePrice();

    QuoteLine line;
    line.bid = {L"买 ", L"--"};
    line.ask = {L"卖 ", L"--"};
    line.last = {L"最新 ", L"-- --"};
    // A divisor of 0 would divide by zero: the line keeps its placeholders.
    if (!in.hasStatic || ref == 0 || in.divisor == 0)
        return line;

    const double divisor = static_cast<double>(in.divisor);
    // The price rule may turn the reference into 0 here, after the test above, which is why the
    // percentage checks it again.
    ref = validPrice(ref, 0);
    auto side = [&](LabelText& label, int32_t raw) {
        // A raw price of 0 means no quote: the "--" placeholder and the theme's caption colour
        // both stay.
        if (raw == 0)
            return;
        const int32_t price = validPrice(raw, 0);
        label.setCaptionColour = true;
        // With divisor 10 and 1 decimal, a raw 35125 shows as 3512.5.
        label.value = PriceText(in.decimals, price / divisor);
        label.valueColour = ChangeColour(static_cast<int64_t>(price) - ref);
    };
    side(line.bid, in.bid);
    side(line.ask, in.ask);
    if (in.last != 0) {
        const int32_t last = validPrice(in.last, 0);
        const int64_t change = static_cast<int64_t>(last) - ref;
        if (ref != 0)
            line.last.value =
                PriceText(in.decimals, last / divisor) +
                FormatString(L" %.2lf%%", static_cast<double>(change) / std::fabs(static_cast<double>(ref)) * 100.0);
        else
            line.last.value = PriceText(in.decimals, last / divisor) + L" --";
        line.last.valueColour = ChangeColour(change);
        line.last.setCaptionColour = true;
    }
    return line;
}

int QuoteModeFromOptions(const Json::Value& options)
{
    return GetJsonInt(GetJsonMember(options, L"行情配置", Json::Value()), L"内容窗口.公共参数.合约计算涨跌方式", 1);
}

bool CanEstimateProfit(const ProfitInputs& in)
{
    return !in.allowsNegative && in.hasStatic && in.divisor > 0;
}

double MarkPrice(const ProfitInputs& in, const ValidPrice& validPrice)
{
    // The fallback stands in when the last price is not usable: last 0, settlement 35000 and
    // divisor 10 give 3500. The division relies on the divisor check in CanEstimateProfit.
    const int32_t fallback = in.usesSettlement ? in.preSettle : in.preClose;
    if (in.last == 0 && fallback == 0)
        return 0.0;
    return validPrice(in.last, fallback) / static_cast<double>(in.divisor);
}

ProfitEstimate EstimateProfit(const Json::Value& positions, double mark, const ProfitInputs& in)
{
    ProfitEstimate estimate;
    if ((!positions.isArray() && !positions.isObject()) || positions.empty())
        return estimate;
    estimate.longProfit = estimate.shortProfit = 0.0;
    const Json::Value id = GetJsonMember(in.account, kAccountId.wide, Json::Value());
    const std::wstring typeText = GetJsonString(id, kAccountType.wide, L"8");
    const int accountType = TextToInt(typeText);
    const int multiplier = RecordInt(in.tradeContract, kMultiplier.wide);
    for (const Json::Value& position : positions) {
        const double average =
            RecordNumber(position, (accountType == 0 || accountType == 5) ? kAveragePrice.wide : kOpenAverage.wide);
        const int quantity = RecordInt(position, kPositionLots.wide);
        if (RecordText(position, kDirection.wide).rfind(L"0", 0) == 0)
            estimate.longProfit += (mark - average) * quantity * multiplier;
        else
            estimate.shortProfit += (average - mark) * quantity * multiplier;
    }
    return estimate;
}

LabelText PositionLabel(bool isLong, int quantity, double profit)
{
    const wchar_t* side = isLong ? L"持买" : L"持卖";
    LabelText label;
    if (quantity <= 0) {
        label.caption = std::wstring(side) + L" --";
        label.value = L" --";
        label.valueColour = kBlack;
        return label;
    }
    label.caption = FormatString(L"%s %d", side, quantity);
    if (profit == kNoEstimate)
        label.value = L"--";
    else
        label.value = FormatString(profit > 0 ? L" +%.2f" : L" %.2f", profit);
    // No estimate counts as above 0, as the largest double is.
    label.valueColour = profit > 0 ? kProfitColour : kLossColour;
    return label;
}

PendingSums SumPendingOrders(const Json::Value& orders)
{
    PendingSums sums;
    if (!orders.isArray() && !orders.isObject())
        return sums;
    int64_t buy = 0, sell = 0;
    // Container order, for an object too (an index into an object is no member).
    for (const Json::Value& order : orders) {
        // Exactly the text "0" or "1".
        const Json::Value* direction = FindJsonMemberUtf8(order, kDirection.key);
        const char *begin = nullptr, *end = nullptr;
        if (direction == nullptr || !direction->isString() || !direction->getString(&begin, &end) || end - begin != 1)
            continue;
        if (*begin == '0')
            buy += PendingLots(order);
        else if (*begin == '1')
            sell += PendingLots(order);
    }
    sums.buy = ClampToInt(buy);
    sums.sell = ClampToInt(sell);
    return sums;
}

LabelText PendingLabel(bool isBuy, int quantity)
{
    LabelText label;
    const wchar_t* side = isBuy ? L"挂买" : L"挂卖";
    label.caption = quantity > 0 ? FormatString(L"%s %d", side, quantity) : std::wstring(side) + L" --";
    label.setValue = false;
    return label;
}

LabelText MaxOpenLabel(bool isBuy, bool answered, int quantity)
{
    LabelText label;
    const wchar_t* side = isBuy ? L"买开" : L"卖开";
    // An answered 0 shows as "≤0", which keeps it distinct from the "--" of a query still waiting.
    label.caption = answered ? FormatString(L"%s≤%d", side, quantity) : std::wstring(side) + L" --";
    label.setValue = false;
    return label;
}
