#include "shortcut/keyboard_settings.h"

#include "kernel/service_getters.h"
#include "util/format.h"
#include "util/json_read.h"

using Zenro::Utility::GetJsonBool;
using Zenro::Utility::GetJsonString;
using Zenro::Utility::JsonKey;
using Zenro::Utility::JsonText;
using Zenro::Utility::SplitQuoted;

namespace {

constexpr const wchar_t* kKeyboardQuantitiesKey = L"键盘数量";
constexpr const wchar_t* kQuickQuantitiesKey = L"快捷数量";
constexpr const wchar_t* kShowQuickQuantitiesKey = L"显示快捷数量";
constexpr const wchar_t* kDefaultKeyboardQuantities = L"1,2,3,5,10,20,30,50,100";
constexpr const wchar_t* kDefaultQuickQuantities = L"10,20,30,50,100";

// The flag the JSON reads of these records pass to the configuration service.
constexpr int kJsonReadFlag = 1;

}  // namespace

Json::Value ReadShortcutSettings()
{
    Json::Value settings;
    Zenro::Kernel::GetZRTConfig()->GetJsonSetting(kShortcutSettingsName, settings, kJsonReadFlag);
    return settings;
}

Json::Value DefaultQuantityPresetRecord()
{
    Json::Value record(Json::objectValue);
    record[JsonKey(kKeyboardQuantitiesKey)] = JsonText(kDefaultKeyboardQuantities);
    record[JsonKey(kQuickQuantitiesKey)] = JsonText(kDefaultQuickQuantities);
    record[JsonKey(kShowQuickQuantitiesKey)] = false;
    return record;
}

QuantityPresets ParseQuantityPresets(const Json::Value& record)
{
    QuantityPresets presets;
    // Tokens remain text and are not checked to be numbers. An unclosed quote does not discard the
    // list, as the answer of SplitQuoted is not used.
    SplitQuoted(GetJsonString(record, kKeyboardQuantitiesKey, kDefaultKeyboardQuantities), L",", presets.keyboard);
    SplitQuoted(GetJsonString(record, kQuickQuantitiesKey, kDefaultQuickQuantities), L",", presets.quick);
    presets.showQuick = GetJsonBool(record, kShowQuickQuantitiesKey, false);
    return presets;
}

QuantityPresets LoadQuantityPresetRecord(const std::wstring& name)
{
    Zenro::Utility::Handle<Zenro::Interface::ZRTConfigI> config = Zenro::Kernel::GetZRTConfig();
    Json::Value record;
    bool read = config->GetJsonSetting(name, record, kJsonReadFlag);
    // The fallback runs only after a successful read that found nothing. It replaces read, so a
    // failure here also prevents the defaults from being written below. A record found under the
    // empty name is used but not copied to name.
    if (read && record.isNull() && !name.empty())
        read = config->GetJsonSetting(std::wstring(), record, kJsonReadFlag);
    if (record.isNull()) {
        record = DefaultQuantityPresetRecord();
        // Only a record the store says is absent gets the defaults: after a
        // read that failed the trader's record may well be there.
        if (read)
            config->SetJsonSetting(name, record);
    }
    return ParseQuantityPresets(record);
}
