#include <gtest/gtest.h>

#include <string>

#include "shortcut/action_rules.h"

using Zenro::Keys::kActivateContract;
using Zenro::Keys::kActivateQuantity;
using Zenro::Keys::kCancelAll;
using Zenro::Keys::kCancelBuy;
using Zenro::Keys::kCancelLast;
using Zenro::Keys::kCancelSell;
using Zenro::Keys::kClosePosition;
using Zenro::Keys::kDecreaseQuantity;
using Zenro::Keys::kFirstAction;
using Zenro::Keys::kIncreaseQuantity;
using Zenro::Keys::kLastAction;
using Zenro::Keys::kLockPositionConfirm;
using Zenro::Keys::kLockPositionNoConfirm;
using Zenro::Keys::kOptionCallPutSwitch;
using Zenro::Keys::kOptionStrikeDown;
using Zenro::Keys::kQueryMaxOpen;
using Zenro::Keys::kReversePositionConfirm;
using Zenro::Keys::kReversePositionNoConfirm;
using Zenro::Keys::kSendOrderConfirm;
using Zenro::Keys::kSendOrderNoConfirm;
using Zenro::Keys::kSetCounterpartyPrice;
using Zenro::Keys::kSetLastPrice;
using Zenro::Keys::kSetOverPrice;
using Zenro::Keys::kSetQueuePrice;

namespace {

TEST(ActionRules, GatesAndOperationLogLines)
{
    constexpr auto kOwn = ActionLogPlace::kByOperation;
    constexpr auto kBefore = ActionLogPlace::kBefore;
    constexpr auto kAfter = ActionLogPlace::kAfter;
    // Identifiers outside the range, such as 0, 27 and -5, must still yield a rule, one with no
    // gates and no line.
    const struct {
        int32_t action;
        bool contract, connection;
        ActionLogPlace place;
        const wchar_t* line;
    } kCases[] = {
        {0, false, false, kOwn, nullptr},
        {27, false, false, kOwn, nullptr},
        {-5, false, false, kOwn, nullptr},
        {kActivateContract, false, false, kOwn, nullptr},
        {kActivateQuantity, false, false, kOwn, nullptr},
        {kSetCounterpartyPrice, false, false, kAfter, L"设置对手价"},
        {kSetQueuePrice, false, false, kAfter, L"设置挂单价"},
        {kSetLastPrice, false, false, kAfter, L"设置最新价"},
        {kSetOverPrice, false, false, kOwn, nullptr},
        {kIncreaseQuantity, false, false, kOwn, nullptr},
        {kDecreaseQuantity, false, false, kOwn, nullptr},
        {kOptionCallPutSwitch, true, false, kOwn, nullptr},
        {kOptionStrikeDown, true, false, kOwn, nullptr},
        {kQueryMaxOpen, true, true, kAfter, L"查询可开"},
        {kSendOrderConfirm, true, true, kBefore, L"发出报单(需确认)"},
        {kSendOrderNoConfirm, true, true, kBefore, L"发出报单(无需确认)"},
        {kCancelAll, true, true, kBefore, L"撤所有可撤委托"},
        {kCancelLast, true, true, kAfter, L"撤最近一条可撤委托"},
        {kCancelBuy, true, true, kBefore, L"撤买单委托"},
        {kCancelSell, true, true, kBefore, L"撤卖单委托"},
        {kClosePosition, true, true, kBefore, L"一键平仓"},
        {kLockPositionConfirm, true, true, kBefore, L"一键锁仓（需确认）"},
        {kReversePositionConfirm, true, true, kBefore, L"一键反手（需确认）"},
        {kLockPositionNoConfirm, true, true, kBefore, L"一键锁仓（无需确认）"},
        {kReversePositionNoConfirm, true, true, kBefore, L"一键反手（无需确认）"},
    };
    for (const auto& c : kCases) {
        const ActionRule& rule = GetActionRule(c.action);
        EXPECT_EQ(rule.needsTradableContract, c.contract) << c.action;
        EXPECT_EQ(rule.needsConnection, c.connection) << c.action;
        EXPECT_EQ(rule.logPlace, c.place) << c.action;
        // A null line is replaced by "-" on both sides, because a std::wstring can't be built from
        // a null pointer.
        EXPECT_EQ(std::wstring(rule.logLine != nullptr ? rule.logLine : L"-"), c.line != nullptr ? c.line : L"-")
            << c.action;
    }
}

TEST(ActionRules, AFixedLineExactlyWhereTheDispatcherWritesOne)
{
    for (int32_t action = kFirstAction; action <= kLastAction; ++action) {
        const ActionRule& rule = GetActionRule(action);
        // Both sides are booleans, so this fails for a line with kByOperation as well as for a
        // null line with kBefore or kAfter.
        EXPECT_EQ(rule.logLine != nullptr, rule.logPlace != ActionLogPlace::kByOperation) << action;
        // An implication: needing the connection entails needing a tradable contract. The reverse
        // isn't required, as kOptionStrikeDown has the contract gate alone.
        EXPECT_TRUE(!rule.needsConnection || rule.needsTradableContract) << action;
    }
}

}  // namespace
