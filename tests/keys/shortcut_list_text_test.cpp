#include <gtest/gtest.h>

#include "keys/shortcut_list_text.h"
#include "support/fake_host.h"

using Zenro::Keys::BuildShortcutList;
using Zenro::Keys::ShortcutListContent;
using Zenro::Keys::ShortcutRowText;

namespace {

using ZrtTest::ParseJson;

TEST(ShortcutListText, EveryRowKind)
{
    const struct {
        const char* row;
        const wchar_t* text;
    } kCases[] = {
        {R"({"控制键":2,"快捷键":112,"动作":15,"买卖":48,"开平":48})", L"Ctrl+F1 买 开仓 报单需确认"},
        {R"({"控制键":2,"快捷键":112,"动作":16,"买卖":49,"开平":50})", L"Ctrl+F1 卖 自动 报单无需确认"},
        {R"({"控制键":0,"快捷键":113,"动作":15,"买卖":49,"开平":49})", L"F2 卖 平仓 报单需确认"},
        {R"({"控制键":0,"快捷键":9,"动作":15,"买卖":48,"开平":48})", L" 买 开仓 报单需确认"},
        {R"({"控制键":0,"快捷键":118,"动作":7})", L"F7 增加下单数量（1）"},
        {R"({"控制键":0,"快捷键":119,"动作":8,"增减下单数量":5})", L"F8 减少下单数量（5）"},
        {R"({"控制键":0,"快捷键":118,"动作":7,"增减下单数量":"5"})", L"F7 增加下单数量（1）"},
        {R"({"控制键":0,"快捷键":118,"动作":7,"增减下单数量":2.5})", L"F7 增加下单数量（1）"},
        {R"({"控制键":0,"快捷键":9,"动作":21})", L" 一键平仓"},
        {R"({"控制键":1,"快捷键":65,"动作":0})", L"Alt+A 无"},
        {R"({"控制键":0,"快捷键":65,"动作":30})", L"A 无"},
        {R"({"控制键":4,"快捷键":101,"动作":22})", L"Shift+小键盘 5 一键锁仓(需确认)"},
        // Members are truncated: the mask to 8 bits, the key to 16, direction and offset to 8.
        {R"({"控制键":258,"快捷键":65648,"动作":21})", L"Ctrl+F1 一键平仓"},
        {R"({"控制键":0,"快捷键":112,"动作":16,"买卖":304,"开平":305})", L"F1 买 平仓 报单无需确认"},
        // Booleans read 0 or 1, reals are truncated, texts read 0.
        {R"({"控制键":0,"快捷键":112,"动作":true})", L"F1 激活合约"},
        {R"({"控制键":0,"快捷键":112,"动作":15.9,"买卖":48.7,"开平":49.2})", L"F1 买 平仓 报单需确认"},
        {R"({"控制键":"2","快捷键":112,"动作":16})", L"F1 卖 自动 报单无需确认"},
        {R"({"控制键":0,"快捷键":112,"动作":1e300})", L"F1 无"},
        {"5", L" 无"},
        {"\"row\"", L" 无"},
        {"null", L" 无"},
        {"[15]", L" 无"},
    };
    for (const auto& c : kCases) EXPECT_EQ(ShortcutRowText(ParseJson(c.row)), c.text) << c.row;
}

TEST(ShortcutListText, ListsAnArrayAsStored)
{
    const ShortcutListContent list = BuildShortcutList(ParseJson(R"({"限制其他快捷键":true,"下单快捷键":[
        {"控制键":0,"快捷键":112,"动作":21},{"控制键":0,"快捷键":112,"动作":21},{"动作":0}]})"));
    EXPECT_TRUE(list.restrictOtherHotKeys);
    EXPECT_EQ(list.items, (std::vector<std::wstring>{L"F1 一键平仓", L"F1 一键平仓", L" 无"}));
}

TEST(ShortcutListText, OnlyAnArrayIsListed)
{
    for (const char* settings : {R"({"下单快捷键":{"a":{"控制键":0,"快捷键":112,"动作":21}}})",
                                 R"({"下单快捷键":null})", R"({"限制其他快捷键":"true"})", "null", "[1]"}) {
        const ShortcutListContent list = BuildShortcutList(ParseJson(settings));
        EXPECT_TRUE(list.items.empty()) << settings;
        EXPECT_FALSE(list.restrictOtherHotKeys) << settings;
    }
}

}  // namespace
