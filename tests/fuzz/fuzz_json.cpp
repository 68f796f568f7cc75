// JSON from the host and the settings store: every reader of the module that
// takes records, rows or answers.
#include <json/reader.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "keys/shortcut_list_text.h"
#include "panel/cancel_choice.h"
#include "panel/display_model.h"
#include "panel/order_request.h"
#include "panel/position_checks.h"
#include "shortcut/keyboard_settings.h"
#include "util/json_read.h"

using Zenro::Keys::BuildShortcutList;
using Zenro::Keys::kCancelAll;
using Zenro::Keys::ShortcutRowText;
using Zenro::Utility::GetJsonBool;
using Zenro::Utility::GetJsonInt;
using Zenro::Utility::GetJsonMember;
using Zenro::Utility::GetJsonString;
using Zenro::Utility::RecordInt;
using Zenro::Utility::RecordNumber;
using Zenro::Utility::RecordText;

// Parses the input as one JSON value and hands that same value to each reader, whatever its type.
// No result is checked: a run fails by a crash or by an exception that leaves this function, as
// the catch covers the parse alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    const char* begin = reinterpret_cast<const char*>(data);
    try {
        if (!reader->parse(begin, begin + size, &value, &errors))
            return 0;
    } catch (const Json::Exception&) {
        return 0;  // the reader's depth limit: no value to hand on
    }
    // The value may be a scalar or an array here, so the getters also meet values that can't hold
    // the key.
    for (const wchar_t* key :
         {L"动作", L"控制键", L"快捷键", L"买卖", L"开平", L"增减下单数量", L"137", L"112", L"63"}) {
        GetJsonInt(value, key, 0);
        GetJsonString(value, key, L"");
        GetJsonBool(value, key, false);
        GetJsonMember(value, key, Json::Value());
        RecordInt(value, key);
        RecordNumber(value, key);
        RecordText(value, key);
    }
    BuildShortcutList(value);
    ShortcutRowText(value);
    // Only containers have elements to walk; for an object the loop visits the member values, so
    // rows of any type reach the row text.
    if (value.isArray() || value.isObject()) {
        for (const Json::Value& row : value) ShortcutRowText(row);
    }
    ParseQuantityPresets(value);
    ChooseMostRecentOrder(value);
    OrdersToCancel(kCancelAll, value);
    SumPendingOrders(value);
    SumAvailable(value);
    CheckReverse(value);
    MakeContractKey(value);
    QuoteModeFromOptions(value);
    // One value plays every record at once, so a field read from the account, the contract or the
    // first argument sees the same odd type.
    ProfitInputs in;
    in.account = value;
    in.tradeContract = value;
    EstimateProfit(value, 3500.0, in);
    return 0;
}
