// The configuration store: named JSON records and text settings, and the
// order-entry settings read from the record "下单设置".
#pragma once

#include <json/value.h>

#include <map>
#include <string>

#include "terminal/pre_trade_limits.h"

namespace Zenro {
namespace Terminal {

// The record that holds the order-entry settings (docs/scenarios.md).
inline constexpr const wchar_t* kOrderSettingsRecord = L"下单设置";

class SettingsStore {
public:
    void SetRecord(const std::wstring& key, const Json::Value& value)
    {
        m_records[key] = value;
        ++m_revision;
    }
    // Null when there is no such record.
    Json::Value Record(const std::wstring& key) const;
    bool HasRecord(const std::wstring& key) const { return m_records.count(key) != 0; }

    void SetText(const std::wstring& key, const std::wstring& text)
    {
        m_texts[key] = text;
        ++m_revision;
    }
    // Counts the writes, so a keeper of the store can tell that one happened
    // without comparing the records.
    unsigned long long Revision() const { return m_revision; }
    bool Text(const std::wstring& key, std::wstring& text) const;

    bool IsOrderCheckEnabled() const;
    int PriceInputWorkMode() const;
    bool ResetPriceAfterOrder(const std::wstring& kind) const;
    bool ResetQuantityAfterOrder(const std::wstring& kind) const;
    int DefaultQuantity(const std::wstring& kind, const std::wstring& contractCode, int fallback) const;
    std::wstring OneKeyPriceType(const std::wstring& kind) const;
    int CloseOffsetFlag(const std::wstring& kind) const;
    // The exchange's limits on one order, from the same record.
    PreTradeLimits Limits() const { return ReadPreTradeLimits(Record(kOrderSettingsRecord)); }

    Json::Value Save() const;
    bool Load(const Json::Value& saved, std::wstring& error);

private:
    Json::Value KindSection(const std::wstring& kind) const;

    std::map<std::wstring, Json::Value> m_records;
    std::map<std::wstring, std::wstring> m_texts;
    unsigned long long m_revision = 0;
};

}  // namespace Terminal
}  // namespace Zenro
