// What the panel's quote, position, pending-order and maximum-open labels
// show, computed from plain values; the dialog gathers them and applies the
// result to its two-part labels.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <functional>
#include <string>

#include "host/panel_values.h"
#include "util/json_read.h"

// A COLORREF value: red in the low byte.
using Colour = uint32_t;
constexpr Colour Rgb(unsigned r, unsigned g, unsigned b)
{
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr Colour kBlack = 0;
constexpr Colour kRiseColour = Rgb(204, 36, 34);
constexpr Colour kFallColour = Rgb(12, 139, 94);
constexpr Colour kProfitColour = Rgb(255, 0, 0);
constexpr Colour kLossColour = Rgb(0, 125, 0);

// Stands for "no estimate" in the profit figures.
constexpr double kNoEstimate = kNoPrice;

// A two-part label: caption (part 0) and value (part 1), each with a colour.
struct LabelText {
    std::wstring caption, value;
    Colour captionColour = kBlack, valueColour = kBlack;
    bool setValue = true;  // false: part 1 is left as it is
    // false: the caption keeps the colour the theme gave it
    bool setCaptionColour = false;
};

// The host's price rule: the price when usable, else the fallback.
using ValidPrice = std::function<int32_t(int32_t price, int32_t fallback)>;

struct QuoteInputs {
    int32_t bid = 0, ask = 0, last = 0, preClose = 0, preSettle = 0, reference3 = 0;  // raw
    int mode = 0;  // change calculation: 1 settlement, 2 close, 3 third reference, else last
    bool hasStatic = false;
    int32_t divisor = 1;
    int32_t decimals = 0;
};

struct QuoteLine {
    LabelText bid, ask, last;
};

// referencePrice is asked when the mode's reference is 0.
QuoteLine BuildQuoteLine(const QuoteInputs& in, const ValidPrice& validPrice,
                         const std::function<int32_t()>& referencePrice);

// The mode from the global options: "行情配置" -> "内容窗口.公共参数.合约计算涨跌方式", 1 by default.
int QuoteModeFromOptions(const Json::Value& options);

struct ProfitInputs {
    bool allowsNegative = false;
    bool hasStatic = false;
    int32_t divisor = 0;
    int32_t last = 0, preSettle = 0, preClose = 0;  // raw
    bool usesSettlement = false;
    Json::Value account;        // "EAccountID" -> "67" the account type
    Json::Value tradeContract;  // "244" the multiplier
};

struct ProfitEstimate {
    double longProfit = kNoEstimate, shortProfit = kNoEstimate;
};

// Whether the estimate can be made at all (a contract without negative
// prices, with a static record and a divisor above 0).
bool CanEstimateProfit(const ProfitInputs& in);
// The mark price in currency for the estimate.
double MarkPrice(const ProfitInputs& in, const ValidPrice& validPrice);
// Long and short floating profit of the position records at mark; no
// estimate when there is no record.
ProfitEstimate EstimateProfit(const Json::Value& positions, double mark, const ProfitInputs& in);
// "持买 3" / " +12.50", or "持卖 --" / " --".
LabelText PositionLabel(bool isLong, int quantity, double profit);

struct PendingSums {
    int buy = 0, sell = 0;
};
PendingSums SumPendingOrders(const Json::Value& orders);
// "挂买 7" or "挂买 --"; the value part is left alone.
LabelText PendingLabel(bool isBuy, int quantity);

// "买开 --" while asking; "买开≤7" with the answer.
LabelText MaxOpenLabel(bool isBuy, bool answered, int quantity);
