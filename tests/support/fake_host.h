// Recording fakes of the host: they keep state, count lookups and remember
// every call, so tests read what the module did.
#pragma once

#include <json/value.h>

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "host/host_interfaces.h"

namespace ZrtTest {

using Zenro::Utility::Handle;
using Zenro::Utility::Shared;
namespace ZI = Zenro::Interface;

// ServiceInterfaceI for every fake service.
class FakeServiceBase : public virtual ZI::ServiceInterfaceI {
public:
    // The name given here is also the key HostTest::AddService files the service under, since that
    // helper asks GetName(). Two fakes built with the same name would therefore replace one
    // another in the manager.
    explicit FakeServiceBase(std::wstring name) : m_name(std::move(name)) {}
    std::wstring GetName() override { return m_name; }
    std::wstring GetFullName() override { return m_name + L".1"; }
    int GetVersion() override { return 1; }
    Zenro::OptionMap GetProperties() override { return {}; }
    void OnRegister() override {}
    void OnUnregister() override {}

private:
    std::wstring m_name;
};

// A service of no particular interface, for lookups that must not down-cast.
class FakePlainService : public FakeServiceBase {
public:
    explicit FakePlainService(std::wstring name) : FakeServiceBase(std::move(name)) {}
};

// The service registry. Put and Remove edit the map directly, so a test can swap or withdraw a
// service halfway through and see whether the module asks again.
class FakeAPIMgr : public ZI::APIMgrI {
public:
    bool RegisterService(Handle<ZI::ServiceInterfaceI> service) override;
    bool UnregisterService(Handle<ZI::ServiceInterfaceI> service) override;
    Handle<ZI::ServiceInterfaceI> GetService(const std::wstring& name, int flag) override;

    // Registers a service under a name of the test's choosing.
    void Put(const std::wstring& name, Handle<ZI::ServiceInterfaceI> service) { services[name] = service; }
    // Erasing a name that was not put there does nothing. The record in lookups stays, so lookups
    // made before the removal still count.
    void Remove(const std::wstring& name) { services.erase(name); }
    int Lookups(const std::wstring& name) const;

    // The key is the name passed to Put, which need not be the service's own GetName().
    std::map<std::wstring, Handle<ZI::ServiceInterfaceI>> services;
    std::vector<std::pair<std::wstring, int>> lookups;  // name, flag
};

// Filled by brace lists in declaration order, so a new member belongs at the end or the push_back
// calls below must change with it.
struct CenterCall {
    std::string op;  // "subscribe", "unsubscribe", "send"
    long id = 0;
    Json::Value data;
    // Kept as the bare address for comparing with an expected sender; nothing here keeps the
    // object it points to alive.
    void* sender = nullptr;
};

// A message centre that delivers to its subscribers' OnMessage.
template <class Center>
class FakeMsgCenter : public Center {
public:
    // Duplicates are kept: a handler subscribed twice to one id is listed twice and gets a message
    // sent there twice. That lets a test notice a double subscription.
    void Subscribe(Handle<ZI::MsgHandlerI> handler, long id) override
    {
        calls.push_back({"subscribe", id, Json::Value(), nullptr});
        subscribers[id].push_back(handler);
        // An empty std::function throws when called, hence the test. The hook runs after the
        // handler is listed, so a Send made from inside the hook already reaches it.
        if (onSubscribe)
            onSubscribe(handler, id);
    }
    // Takes out one entry at most, so a handler subscribed twice needs two calls. The call is
    // recorded even when the handler was not subscribed, and asking for an unknown id leaves an
    // empty list behind.
    void Unsubscribe(Handle<ZI::MsgHandlerI> handler, long id) override
    {
        calls.push_back({"unsubscribe", id, Json::Value(), nullptr});
        auto& list = subscribers[id];
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == handler) {
                list.erase(it);
                // erase invalidates the iterator, so the loop must end here before ++it touches
                // it.
                break;
            }
        }
        // Runs whether or not an entry was found, after the list has changed.
        if (onUnsubscribe)
            onUnsubscribe(handler, id);
    }
    // Delivery is synchronous: the handlers have run by the time Send returns. The call is
    // recorded first, so a Send made by a handler appears after the one that caused it.
    void Send(long id, const Json::Value& data, void* sender) override
    {
        calls.push_back({"send", id, data, sender});
        // A handler may subscribe or unsubscribe while it is told, which would invalidate
        // iterators into the live list. With the copy, a handler removed during delivery still
        // gets this message and one added waits for the next.
        const auto copy = subscribers[id];
        // Nothing is caught here: an exception from one handler reaches the sender and the
        // handlers after it are not told.
        for (const auto& handler : copy) handler->OnMessage(id, data, sender);
    }

    // Counts calls made, not subscriptions in force: subscribing twice to id 7 and unsubscribing
    // once gives 2 for "subscribe" and 1 for "unsubscribe".
    int Count(const std::string& op, long id) const
    {
        int n = 0;
        for (const auto& c : calls) n += (c.op == op && c.id == id) ? 1 : 0;
        return n;
    }

    // One list for the three operations, so a test can also check their order, such as an
    // unsubscribe coming before the next subscribe.
    std::vector<CenterCall> calls;
    std::map<long, std::vector<Handle<ZI::MsgHandlerI>>> subscribers;
    // Optional hooks for acting in the middle of a call, for instance sending a first message as
    // soon as a handler subscribes.
    std::function<void(Handle<ZI::MsgHandlerI>, long)> onSubscribe;
    std::function<void(Handle<ZI::MsgHandlerI>, long)> onUnsubscribe;
};

