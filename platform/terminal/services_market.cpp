// Contract catalogue and quotes, price rules, options data, static and quote
// records, global options.
#include <climits>
#include <cstring>
#include <set>

#include "host/record_members.h"
#include "host/service_names.h"
#include "terminal/json_text.h"
#include "terminal/services.h"
#include "util/json_read.h"

using Zenro::Utility::GetJsonMember;
using Zenro::Utility::JsonStringText;

namespace Zenro {
namespace Terminal {

using namespace RecordMember;

namespace {

namespace ZI = Interface;
using Utility::Handle;

// Gives the display name for a known exchange code. A code that is not in the table is returned as
// it came, so the catalogue still has something to show.
std::wstring ExchangeName(const std::wstring& exchange)
{
    static const struct {
        const wchar_t *code, *name;
    } kNames[] = {{L"SHFE", L"上期所"},  {L"DCE", L"大商所"},  {L"CZCE", L"郑商所"}, {L"CFFEX", L"中金所"},
                  {L"INE", L"能源中心"}, {L"GFEX", L"广期所"}, {L"SSE", L"上交所"},  {L"SZSE", L"深交所"}};
    for (const auto& n : kNames)
        if (SameCode(exchange, n.code))
            return n.name;
    return exchange;
}

class ContractService : public ZI::ZRTContractI, public ServiceBase {
public:
    explicit ContractService(Handle<Model> model) : ServiceBase(ServiceName::kZRTContract, std::move(model)) {}

