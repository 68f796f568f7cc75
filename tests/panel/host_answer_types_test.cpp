// Host answers of the wrong JSON type, for every reader that needs no window.
//
// What the module reads from a host service, and who reads it:
//   ZRTConfig.GetJsonSetting "公共参数键盘下单设置"
//       CMngShortcut::LoadShortcuts: "下单快捷键" rows -> the dispatch table
//       BuildShortcutList (the panel's list): "限制其他快捷键", "下单快捷键"
//   ZRTConfig.GetJsonSetting "公共参数键盘下单数量设置", then the empty name
//       LoadQuantityPresetRecord: the three presets; writes the default only
//       when neither record exists (a null answer)
//   ZRTEngine.GetCurrentAccount (and the account message's "current")
//       the panel's account: CheckOrderInputs (a record at all), AccountLog
//       ("EAccountID"), EstimateProfit ("EAccountID"."67")
//   ZRTEngine.QueryOrders
//       SumPendingOrders ("112", "130"); OrdersToCancel and
//       ChooseMostRecentOrder ("160", "159")
//   ZRTEngine.QueryPositions
//       EstimateProfit ("112", "135", "136"/"139"), SumAvailable ("112",
//       "137"), CheckReverse
//   GlobalOptionSvc.GetOptions
//       QuoteModeFromOptions ("行情配置"."内容窗口.公共参数.合约计算涨跌方式")
//   ZRTContract.FindContract (kept by the control library only as a non-empty
//   object; GetQuoteContract's answer is handed on to GetStockKey unread)
//       MakeContractKey, CheckOrderInputs, EstimateProfit ("244")
// The readers in window code (GetLoginAccounts, GetCurrentAccount in the
// instruction, the panel's uses of all of the above, InsertOrder through the
// control library, the order, position and account messages, a linked
// window's options) are driven under Wine in panel_win and zrt-terminal.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "log/log_routines.h"
#include "keys/shortcut_list_text.h"
#include "panel/cancel_choice.h"
#include "panel/display_model.h"
#include "panel/order_request.h"
#include "panel/position_checks.h"
#include "shortcut/cmng_shortcut.h"
#include "shortcut/keyboard_settings.h"
#include "support/shortcut_fixture.h"
#include "util/format.h"
#include "util/json_read.h"
#include "util/text_codec.h"

using Zenro::Keys::BuildShortcutList;
using Zenro::Keys::kCancelAll;
using Zenro::Keys::kCancelBuy;
using Zenro::Keys::kCancelLast;
using Zenro::Keys::kCancelSell;
using Zenro::Keys::kShortcutRowsKey;
using Zenro::Keys::ShortcutListContent;
using Zenro::Utility::FormatString;
using Zenro::Utility::JsonKey;
using Zenro::Utility::WideToUtf8;

namespace {

using namespace ZrtTest;

// A value of every JSON type; the arrays hold members that are no records.
const char* const kWrongAnswers[] = {
    "null", "true", "false", "0", "-7", "2.5", R"("")", R"("text")", "[]", R"([1,"x",null,true,[],2.5])", "{}",
};

std::string Joined(const std::vector<std::wstring>& items)
{
    std::wstring text;
    for (const auto& item : items) text += (text.empty() ? L"" : L",") + item;
    return WideToUtf8(text);
}

// Each reader's outcome is one line of text: what the user would see or what
// the module would hand on, and how often it wrote to the store.
class HostAnswerTypesTest : public ShortcutTest {
protected:
    std::string Writes() const { return " writes " + std::to_string(config->writes.size()); }
    void Reset()
    {
        config->records.clear();
        config->writes.clear();
        log->lines.clear();
    }