using FakeNormalCenter = FakeMsgCenter<ZI::MsgCenterI>;
using FakeHPCenter = FakeMsgCenter<ZI::HPMsgCenterI>;

// Ties the fakes together as the one object the module sees as its host. The handles are public so
// that a test can reach behind the interface to prepare answers and read the records.
class FakeHost : public ZI::ComponentHostI {
public:
    FakeHost();
    Handle<Shared> GetService(const std::wstring& name) override;
    bool MayCacheServices() override { return mayCache; }
    Handle<Shared> GetMsgCenter(const std::wstring& name) override;

    int HostLookups(const std::wstring& name) const;

    // Read afresh at each MayCacheServices call, so a test can change the answer while the module
    // is running.
    bool mayCache = true;
    Handle<FakeAPIMgr> apiMgr;
    Handle<FakeNormalCenter> normalCenter;
    Handle<FakeHPCenter> hpCenter;
    // Further objects the host answers by name (data units and the like).
    std::map<std::wstring, Handle<Shared>> objects;
    // Names asked of the host itself; requests made to the API manager are recorded separately in
    // FakeAPIMgr::lookups.
    std::vector<std::wstring> hostLookups;
};

struct EngineLogLine {
    int level = 0;
    std::wstring text, extra, source;
};

// An engine without a market behind it: the inline queries answer straight from the public fields,
// so a test sets a field and the next call sees it. FakeServiceBase inherits ServiceInterfaceI
// virtually, which lets its overrides serve the engine interface as well.
class FakeTradeEngine : public ZI::ZRTEngineI, public FakeServiceBase {
public:
    FakeTradeEngine() : FakeServiceBase(Zenro::ServiceName::kZRTEngine) {}
    bool WriteText(const std::wstring& key, const std::wstring& text) override;
    bool ReadText(const std::wstring& key, std::wstring& text) override;
    int QueryState(const std::wstring& name) override;
    bool IsTradeLocked() override { return tradeLocked; }
    int GetAccountKind(const Json::Value& account) override;
    Json::Value GetLoginAccounts() override { return loginAccounts; }
    Json::Value GetCurrentAccount() override { return currentAccount; }
    Zenro::Interface::SharedJson QueryOrders(const Json::Value& account, const Json::Value& filter,
                                             const Json::Value& options) override;
    Json::Value QueryPositions(const Json::Value& account, const Json::Value& filter,
                               const Json::Value& options) override;
    void WriteLog(int level, const std::wstring& text, const std::wstring& extra, const std::wstring& source) override;
    int GetTimeConditionMask(const std::wstring& priceType, const Json::Value& contract,
                             const Zenro::STKPTR& key) override;
    Json::Value InsertOrder(const Json::Value& account, const Json::Value& request) override;
    // Both arguments are ignored; the answer is whatever limitRefusal holds, for an order of any
    // size.
    std::wstring CheckOrderLimits(const Json::Value&, const Json::Value&) override { return limitRefusal; }
    int CancelOrders(const Json::Value& account, const Json::Value& orders) override;
    double GetMarginRate(const Json::Value&, const Json::Value&, const std::wstring&) override { return marginRate; }
    int QueryMaxOpen(const Json::Value&, const Json::Value&, const std::wstring& direction, const std::wstring&,
                     double) override
    {
        // Direction "0" answers the buy figure and any other text, an empty one included, the sell
        // figure. Price, contract and account play no part.
        return direction == L"0" ? maxBuyOpen : maxSellOpen;
    }
    bool IsTradeConnected() override { return tradeConnected; }

