#include "support/fake_host.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "util/json_read.h"

using Zenro::Utility::GetJsonString;
using Zenro::Utility::JsonText;

namespace ZrtTest {

bool FakeAPIMgr::RegisterService(Handle<ZI::ServiceInterfaceI> service)
{
    // An empty handle can't be asked for its name, so it is refused before the dereference.
    if (service.IsEmpty())
        return false;
    // A second service with the same name replaces the first. OnRegister is not called.
    services[service->GetName()] = service;
    return true;
}

bool FakeAPIMgr::UnregisterService(Handle<ZI::ServiceInterfaceI> service)
{
    if (service.IsEmpty())
        return false;
    // Removal goes by name alone, so whatever service now sits under that name is the one that
    // goes.
    return services.erase(service->GetName()) > 0;
}

Handle<ZI::ServiceInterfaceI> FakeAPIMgr::GetService(const std::wstring& name, int flag)
{
    // Recorded before the search, so misses count in Lookups too.
    lookups.emplace_back(name, flag);
    auto it = services.find(name);
    return it == services.end() ? Handle<ZI::ServiceInterfaceI>() : it->second;
}

int FakeAPIMgr::Lookups(const std::wstring& name) const
{
    int n = 0;
    for (const auto& lookup : lookups) n += lookup.first == name ? 1 : 0;
    return n;
}

FakeHost::FakeHost() : apiMgr(new FakeAPIMgr), normalCenter(new FakeNormalCenter), hpCenter(new FakeHPCenter)
{
}

Handle<Shared> FakeHost::GetService(const std::wstring& name)
{
    hostLookups.push_back(name);
    // This fixed answer wins over an entry of the same name in objects.
    if (name == Zenro::ServiceName::kAPIMgr)
        return Handle<Shared>(apiMgr.Get());
    auto it = objects.find(name);
    return it == objects.end() ? Handle<Shared>() : it->second;
}

Handle<Shared> FakeHost::GetMsgCenter(const std::wstring& name)
{
    // Shares one record with GetService, so HostLookups counts service and centre requests alike.
    hostLookups.push_back(name);
    if (name == Zenro::ServiceName::kNormalMsgCenter)
        return Handle<Shared>(normalCenter.Get());
    if (name == Zenro::ServiceName::kHPMsgCenter)
        return Handle<Shared>(hpCenter.Get());
    return Handle<Shared>();
}

int FakeHost::HostLookups(const std::wstring& name) const
{
    int n = 0;
    for (const auto& lookup : hostLookups) n += lookup == name ? 1 : 0;
    return n;
}

bool FakeTradeEngine::WriteText(const std::wstring& key, const std::wstring& text)
{
    texts[key] = text;
    return true;
}

bool FakeTradeEngine::ReadText(const std::wstring& key, std::wstring& text)
{
    auto it = texts.find(key);
    // The output is overwritten on a miss as well, so no earlier text survives a false result.
    text = it == texts.end() ? std::wstring() : it->second;
    return it != texts.end();
}

int FakeTradeEngine::QueryState(const std::wstring& name)
{
    auto it = states.find(name);
    return it == states.end() ? 0 : it->second;
}

int FakeTradeEngine::GetAccountKind(const Json::Value&)
{
    return accountKind;
}

Zenro::Interface::SharedJson FakeTradeEngine::QueryOrders(const Json::Value&, const Json::Value&, const Json::Value&)
{
    return orders;
}

Json::Value FakeTradeEngine::QueryPositions(const Json::Value&, const Json::Value&, const Json::Value&)
{
    return positions;
}

void FakeTradeEngine::WriteLog(int level, const std::wstring& text, const std::wstring& extra,
                               const std::wstring& source)
{
    logs.push_back({level, text, extra, source});
}

int FakeTradeEngine::GetTimeConditionMask(const std::wstring&, const Json::Value&, const Zenro::STKPTR&)
{
    return timeConditionMask;
}

Json::Value FakeTradeEngine::InsertOrder(const Json::Value&, const Json::Value& request)
{
    // Recorded even when insertErrorCode makes the order fail, so the vector counts attempts and
    // not accepted orders.
    insertedOrders.push_back(request);
    Json::Value answer(Json::objectValue);
    answer["ErrorCode"] = insertErrorCode;
    // Field 159 is present only on success. Its number is the count of attempts as text: if the
    // first order fails and the second succeeds, the second gets "2".
    if (insertErrorCode == 0)
        answer["159"] = std::to_string(insertedOrders.size());
    return answer;
}

int FakeTradeEngine::CancelOrders(const Json::Value&, const Json::Value& orders)
{
    // The whole value becomes one element, so cancelling three orders in one call adds one entry,
    // not three.
    cancelledOrders.push_back(orders);
    return cancelResult;
}

Handle<ZI::EntityAccountI> FakeEntityAccountMgr::GetEntity(const Json::Value& accountId)
{
    lookups.push_back(accountId);
    // Identifiers are compared in order and the first match wins. Each hit builds a new entity, so
    // two lookups of one account give separate objects with the same log key.
    for (const auto& entity : entities) {
        if (entity.first == accountId)
            return Handle<ZI::EntityAccountI>(new FakeEntity(entity.second));
    }
    return Handle<ZI::EntityAccountI>();
}

bool FakeConfig::SetJsonSetting(const std::wstring& key, const Json::Value& value)
{
    // Kept apart from records, so overwriting a key still shows as two writes.
    writes.emplace_back(key, value);
    records[key] = value;
    return true;
}

bool FakeConfig::GetJsonSetting(const std::wstring& key, Json::Value& out, int flag)
{
    reads.emplace_back(key, flag);
    // A failing key answers false, while an absent one answers true with a null value. Callers
    // rely on that difference to tell a broken read from an empty store.
    if (failingReads.count(key) != 0) {
        out = Json::Value();
        return false;
    }
    // As a host's store: an absent record reads as null.
    auto it = records.find(key);
    out = it == records.end() ? Json::Value() : it->second;
    return true;
}

bool FakeConfig::GetStringSetting(const std::wstring& key, std::wstring& out, int flag)
{
    reads.emplace_back(key, flag);
    auto it = texts.find(key);
    out = it == texts.end() ? std::wstring() : it->second;
    // Unlike the JSON read, an absent text answers false.
    return it != texts.end();
}

bool FakeConfig::IsAccountSettingOn(const Json::Value&, const std::wstring& name)
{
    auto it = accountSettings.find(name);
    // The account plays no part: a setting holds for all accounts, and one that was never set is
    // off.
    return it != accountSettings.end() && it->second;
}

int FakeConfig::GetDefaultQuantity(const std::wstring&, const Json::Value&, int fallback)
{
    // Negative values count as unset too.
    return defaultQuantity > 0 ? defaultQuantity : fallback;
}

void FakeConfig::PutJson(const std::wstring& key, const std::string& jsonText)
{
    records[key] = ParseJson(jsonText);
}

FakeContracts::Entry& FakeContracts::Add(const std::wstring& exchange, const std::wstring& code, double tick,
                                         int divisor, int decimals, double multiplier)
{
    // Adding a code again returns the same entry: its record is rebuilt and its info overwritten,
    // but quote and allowsNegative keep their earlier values.
    Entry& entry = entries[code];
    entry.record = Json::Value(Json::objectValue);
    // Exchange and code are stored under two names each, since IsSameContract reads "63" from one
    // side and ContractCode from the other.
    entry.record["54"] = JsonText(exchange);
    entry.record["63"] = JsonText(code);
    entry.record["ExchangeCode"] = JsonText(exchange);
    entry.record["ContractCode"] = JsonText(code);
    // std::to_wstring writes six decimals: a tick of 0.2 becomes 0.200000, and anything finer than
    // a millionth is lost.
    entry.record["245"] = JsonText(std::to_wstring(tick));
    // The cast drops a fraction: a multiplier of 2.5 is stored as 2 here, while info keeps 2.5.
    entry.record["244"] = JsonText(std::to_wstring(static_cast<int>(multiplier)));
    entry.info.divisor = divisor;
    entry.info.decimals = decimals;
    entry.info.multiplier = multiplier;
    return entry;
}

FakeContracts::Entry* FakeContracts::Find(const std::wstring& code)
{
    auto it = entries.find(code);
    return it == entries.end() ? nullptr : &it->second;
}

Json::Value FakeContracts::FindContract(const Json::Value&, const std::wstring& text)
{
    Entry* entry = Find(text);
    return entry != nullptr ? entry->record : Json::Value();
}

Zenro::STKPTR FakeContracts::GetStockKey(const Json::Value&, const Json::Value& record)
{
    const std::wstring code = GetJsonString(record, L"ContractCode", L"");
    // A code that was not added gives a default key, which the quote methods then fail to find
    // unless an entry has that key's code.
    return Find(code) != nullptr ? Zenro::STKPTR{1, code, 0, 0} : Zenro::STKPTR();
}

bool FakeContracts::GetQuote(const Zenro::STKPTR& key, Zenro::QuoteRecord& quote)
{
    Entry* entry = Find(key.code);
    if (entry == nullptr)
        return false;
    quote = entry->quote;
    return true;
}

bool FakeContracts::IsSameContract(const Json::Value& a, const Json::Value& b)
{
    // The two defaults differ on purpose of the comparison: if both records lack their field, x
    // against y still answers false.
    return GetJsonString(a, L"63", L"x") == GetJsonString(b, L"ContractCode", L"y");
}

bool FakeContracts::AllowsNegativePrice(const Json::Value& contract)
{
    Entry* entry = Find(GetJsonString(contract, L"ContractCode", L""));
    return entry != nullptr && entry->allowsNegative;
}

const Zenro::StaticRecord* FakeContracts::GetStockInfo(const Zenro::STKPTR& key)
{
    Entry* entry = Find(key.code);
    return entry != nullptr ? &entry->info : nullptr;
}

bool FakeContracts::GetQuoteData(const Zenro::STKPTR& key, void* record, int size)
{
    Entry* entry = Find(key.code);
    // The size must be refused before the cast below, where -1 would turn into a huge unsigned
    // number.
    if (entry == nullptr || record == nullptr || size <= 0)
        return false;
    // Copies the smaller of the two sizes: a short buffer gets the leading part of the record, and
    // a longer one keeps its tail unchanged.
    std::memcpy(record, &entry->quote, std::min<size_t>(static_cast<size_t>(size), sizeof(Zenro::QuoteRecord)));
    return true;
}

Json::Value ParseJson(const std::string& text)
{
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // EXPECT_TRUE marks the test as failed but doesn't leave the function, so the caller still
    // gets a value and runs on.
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << errors << "\n" << text;
    return value;
}

}  // namespace ZrtTest
