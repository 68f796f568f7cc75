#include <gtest/gtest.h>

#include "panel/display_model.h"
#include "panel/operation_log_line.h"
#include "support/fake_host.h"

namespace {

using ZrtTest::ParseJson;

// Passes prices through and ignores the fallback, so the table below tests the label arithmetic
// alone.
const ValidPrice kIdentity = [](int32_t price, int32_t) { return price; };

TEST(QuoteLine, TextsAndColoursByReference)
{
    const struct {
        const char* name;
        // The seventh number chooses the reference: 1 the fifth, 2 the fourth, 3 the sixth, 0 the
        // last price itself. "settlement" gives (350000 - 348000) / 348000 = 0.57%. The negative
        // case divides by the size of the reference, 1000 / 5000 = 20.00%, so a rise stays
        // positive.
        QuoteInputs in;
        // Prices are whole numbers: 349900 with divisor 100 and 2 decimals reads 3499.00. A bid or
        // ask of 0 reads "--", and without a static record, reference or divisor all three do.
        const wchar_t *bid, *ask, *last;
        // Each price is compared with the reference by itself: above rises, below falls, equal is
        // black, as the ask of 351000 in "close" shows.
        Colour bidColour, askColour, lastColour;
    } kCases[] = {
        {"settlement",
         {349900, 350100, 350000, 351000, 348000, 0, 1, true, 100, 2},
         L"3499.00",
         L"3501.00",
         L"3500.00 0.57%",
         kRiseColour,
         kRiseColour,
         kRiseColour},
        {"close",
         {349900, 351000, 350000, 351000, 348000, 0, 2, true, 100, 2},
         L"3499.00",
         L"3510.00",
         L"3500.00 -0.28%",
         kFallColour,
         kBlack,
         kFallColour},
        {"third reference",
         {0, 0, 3500, 0, 0, 3400, 3, true, 1, 0},
         L"--",
         L"--",
         L"3500 2.94%",
         kBlack,
         kBlack,
         kRiseColour},
        {"negative reference",
         {0, 0, -4000, 0, -5000, 0, 1, true, 100, 2},
         L"--",
         L"--",
         L"-40.00 20.00%",
         kBlack,
         kBlack,
         kRiseColour},
        {"last as reference",
         {3499, 3501, 3500, 0, 0, 0, 0, true, 1, 1},
         L"3499.0",
         L"3501.0",
         L"3500.0 0.00%",
         kFallColour,
         kRiseColour,
         kBlack},
        {"no reference",
         {349900, 350100, 350000, 0, 0, 0, 1, true, 100, 2},
         L"--",
         L"--",
         L"-- --",
         kBlack,
         kBlack,
         kBlack},
        {"no static record",
         {349900, 350100, 350000, 0, 348000, 0, 1, false, 100, 2},
         L"--",
         L"--",
         L"-- --",
         kBlack,
         kBlack,
         kBlack},
        {"divisor 0",
         {349900, 350100, 350000, 0, 348000, 0, 1, true, 0, 2},
         L"--",
         L"--",
         L"-- --",
         kBlack,
         kBlack,
         kBlack},
    };
    for (const auto& c : kCases) {
        // The host offers no reference either, so a case without its own has none to fall back on.
        const QuoteLine line = BuildQuoteLine(c.in, kIdentity, [] { return 0; });
        EXPECT_EQ(line.bid.caption, L"买 ") << c.name;
        EXPECT_EQ(line.last.caption, L"最新 ") << c.name;
        EXPECT_EQ(line.bid.value, c.bid) << c.name;
        EXPECT_EQ(line.ask.value, c.ask) << c.name;
        EXPECT_EQ(line.last.value, c.last) << c.name;
        EXPECT_EQ(line.bid.valueColour, c.bidColour) << c.name;
        EXPECT_EQ(line.ask.valueColour, c.askColour) << c.name;
        EXPECT_EQ(line.last.valueColour, c.lastColour) << c.name;
    }
}

TEST(QuoteLine, HostReferenceAndPriceRules)
{
    QuoteInputs in{0, 0, 3500, 0, 0, 0, 1, true, 1, 0};
    // The mode's reference is 0: the host's reference price stands in.
    EXPECT_EQ(BuildQuoteLine(in, kIdentity, [] { return 3400; }).last.value, L"3500 2.94%");
    // The price rule turns the reference into 0: the change cannot be given.
    const ValidPrice dropsReference = [](int32_t price, int32_t fallback) { return price == 3400 ? fallback : price; };
    const QuoteLine line = BuildQuoteLine(in, dropsReference, [] { return 3400; });
    EXPECT_EQ(line.last.value, L"3500 --");
    EXPECT_EQ(line.last.valueColour, kRiseColour);
}

TEST(QuoteLine, ModeFromTheGlobalOptions)
{
    EXPECT_EQ(QuoteModeFromOptions(ParseJson(R"({"行情配置":{"内容窗口.公共参数.合约计算涨跌方式":2}})")), 2);
    // The setting's dotted name is one key, not a path, so the nested form is not found and the
    // default 1 applies.
    EXPECT_EQ(QuoteModeFromOptions(ParseJson(R"({"行情配置":{"内容窗口":{"公共参数":3}}})")), 1);
    EXPECT_EQ(QuoteModeFromOptions(Json::Value()), 1);
}

TEST(Positions, ProfitCaptionsAndColours)
{
    const struct {
        bool isLong;
        int quantity;
        // A profit of exactly 0 has no plus sign and takes the loss colour. A quantity of 0 or
        // less hides the profit whatever it is.
        double profit;
        const wchar_t *caption, *value;
        Colour colour;
    } kCases[] = {
        {true, 3, 0.0, L"持买 3", L" 0.00", kLossColour},     {true, 3, 12.5, L"持买 3", L" +12.50", kProfitColour},
        {false, 1, -7.25, L"持卖 1", L" -7.25", kLossColour}, {true, 2, kNoEstimate, L"持买 2", L"--", kProfitColour},
        {true, 0, 100.0, L"持买 --", L" --", kBlack},         {false, -1, 0.0, L"持卖 --", L" --", kBlack},
    };
    for (const auto& c : kCases) {
        const LabelText label = PositionLabel(c.isLong, c.quantity, c.profit);
        EXPECT_EQ(label.caption, c.caption);
        EXPECT_EQ(label.value, c.value);
        EXPECT_EQ(label.valueColour, c.colour);
        EXPECT_FALSE(label.setCaptionColour);  // the theme's red or green stays
    }
}

TEST(Positions, EstimateByDirectionAndAccountType)
{
    ProfitInputs in;
    in.tradeContract = ParseJson(R"({"244":"10"})");
    const Json::Value positions = ParseJson(R"([{"112":"0","135":"2","136":"3480","139":"3470"},
                                                {"112":"1","135":"1","136":"3520","139":"3530"},
                                                {"135":"1","136":"3500","139":"3500"}])");
    in.account = ParseJson(R"({"EAccountID":{"67":"8"}})");
    ProfitEstimate estimate = EstimateProfit(positions, 3500.0, in);
    // Account type "8" measures from "136": (3500 - 3480) * 2 * 10 = 400. Short positions gain the
    // other way, (3520 - 3500) * 1 * 10 = 200, and the third record adds 0.
    EXPECT_DOUBLE_EQ(estimate.longProfit, 400.0);
    EXPECT_DOUBLE_EQ(estimate.shortProfit, 200.0);  // a record without direction is short
    in.account = ParseJson(R"({"EAccountID":{"67":"0"}})");
    estimate = EstimateProfit(positions, 3500.0, in);
    // Type "0" measures from "139" instead: (3500 - 3470) * 2 * 10 = 600.
    EXPECT_DOUBLE_EQ(estimate.longProfit, 600.0);
    EXPECT_DOUBLE_EQ(estimate.shortProfit, 300.0);
    EXPECT_EQ(EstimateProfit(Json::Value(Json::arrayValue), 3500.0, in).longProfit, kNoEstimate);
}