    std::map<std::wstring, int> states;
    std::map<std::wstring, std::wstring> texts;
    bool tradeLocked = false;
    int accountKind = 1;
    int timeConditionMask = 0;
    // Built from the type constant, so it starts as an empty array and not as null; the two
    // compare unequal in JsonCpp.
    Json::Value loginAccounts{Json::arrayValue};
    // Null until a test sets it, which stands for no account being selected.
    Json::Value currentAccount;
    Json::Value orders{Json::arrayValue};
    Json::Value positions{Json::arrayValue};
    std::vector<EngineLogLine> logs;
    // The trading side: what was sent, and how the fake answers.
    std::vector<Json::Value> insertedOrders;
    std::vector<Json::Value> cancelledOrders;
    int insertErrorCode = 0;
    std::wstring limitRefusal;  // what CheckOrderLimits answers
    // The simulated terminal's engine answers 1 for a cancel that worked and 4 for one it refuses,
    // so the default plays a success.
    int cancelResult = 1;
    // A fraction, not a percentage: 0.1 is 10% for whatever contract and hedge flag is asked
    // about.
    double marginRate = 0.1;
    // Both start at 0, so a test that needs room to open must set the side it trades.
    int maxBuyOpen = 0, maxSellOpen = 0;
    bool tradeConnected = true;
};

// Write fills this by position. category and level are both int, so swapping them here would still
// compile and quietly mix the two up.
struct AccountLogLine {
    std::wstring logKey;
    int category = 0, level = 0;
    std::wstring a, b, c;
};

class FakeLogService : public ZI::LogServiceI, public FakeServiceBase {
public:
    FakeLogService() : FakeServiceBase(Zenro::ServiceName::kLog) {}
    void Write(const std::wstring& logKey, int category, int level, const std::wstring& a, const std::wstring& b,
               const std::wstring& c) override
    {
        lines.push_back({logKey, category, level, a, b, c});
    }
    std::vector<AccountLogLine> lines;
};

// Carries nothing but the log key, which is what links an account to the lines written to the log
// service.
class FakeEntity : public ZI::EntityAccountI {
public:
    explicit FakeEntity(std::wstring key) : m_key(std::move(key)) {}
    std::wstring GetLogKey() override { return m_key; }

private:
    std::wstring m_key;
};

// Maps account identifiers to log keys. The null JSON value is a usable identifier too:
// ShortcutTest enters it with the key "default".
class FakeEntityAccountMgr : public ZI::EntityAccountMgrI, public FakeServiceBase {
public:
    FakeEntityAccountMgr() : FakeServiceBase(Zenro::ServiceName::kEntityAccountMgr) {}
    Handle<ZI::EntityAccountI> GetEntity(const Json::Value& accountId) override;

    // Entities by account identifier (compared as JSON values).
    std::vector<std::pair<Json::Value, std::wstring>> entities;
    std::vector<Json::Value> lookups;
};

// A configuration store of JSON records and text settings that records every
// read and write.
class FakeConfig : public ZI::ZRTConfigI, public FakeServiceBase {
public:
    FakeConfig() : FakeServiceBase(Zenro::ServiceName::kZRTConfig) {}
    bool SetJsonSetting(const std::wstring& key, const Json::Value& value) override;
    bool GetJsonSetting(const std::wstring& key, Json::Value& out, int flag) override;
    bool GetStringSetting(const std::wstring& key, std::wstring& out, int flag) override;
    bool IsOrderCheckEnabled() override { return orderCheckEnabled; }
    bool IsAccountSettingOn(const Json::Value& account, const std::wstring& name) override;
    bool IsResetPriceAfterOrder(const std::wstring&) override { return resetPriceAfterOrder; }
    bool IsResetQuantityAfterOrder(const std::wstring&) override { return resetQuantityAfterOrder; }
    int GetDefaultQuantity(const std::wstring&, const Json::Value&, int fallback) override;
    std::wstring GetOneKeyPriceType(const std::wstring&) override { return oneKeyPriceType; }
    int GetCloseOffsetFlag(const std::wstring&) override { return closeOffsetFlag; }
    int GetPriceInputWorkMode() override { return priceInputWorkMode; }

    // Stores a record given as JSON text.
    void PutJson(const std::wstring& key, const std::string& jsonText);

