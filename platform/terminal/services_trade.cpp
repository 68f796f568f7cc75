// Trade engine, host log service and the account entities log lines are filed under.
#include "host/price_types.h"
#include "host/service_names.h"
#include "terminal/json_text.h"
#include "terminal/services.h"
#include "util/json_read.h"
#include "util/text_codec.h"

using Zenro::Utility::JsonStringText;
using Zenro::Utility::JsonText;
using Zenro::Utility::WideToUtf8;

namespace Zenro {
namespace Terminal {

namespace {

namespace ZI = Interface;
using Utility::Handle;

// Price types that carry no price: the exchange offers only FAK for them.
bool IsMarketPriceType(const std::wstring& type)
{
    return !type.empty() && PriceType::IsPriceFree(type[0]);
}

class TradeEngine : public ZI::ZRTEngineI, public ServiceBase {
public:
    explicit TradeEngine(Handle<Model> model) : ServiceBase(ServiceName::kZRTEngine, std::move(model)) {}

    // The engine's text store is the terminal's one text store, shared with
    // the configuration service's text settings.
    bool WriteText(const std::wstring& key, const std::wstring& text) override
    {
        if (key.empty())
            return false;
        HostModel().settings.SetText(key, text);
        Json::Value line(Json::objectValue);
        line["key"] = JsonText(key);
        line["text"] = JsonText(text);
        HostModel().journal.Write("text-write", line);
        return true;
    }
    bool ReadText(const std::wstring& key, std::wstring& text) override
    {
        // As the configuration store: an absent text reads as empty; a canned
        // null stands for a read that failed.
        if (const Json::Value* canned = HostModel().canned.Find("ZRTEngine.ReadText:" + WideToUtf8(key))) {
            text = JsonStringText(*canned);
            return !canned->isNull();
        }
        if (!HostModel().settings.Text(key, text))
            text.clear();
        return true;
    }
    int QueryState(const std::wstring& name) override { return HostModel().QueryState(name); }
    bool IsTradeLocked() override { return HostModel().exchange.IsLocked(); }
    int GetAccountKind(const Json::Value& account) override
    {
        const Account* a = HostModel().exchange.FindAccount(account);
        return a == nullptr ? -1 : a->kind;
    }
    Json::Value GetLoginAccounts() override
    {
        const Json::Value* canned = HostModel().canned.Find("ZRTEngine.GetLoginAccounts");
        return canned != nullptr ? *canned : HostModel().exchange.LoginAccounts();
    }
    Json::Value GetCurrentAccount() override
    {
        const Json::Value* canned = HostModel().canned.Find("ZRTEngine.GetCurrentAccount");
        return canned != nullptr ? *canned : HostModel().exchange.CurrentAccount();
    }
    ZI::SharedJson QueryOrders(const Json::Value& account, const Json::Value& filter,
                               const Json::Value& options) override
    {
        const Json::Value* canned = HostModel().canned.Find("ZRTEngine.QueryOrders");
        return canned != nullptr ? ZI::SharedJson(*canned) : HostModel().exchange.QueryOrders(account, filter, options);
    }
    Json::Value QueryPositions(const Json::Value& account, const Json::Value& filter, const Json::Value&) override
    {
        const Json::Value* canned = HostModel().canned.Find("ZRTEngine.QueryPositions");
        return canned != nullptr ? *canned : HostModel().exchange.QueryPositions(account, filter);
    }
    void WriteLog(int level, const std::wstring& text, const std::wstring& extra, const std::wstring& source) override
    {
        Json::Value line(Json::objectValue);
        line["routine"] = "engine";
        line["level"] = level;
        line["text"] = JsonText(text);
        line["extra"] = JsonText(extra);
        line["source"] = JsonText(source);
        HostModel().journal.Write("log", line);
    }
    int GetTimeConditionMask(const std::wstring& priceType, const Json::Value& contract, const STKPTR& key) override
    {
        const Contract* c = HostModel().contracts.FindRecord(contract);
        if (c == nullptr)
            c = HostModel().contracts.Find(key);
        if (c == nullptr)
            return 0;
        return IsMarketPriceType(priceType) ? (c->timeConditionMask & 2) : c->timeConditionMask;
    }

