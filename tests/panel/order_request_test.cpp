#include <gtest/gtest.h>

#include "panel/order_request.h"
#include "support/fake_host.h"
#include "util/json_read.h"
#include "util/text_codec.h"

using Zenro::Utility::GetJsonString;
using Zenro::Utility::WideToUtf8;

namespace {

using ZrtTest::ParseJson;

constexpr double kNone = 1.7976931348623157e308;

OrderInputs Inputs(const char* option, const wchar_t* type, const wchar_t* text)
{
    OrderInputs in;
    in.option = ParseJson(option);
    in.contract = ParseJson(R"({"ExchangeCode":"SHFE","ContractCode":"rb2701"})");
    in.priceType = type;
    in.priceText = text;
    in.overPriceText = L"1";
    in.quantity = 3;
    in.tick = 1.0;
    in.decimals = 0;
    return in;
}

OrderHost Host(double price = 3512.4, bool negative = false, int closeFlag = '3')
{
    OrderHost host;
    host.closeOffsetFlag = [closeFlag](const std::wstring&) { return closeFlag; };
    host.allowsNegativePrice = [negative](const Json::Value&) { return negative; };
    host.price = [price](wchar_t, const std::wstring&, const std::wstring&, int) { return price; };
    return host;
}

TEST(OrderRequest, TheThirteenMembers)
{
    const Json::Value request = BuildOrderRequest(Inputs(R"({"买卖":49,"开平":48})", L"1", L"对手价"), Host());
    const struct {
        const wchar_t* key;
        const wchar_t* value;
    } kMembers[] = {
        {L"54", L"SHFE"},  {L"63", L"rb2701"}, {L"117", L"0"}, {L"112", L"1"}, {L"40", L"1"},
        {L"129", L"3512"}, {L"130", L"3"},     {L"495", L"1"}, {L"683", L"0"}, {L"119", L"1"},
        {L"245", L"1"},    {L"41", L"3"},      {L"42", L"1"},
    };
    EXPECT_EQ(request.size(), 13u);
    for (const auto& m : kMembers)
        EXPECT_EQ(GetJsonString(request, m.key, L"(absent)"), m.value) << std::string(m.key, m.key + wcslen(m.key));
}

TEST(OrderRequest, OffsetAndTimeFields)
{
    const struct {
        const char* option;
        int timeCondition;
        const wchar_t *offset, *time, *volume;
    } kCases[] = {
        {R"({"买卖":48,"开平":49})", 1, L"3", L"3", L"1"},   // close: the configured close flag
        {R"({"买卖":48,"开平":50})", 2, L"2", L"1", L"1"},   // automatic passes through; FAK
        {R"({"买卖":48,"开平":48})", 4, L"0", L"1", L"3"},   // FOK
        {R"({"买卖":48,"开平":48})", 8, L"0", L"2", L"1"},   // GIS
        {R"({"买卖":48,"开平":48})", 16, L"0", L"3", L"1"},  // anything else is GFD
    };
    for (const auto& c : kCases) {
        OrderInputs in = Inputs(c.option, L"1", L"对手价");
        in.timeCondition = c.timeCondition;
        const Json::Value request = BuildOrderRequest(in, Host());
        EXPECT_EQ(GetJsonString(request, L"117", L""), c.offset) << c.option;
        EXPECT_EQ(GetJsonString(request, L"41", L""), c.time) << c.timeCondition;
        EXPECT_EQ(GetJsonString(request, L"42", L""), c.volume) << c.timeCondition;
    }
}

TEST(OrderRequest, PriceTextRules)
{
    const struct {
        const char* name;
        const wchar_t *type, *text;
        double price;
        bool negativeAllowed;
        int decimals;
        const wchar_t* expected;
    } kCases[] = {
        {"typed price as typed", L"", L"3500", kNone, false, 0, L"3500"},
        {"typed with decimals kept", L"", L"3500.50", kNone, false, 0, L"3500.50"},
        {"typed text that is no number", L"", L"abc", kNone, false, 0, L""},
        {"typed zero refused", L"", L"0", kNone, false, 0, L""},
        {"typed negative refused", L"", L"-5", kNone, false, 0, L""},
        {"typed negative allowed", L"", L"-5", kNone, true, 0, L"-5"},
        {"type priced in decimals", L"1", L"对手价", 3512.4, false, 1, L"3512.4"},
        {"type without a price", L"1", L"对手价", kNone, false, 1, L""},
    };
    for (const auto& c : kCases) {
        OrderInputs in = Inputs(R"({"买卖":48,"开平":48})", c.type, c.text);
        in.decimals = c.decimals;
        EXPECT_EQ(OrderPriceText(in, Host(c.price, c.negativeAllowed)), c.expected) << c.name;
    }
    OrderInputs tick = Inputs(R"({"买卖":48,"开平":48})", L"1", L"对手价");
    tick.tick = 0.2;
    EXPECT_EQ(GetJsonString(BuildOrderRequest(tick, Host()), L"245", L""), L"0.2");
}

TEST(OrderRequest, ContractKeyFromEitherNaming)
{
    EXPECT_EQ(MakeContractKey(ParseJson(R"({"54":"DCE","63":"m2705"})")), ParseJson(R"({"54":"DCE","63":"m2705"})"));
    EXPECT_EQ(MakeContractKey(ParseJson(R"({"ExchangeCode":7,"ContractCode":"x","54":"A","63":"B"})")),
              ParseJson(R"({"54":"","63":"x"})"));
    EXPECT_TRUE(MakeContractKey(ParseJson(R"({"54":"DCE"})")).isNull());
    EXPECT_TRUE(MakeContractKey(Json::Value()).isNull());
}

TEST(OrderRules, NumericTextAndTicks)
{
    for (const wchar_t* text : {L"12", L"-3.5", L"+7", L"8.", L"0"}) EXPECT_TRUE(IsNumericText(text)) << text;
    for (const wchar_t* text : {L"", L"-", L".5", L"1.2.3", L"1e3", L" 1", L"对手价"})
        EXPECT_FALSE(IsNumericText(text));
    const struct {
        double price, tick;
        bool multiple;
    } kTicks[] = {
        {3500.0, 1.0, true}, {3500.5, 1.0, false}, {3500.00005, 1.0, true}, {3499.99995, 1.0, false},
        {0.6, 0.2, true},    {123.456, 0.0, true}, {3900.4, 0.2, true},     {3900.3, 0.2, false},
    };
    for (const auto& t : kTicks) EXPECT_EQ(IsTickMultiple(t.price, t.tick), t.multiple) << t.price << " / " << t.tick;
    for (wchar_t code : std::wstring(L"6789abcopqrstuvw")) EXPECT_TRUE(IsPriceTextOptional(code));
    for (wchar_t code : std::wstring(L"12345defghijkxz")) EXPECT_FALSE(IsPriceTextOptional(code));
    EXPECT_FALSE(IsPriceTextOptional(L'\0'));
}

TEST(OrderChecks, FirstFailingCheckSpeaks)
{
    auto base = [] {
        OrderCheckInputs in;
        in.account = ParseJson(R"({"EAccountID":{"67":"8"}})");
        in.accountKind = [] { return 1; };
        in.checksEnabled = [] { return true; };
        in.contract = ParseJson(R"({"ContractCode":"rb2701"})");
        in.selectorText = L"rb2701";
        in.priceText = L"3500";
        in.tick = 1.0;
        in.quantityText = L"1";
        return in;
    };
    const struct {
        const char* name;
        std::function<void(OrderCheckInputs&)> change;
        const wchar_t* message;
        bool panel;
    } kCases[] = {
        {"fine", [](OrderCheckInputs&) {}, L"", false},
        {"no account", [](OrderCheckInputs& in) { in.account = Json::Value(Json::objectValue); }, L"账号不存在！",
         true},
        {"securities", [](OrderCheckInputs& in) { in.accountKind = [] { return 0; }; },
         L"股票账号不支持键盘快捷键交易操作！", true},
        {"no contract", [](OrderCheckInputs& in) { in.contract = Json::Value(); }, L"无效的代码！", false},
        {"empty selector", [](OrderCheckInputs& in) { in.selectorText.clear(); }, L"无效的代码！", false},
        {"no price", [](OrderCheckInputs& in) { in.priceText.clear(); }, L"请输入有效价格。", false},
        {"a minus alone", [](OrderCheckInputs& in) { in.priceText = L"-"; }, L"请输入有效价格。", false},
        {"market needs no price",
         [](OrderCheckInputs& in) {
             in.priceText.clear();
             in.priceType = L"6";
         },
         L"", false},
        {"off the tick", [](OrderCheckInputs& in) { in.priceText = L"3500.5"; },
         L"下单价格不是该合约最小变动价位的整数倍！", false},
        {"no quantity", [](OrderCheckInputs& in) { in.quantityText = L"0"; }, L"请输入数量!", false},
        {"checks off",
         [](OrderCheckInputs& in) {
             in.checksEnabled = [] { return false; };
             in.priceText = L"3500.5";
             in.quantityText = L"0";
         },
         L"", false},
        {"checks off, a quantity that is no number",
         [](OrderCheckInputs& in) {
             in.checksEnabled = [] { return false; };
             in.quantityText = L"5abc";
         },
         L"请输入数量!", false},
    };
    for (const wchar_t* quantity : {L"5abc", L"", L"-1", L"1.5", L"+", L" 5", L"5 "}) {
        OrderCheckInputs in = base();
        in.quantityText = quantity;
        EXPECT_EQ(CheckOrderInputs(in).message, L"请输入数量!") << "quantity '" << WideToUtf8(quantity) << "'";
    }
    for (const auto& c : kCases) {
        OrderCheckInputs in = base();
        c.change(in);
        const OrderCheckResult result = CheckOrderInputs(in);
        EXPECT_EQ(result.ok, std::wstring(c.message).empty()) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        EXPECT_EQ(result.panelMessage, c.panel) << c.name;
    }
}

TEST(OrderChecks, HostIsAskedOnlyAsFarAsTheChecksGo)
{
    int kindAsked = 0, checksAsked = 0;
    OrderCheckInputs in;
    in.accountKind = [&] { return ++kindAsked, 1; };
    in.checksEnabled = [&] { return ++checksAsked, true; };
    CheckOrderInputs(in);  // no account
    EXPECT_EQ(kindAsked + checksAsked, 0);
}

}  // namespace