    std::map<std::wstring, Json::Value> records;
    // Keys whose JSON read fails (answers false), as a host's may once.
    std::set<std::wstring> failingReads;
    std::map<std::wstring, std::wstring> texts;
    std::map<std::wstring, bool> accountSettings;
    // Key and flag of the reads in the order made, so a test can tell a repeated read from a
    // remembered value.
    std::vector<std::pair<std::wstring, int>> reads;
    std::vector<std::pair<std::wstring, Json::Value>> writes;
    bool orderCheckEnabled = true;
    bool resetPriceAfterOrder = false;
    bool resetQuantityAfterOrder = false;
    int defaultQuantity = 0;  // 0: answer the fallback
    std::wstring oneKeyPriceType = L"1";
    // A character code held in an int: '1' is 49 in ASCII, so it does not equal the number 1.
    int closeOffsetFlag = '1';
    int priceInputWorkMode = 0;
};

class FakeTheme : public ZI::ThemeSvcI, public FakeServiceBase {
public:
    FakeTheme() : FakeServiceBase(Zenro::ServiceName::kTheme) {}
    std::shared_ptr<Zenro::OptionMap> GetThemeItem(const std::wstring& category, const std::wstring& name,
                                                   const Zenro::OptionMap&) override
    {
        return Find(items, category, name);
    }
    std::shared_ptr<Zenro::OptionMap> GetImage(const std::wstring& group, const std::wstring& name) override
    {
        return Find(images, group, name);
    }

    using Store = std::map<std::pair<std::wstring, std::wstring>, Zenro::OptionMap>;
    // Two separate stores: an image put into items is not found by GetImage, nor a theme item in
    // images by GetThemeItem.
    Store items, images;

private:
    // Matches both names exactly, case included. The caller gets its own copy, so changing the
    // answer leaves the store as it was; a missing pair gives a null pointer that the caller has
    // to check.
    static std::shared_ptr<Zenro::OptionMap> Find(const Store& store, const std::wstring& a, const std::wstring& b)
    {
        auto it = store.find({a, b});
        return it == store.end() ? nullptr : std::make_shared<Zenro::OptionMap>(it->second);
    }
};

// Contracts by code: the trade record, static record and quote of each.
class FakeContracts : public ZI::ZRTContractI, public ZI::BaseQuoteDataSvcI {
public:
    // What the fake knows of one contract. The parts are independent, so a test can change the
    // quote without touching the trade record.
    struct Entry {
        Json::Value record;
        Zenro::StaticRecord info;
        Zenro::QuoteRecord quote;
        bool allowsNegative = false;
    };
    ZI::CatalogueLevel1 GetCatalogueLevel1(const Json::Value&) override { return level1; }
    ZI::CatalogueLevelN GetCatalogueLevel2(const Json::Value&) override { return level2; }
    ZI::CatalogueLevelN GetCatalogueLevel3(const Json::Value&) override { return level3; }
    Json::Value FindContract(const Json::Value& account, const std::wstring& text) override;
    // Trade and quote contracts are the same record here, so the conversion hands back its
    // argument unchanged.
    Json::Value GetQuoteContract(const Json::Value& record) override { return record; }
    Zenro::STKPTR GetStockKey(const Json::Value& account, const Json::Value& record) override;
    bool GetQuote(const Zenro::STKPTR& key, Zenro::QuoteRecord& quote) override;
    bool SupportsArbitrage(const Json::Value&) override { return true; }
    bool IsSameContract(const Json::Value& a, const Json::Value& b) override;
    bool AllowsNegativePrice(const Json::Value& contract) override;
    const Zenro::StaticRecord* GetStockInfo(const Zenro::STKPTR& key) override;
    bool GetQuoteData(const Zenro::STKPTR& key, void* record, int size) override;

    // ServiceInterfaceI, once for both interfaces.
    std::wstring GetName() override { return Zenro::ServiceName::kZRTContract; }
    std::wstring GetFullName() override { return GetName() + L".1"; }
    int GetVersion() override { return 1; }
    Zenro::OptionMap GetProperties() override { return {}; }
    void OnRegister() override {}
    void OnUnregister() override {}

    // Adds a contract: exchange, code, tick, divisor and decimals.
    Entry& Add(const std::wstring& exchange, const std::wstring& code, double tick, int divisor, int decimals,
               double multiplier);
    Entry* Find(const std::wstring& code);

    // std::map leaves its elements in place when others are added, so a pointer or reference to an
    // entry stays valid until that entry is erased.
    std::map<std::wstring, Entry> entries;
    ZI::CatalogueLevel1 level1;
    ZI::CatalogueLevelN level2, level3;
};

// Parses JSON text; a test fails on bad text.
Json::Value ParseJson(const std::string& text);

}  // namespace ZrtTest
