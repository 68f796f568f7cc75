#include <gtest/gtest.h>

#include "panel/cancel_choice.h"
#include "panel/position_checks.h"
#include "support/fake_host.h"
#include "util/json_read.h"

using Zenro::Keys::kCancelAll;
using Zenro::Keys::kCancelBuy;
using Zenro::Keys::kCancelLast;
using Zenro::Keys::kCancelSell;

namespace {

using ZrtTest::ParseJson;

TEST(CancelChoice, MostRecentOrderByTimeThenNumber)
{
    const struct {
        // The largest "160" wins and "159" decides between equals. In the first row A, C and B
        // give C, whose "159" is "2".
        const char* orders;
        const char* chosen;  // its "159", empty for none
    } kCases[] = {
        {R"([{"160":"A","159":"1"},{"160":"C","159":"2"},{"160":"B","159":"3"}])", "2"},
        {R"([{"160":"20270104 09:30:00","159":"00000007"},{"160":"20270104 09:30:00","159":"00000007"}])", "00000007"},
        {R"([{"159":""},{"160":"0","159":"9"}])", "9"},  // an empty key is replaced by the next
        {R"([{"160":"B","159":"1"},{"160":"A","159":"2"}])", "1"},
        {R"([{"160":20270104,"159":5},{"160":20270104,"159":6}])", "6"},  // numbers as their decimal text
        {"[]", ""},
        {"null", ""},
    };
    for (const auto& c : kCases) {
        const Json::Value chosen = ChooseMostRecentOrder(ParseJson(c.orders));
        EXPECT_EQ(chosen.isNull() ? std::string() : chosen["159"].asString(), c.chosen) << c.orders;
    }
    // Equal keys keep the first record.
    const Json::Value tie =
        ChooseMostRecentOrder(ParseJson(R"([{"160":"X","159":"1","n":1},{"160":"X","159":"1","n":2}])"));
    // The member n only marks which of the two equal records came back: a later one must be
    // strictly greater to replace the first.
    EXPECT_EQ(tie["n"].asInt(), 1);
}

TEST(CancelChoice, FiltersTextsAndQuestions)
{
    const Json::Value key = ParseJson(R"({"54":"SHFE","63":"c"})");
    // The key is extended, not replaced: "119" takes the character given, and "112" is "0" for
    // buy, "1" for sell and absent for cancel all. Cancelling the last order uses the bare key.
    EXPECT_EQ(CancelFilter(kCancelBuy, key, L'1'), ParseJson(R"({"54":"SHFE","63":"c","119":"1","112":"0"})"));
    EXPECT_EQ(CancelFilter(kCancelSell, key, L'3'), ParseJson(R"({"54":"SHFE","63":"c","119":"3","112":"1"})"));
    EXPECT_EQ(CancelFilter(kCancelAll, key, L'2'), ParseJson(R"({"54":"SHFE","63":"c","119":"2"})"));
    EXPECT_EQ(CancelFilter(kCancelLast, key, L'2'), key);

    // The character chooses the bracketed word: 1 for 投机, 2 for 套利 and 3 for 保值. The texts for the
    // last order leave it out.
    EXPECT_EQ(NothingToCancelText(kCancelSell, L"c", L'3'), L"合约c没有可撤卖出（保值）委托，撤单操作终止！");
    EXPECT_EQ(NothingToCancelText(kCancelAll, L"c", L'1'), L"合约c没有可撤（投机）委托，撤单操作终止！");
    EXPECT_EQ(NothingToCancelText(kCancelLast, L"c", L'1'), L"当前没有可撤委托，撤单操作终止！");
    EXPECT_EQ(CancelQuestion(kCancelBuy, L"rb2701", L'1'), L"是否撤销合约（rb2701）所有买入（投机）可撤委托？");
    EXPECT_EQ(CancelQuestion(kCancelLast, L"rb2701", L'1'), L"是否撤销合约（rb2701）最近一笔未成交委托？");
    EXPECT_EQ(CancelQuestion(kCancelAll, L"rb2701", L'2'), L"是否撤销合约（rb2701）所有（套利）可撤委托？");
    EXPECT_EQ(CancelQuestion(21, L"rb2701", L'1'), L"");
    EXPECT_EQ(CancelDeclinedText(kCancelLast), L"常规|用户取消一键撤最后|");
    EXPECT_EQ(CancelDeclinedText(kCancelSell), L"键盘下单|用户取消一键撤卖|");
}

TEST(CancelChoice, TheBitOfFour)
{
    // Only the bit of value 4 counts: 5 is 101 and 12 is 1100 in binary, both with it, while 3 is
    // 011 and 8 is 1000.
    for (int result : {5, 4, 12}) EXPECT_TRUE(SomeNotCancellable(result)) << result;
    for (int result : {0, 1, 2, 3, 8}) EXPECT_FALSE(SomeNotCancellable(result)) << result;
}

TEST(PositionChecks, AvailableQuantityBySide)
{
    const struct {
        const char* positions;
        int longAvailable, shortAvailable;
        // Reversing needs exactly one side with something available. 3 long and 1 short gives
        // BothSides, records that add up to 0 give NothingAvailable, and no record at all gives
        // NoPosition.
        ReverseCheck reverse;
    } kCases[] = {
        {R"([{"112":"0","137":"2"},{"112":"1","137":"0"}])", 2, 0, ReverseCheck::Go},
        {R"([{"112":"0","137":"3"}])", 3, 0, ReverseCheck::Go},
        {R"([{"112":"0","137":"3"},{"112":"1","137":"1"}])", 3, 1, ReverseCheck::BothSides},
        {R"([{"112":"0","137":"0"}])", 0, 0, ReverseCheck::NothingAvailable},
        {R"([{"137":"4"}])", 0, 4, ReverseCheck::Go},                                    // no direction counts as short
        {R"([{"112":"0"},{"112":"0","137":5}])", 0, 0, ReverseCheck::NothingAvailable},  // missing or not text: 0
        {"[]", 0, 0, ReverseCheck::NoPosition},
        {"null", 0, 0, ReverseCheck::NoPosition},
        // Sums that would wrap an int stay at its largest value, not a negative one.
        {R"([{"112":"0","137":"2147483647"},{"112":"0","137":"2147483647"}])", 2147483647, 0, ReverseCheck::Go},
    };
    for (const auto& c : kCases) {
        const Json::Value positions = ParseJson(c.positions);
        const AvailableSides sides = SumAvailable(positions);
        EXPECT_EQ(sides.longAvailable, c.longAvailable) << c.positions;
        EXPECT_EQ(sides.shortAvailable, c.shortAvailable) << c.positions;
        EXPECT_EQ(CheckReverse(positions), c.reverse) << c.positions;
    }
}

TEST(PositionChecks, ParametersAndTexts)
{
    // The second argument is translated: 2 puts "1" in "41" and 1 puts "3" there. The first goes
    // into "40" unchanged.
    EXPECT_EQ(OneKeyOrderParams(L"1", 2), ParseJson(R"({"40":"1","41":"1","42":"1"})"));
    EXPECT_EQ(OneKeyOrderParams(L"5", 1), ParseJson(R"({"40":"5","41":"3","42":"1"})"));
    EXPECT_EQ(PositionFilter(ParseJson(R"({"54":"SHFE","63":"rb2701"})"), L'1'),
              ParseJson(R"({"54":"SHFE","63":"rb2701","119":"1"})"));
    EXPECT_EQ(CloseNothingAvailableText(L"rb2701"), L"合约（rb2701)的可用持仓为0，平仓操作终止！");
    EXPECT_EQ(ReverseRefusalText(ReverseCheck::BothSides, L"rb2701"),
              L"合约（rb2701)买、卖方向均有持仓，反手操作终止。");
    EXPECT_EQ(ReverseRefusalText(ReverseCheck::NothingAvailable, L"x"), L"合约（x)可用持仓为0，反手操作终止。");
    EXPECT_EQ(ReverseRefusalText(ReverseCheck::NoPosition, L"x"), L"合约（x)没有持仓，反手操作终止。");
    EXPECT_EQ(ReverseRefusalText(ReverseCheck::Go, L"x"), L"");
}

}  // namespace
