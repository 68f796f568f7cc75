// The real panel while one host service answers a value of the wrong JSON
// type (the terminal's canned answers), and while the host's messages and a
// linked window's options carry one: nothing throws, no stored record is
// replaced, and what the trader is told makes sense. Each row names the call and what the panel does with its answer.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "keys/action_catalogue.h"
#include "panel_fixture.h"
#include "shortcut/keyboard_settings.h"
#include "support/fake_host.h"
#include "util/json_read.h"
#include "util/text_codec.h"

using Zenro::Keys::kCancelAll;
using Zenro::Keys::kCancelBuy;
using Zenro::Keys::kCancelLast;
using Zenro::Keys::kClosePosition;
using Zenro::Keys::kLockPositionNoConfirm;
using Zenro::Keys::kReversePositionNoConfirm;
using Zenro::Keys::kSendOrderConfirm;
using Zenro::Utility::WideToUtf8;

namespace {

// The texts cover the JSON types: null, boolean, integer, real, string, array and object. Where a
// call does answer with an array or an object, the empty one is an answer of the right type that
// holds nothing, and it has to lead to the same result as the wrong types.
const char* const kWrongAnswers[] = {
    "null", "true", "0", "2.5", R"("text")", "[]", R"([1,"x",null,[]])", "{}",
};

// One row of the shortcut setting, used both inside a stored record and as the option handed to
// ProcessCommand and ProcessOrderInsert. 48 is the character code of '0', which stands for buy
// under 买卖 and for open under 开平.
const char* const kSendRow = R"({"控制键":2,"快捷键":112,"动作":15,"买卖":48,"开平":48})";

// The parameter is a pair of indices, first into kRows and then into kWrongAnswers. kRows has to
// be defined after this class, because its functions take the class as an argument, so the pair
// carries positions and not the rows themselves.
class HostAnswerTypesTest : public PanelTest, public ::testing::WithParamInterface<std::tuple<size_t, size_t>> {
public:
    // The rows drive the panel from outside the class.
    using PanelTest::Api;
    using PanelTest::host;
    using PanelTest::OpenPanel;
    using PanelTest::owner;
    using PanelTest::panel;
    using PanelTest::Pump;
    using PanelTest::Run;

