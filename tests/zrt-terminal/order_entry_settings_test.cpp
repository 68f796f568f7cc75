/*
 * Checks how the order entry settings pass between three stored JSON records, the settings struct
 * and the texts a page shows. Reading fills the struct and supplies defaults, and writing takes
 * the struct together with the records it was read from. Figures go the other way round, from
 * struct to text and back, with the texts first shown passed in so that only changed ones are
 * parsed. The last test maps instruction parameters to a settings page.
 */
#include "order_entry_settings.h"
#include "settings_pages.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <memory>
#include <optional>
#include <string>

#include "support/fake_host.h"
#include "util/text_codec.h"

using Zenro::Utility::WideToUtf8;

namespace {

Json::Value J(const std::string& text)
{
    return ZrtTest::ParseJson(text);
}

// No record is given here, so each expected value is the reader's own default; changing a default
// means changing it here too.
TEST(OrderEntrySettings, ReadsTheDefaultsOfRecordsTheStoreHasNot)
{
    const OrderEntrySettings s = ReadOrderEntrySettings({});
    EXPECT_TRUE(s.checkBeforeOrder);
    EXPECT_EQ(s.defaultQuantity, 1);
    EXPECT_EQ(s.maxOrderLots, 500);
    EXPECT_EQ(s.maxOrderValue, 0.0);
    EXPECT_EQ(s.overPriceTicks, 1);
    EXPECT_EQ(s.defaultHedgeFlag, L"1");
    EXPECT_EQ(s.keyboardQuantities, L"1,2,3,5,10,20,30,50,100");
}

TEST(OrderEntrySettings, TheLotsLimitHasADefaultAndAStoredValueStays)
{
    // The default hangs on the member being absent, not on its being unreadable: a missing member
    // or a null record gives 500, while the string "20" is present but no number and gives 0.
    const struct {
        const char* record;
        long long lots;
        const wchar_t* shown;
    } kCases[] = {
        {R"({"下单前检查":true})", 500, L"500"},  // a record from before the default
        {"null", 500, L"500"},
        {R"({"单笔最大手数":0})", 0, L"0"},  // off stays off
        {R"({"单笔最大手数":20})", 20, L"20"},
        {R"({"单笔最大手数":"20"})", 0, L"0"},  // read as before: no number, no limit
    };
    for (const auto& c : kCases) {
        OrderEntryRecords read;
        read.orderSettings = J(c.record);
        const OrderEntrySettings s = ReadOrderEntrySettings(read);
        EXPECT_EQ(s.maxOrderLots, c.lots) << c.record;
        EXPECT_EQ(FiguresOf(s).maxOrderLots, c.shown) << c.record;
    }
    // The hint spells out the default in words, so the 500 there has to move together with the
    // reader's.
    EXPECT_NE(LimitsHint().find(L"未设置时为 500 手"), std::wstring::npos);
}

TEST(OrderEntrySettings, WritesTheFieldsBackAndKeepsEveryOtherMember)
{
    OrderEntryRecords read;
    // These records mix members the settings cover with others they don't, such as 备注, 合约默认数量, 股票
    // and 保证金设置, which must survive the write.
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
    s.maxOrderValue = 500000.5;
    s.defaultHedgeFlag = L"3";
    s.resetQuantityAfterOrder = true;

    // The records as read go in beside the changed settings; they carry the members that have to
    // come out untouched.
    const OrderEntryRecords written = WriteOrderEntrySettings(s, read);
    // Settings the input lacked are written out with their defaults, such as 价格输入模式 as 0.
    // Json::Value compares objects by member and not by order in the text, but a number's type
    // counts: 20 and 20.0 differ.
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

TEST(OrderEntryFigures, ShowEveryFigureSoItReadsBackExactly)
{
    // Amounts are shown without grouping or padding zeros: 1e14 appears with all its digits, while
    // 1e-20 keeps its exponent.
    const struct {
        double value;
        const wchar_t* text;
    } kAmounts[] = {
        {1234567, L"1234567"},      {0.1, L"0.1"},
        {100000.5, L"100000.5"},    {0, L"0"},
        {1e14, L"100000000000000"}, {999999999999999.9, L"999999999999999.9"},
        {1e-20, L"1e-20"},
    };
    for (const auto& c : kAmounts) {
        OrderEntrySettings s;
        s.maxOrderValue = c.value;
        const OrderEntryFigures shown = FiguresOf(s);
        EXPECT_EQ(shown.maxOrderValue, c.text);
        // Read back as if the trader had typed every figure.
        OrderEntrySettings back;
        // Empty figures stand in for the shown ones, so each text differs from them and is parsed.
        // A false result means that no figure was refused.
        EXPECT_FALSE(ReadOrderEntryFigures(shown, OrderEntryFigures{}, back)) << c.text;
        // The comparison is exact on purpose: a text with too few digits would read back as a
        // neighbouring double.
        EXPECT_EQ(back.maxOrderValue, c.value) << c.text;
    }
    OrderEntrySettings s;
    s.maxOrderLots = 1000000000;
    s.defaultQuantity = 1000000;
    EXPECT_EQ(FiguresOf(s).maxOrderLots, L"1000000000");
    EXPECT_EQ(FiguresOf(s).defaultQuantity, L"1000000");
}

TEST(OrderEntryFigures, AFigureLeftAsShownKeepsItsValueUnread)
{
    OrderEntrySettings s;
    s.priceInputMode = 500;  // beyond what the page takes, but not touched
    // This double is not 0.3 and needs 17 significant digits, so rounding it for display and
    // parsing it again would change it.
    s.maxOrderValue = 0.30000000000000004;
    const OrderEntryFigures shown = FiguresOf(s);
    OrderEntryFigures edited = shown;
    edited.maxOrderLots = L"7";
    // Starts as a copy of the settings, so a figure that is skipped keeps the value it had; only
    // the lots text differs from what was shown.
    OrderEntrySettings read = s;
    EXPECT_FALSE(ReadOrderEntryFigures(edited, shown, read));
    EXPECT_EQ(read.priceInputMode, 500);
    EXPECT_EQ(read.maxOrderValue, 0.30000000000000004);
    EXPECT_EQ(read.maxOrderLots, 7);
}

TEST(OrderEntryFigures, RefusesAFigureOutsideThePagesLimits)
{
    const struct {
        // A pointer to member lets each row choose the text it edits while the others stay as
        // shown.
        std::wstring OrderEntryFigures::*text;
        const wchar_t* typed;
        bool reads;
    } kCases[] = {
        {&OrderEntryFigures::defaultQuantity, L"0", false},
        {&OrderEntryFigures::defaultQuantity, L"1", true},
        {&OrderEntryFigures::defaultQuantity, L"1000000", true},
        {&OrderEntryFigures::defaultQuantity, L"1000001", false},
        {&OrderEntryFigures::defaultQuantity, L"5abc", false},
        {&OrderEntryFigures::defaultQuantity, L" 5", false},
        {&OrderEntryFigures::defaultQuantity, L"+5", false},
        {&OrderEntryFigures::priceInputMode, L"100", true},
        {&OrderEntryFigures::priceInputMode, L"101", false},
        {&OrderEntryFigures::overPriceTicks, L"0", true},
        {&OrderEntryFigures::overPriceTicks, L"1001", false},
        {&OrderEntryFigures::overPriceTicks, L"-1", false},
        {&OrderEntryFigures::maxOrderLots, L"1000000000", true},
        {&OrderEntryFigures::maxOrderLots, L"1000000001", false},
        {&OrderEntryFigures::maxOrderLots, L"99999999999999999999", false},
        {&OrderEntryFigures::maxOrderLots, L"", false},
        {&OrderEntryFigures::maxOrderValue, L"0", true},
        {&OrderEntryFigures::maxOrderValue, L".5", true},
        {&OrderEntryFigures::maxOrderValue, L"999999999999999", true},
        {&OrderEntryFigures::maxOrderValue, L"1e15", false},
        {&OrderEntryFigures::maxOrderValue, L"-1", false},
        {&OrderEntryFigures::maxOrderValue, L"nan", false},
        {&OrderEntryFigures::maxOrderValue, L"inf", false},
        {&OrderEntryFigures::maxOrderValue, L"12x", false},
    };
    for (const auto& c : kCases) {
        // A typed text equal to the shown one counts as untouched and is accepted unread, so a row
        // tests the limits only when its text differs from the default.
        const OrderEntryFigures shown = FiguresOf(OrderEntrySettings{});
        OrderEntryFigures edited = shown;
        edited.*c.text = c.typed;
        OrderEntrySettings s;
        const std::optional<FigureRefusal> refusal = ReadOrderEntryFigures(edited, shown, s);
        EXPECT_EQ(!refusal.has_value(), c.reads) << WideToUtf8(c.typed);
    }
    // The refusal names the figure, for the dialog to focus it.
    OrderEntryFigures edited = FiguresOf(OrderEntrySettings{});
    edited.overPriceTicks = L"x";
    OrderEntrySettings s;
    // With empty shown figures all texts are read, yet the other defaults are valid, so the
    // refusal can only come from the ticks.
    const std::optional<FigureRefusal> refusal = ReadOrderEntryFigures(edited, OrderEntryFigures{}, s);
    // Must be an ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->figure, OrderEntryFigure::OverPriceTicks);
    EXPECT_EQ(std::wstring(refusal->text), L"超价跳数应为 0 到 1000 的整数");
}

TEST(SettingsPage, FollowsTheInstructionsTabs)
{
    // Only the number 1 under main tab 1003 leads to the order entry page. The string "1", another
    // main tab or null parameters fall back to the keyboard order page.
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