    CMngShortcut manager;
};

OrderCheckInputs FineOrder()
{
    OrderCheckInputs in;
    in.account = ParseJson(R"({"EAccountID":{"67":"8"}})");
    in.accountKind = [] { return 1; };
    in.checksEnabled = [] { return true; };
    in.contract = ParseJson(R"({"ExchangeCode":"SHFE","ContractCode":"rb2701"})");
    in.selectorText = L"rb2701";
    in.priceText = L"3500";
    in.tick = 1.0;
    in.quantityText = L"1";
    return in;
}

// A figure the panel would show; "none" for no estimate or nothing gained or lost.
std::string Profit(double value)
{
    return value == kNoEstimate || value == 0.0 ? "none" : WideToUtf8(FormatString(L"%.0f", value));
}

TEST_F(HostAnswerTypesTest, EveryReaderTakesEveryTypeWithoutLosingAnything)
{
    const Json::Value onePosition = ParseJson(R"([{"112":"0","135":"2","136":"3400","139":"3300"}])");
    const struct {
        const char* call;  // the answer, and what of it the reader reads
        std::function<std::string(const Json::Value&)> outcome;
        const char* expected;
        const char* whenNull;  // where null, the absent record, differs
    } kReaders[] = {
        {"GetJsonSetting 键盘下单设置 -> dispatch table",
         [&](const Json::Value& v) {
             config->records[kShortcutSettingsName] = v;
             manager.LoadShortcuts();
             return "rows " + std::to_string(manager.Size()) + Writes();
         },
         "rows 0 writes 0", nullptr},
        {"GetJsonSetting 键盘下单设置.下单快捷键 -> dispatch table",
         [&](const Json::Value& v) {
             Json::Value record(Json::objectValue);
             record[JsonKey(kShortcutRowsKey)] = v;
             config->records[kShortcutSettingsName] = record;
             manager.LoadShortcuts();
             return "rows " + std::to_string(manager.Size()) + Writes();
         },
         "rows 0 writes 0", nullptr},
        {"GetJsonSetting 键盘下单设置 -> list of hot keys",
         [&](const Json::Value& v) {
             config->records[kShortcutSettingsName] = v;
             const ShortcutListContent list = BuildShortcutList(ReadShortcutSettings());
             return "items " + std::to_string(list.items.size()) + " restrict " +
                    std::to_string(list.restrictOtherHotKeys) + Writes();
         },
         "items 0 restrict 0 writes 0", nullptr},
        {"GetJsonSetting 键盘下单数量设置 -> presets",
         [&](const Json::Value& v) {
             config->records[kQuantityPresetsName] = v;
             const QuantityPresets presets = LoadQuantityPresetRecord(kQuantityPresetsName);
             const bool kept = config->records[kQuantityPresetsName] == v;
             return Joined(presets.keyboard) + "|" + Joined(presets.quick) + "|" + std::to_string(presets.showQuick) +
                    Writes() + (kept ? " kept" : " replaced");
         },
         "1,2,3,5,10,20,30,50,100|10,20,30,50,100|0 writes 0 kept",
         "1,2,3,5,10,20,30,50,100|10,20,30,50,100|0 writes 1 replaced"},
        {"GetJsonSetting \"\" (the old name) -> presets",
         [&](const Json::Value& v) {
             config->records[L""] = v;
             const QuantityPresets presets = LoadQuantityPresetRecord(kQuantityPresetsName);
             const bool kept = config->records[L""] == v;
             return Joined(presets.quick) + Writes() + (kept ? " kept" : " replaced");
         },
         "10,20,30,50,100 writes 0 kept", "10,20,30,50,100 writes 1 kept"},
        {"GetOptions -> change mode", [](const Json::Value& v) { return std::to_string(QuoteModeFromOptions(v)); }, "1",
         nullptr},
        {"GetOptions.行情配置 -> change mode",
         [](const Json::Value& v) {
             Json::Value options(Json::objectValue);
             options[JsonKey(L"行情配置")] = v;
             return std::to_string(QuoteModeFromOptions(options));
         },
         "1", nullptr},
        {"GetCurrentAccount -> order checks",
         [](const Json::Value& v) {
             OrderCheckInputs in = FineOrder();
             in.account = v;
             return WideToUtf8(CheckOrderInputs(in).message);
         },
         "账号不存在！", nullptr},
        {"GetCurrentAccount -> account log",
         [&](const Json::Value& v) {
             AccountLog(14, v, L"text", L"", L"");
             return log->lines.size() == 1 ? WideToUtf8(log->lines[0].logKey) : "no line";
         },
         "default", nullptr},
        {"GetCurrentAccount -> profit estimate",
         [&](const Json::Value& v) {
             ProfitInputs in;
             in.account = v;
             in.tradeContract = ParseJson(R"({"244":"10"})");
             return Profit(EstimateProfit(onePosition, 3500.0, in).longProfit);
         },
         "2000", nullptr},
        {"FindContract -> profit estimate",
         [&](const Json::Value& v) {
             ProfitInputs in;
             in.tradeContract = v;
             return Profit(EstimateProfit(onePosition, 3500.0, in).longProfit);
         },
         "none", nullptr},
        {"FindContract -> contract key", [](const Json::Value& v) { return MakeContractKey(v).toStyledString(); },
         "null\n", nullptr},
        {"FindContract -> order checks",
         [](const Json::Value& v) {
             OrderCheckInputs in = FineOrder();
             in.contract = v;
             return WideToUtf8(CheckOrderInputs(in).message);
         },
         "无效的代码！", nullptr},
        {"QueryOrders -> pending figures",
         [](const Json::Value& v) {
             const PendingSums sums = SumPendingOrders(v);
             return std::to_string(sums.buy) + " " + std::to_string(sums.sell);
         },
         "0 0", nullptr},
        {"QueryOrders -> cancel all, buy, sell",
         [](const Json::Value& v) {
             std::string sizes;
             for (long command : {kCancelAll, kCancelBuy, kCancelSell})
                 sizes += std::to_string(OrdersToCancel(command, v).size());
             return sizes;
         },
         "000", nullptr},
        {"QueryOrders -> cancel most recent",
         [](const Json::Value& v) {
             return std::to_string(OrdersToCancel(kCancelLast, v).size()) + " " +
                    (ChooseMostRecentOrder(v).isNull() ? "none" : "chosen");
         },
         "0 none", nullptr},
        {"QueryPositions -> profit estimate",
         [](const Json::Value& v) {
             const ProfitEstimate estimate = EstimateProfit(v, 3500.0, ProfitInputs());
             return Profit(estimate.longProfit) + " " + Profit(estimate.shortProfit);
         },
         "none none", nullptr},
        {"QueryPositions -> close",
         [](const Json::Value& v) {
             const AvailableSides sides = SumAvailable(v);
             return std::to_string(sides.longAvailable) + " " + std::to_string(sides.shortAvailable);
         },
         "0 0", nullptr},
        {"QueryPositions -> reverse",
         [](const Json::Value& v) { return WideToUtf8(ReverseRefusalText(CheckReverse(v), L"rb2701")); },
         "合约（rb2701)没有持仓，反手操作终止。", nullptr},
    };
    for (const auto& reader : kReaders) {
        for (const char* text : kWrongAnswers) {
            Reset();
            const Json::Value answer = ParseJson(text);
            const char* expected = answer.isNull() && reader.whenNull != nullptr ? reader.whenNull : reader.expected;
            EXPECT_EQ(reader.outcome(answer), expected) << reader.call << " answering " << text;
        }
    }
}

// The same answers hand nothing on to the order control; a proper one is
// handed on whole, in an array whatever container the host answered.
TEST(OrdersToCancel, RecordsOfEitherContainer)
{
    const Json::Value orders = ParseJson(R"({"a":{"159":"1","160":"B"},"b":5,"c":{"159":"2","160":"A"}})");
    EXPECT_EQ(OrdersToCancel(kCancelAll, orders), ParseJson(R"([{"159":"1","160":"B"},{"159":"2","160":"A"}])"));
    EXPECT_EQ(OrdersToCancel(kCancelLast, orders), ParseJson(R"([{"159":"1","160":"B"}])"));
    EXPECT_EQ(OrdersToCancel(kCancelLast, ParseJson(R"(["z",{"159":"3"}])")), ParseJson(R"([{"159":"3"}])"));
}

}  // namespace