    // Level 1: exchange code -> exchange name; level 2: exchange code ->
    // products; level 3: product -> contract codes. An account sees what its
    // kind trades; an unknown account sees nothing.
    ZI::CatalogueLevel1 GetCatalogueLevel1(const Json::Value& account) override
    {
        ZI::CatalogueLevel1 level;
        for (const Contract* c : Visible(account)) level[c->exchange] = ExchangeName(c->exchange);
        return level;
    }
    ZI::CatalogueLevelN GetCatalogueLevel2(const Json::Value& account) override
    {
        ZI::CatalogueLevelN level;
        for (const Contract* c : Visible(account)) {
            auto& products = level[c->exchange];
            if (std::find(products.begin(), products.end(), c->product) == products.end())
                products.push_back(c->product);
        }
        return level;
    }
    ZI::CatalogueLevelN GetCatalogueLevel3(const Json::Value& account) override
    {
        ZI::CatalogueLevelN level;
        for (const Contract* c : Visible(account)) level[c->product].push_back(c->code);
        return level;
    }
    Json::Value FindContract(const Json::Value& account, const std::wstring& text) override
    {
        if (const Json::Value* canned = HostModel().canned.Find("ZRTContract.FindContract"))
            return *canned;
        const Contract* c = HostModel().contracts.FindText(text);
        if (c == nullptr || !VisibleTo(account, *c))
            return Json::Value();
        return HostModel().contracts.Record(*c);
    }
    Json::Value GetQuoteContract(const Json::Value& record) override
    {
        if (const Json::Value* canned = HostModel().canned.Find("ZRTContract.GetQuoteContract"))
            return *canned;
        const Contract* c = HostModel().contracts.FindRecord(record);
        return c == nullptr ? Json::Value() : HostModel().contracts.Record(*c);
    }
    STKPTR GetStockKey(const Json::Value&, const Json::Value& record) override
    {
        const Contract* c = HostModel().contracts.FindRecord(record);
        return c == nullptr ? STKPTR() : c->Key();
    }
    bool GetQuote(const STKPTR& key, QuoteRecord& quote) override
    {
        const Contract* c = HostModel().contracts.Find(key);
        if (c == nullptr)
            return false;
        quote = c->quote;
        return true;
    }
    bool SupportsArbitrage(const Json::Value& contract) override
    {
        const Contract* c = HostModel().contracts.FindRecord(contract);
        return c != nullptr && c->arbitrage;
    }
    bool IsSameContract(const Json::Value& a, const Json::Value& b) override
    {
        std::wstring ea, ca, eb, cb;
        Identify(a, ea, ca);
        Identify(b, eb, cb);
        if (ca.empty() || cb.empty() || !SameCode(ca, cb))
            return false;
        return ea.empty() || eb.empty() || SameCode(ea, eb);
    }
    bool AllowsNegativePrice(const Json::Value& contract) override
    {
        const Contract* c = HostModel().contracts.FindRecord(contract);
        return c != nullptr && c->allowsNegative;
    }

private:
    static void Identify(const Json::Value& record, std::wstring& exchange, std::wstring& code)
    {
        exchange = MemberText(record, kExchangeCode.key);
        code = MemberText(record, kContractCode.key);
        if (code.empty()) {
            exchange = MemberText(record, kExchange.key);
            code = MemberText(record, kContract.key);
        }
    }
    bool VisibleTo(const Json::Value& account, const Contract& c)
    {
        const Account* a = HostModel().exchange.FindAccount(account);
        return a != nullptr && (a->kind == 0) == c.securities;
    }
    std::vector<const Contract*> Visible(const Json::Value& account)
    {
        std::vector<const Contract*> out;
        for (const Contract* c : HostModel().contracts.All())
            if (VisibleTo(account, *c))
                out.push_back(c);
        return out;
    }
};

class AdvanceData : public ZI::AdvanceDataSvcI, public ServiceBase {
public:
    explicit AdvanceData(Handle<Model> model) : ServiceBase(ServiceName::kAdvanceData, std::move(model)) {}
    bool UsesSettlementPrice(const STKPTR& key) override
    {
        const Contract* c = HostModel().contracts.Find(key);
        return c != nullptr && !c->securities;
    }
    int32_t GetReferencePrice(const STKPTR& key) override
    {
        const Contract* c = HostModel().contracts.Find(key);
        if (c == nullptr)
            return 0;
        if (!c->securities && c->quote.preSettle != 0)
            return c->quote.preSettle;
        return c->quote.preClose;
    }
    // 0 and the extremes of the raw range mark a price the feed does not have.
    int32_t GetValidPrice(int32_t price, int32_t fallback) override
    {
        return price == 0 || price == INT32_MAX || price == INT32_MIN || price == -INT32_MAX ? fallback : price;
    }
};

class OptionsData : public ZI::OptionsDataSvcI, public ServiceBase {
public:
    explicit OptionsData(Handle<Model> model) : ServiceBase(ServiceName::kOptionsData, std::move(model)) {}
    std::vector<std::wstring> GetOptionProducts() override { return HostModel().contracts.OptionProducts(); }
    std::vector<std::wstring> GetOptionMonths(const std::wstring& product) override
    {
        return HostModel().contracts.OptionMonths(product);
    }
    std::vector<STKPTR> GetOptionContracts(const std::wstring& product, const std::wstring& month) override
    {
        std::vector<STKPTR> keys;
        for (const Contract* c : HostModel().contracts.OptionsOf(product, month)) keys.push_back(c->Key());
        return keys;
    }
    bool GetUnderlying(const STKPTR& key, STKPTR& underlying) override
    {
        const Contract* c = Option(key);
        const Contract* u = c == nullptr ? nullptr : HostModel().contracts.Find(c->exchange, c->underlying);
        if (u == nullptr)
            return false;
        underlying = u->Key();
        return true;
    }
    std::wstring GetOptionDescriptor(const STKPTR& key) override
    {
        const Contract* c = Option(key);
        if (c == nullptr)
            return std::wstring();
        return c->product + L"|" + c->month + L"|" + (c->optionType < 0 ? L"C" : L"P") + L"|" +
               NumberText(c->FromRaw(c->strike)) + L"|" + c->underlying;
    }
    bool GetOptionInfo(const STKPTR& key, OptionInfo& info) override
    {
        const Contract* c = Option(key);
        if (c == nullptr)
            return false;
        info.type = c->optionType;
        info.strike = c->strike;
        return true;
    }
    bool IsOption(const STKPTR& key) override { return Option(key) != nullptr; }
    int GetOptionType(const STKPTR& key) override
    {
        const Contract* c = Option(key);
        return c == nullptr ? 0 : c->optionType;
    }
    int32_t GetStrikePrice(const STKPTR& key) override
    {
        const Contract* c = Option(key);
        return c == nullptr ? 0 : c->strike;
    }

private:
    const Contract* Option(const STKPTR& key)
    {
        const Contract* c = HostModel().contracts.Find(key);
        return c != nullptr && c->isOption ? c : nullptr;
    }
};

class BaseQuoteData : public ZI::BaseQuoteDataSvcI, public ServiceBase {
public:
    explicit BaseQuoteData(Handle<Model> model) : ServiceBase(ServiceName::kBaseQuoteData, std::move(model)) {}
    const StaticRecord* GetStockInfo(const STKPTR& key) override
    {
        const Contract* c = HostModel().contracts.Find(key);
        return c == nullptr ? nullptr : &c->info;
    }
    bool GetQuoteData(const STKPTR& key, void* record, int size) override
    {
        const Contract* c = HostModel().contracts.Find(key);
        if (c == nullptr || record == nullptr || size <= 0)
            return false;
        const size_t n =
            static_cast<size_t>(size) < sizeof(QuoteRecord) ? static_cast<size_t>(size) : sizeof(QuoteRecord);
        std::memcpy(record, &c->quote, n);
        return true;
    }
};

class GlobalOptions : public ZI::GlobalOptionSvcI, public ServiceBase {
public:
    explicit GlobalOptions(Handle<Model> model) : ServiceBase(ServiceName::kGlobalOption, std::move(model)) {}
    // A text asks for one section; anything else for them all.
    Json::Value GetOptions(const Json::Value& query) override
    {
        if (const Json::Value* canned = HostModel().canned.Find("GlobalOptionSvc.GetOptions"))
            return *canned;
        if (query.isString())
            return GetJsonMember(HostModel().globalOptions, JsonStringText(query), Json::Value());
        return HostModel().globalOptions;
    }
};

}  // namespace

// All five services work on the one model passed in, so a contract or quote changed there is seen
// alike by each of them.
void RegisterMarketServices(Interface::APIMgrI& api, const Utility::Handle<Model>& model)
{
    api.RegisterService(Handle<ZI::ServiceInterfaceI>(new ContractService(model)));
    api.RegisterService(Handle<ZI::ServiceInterfaceI>(new AdvanceData(model)));
    api.RegisterService(Handle<ZI::ServiceInterfaceI>(new OptionsData(model)));
    api.RegisterService(Handle<ZI::ServiceInterfaceI>(new BaseQuoteData(model)));
    api.RegisterService(Handle<ZI::ServiceInterfaceI>(new GlobalOptions(model)));
}

}  // namespace Terminal
}  // namespace Zenro
