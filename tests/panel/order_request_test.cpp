/*
 * Checks an order on its way from typed text to the request. CheckOrderInputs decides whether the
 * panel's inputs may go on and supplies the message if not, leaning on rules for numbers, tick
 * grid and lots that are also tested one by one. BuildOrderRequest then turns an OrderInputs into
 * a flat JSON object of string members and asks the OrderHost callbacks for what the inputs lack:
 * the close flag, whether negative prices are allowed, and the market price. The callbacks are
 * plain lambdas, so no real host is needed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "panel/order_request.h"
#include "support/fake_host.h"
#include "util/json_read.h"
#include "util/text_codec.h"

using Zenro::Utility::GetJsonString;
using Zenro::Utility::WideToUtf8;

namespace {

using ZrtTest::ParseJson;

// The largest finite double, which the host's price callback returns when it has no price. It has
// to be recognised before formatting, or it would become a figure of 309 digits.
constexpr double kNone = 1.7976931348623157e308;

// The option JSON holds character codes as numbers: 48 is '0', 49 is '1' and 50 is '2'. The time
// condition keeps its default unless a test sets it.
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

// The lambdas capture by value because they are called after this function has returned and its
// parameters are gone.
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
    // With 0 decimals the host's 3512.4 goes out as 3512. The codes 49 and 48 of the option arrive
    // as the characters 1 in member 112 and 0 in member 117.
    const struct {
        const wchar_t* key;
        const wchar_t* value;
    } kMembers[] = {
        {L"54", L"SHFE"},  {L"63", L"rb2701"}, {L"117", L"0"}, {L"112", L"1"}, {L"40", L"1"},
        {L"129", L"3512"}, {L"130", L"3"},     {L"495", L"1"}, {L"683", L"0"}, {L"119", L"1"},
        {L"245", L"1"},    {L"41", L"3"},      {L"42", L"1"},
    };
    // The count catches a member added by mistake, which the loop over the expected keys would not
    // notice.
    EXPECT_EQ(request.size(), 13u);
    // The default text makes a missing member fail differently from one that is present with a
    // wrong value.
    for (const auto& m : kMembers)
        EXPECT_EQ(GetJsonString(request, m.key, L"(absent)"), m.value) << std::string(m.key, m.key + wcslen(m.key));
}

TEST(OrderRequest, OffsetAndTimeFields)
{
    // Only the close code 49 is replaced by the host's flag, here '3'; 48 and 50 go through as the
    // characters 0 and 2. Members 41 and 42 work as a pair: FAK and FOK share time 1 and differ in
    // volume, 1 against 3.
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
    // An empty type means the text is a typed price, which is passed on as text rather than
    // reformatted, so 3500.50 keeps its last zero even at 0 decimals. With a type code the text is
    // only the type's name and the host supplies the price, formatted to the contract's decimals.
    // An empty result means there is no usable price, and a typed zero counts as that with or
    // without a sign.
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
        {"typed plus sign dropped", L"", L"+3501", kNone, false, 0, L"3501"},
        {"typed plus sign on zero", L"", L"+0", kNone, false, 0, L""},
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
    // The tick goes out in its short form, 0.2, without the binary noise of the double.
    OrderInputs tick = Inputs(R"({"买卖":48,"开平":48})", L"1", L"对手价");
    tick.tick = 0.2;
    EXPECT_EQ(GetJsonString(BuildOrderRequest(tick, Host()), L"245", L""), L"0.2");
}

TEST(OrderRequest, ContractKeyFromEitherNaming)
{
    // The result uses the numbered names whichever naming came in. When both are present the long
    // names win, and a long name whose value is not a string gives an empty member instead of
    // falling back to the number. If one of the two parts is absent, the whole key is null.
    EXPECT_EQ(MakeContractKey(ParseJson(R"({"54":"DCE","63":"m2705"})")), ParseJson(R"({"54":"DCE","63":"m2705"})"));
    EXPECT_EQ(MakeContractKey(ParseJson(R"({"ExchangeCode":7,"ContractCode":"x","54":"A","63":"B"})")),
              ParseJson(R"({"54":"","63":"x"})"));
    EXPECT_TRUE(MakeContractKey(ParseJson(R"({"54":"DCE"})")).isNull());
    EXPECT_TRUE(MakeContractKey(Json::Value()).isNull());
}

TEST(OrderRules, NumericText)
{
    // An optional sign must be followed by a digit. A trailing point is accepted, a leading one is
    // not, and neither exponents nor spaces are.
    for (const wchar_t* text : {L"12", L"-3.5", L"+7", L"8.", L"0"}) EXPECT_TRUE(IsNumericText(text)) << text;
    for (const wchar_t* text : {L"", L"-", L".5", L"1.2.3", L"1e3", L" 1", L"对手价"})
        EXPECT_FALSE(IsNumericText(text));
}

TEST(OrderRules, APriceIsOnTheTickGridExactly)
{
    // Dividing doubles would fail both ways: 0.6 / 0.2 falls just below 3, while an epsilon wide
    // enough to forgive that could pass 3501.00000000001. The expected results are those of
    // whole-number arithmetic: at one decimal 0.6 and 0.2 become 6 and 2, and 6 is a multiple of
    // 2. A tick that is zero, negative, NaN or as large as 1e20 gives no grid to test against, so
    // the price passes, but text that is no number still fails.
    const struct {
        const wchar_t* price;
        double tick;
        int decimals;
        bool onGrid;
    } kCases[] = {
        {L"3500", 1.0, 0, true},
        {L"3500.5", 1.0, 0, false},
        {L"3501.00000000001", 1.0, 0, false},  // no epsilon lets a hair off the grid pass
        {L"3500.00005", 1.0, 0, false},
        {L"3499.99995", 1.0, 0, false},
        {L"3501.000", 1.0, 0, true},  // zeros past the decimals are no digits
        {L"+3501", 1.0, 0, true},
        {L"-5", 1.0, 0, true},
        {L"8.", 1.0, 0, true},
        {L"3500", 1.0, 2, true},
        {L"3500.01", 1.0, 2, false},
        {L"0.6", 0.2, 1, true},  // the double quotient is 2.9999999999999996
        {L"3900.4", 0.2, 1, true},
        {L"3900.3", 0.2, 1, false},
        {L"0.9", 0.1 + 0.2, 1, true},  // the tick's binary noise is no part of the grid
        {L"1.5", 0.5, 0, true},        // a tick finer than the decimals counts in its own
        {L"1.25", 0.5, 0, false},
        {L"3512.4", 0.2, 1, true},
        {L"99999999999999.5", 0.5, 1, true},
        {L"999999999999995", 5.0, 0, true},
        {L"999999999999998", 5.0, 0, false},
        {L"0.000000000001", 1e-12, 12, true},
        {L"123.456", 0.0, 3, true},  // no tick known: nothing to test
        {L"3500", -1.0, 0, true},
        {L"3500", std::nan(""), 0, true},
        {L"3500", 1e20, 0, true},
        {L"abc", 1.0, 0, false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(IsOnTickGrid(c.price, c.tick, c.decimals), c.onGrid)
            << WideToUtf8(c.price) << " / " << c.tick << " at " << c.decimals;
}

TEST(OrderRules, TypedPricesAndQuantitiesAreFiguresInRange)
{
    // The limit is fifteen significant digits, not fifteen characters. 3501.000000000001 has 4 +
    // 12 = 16 and fails, while zeros at the end of the fraction and zeros in front do not count,
    // so 0.000000000000000123 has only three. Zeros that end a whole number do count:
    // 1000000000000000 has sixteen digits.
    const struct {
        const wchar_t* text;
        bool price;
    } kPrices[] = {
        {L"3500", true},
        {L"+3501", true},
        {L"-5", true},
        {L"3501.00000000001", true},  // fifteen digits: a double holds them all
        {L"3501.000000000001", false},
        {L"3501.0000000000000000", true},
        {L"0.000000000000000123", true},
        {L"999999999999999", true},
        {L"1000000000000000", false},
        {L"99999999999999999999", false},
        {L"", false},
        {L"-", false},
        {L" 3500", false},
        {L"3500 ", false},
        {L"\xFF13\xFF15\xFF10\xFF10", false},  // full-width digits
        {L"nan", false},
        {L"inf", false},
        {L"1e3", false},
        {L".5", false},
        {L"3,500", false},
    };
    for (const auto& c : kPrices) EXPECT_EQ(IsPriceText(c.text), c.price) << WideToUtf8(c.text);
    // Lots run from 1 to 999999999. Leading zeros and a plus sign are accepted, but the whole text
    // must be the number: 5abc is refused, not read as 5.
    const struct {
        const wchar_t* text;
        bool lots;
    } kQuantities[] = {
        {L"1", true},
        {L"+5", true},
        {L"999999999", true},
        {L"1000000000", false},
        {L"2147483647", false},
        {L"2147483648", false},
        {L"99999999999", false},
        {L"0", false},
        {L"-4", false},
        {L"5abc", false},
        {L"", false},
        {L"\xFF15", false},
        {L" 5", false},
        {L"00007", true},
    };
    for (const auto& c : kQuantities) EXPECT_EQ(IsLotsText(c.text), c.lots) << WideToUtf8(c.text);
}

TEST(OrderRules, AQuantityStepLeavesAtLeastOneLot)
{
    // The result is held between 1 and 999999999, the same range that typed lots have. The step is
    // 64 bits wide so that it can be negated and added without overflow: 3 - INT_MIN is
    // 2147483651, which an int cannot hold, and it is then cut to 999999999. At the other end 3 -
    // 5 = -2 becomes 1.
    const struct {
        int current;
        int64_t step;
        bool increase;
        int quantity;
    } kCases[] = {
        {3, 5, false, 1},
        {3, 1, true, 4},
        {1, -5, true, 1},  // a negative step on the increase key
        {5, -2, true, 3},
        {3, -4, false, 7},
        {0, 1, true, 1},
        {-7, 1, true, 1},
        {999999998, 5, true, 999999999},
        {INT_MAX, 1, true, 999999999},  // a host's figure clamped to the int range
        {INT_MAX, 1, false, 999999999},
        {3, INT_MIN, false, 999999999},
        {2, INT_MAX, false, 1},
        {3, INT_MIN, true, 1},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(SteppedQuantity(c.current, c.step, c.increase), c.quantity)
            << c.current << (c.increase ? " + " : " - ") << c.step;
}

TEST(OrderRules, PriceTypesThatNeedNoPrice)
{
    // The two lists together hold the digits 1 to 9 and all the letters a to z, so a code moved
    // from one group to the other shows up here. The null character stands for no type, where a
    // price has to be typed.
    for (wchar_t code : std::wstring(L"6789abcopqrstuvw")) EXPECT_TRUE(IsPriceTextOptional(code));
    for (wchar_t code : std::wstring(L"12345defghijkxz")) EXPECT_FALSE(IsPriceTextOptional(code));
    EXPECT_FALSE(IsPriceTextOptional(L'\0'));
}

TEST(OrderChecks, FirstFailingCheckSpeaks)
{
    // Gives inputs that pass all the checks, so a case below needs to change only what it is
    // about.
    auto base = [] {
        OrderCheckInputs in;
        in.account = ParseJson(R"({"EAccountID":{"67":"8"}})");
        in.accountKind = [] { return 1; };
        in.checksEnabled = [] { return true; };
        in.contract = ParseJson(R"({"ContractCode":"rb2701"})");
        in.selectorText = L"rb2701";
        in.priceText = L"3500";
        in.tick = 1.0;
        in.decimals = 0;
        in.quantityText = L"1";
        return in;
    };
    // Turning the checks off drops the contract and tick tests, as the case with a null contract
    // and 3500.5 shows, but price text and lots must still be valid numbers. A type code excuses
    // the price text from being a number: type 1 comes with its name, and type 6 may come with
    // nothing. The last member tells where the message belongs, and it is true only for the two
    // account failures.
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
        {"off the tick by a hair", [](OrderCheckInputs& in) { in.priceText = L"3501.00000000001"; },
         L"下单价格不是该合约最小变动价位的整数倍！", false},
        {"on the tick at the contract's decimals",
         [](OrderCheckInputs& in) {
             in.priceText = L"3900.4";
             in.tick = 0.2;
             in.decimals = 1;
         },
         L"", false},
        {"a price type's name is no typed price",
         [](OrderCheckInputs& in) {
             in.priceText = L"对手价";
             in.priceType = L"1";
         },
         L"", false},
        {"a typed price that is no number", [](OrderCheckInputs& in) { in.priceText = L"nan"; }, L"请输入有效价格。",
         false},
        {"a quantity past the int range", [](OrderCheckInputs& in) { in.quantityText = L"2147483648"; }, L"请输入数量!",
         false},
        {"checks off",
         [](OrderCheckInputs& in) {
             in.checksEnabled = [] { return false; };
             in.priceText = L"3500.5";
             in.contract = Json::Value();
         },
         L"", false},
        {"checks off, no lots",
         [](OrderCheckInputs& in) {
             in.checksEnabled = [] { return false; };
             in.quantityText = L"0";
         },
         L"请输入数量!", false},
        {"checks off, a typed price that is no number",
         [](OrderCheckInputs& in) {
             in.checksEnabled = [] { return false; };
             in.priceText = L"\xFF13\xFF15\xFF10\xFF10";
         },
         L"请输入有效价格。", false},
        {"checks off, no typed price",
         [](OrderCheckInputs& in) {
             in.checksEnabled = [] { return false; };
             in.priceText.clear();
         },
         L"请输入有效价格。", false},
        {"checks off, a quantity that is no number",
         [](OrderCheckInputs& in) {
             in.checksEnabled = [] { return false; };
             in.quantityText = L"5abc";
         },
         L"请输入数量!", false},
    };
    // Everything but the quantity is valid here, so the message can only come from that text. The
    // list holds text that parses partly, such as 5abc, as well as numbers beyond the range.
    for (const wchar_t* quantity :
         {L"5abc", L"", L"-1", L"1.5", L"+", L" 5", L"5 ", L"-4", L"1000000000", L"2147483647", L"99999999999"}) {
        OrderCheckInputs in = base();
        in.quantityText = quantity;
        EXPECT_EQ(CheckOrderInputs(in).message, L"请输入数量!") << "quantity '" << WideToUtf8(quantity) << "'";
    }
    for (const auto& c : kCases) {
        OrderCheckInputs in = base();
        c.change(in);
        const OrderCheckResult result = CheckOrderInputs(in);
        // The verdict and the message must agree: ok is true exactly when the message is empty.
        EXPECT_EQ(result.ok, std::wstring(c.message).empty()) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        EXPECT_EQ(result.panelMessage, c.panel) << c.name;
    }
}

TEST(OrderChecks, HostIsAskedOnlyAsFarAsTheChecksGo)
{
    int kindAsked = 0, checksAsked = 0;
    OrderCheckInputs in;
    // The comma counts the call and then returns the usual answer, 1 for an account that is not a
    // securities one.
    in.accountKind = [&] { return ++kindAsked, 1; };
    in.checksEnabled = [&] { return ++checksAsked, true; };
    // A missing account ends the checks before either callback is needed, so both counts stay at
    // 0.
    CheckOrderInputs(in);  // no account
    EXPECT_EQ(kindAsked + checksAsked, 0);
}

}  // namespace
