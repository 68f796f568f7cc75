// The contract catalogue: futures, an option series on them, securities, each
// with the static and quote records the host's quote services hand out.
#pragma once

#include <json/value.h>

#include <map>
#include <string>
#include <vector>

#include "host/types.h"

namespace Zenro {
namespace Terminal {

// Where the terminal keeps what the named fields of the quote record lack:
// the limit prices (offsets 8 and 12) and the lots at the best bid and ask
// (offsets 164 and 180). 0 means none.
inline int32_t& UpperLimit(QuoteRecord& q)
{
    return q.limitUp;
}
inline int32_t& LowerLimit(QuoteRecord& q)
{
    return q.limitDown;
}
inline int32_t& BidVolume(QuoteRecord& q)
{
    return q.reserved4[0];
}
inline int32_t& AskVolume(QuoteRecord& q)
{
    return q.reserved5[0];
}

struct Contract {
    std::wstring exchange;  // "SHFE"
    std::wstring code;      // "rb2701"
    std::wstring name;
    std::wstring product;  // "rb"; for options the option product, "m_o"
    int32_t market = 0;
    double tick = 1.0;
    double multiplier = 1.0;
    int decimals = 0;
    int32_t divisor = 1;  // raw price = price * divisor
    bool securities = false;
    bool allowsNegative = false;
    bool arbitrage = true;
    int timeConditionMask = 6;  // 2 FAK, 4 FOK, 8 GIS
    double marginRate = 0.1;
    double limitRatio = 0.1;                // daily limits around the reference price; 0 for none
    std::map<wchar_t, double> marginRates;  // by hedge flag, over marginRate

    bool isOption = false;
    std::wstring underlying;  // code of the underlying on the same exchange
    std::wstring month;       // "2705"
    int optionType = 0;       // -1 call, 1 put
    int32_t strike = 0;       // raw

    // The book keeps contracts in place, so these stay where the quote
    // services' callers were pointed.
    StaticRecord info;
    QuoteRecord quote;
    int bidVolume = 100;  // lots at the best prices now; fills take from them
    int askVolume = 100;
    int bidDepth = 100;  // what the quote shows again after each step of the walk
    int askDepth = 100;
    bool walk = true;

    STKPTR Key() const { return STKPTR{market, code, 0, 0}; }
    int32_t TickRaw() const;
    int32_t ToRaw(double price) const;
    // The largest price, either side of 0, that the raw price records hold.
    double LargestPrice() const { return 2e9 / divisor; }
    double FromRaw(int32_t raw) const { return divisor == 0 ? 0.0 : static_cast<double>(raw) / divisor; }
    double MarginRate(wchar_t hedge) const;
    // Copies the lots at the best prices into the quote record.
    void SyncBook()
    {
        BidVolume(quote) = bidVolume;
        AskVolume(quote) = askVolume;
    }
};

class ContractBook {
public:
    // Builds a contract from its description ({"code","exchange","tick",...},
    // see docs/scenarios.md). An existing contract of that exchange and code
    // is updated in place; a member left out keeps its value or default. A
    // member of the wrong type or out of range refuses the whole description:
    // false, nothing changed, and error names the member below place
    // ("contracts[3].marginRate: ...").
    bool Define(const Json::Value& description, std::wstring& error, const std::wstring& place = std::wstring());

    Contract* Find(const std::wstring& exchange, const std::wstring& code);
    // By code alone (case-insensitive), by "EXCHANGE.code", or by name.
    Contract* FindText(const std::wstring& text);
    Contract* Find(const STKPTR& key);
    // From "ExchangeCode"/"ContractCode" or "54"/"63"; without an exchange,
    // by code alone.
    Contract* FindRecord(const Json::Value& record);

    // The trade record of a contract: "54", "63", "ExchangeCode", ...
    Json::Value Record(const Contract& c) const;
    // Everything needed to define the contract again.
    Json::Value Describe(const Contract& c) const;

    std::vector<Contract*> All();
    std::vector<Contract*> OptionsOf(const std::wstring& product, const std::wstring& month);
    std::vector<std::wstring> OptionProducts();
    std::vector<std::wstring> OptionMonths(const std::wstring& product);

    int32_t MarketOf(const std::wstring& exchange);
    void Clear() { m_contracts.clear(); }

private:
    // Keyed by upper-case "EXCHANGE.CODE".
    std::map<std::wstring, Contract> m_contracts;
    std::map<std::wstring, int32_t> m_markets;
};

// A small market to trade in: SHFE rebar and copper, DCE soybean meal with
// calls and puts around 2900, a CFFEX index future, a stock.
void AddDefaultContracts(ContractBook& book);

}  // namespace Terminal
}  // namespace Zenro