    Json::Value InsertOrder(const Json::Value& account, const Json::Value& request) override
    {
        const Json::Value* canned = HostModel().canned.Find("ZRTEngine.InsertOrder");
        return canned != nullptr ? *canned : HostModel().exchange.Insert(account, request);
    }
    std::wstring CheckOrderLimits(const Json::Value& account, const Json::Value& request) override
    {
        return HostModel().exchange.LimitRefusal(account, request);
    }
    int CancelOrders(const Json::Value& account, const Json::Value& orders) override
    {
        return HostModel().exchange.Cancel(account, orders);
    }
    double GetMarginRate(const Json::Value&, const Json::Value& contract, const std::wstring& hedgeFlag) override
    {
        const Contract* c = HostModel().contracts.FindRecord(contract);
        return c == nullptr ? 0.0 : c->MarginRate(hedgeFlag.empty() ? L'1' : hedgeFlag[0]);
    }
    int QueryMaxOpen(const Json::Value& account, const Json::Value& contract, const std::wstring&,
                     const std::wstring& hedgeFlag, double price) override
    {
        const Contract* c = HostModel().contracts.FindRecord(contract);
        return c == nullptr ? 0
                            : HostModel().exchange.MaxOpen(account, *c, hedgeFlag.empty() ? L'1' : hedgeFlag[0], price);
    }
    bool IsTradeConnected() override { return HostModel().exchange.IsConnected(); }
};

class LogService : public ZI::LogServiceI, public ServiceBase {
public:
    explicit LogService(Handle<Model> model) : ServiceBase(ServiceName::kLog, std::move(model)) {}
    void Write(const std::wstring& logKey, int category, int level, const std::wstring& a, const std::wstring& b,
               const std::wstring& c) override
    {
        Json::Value line(Json::objectValue);
        line["routine"] = "account";
        line["logKey"] = JsonText(logKey);
        line["category"] = category;
        line["level"] = level;
        line["a"] = JsonText(a);
        line["b"] = JsonText(b);
        line["c"] = JsonText(c);
        HostModel().journal.Write("log", line);
    }
};

// Keeps its own copy of the log key, so it stays usable whatever later happens to the account
// record it was made from.
class Entity : public ZI::EntityAccountI {
public:
    explicit Entity(std::wstring key) : m_key(std::move(key)) {}
    std::wstring GetLogKey() override { return m_key; }

private:
    std::wstring m_key;
};

class EntityAccountMgr : public ZI::EntityAccountMgrI, public ServiceBase {
public:
    explicit EntityAccountMgr(Handle<Model> model) : ServiceBase(ServiceName::kEntityAccountMgr, std::move(model)) {}
    Handle<ZI::EntityAccountI> GetEntity(const Json::Value& accountId) override
    {
        const Account* a = HostModel().exchange.FindAccount(accountId);
        return a == nullptr ? Handle<ZI::EntityAccountI>() : Handle<ZI::EntityAccountI>(new Entity(a->logKey));
    }
};

}  // namespace

// The three services get the same model handle, so an order, a text or a log line that comes in
// through one is seen by the others. The classes are local to this file, which makes this function
// the only way to get them registered.
void RegisterTradeServices(Interface::APIMgrI& api, const Utility::Handle<Model>& model)
{
    api.RegisterService(Handle<ZI::ServiceInterfaceI>(new TradeEngine(model)));
    api.RegisterService(Handle<ZI::ServiceInterfaceI>(new LogService(model)));
    api.RegisterService(Handle<ZI::ServiceInterfaceI>(new EntityAccountMgr(model)));
}

}  // namespace Terminal
}  // namespace Zenro