TEST(Positions, MarkPriceAndWhenThereIsNone)
{
    ProfitInputs in;
    in.hasStatic = true;
    in.divisor = 10;
    in.last = 0;
    in.preSettle = 34800;
    in.preClose = 34700;
    in.usesSettlement = true;
    // With last at 0 the fallback decides: 34800 / 10 by settlement, 34700 / 10 by close.
    const ValidPrice fallbackWhenZero = [](int32_t price, int32_t fallback) { return price != 0 ? price : fallback; };
    EXPECT_DOUBLE_EQ(MarkPrice(in, fallbackWhenZero), 3480.0);
    in.usesSettlement = false;
    EXPECT_DOUBLE_EQ(MarkPrice(in, fallbackWhenZero), 3470.0);
    in.preClose = 0;
    EXPECT_DOUBLE_EQ(MarkPrice(in, fallbackWhenZero), 0.0);
    EXPECT_TRUE(CanEstimateProfit(in));
    in.allowsNegative = true;
    EXPECT_FALSE(CanEstimateProfit(in));
}

TEST(PendingOrders, SumsByDirectionInAnyContainer)
{
    const struct {
        const char* orders;
        int buy, sell;
    } kCases[] = {
        {R"([{"112":"0","130":"3"},{"112":"0","130":"4"},{"112":"1","130":"2"}])", 7, 2},
        {R"({"a":{"112":"1","130":"5"},"b":{"112":"0","130":1}})", 1, 5},
        {R"([{"112":0,"130":"3"},{"112":"2","130":"3"},{"130":"3"},7])", 0, 0},
        {"null", 0, 0},
        // Quantities that would wrap an int stay at its largest value.
        {R"([{"112":"0","130":"2147483647"},{"112":"0","130":"2147483647"}])", 2147483647, 0},
        // Lots read as the C library reads a number; only the exact texts
        // "0" and "1" are directions.
        {R"([{"112":"0","130":" 3"},{"112":"0","130":"4x"},{"112":"1","130":"-2"},{"112":"1","130":"7e2"},
            {"112":"0","130":"999999999999999999"},{"112":"00","130":"5"},{"112":"1 ","130":"5"}])",
         2147483647, 5},
        {R"([{"112":"1","130":"99999999999999999999"},{"112":"1","130":""},{"112":"1","130":"-"}])", 0, 2147483647},
    };
    for (const auto& c : kCases) {
        const PendingSums sums = SumPendingOrders(ParseJson(c.orders));
        EXPECT_EQ(sums.buy, c.buy) << c.orders;
        EXPECT_EQ(sums.sell, c.sell) << c.orders;
    }
    EXPECT_EQ(PendingLabel(true, 7).caption, L"挂买 7");
    EXPECT_EQ(PendingLabel(false, 0).caption, L"挂卖 --");
    EXPECT_FALSE(PendingLabel(true, 7).setValue);
}

TEST(MaxOpen, CaptionsBeforeAndAfterTheAnswer)
{
    EXPECT_EQ(MaxOpenLabel(true, false, 0).caption, L"买开 --");
    EXPECT_EQ(MaxOpenLabel(false, false, 9).caption, L"卖开 --");
    EXPECT_EQ(MaxOpenLabel(true, true, 7).caption, L"买开≤7");
    // After an answer 0 is a real figure and is shown; before one even the 9 above is ignored.
    EXPECT_EQ(MaxOpenLabel(false, true, 0).caption, L"卖开≤0");
}

TEST(OperationLog, LineFormat)
{
    // Hours, minutes and seconds are padded to two digits.
    EXPECT_EQ(OperationLogLine(9, 5, 7, L"激活合约"), L"09:05:07 激活合约");
    EXPECT_EQ(OperationLogLine(23, 59, 0, L""), L"23:59:00 ");
    EXPECT_EQ(OperationLogLine(100, -1, 7, L"x"), L"100:-1:07 x");  // out of range: the digits it needs
}

}  // namespace
