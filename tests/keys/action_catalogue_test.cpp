#include <gtest/gtest.h>

#include <set>

#include "keys/action_catalogue.h"

using Zenro::Keys::GetActionName;
using Zenro::Keys::kFirstAction;
using Zenro::Keys::kLastAction;

namespace {

TEST(ActionCatalogue, NamesByIdentifier)
{
    const struct {
        int32_t action;
        const wchar_t* name;
    } kCases[] = {
        {0, L"无"},
        {27, L"无"},
        {-1, L"无"},
        {INT32_MIN, L"无"},
        {1, L"激活合约"},
        {6, L"设置超价（超1、超2、超3循环）"},
        {15, L"发出报单(需确认)"},
        {18, L"撤最近一条可撤委托"},
        {22, L"一键锁仓(需确认)"},
        {23, L"一键反手(需确认)"},
        {24, L"设置最新价"},
        {25, L"一键锁仓(无需确认)"},
        {26, L"一键反手(无需确认)"},
    };
    for (const auto& c : kCases) EXPECT_EQ(GetActionName(c.action), c.name) << c.action;
}

TEST(ActionCatalogue, EveryActionHasItsOwnName)
{
    std::set<std::wstring> names;
    for (int32_t action = kFirstAction; action <= kLastAction; ++action) {
        const std::wstring name = GetActionName(action);
        EXPECT_NE(name, L"无") << action;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 26u);
}

}  // namespace
