/*
 * Checks how an option switching key finds its target contract. BuildStrikeChain groups listed
 * options into a chain, FindOptionTarget moves from the current type, strike and month to a
 * neighbour in it, and OptionSwitchState keeps the chain and the current option between key
 * presses. The state must be given its current option and its chain before it is asked for a
 * target. The descriptor and log text helpers that go with the switch are tested here too.
 */
#include <gtest/gtest.h>

#include "panel/option_chain.h"
#include "panel/option_state.h"

using Zenro::Keys::kOptionCallPutSwitch;
using Zenro::Keys::kOptionMonthSwitch;
using Zenro::Keys::kOptionStrikeAtTheMoney;
using Zenro::Keys::kOptionStrikeDown;
using Zenro::Keys::kOptionStrikeUp;

namespace {

// The code is the only part that differs between the test's options, so comparing codes is enough
// to identify a target.
Zenro::STKPTR Key(const std::wstring& code)
{
    return Zenro::STKPTR{2, code, 0, 0};
}

// Strikes 2800 to 3100 in months A, B, C, with calls and puts, except that
// 3100 lacks month C; 3200 is listed in month A for calls only.
StrikeChain Series()
{
    std::vector<ChainOption> options;
    for (int32_t strike : {2800, 2900, 3000, 3100}) {
        for (const wchar_t* month : {L"A", L"B", L"C"}) {
            if (strike == 3100 && std::wstring(month) == L"C")
                continue;
            // Codes spell out type, month and strike, as in CA-2800 for the call and PA-2800 for
            // the put, so an expected target can be read straight from its text.
            const std::wstring stem = std::wstring(month) + L"-" + std::to_wstring(strike);
            options.push_back({month, Key(L"C" + stem), -1, strike});
            options.push_back({month, Key(L"P" + stem), 1, strike});
        }
    }
    options.push_back({L"A", Key(L"CA-3200"), -1, 3200});
    // An option of type 0 is neither call (-1) nor put (1); no case expects it as a target.
    options.push_back({L"A", Key(L"untyped"), 0, 2850});
    return BuildStrikeChain(options);
}

TEST(OptionChain, TargetsOfTheSwitchingKeys)
{
    const StrikeChain chain = Series();
    // Only the at-the-money key has a result here that depends on this price: 2950 lies 50 from
    // both 2900 and 3000.
    const auto price = [] { return 2950; };
    // A move changes one of type, month and strike and keeps the other two, and it fails when that
    // exact contract is not listed. A strike step does not skip ahead: from 3000 in month C the
    // next strike 3100 has no C, so there is no target. A month step does skip: from 3100 in month
    // B it passes over the absent C and wraps to A.
    const struct {
        long command;
        int type;
        int32_t strike;
        const wchar_t* month;
        bool found;
        const wchar_t* target;
    } kCases[] = {
        {kOptionCallPutSwitch, -1, 3000, L"A", true, L"PA-3000"},
        {kOptionCallPutSwitch, 1, 3000, L"A", true, L"CA-3000"},
        {kOptionCallPutSwitch, -1, 3050, L"A", false, L""},
        {kOptionMonthSwitch, -1, 3000, L"A", true, L"CB-3000"},
        {kOptionMonthSwitch, 1, 3000, L"C", true, L"PA-3000"},  // wraps to the first month
        {kOptionMonthSwitch, -1, 3100, L"B", true, L"CA-3100"},
        {kOptionStrikeAtTheMoney, -1, 2800, L"A", true, L"CA-3000"},  // 2950 ties between 2900 and 3000: the higher
        {kOptionStrikeUp, -1, 2900, L"C", true, L"CC-3000"},
        {kOptionStrikeUp, -1, 3000, L"C", false, L""},   // 3100 lacks month C
        {kOptionStrikeDown, 1, 2800, L"A", false, L""},  // already the lowest
        {kOptionStrikeDown, 1, 3100, L"A", true, L"PA-3000"},
        {kOptionStrikeUp, -1, 2950, L"A", false, L""},      // a strike not in the chain
        {kOptionCallPutSwitch, 0, 3000, L"A", false, L""},  // a type other than call or put
        {kOptionMonthSwitch, 0, 3050, L"A", false, L""},
        {kOptionCallPutSwitch, -1, 3200, L"A", false, L""},  // no put listed beside the call
        {kOptionStrikeUp, 1, 3100, L"A", false, L""},        // the next strike has no put
        {kOptionStrikeUp, -1, 3100, L"A", true, L"CA-3200"},
        {14, -1, 3000, L"A", false, L""},
    };
    for (const auto& c : kCases) {
        // A fresh target for each case, so that a failed search is seen to leave the code empty.
        Zenro::STKPTR target;
        EXPECT_EQ(FindOptionTarget(chain, c.command, c.type, c.strike, c.month, price, target), c.found)
            << c.command << " " << c.strike;
        EXPECT_EQ(target.code, c.target) << c.command << " " << c.strike;
    }
    Zenro::STKPTR target;
    EXPECT_FALSE(FindOptionTarget(StrikeChain(), kOptionCallPutSwitch, -1, 3000, L"A", price, target));
}

TEST(OptionChain, AtTheMoneyStrike)
{
    const StrikeChain chain = Series();
    // The search looks only at strikes listed in the given month, and 0 means none was found. For
    // 1000 the nearest strike, 2800, is 1800 away, more than the price itself, so it does not
    // count.
    EXPECT_EQ(FindAtTheMoneyStrike(chain, 2950, L"A"), 3000);
    EXPECT_EQ(FindAtTheMoneyStrike(chain, 2890, L"A"), 2900);
    EXPECT_EQ(FindAtTheMoneyStrike(chain, 3200, L"C"), 3000);  // 3100 has no month C
    EXPECT_EQ(FindAtTheMoneyStrike(chain, 1000, L"A"), 0);     // every strike is farther than the price
    EXPECT_EQ(FindAtTheMoneyStrike(chain, 2950, L"Z"), 0);
}

TEST(OptionChain, DescriptorFieldsAndLogTexts)
{
    // Fields count from 1, and a field past the end reads the same as an empty one. The last
    // argument is a buffer size that includes the terminator, so 128 leaves room for 127
    // characters.
    EXPECT_EQ(GetDelimitedField(L"m|2705|C|3000", 1, L'|', 128), L"m");
    EXPECT_EQ(GetDelimitedField(L"m|2705|C|3000", 2, L'|', 128), L"2705");
    EXPECT_EQ(GetDelimitedField(L"m|2705", 3, L'|', 128), L"");
    EXPECT_EQ(GetDelimitedField(L"m||x", 2, L'|', 128), L"");
    EXPECT_EQ(GetDelimitedField(std::wstring(300, L'x'), 1, L'|', 128).size(), 127u);
    // The flag decides whether the strike is divided by the last argument: 3000 becomes 300 with
    // it and stays 3000 without it, and 29005 keeps its fraction as 2900.5. Type 1 is written as P
    // and -1 as C.
    EXPECT_EQ(OptionSwitchHostText(kOptionCallPutSwitch, 1, L"A", 3000, true, 10), L"期权切换认购认沽|P|A|300|");
    EXPECT_EQ(OptionSwitchHostText(kOptionCallPutSwitch, 1, L"A", 3000, false, 10), L"期权切换认购认沽|P|A|3000|");
    EXPECT_EQ(OptionSwitchHostText(kOptionStrikeAtTheMoney, -1, L"B", 29005, true, 10),
              L"期权切换回平值期权|C|B|2900.5|");
    EXPECT_EQ(OptionSwitchLogText(kOptionStrikeDown), L"期权行权价变小");
}

TEST(OptionSwitchState, TheChainIsRebuiltOnlyForANewProductAndSwitchesFromTheCurrentOption)
{
    OptionSwitchState state;
    state.AddMonth(L"io", L"A", {Key(L"CA-2800")});
    state.AddMonth(L"io", L"B", {Key(L"CB-2800")});
    // Must stop the test on failure, because the next line dereferences the pointer.
    ASSERT_NE(state.Months(L"io"), nullptr);
    EXPECT_EQ(state.Months(L"io")->size(), 2u);
    EXPECT_EQ(state.Months(L"other"), nullptr);

    // A true result tells the caller that the product changed and a new chain has to be set; the
    // same product again gives false, so the chain is kept.
    EXPECT_TRUE(state.SetCurrent(-1, 2900, L"B", L"io")) << "the first option's product is new";
    state.SetChain(Series());
    EXPECT_FALSE(state.SetCurrent(-1, 2900, L"B", L"io"));
    Zenro::STKPTR target;
    ASSERT_TRUE(state.FindTarget(
        kOptionCallPutSwitch, [] { return 0; }, target));
    EXPECT_EQ(target.code, L"PB-2900");
    // FindTarget does not move the current option. The put PB-2900 was found just before, yet the
    // step up still starts from the call at 2900 and gives CB-3000.
    ASSERT_TRUE(state.FindTarget(
        kOptionStrikeUp, [] { return 0; }, target));
    EXPECT_EQ(target.code, L"CB-3000");
    EXPECT_TRUE(state.SetCurrent(1, 2900, L"B", L"ho"));
    state.ClearCatalogue();
    EXPECT_EQ(state.Months(L"io"), nullptr);
}

}  // namespace
