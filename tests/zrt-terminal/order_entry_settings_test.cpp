/*
 * Checks how order entry parameters are read from stored JSON records and written back, and which
 * page an instruction's tabs select. The central case is a round trip: three records are read into
 * one settings object, a few fields change, and the result is written over the records as read, so
 * members without a field of their own must survive. J builds inputs and expectations alike, and
 * whole objects are compared, so a lost or an extra member fails the test.
 */
#include "order_entry_settings.h"
#include "settings_pages.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <memory>
#include <string>

#include "support/fake_host.h"
#include "util/text_codec.h"

namespace {

Json::Value J(const std::string& text)
{
    return ZrtTest::ParseJson(text);
}

TEST(OrderEntrySettings, ReadsTheDefaultsOfRecordsTheStoreHasNot)
{
    const OrderEntrySettings s = ReadOrderEntrySettings({});
    EXPECT_TRUE(s.checkBeforeOrder);
    EXPECT_EQ(s.defaultQuantity, 1);
    EXPECT_EQ(s.maxOrderLots, 0);
    EXPECT_EQ(s.maxOrderValue, 0.0);
    EXPECT_EQ(s.overPriceTicks, 1);
    EXPECT_EQ(s.defaultHedgeFlag, L"1");
    EXPECT_EQ(s.keyboardQuantities, L"1,2,3,5,10,20,30,50,100");
}

TEST(OrderEntrySettings, WritesTheFieldsBackAndKeepsEveryOtherMember)
{
    OrderEntryRecords read;
    read.orderSettings =
        J(R"({"下单前检查":true,"备注":1,"期货":{"默认数量":2,"合约默认数量":{"rb2701":3}},"股票":{"默认数量":100}})");
    read.panelBase = J(R"({"超价跳数":2,"保证金设置":7})");
    read.quantityPresets = J(R"({"键盘数量":"1,2","显示快捷数量":true})");

    OrderEntrySettings s = ReadOrderEntrySettings(read);
    EXPECT_EQ(s.defaultQuantity, 2);
    EXPECT_EQ(s.overPriceTicks, 2);
    EXPECT_EQ(s.keyboardQuantities, L"1,2");
    EXPECT_TRUE(s.showQuickQuantities);
    s.maxOrderLots = 20;
    // A half has an exact binary form, so the amount can be compared with EXPECT_EQ after the
    // round trip.
    s.maxOrderValue = 500000.5;
    s.defaultHedgeFlag = L"3";
    s.resetQuantityAfterOrder = true;

    // The records as read go in beside the settings, since 备注, 股票, 保证金设置 and the rb2701 quantity
    // can come from nowhere else. Fields the input lacked are written out with their defaults,
    // 快捷数量 for one.
    const OrderEntryRecords written = WriteOrderEntrySettings(s, read);
    EXPECT_EQ(written.orderSettings,
              J(R"({"下单前检查":true,"价格输入模式":0,"备注":1,"单笔最大手数":20,"单笔最大金额":500000.5,
                    "期货":{"默认数量":2,"合约默认数量":{"rb2701":3},"下单后重置价格":false,"下单后重置数量":true,
                            "一键价格类型":"1","平仓标志":"1"},"股票":{"默认数量":100}})"));
    EXPECT_EQ(written.panelBase, J(R"({"超价跳数":2,"默认价格类型":"1","默认投保标志":"3","保证金设置":7})"));
    EXPECT_EQ(written.quantityPresets, J(R"({"键盘数量":"1,2","快捷数量":"10,20,30,50,100","显示快捷数量":true})"));
    // What is written reads back as the page showed it.
    EXPECT_EQ(ReadOrderEntrySettings(written).maxOrderValue, 500000.5);
    EXPECT_EQ(ReadOrderEntrySettings(written).defaultHedgeFlag, L"3");
}

TEST(SettingsPage, FollowsTheInstructionsTabs)
{
    // Of these cases just the numbers 1003 and 1 together select the order entry page; SubTab as
    // the text "1", another MainTab and null parameters fall back to the keyboard page.
    const struct {
        const char* params;
        SettingsPage page;
    } kCases[] = {
        {R"({"MainTab":1003,"SubTab":4})", SettingsPage::KeyboardOrder},
        {R"({"MainTab":1003,"SubTab":1})", SettingsPage::OrderEntry},
        {R"({"MainTab":1003,"SubTab":"1"})", SettingsPage::KeyboardOrder},
        {R"({"MainTab":1001,"SubTab":1})", SettingsPage::KeyboardOrder},
        {R"(null)", SettingsPage::KeyboardOrder},
    };
    for (const auto& c : kCases) EXPECT_EQ(SettingsPageOf(J(c.params)), c.page) << c.params;
}

}  // namespace
