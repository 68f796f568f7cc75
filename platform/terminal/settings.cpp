#include "terminal/settings.h"

#include "host/price_types.h"
#include "terminal/json_text.h"
#include "util/json_read.h"
#include "util/text_codec.h"

using Zenro::Utility::FindJsonMember;
using Zenro::Utility::GetJsonBool;
using Zenro::Utility::GetJsonInt;
using Zenro::Utility::GetJsonMember;
using Zenro::Utility::GetJsonString;
using Zenro::Utility::JsonKey;
using Zenro::Utility::JsonStringText;
using Zenro::Utility::JsonText;
using Zenro::Utility::Utf8ToWide;

namespace Zenro {
namespace Terminal {

// Returns a copy, so changing the result does not change the store; SetRecord has to be called for
// that.
Json::Value SettingsStore::Record(const std::wstring& key) const
{
    auto it = m_records.find(key);
    return it == m_records.end() ? Json::Value() : it->second;
}

bool SettingsStore::Text(const std::wstring& key, std::wstring& text) const
{
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        // Clears the caller's string so that a failed lookup cannot leave an older text in it.
        text.clear();
        return false;
    }
    text = it->second;
    return true;
}

Json::Value SettingsStore::KindSection(const std::wstring& kind) const
{
    return GetJsonMember(Record(kOrderSettingsRecord), kind, Json::Value());
}

bool SettingsStore::IsOrderCheckEnabled() const
{
    // The check counts as enabled when the setting is absent; it has to be switched off
    // explicitly.
    return GetJsonBool(Record(kOrderSettingsRecord), L"下单前检查", true);
}

int SettingsStore::PriceInputWorkMode() const
{
    return GetJsonInt(Record(kOrderSettingsRecord), L"价格输入模式", 0);
}

bool SettingsStore::ResetPriceAfterOrder(const std::wstring& kind) const
{
    return GetJsonBool(KindSection(kind), L"下单后重置价格", false);
}

bool SettingsStore::ResetQuantityAfterOrder(const std::wstring& kind) const
{
    return GetJsonBool(KindSection(kind), L"下单后重置数量", false);
}

int SettingsStore::DefaultQuantity(const std::wstring& kind, const std::wstring& contractCode, int fallback) const
{
    const Json::Value section = KindSection(kind);
    const int perContract = GetJsonInt(GetJsonMember(section, L"合约默认数量", Json::Value()), contractCode, 0);
    // Zero or less counts as not set. With 5 for the contract and 2 in general the result is 5;
    // with 0 and 2 it is 2; with 0 and 0 it is the fallback, which is returned unchecked.
    if (perContract > 0)
        return perContract;
    const int general = GetJsonInt(section, L"默认数量", 0);
    return general > 0 ? general : fallback;
}

std::wstring SettingsStore::OneKeyPriceType(const std::wstring& kind) const
{
    const std::wstring type = GetJsonString(KindSection(kind), L"一键价格类型", PriceType::kCounterparty.text);
    return type.empty() ? PriceType::kCounterparty.text : type;
}

int SettingsStore::CloseOffsetFlag(const std::wstring& kind) const
{
    const std::wstring flag = GetJsonString(KindSection(kind), L"平仓标志", L"1");
    // The result is a character code, not a digit's value: L"1" gives 49. Characters after the
    // first are ignored.
    return flag.empty() ? L'1' : static_cast<int>(flag[0]);
}

Json::Value SettingsStore::Save() const
{
    // Both members are written as objects even when a map is empty, because Load refuses input
    // that lacks either.
    Json::Value s(Json::objectValue);
    Json::Value records(Json::objectValue);
    for (const auto& [key, value] : m_records) records[JsonKey(key)] = value;
    Json::Value texts(Json::objectValue);
    for (const auto& [key, text] : m_texts) texts[JsonKey(key)] = JsonText(text);
    s["records"] = records;
    s["texts"] = texts;
    return s;
}

// Replaces the whole store: keys missing from the saved object are gone afterwards. Both maps are
// built aside and moved in only after the last check, so a failed load leaves the store as it was.
bool SettingsStore::Load(const Json::Value& saved, std::wstring& error)
{
    const Json::Value* records = FindJsonMember(saved, L"records");
    const Json::Value* texts = FindJsonMember(saved, L"texts");
    if (records == nullptr || !records->isObject() || texts == nullptr || !texts->isObject()) {
        error = L"settings need \"records\" and \"texts\" objects";
        return false;
    }
    std::map<std::wstring, std::wstring> newTexts;
    for (const auto& name : texts->getMemberNames()) {
        const Json::Value& text = (*texts)[name];
        if (!text.isString()) {
            error = L"a text setting is not a string";
            return false;
        }
        newTexts[Utf8ToWide(name)] = JsonStringText(text);
    }
    std::map<std::wstring, Json::Value> newRecords;
    // Records may hold any JSON type and are taken unchecked, unlike the texts.
    for (const auto& name : records->getMemberNames()) newRecords[Utf8ToWide(name)] = (*records)[name];
    m_records = std::move(newRecords);
    m_texts = std::move(newTexts);
    return true;
}

}  // namespace Terminal
}  // namespace Zenro