    // The moment of this call matters. Rows about settings make it before OpenPanel, so that the
    // opening already reads the wrong value; rows about orders and positions first create real
    // ones and then call it, so that the exchange holds something the answer hides.
    void Canned(const std::string& call, const Json::Value& answer) { host->GetModel().canned.Set(call, answer); }
    // Does not assert that the contract became tradable, because the FindContract and
    // GetQuoteContract rows expect that it did not.
    void OpenOn(const wchar_t* code)
    {
        OpenPanel();
        panel->ChangeContractByText(code);
        Pump();
    }
    // Every message box and panel message of the case so far, joined.
    std::string Messages() const
    {
        std::wstring text;
        // The bar goes in front of each text, so two messages read "|a|b" and a case without
        // messages gives an empty string.
        for (const auto& question : responder.Questions()) text += L"|" + question.text;
        return WideToUtf8(text);
    }
    std::string Stored(const std::wstring& key, const std::string& original)
    {
        // Both sides are compared as parsed JSON, so spacing does not count. The canned answer
        // leaves the host's own record alone; " replaced" therefore means that the panel wrote
        // something back, such as its defaults, over what the trader had stored.
        return host->GetModel().settings.Record(key) == ZrtTest::ParseJson(original) ? " kept" : " replaced";
    }
    // Counts in the exchange itself and not through QueryOrders, whose answer is canned in the row
    // that uses this count.
    int Live()
    {
        int n = 0;
        for (const auto& o : host->GetModel().exchange.Orders()) n += o.IsLive() ? 1 : 0;
        return n;
    }
    // Also read from the exchange, so that a canned QueryPositions cannot change the result.
    // Direction '0' is the long side.
    int Long()
    {
        int n = 0;
        for (const auto& p : host->GetModel().exchange.Positions()) n += p.direction == L'0' ? p.quantity : 0;
        return n;
    }
    // Takes the first line alone. For the bid label that is the caption "买 ", while the price
    // stands on the second line and would vary with the quote.
    std::string Label(const CZrColorStatic& label) { return WideToUtf8(label.GetLineText(0)); }
};

using Case = std::function<std::string(HostAnswerTypesTest&, const Json::Value&)>;

// Each row sets up its case, feeds in the wrong value and returns one string with everything worth
// checking, which the test compares as a whole. One expected text serves the eight answers,
// because the panel should treat them alike; whenNull is there for a row where null has to differ.
const struct {
    const char* name;
    Case run;
    const char* expected;
    const char* whenNull;  // where null, the absent record, differs
} kRows[] = {
    {"GetJsonSetting 公共参数键盘下单设置: the list and the dispatch table",
     [](HostAnswerTypesTest& t, const Json::Value& v) {
         const std::string record = std::string(R"({"下单快捷键":[)") + kSendRow + "]}";
         t.Run(std::string("config 公共参数键盘下单设置 ") + record);
         // The part after the colon limits the canned answer to this one setting; other settings
         // are still read normally.
         t.Canned(WideToUtf8(std::wstring(L"ZRTConfig.GetJsonSetting:") + kShortcutSettingsName), v);
         t.OpenPanel();
         Json::Value changed(Json::objectValue);
         changed["Key"] = WideToUtf8(kShortcutSettingsName);
         // The announcement makes the list read the setting again, so the wrong answer is met once
         // while opening and once in an open panel.
         t.host->Normal().Send(58007019, changed, nullptr);
         t.Pump();
         return "list " + std::to_string(t.Api().ShortcutList().GetItemCount()) + " table " +
                std::to_string(t.owner.shortcutManager->Size()) + t.Stored(kShortcutSettingsName, record);
     },
     "list 0 table 0 kept", nullptr},
    {"GetJsonSetting 公共参数键盘下单数量设置: the presets",
     [](HostAnswerTypesTest& t, const Json::Value& v) {
         // The stored values differ from the defaults in the expected text, which shows that the
         // panel fell back and did not use the record.
         const char* record = R"({"键盘数量":"4,8","快捷数量":"1","显示快捷数量":true})";
         t.Run(std::string("config 公共参数键盘下单数量设置 ") + record);
         t.Canned(WideToUtf8(std::wstring(L"ZRTConfig.GetJsonSetting:") + kQuantityPresetsName), v);
         t.OpenPanel();
         std::wstring presets;
         for (const auto& q : t.Api().KeyboardQuantities()) presets += q + L",";
         // The flag is appended without a separator of its own: "100,0 kept" is the last preset
         // 100, its comma, then 0 for quick quantities not shown.
         return WideToUtf8(presets) + std::to_string(t.Api().ShowQuickQuantities()) +
                t.Stored(kQuantityPresetsName, record);
     },
     "1,2,3,5,10,20,30,50,100,0 kept", nullptr},  // a null answer is a read that failed: nothing is written
    {"GetJsonSetting 公共参数下单设置: the control library's price type and over-price ticks",
     [](HostAnswerTypesTest& t, const Json::Value& v) {
         // Type "5" is 最新价 and the level is 2, whereas the expected text has 对手价 and 1, so both
         // fields must come from the defaults.
         const char* record = R"({"超价跳数":2,"默认价格类型":"5"})";
         t.Run(std::string("config 公共参数下单设置 ") + record);
         t.Canned("ZRTConfig.GetJsonSetting:公共参数下单设置", v);
         t.OpenOn(L"rb2701");
         return WideToUtf8(t.Api().PriceInput().GetWindowText() + L" " + t.Api().OverPriceInput().GetWindowText()) +
                t.Stored(L"公共参数下单设置", record);
     },
     "对手价 1 kept", nullptr},
    {"GetOptions: the change mode of the quote line",
     [](HostAnswerTypesTest& t, const Json::Value& v) {
         // The stored mode is 2 and the expected one is 1, so the result tells the default from
         // the configured value.
         t.Run(R"(global {"行情配置":{"内容窗口.公共参数.合约计算涨跌方式":2}})");
         t.Canned("GlobalOptionSvc.GetOptions", v);
         t.OpenOn(L"rb2701");
         // The same value is also pushed as the data of a message, which tests the path for
         // changed options besides the one that asks for them.
         t.host->Normal().Send(10000704, v, nullptr);
         t.Pump();
         return "mode " + std::to_string(t.Api().ChangeMode()) + " " + t.Label(t.Api().BidLabel());
     },
     "mode 1 买 ", nullptr},
    {"GetCurrentAccount: the panel's account, on a hot key and in the order checks",
     [](HostAnswerTypesTest& t, const Json::Value& v) {
         t.Canned("ZRTEngine.GetCurrentAccount", v);
         t.OpenOn(L"rb2701");
         // The hot key stops at the contract check and gives the first message. The direct call to
         // ProcessOrderInsert gets as far as the account check and gives the second.
         t.panel->ProcessCommand(kSendOrderConfirm, ZrtTest::ParseJson(kSendRow));
         t.panel->ProcessOrderInsert(ZrtTest::ParseJson(kSendRow), 0);
         return t.Messages() + " orders " + std::to_string(t.host->GetModel().exchange.Orders().size());
     },
     "|请选择一个可交易合约！|账号不存在！ orders 0", nullptr},
    {"account message \"current\": the panel's account",
     [](HostAnswerTypesTest& t, const Json::Value& v) {
         // The panel opens with a good account here, and the message then replaces it. An order
         // that still went through would show that the old account had been kept.
         t.OpenOn(L"rb2701");
         Json::Value changed(Json::objectValue);
         changed["current"] = v;
         changed["accounts"] = Json::Value(Json::arrayValue);
         t.host->Normal().Send(58007103, changed, nullptr);
         t.Pump();
         t.panel->ProcessOrderInsert(ZrtTest::ParseJson(kSendRow), 0);
         return t.Messages() + " orders " + std::to_string(t.host->GetModel().exchange.Orders().size());
     },
     "|账号不存在！ orders 0", nullptr},
    {"QueryOrders: the pending figures and the cancel keys",
     [](HostAnswerTypesTest& t, const Json::Value& v) {
         t.OpenOn(L"rb2701");
         // A price below the market keeps the order resting, so there is a live order to withdraw
         // when the cancel keys are pressed.
         t.Api().PriceInput().SetWindowText(L"3480");
         t.panel->ProcessOrderInsert(ZrtTest::ParseJson(kSendRow), 0);
         t.Pump();
         // Set after the order is in, so the exchange has one live order while the panel is told
         // something else. The final "live 1" proves that no cancel was sent.
         t.Canned("ZRTEngine.QueryOrders", v);
         t.panel->UpdatePendingOrders();
         // Each key adds one message, in this order: all, last, buy.
         for (long command : {kCancelAll, kCancelLast, kCancelBuy}) t.panel->ProcessCommand(command, Json::Value());
         return t.Label(t.Api().PendingBuyLabel()) + t.Messages() + " live " + std::to_string(t.Live());
     },
     "挂买 --|合约rb2701没有可撤（投机）委托，撤单操作终止！|当前没有可撤委托，撤单操作终止！"
     "|合约rb2701没有可撤买入（投机）委托，撤单操作终止！ live 1",
     nullptr},
    {"QueryPositions: the position figures and the position keys",
     [](HostAnswerTypesTest& t, const Json::Value& v) {
         t.Run(R"(position {"code":"rb2701","direction":"0","quantity":3,"price":3480})");
         t.OpenOn(L"rb2701");
         // The three long lots exist before the answer is canned, and "long 3" at the end shows
         // that none of the three keys traded on a position it could not read.
         t.Canned("ZRTEngine.QueryPositions", v);
         t.panel->UpdatePosition();
         for (long command : {kClosePosition, kReversePositionNoConfirm, kLockPositionNoConfirm})
             t.panel->ProcessCommand(command, Json::Value());
         t.Pump();
         return t.Label(t.Api().LongLabel()) + t.Messages() + " long " + std::to_string(t.Long());
     },
     "持买 --|合约（rb2701)的可用持仓为0，平仓操作终止！|合约（rb2701)没有持仓，反手操作终止。|没有需要锁仓的持仓。 "
     "long 3",
     nullptr},
    {"FindContract: the contract typed into the selector",
     [](HostAnswerTypesTest& t, const Json::Value& v) {
         t.Canned("ZRTContract.FindContract", v);
         t.OpenOn(L"rb2701");
         t.panel->ProcessCommand(kSendOrderConfirm, ZrtTest::ParseJson(kSendRow));
         // The leading 0 is m_tradable printed as a number.
         return std::to_string(t.panel->m_tradable) + t.Messages();
     },
     "0|请选择一个可交易合约！", nullptr},
    {"GetQuoteContract: the contract typed into the selector",
     [](HostAnswerTypesTest& t, const Json::Value& v) {
         // The contract is looked up in two calls, and a bad answer from either one has to leave
         // the panel without a tradable contract, with the same message.
         t.Canned("ZRTContract.GetQuoteContract", v);
         t.OpenOn(L"rb2701");
         t.panel->ProcessCommand(kSendOrderConfirm, ZrtTest::ParseJson(kSendRow));
         return std::to_string(t.panel->m_tradable) + t.Messages();
     },
     "0|请选择一个可交易合约！", nullptr},
    {"order, fill and position messages (58007101, 58007102): the data and its members",
     [](HostAnswerTypesTest& t, const Json::Value& v) {
         t.OpenOn(L"rb2701");
         Json::Value members(Json::objectValue);
         // One assignment fills the three members, so a handler is tried first with data that is
         // no object and then with an object whose members have the wrong type.
         members["head"] = members["record"] = members["EAccountID"] = v;
         for (long id : {58007101L, 58007102L}) {
             t.host->Normal().Send(id, v, nullptr);
             t.host->Normal().Send(id, members, nullptr);
         }
         t.Pump();
         return t.Label(t.Api().PendingBuyLabel()) + " " + t.Label(t.Api().LongLabel());
     },
     "挂买 -- 持买 --", nullptr},
    {"OnStockChanged options (ChangeStock): a linked window's contract and its double-clicked row",
     [](HostAnswerTypesTest& t, const Json::Value& v) {
         t.OpenOn(L"rb2705");
         // The options are wrong but the key is good, so the contract still has to change from
         // rb2705 to rb2701.
         t.panel->ChangeStock(t.host->GetModel().contracts.FindText(L"rb2701")->Key(), v);
         // A quantity other than the default of 1 makes it visible if the row data below were to
         // overwrite the input.
         t.Api().QuantityInput().SetValue(5);
         Json::Value clicked(Json::objectValue);
         clicked["ListDblClicked"] = true;
         clicked["RowData"] = v;
         t.panel->ChangeStock(t.panel->m_stockKey, clicked);
         return WideToUtf8(t.Api().ContractSelector().GetWindowText() + L" " + t.Api().PriceInput().GetWindowText() +
                           L" " + std::wstring(1, t.panel->m_hedgeFlag)) +
                " " + std::to_string(t.Api().QuantityInput().GetValue());
     },
     "rb2701 对手价 1 5", nullptr},
    {"InsertOrder: the control library's reading of the engine's answer",
     [](HostAnswerTypesTest& t, const Json::Value& v) {
         t.OpenOn(L"rb2701");
         t.Canned("ZRTEngine.InsertOrder", v);
         // The order passes the panel's own checks, and the unreadable answer is then reported as
         // a failed order and not taken for an accepted one.
         const bool sent = t.panel->ProcessOrderInsert(ZrtTest::ParseJson(kSendRow), 0);
         return std::to_string(sent) + t.Messages();
     },
     "0|报单失败。", nullptr},
};

TEST_P(HostAnswerTypesTest, NothingThrowsNothingIsLostAndTheMessagesFit)
{
    const auto& row = kRows[std::get<0>(GetParam())];
    const char* text = kWrongAnswers[std::get<1>(GetParam())];
    const Json::Value answer = ZrtTest::ParseJson(text);
    // The null text is parsed to a null value, so this picks whenNull for that answer, provided
    // the row has one.
    const char* expected = answer.isNull() && row.whenNull != nullptr ? row.whenNull : row.expected;
    EXPECT_EQ(row.run(*this, answer), expected) << row.name << " answering " << text;
    // A handler that threw into the host is journalled by the message centre.
    EXPECT_EQ(journal.str().find(R"("routine":"host")"), std::string::npos) << row.name << " answering " << text;
}

// Both ranges follow the array sizes, so a new row or answer is tested without a change here. 13
// rows times 8 answers give 104 cases, and the answer varies fastest: case 17 is 2 x 8 + 1, the
// third row answering "true".
INSTANTIATE_TEST_SUITE_P(EveryCallEveryType, HostAnswerTypesTest,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kRows)),
                                            ::testing::Range<size_t>(0, std::size(kWrongAnswers))));

}  // namespace
