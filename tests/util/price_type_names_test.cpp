/*
 * Checks the names given for one-character order codes, first pair by pair, then by counting how
 * many characters have a price type name at all.
 */
#include <gtest/gtest.h>

#include "util/price_type_names.h"

using Zenro::Utility::GetDirectionName;
using Zenro::Utility::GetHedgeFlagName;
using Zenro::Utility::GetPriceTypeName;

namespace {

TEST(PriceTypeNames, NamesByFirstCharacter)
{
    // Only the first character decides, so "15" is named like "1". An empty code, a gap such as
    // "k" and the uppercase "D" all give an empty name.
    const struct {
        const wchar_t* code;
        const wchar_t* name;
    } kCases[] = {
        {L"1", L"对手价"},   {L"4", L"挂单价"},
        {L"5", L"最新价"},   {L"d", L"涨停价"},
        {L"e", L"跌停价"},   {L"i", L"停板价"},
        {L"9", L"一档剩撤"}, {L"j", L"挂单价超一"},
        {L"q", L"限价FOK"},  {L"w", L"全额成交或撤销(深圳)"},
        {L"15", L"对手价"},  {L"", L""},
        {L"f", L""},         {L"k", L""},
        {L"n", L""},         {L"x", L""},
        {L"0", L""},         {L"D", L""},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(GetPriceTypeName(c.code), c.name) << std::string(c.code, c.code + wcslen(c.code));
}

TEST(PriceTypeNames, TwentySevenCodesHaveNames)
{
    int named = 0;
    // The count catches a code gained or lost outside the pairs above.
    for (wchar_t c = 1; c < 0x3000; ++c) named += GetPriceTypeName(std::wstring(1, c)).empty() ? 0 : 1;
    EXPECT_EQ(named, 27);
}

TEST(OrderCodeNames, DirectionsAndHedgeFlags)
{
    EXPECT_EQ(GetDirectionName(L'0'), L"买入");
    EXPECT_EQ(GetDirectionName(L'j'), L"担保品划出");
    EXPECT_EQ(GetDirectionName(L'k'), L"");
    EXPECT_EQ(GetHedgeFlagName(L'3'), L"保值");
    EXPECT_EQ(GetHedgeFlagName(L'4'), L"");
}

}  // namespace
