#include "terminal/contracts.h"

#include <cmath>
#include <set>

#include "host/record_members.h"
#include "terminal/entry_reader.h"
#include "terminal/json_text.h"
#include "terminal/market.h"
#include "util/json_read.h"
#include "util/text_codec.h"
#include <algorithm>

using Zenro::Utility::JsonKey;
using Zenro::Utility::JsonText;
using Zenro::Utility::Utf8ToWide;

namespace Zenro {
namespace Terminal {

using namespace RecordMember;

namespace {

// Both parts are folded to upper case, so "shfe" with "RB2701" and "SHFE" with "rb2701" give the
// same key, "SHFE.RB2701". Insertion and lookup must both go through here.
std::wstring BookKey(const std::wstring& exchange, const std::wstring& code)
{
    return UpperCode(exchange) + L"." + UpperCode(code);
}

// Whether value is a whole number of units of 10^-decimals, at least one.
bool IsWholeRaw(double value, int decimals)
{
    const double scaled = value * std::pow(10.0, decimals);
    return std::fabs(scaled - std::round(scaled)) < 1e-7 && std::round(scaled) >= 1.0;
}

// Digits after the point that the tick needs (0.2 -> 1, 0.001 -> 3, 5 -> 0).
int DecimalsOf(double tick)
{
    for (int d = 0; d < 8; ++d)
        if (IsWholeRaw(tick, d))
            return d;
    return 8;
}

}  // namespace

// The tick in raw units: 0.2 with a divisor of 10 is 2. If a description sets fewer decimals than
// the tick needs, the product can round to 0; the floor of 1 keeps a step from standing still.
int32_t Contract::TickRaw() const
{
    const long long raw = std::llround(tick * divisor);
    return raw < 1 ? 1 : static_cast<int32_t>(raw);
}

// Scales and rounds to the nearest raw unit, so 3900.2 with a divisor of 10 becomes 39002.
int32_t Contract::ToRaw(double price) const
{
    // The range is tested while the value is still a double, because casting an out-of-range
    // double to int32_t is undefined. NaN, infinity and too large values give 0, the value the
    // quote fields use for "none".
    const double raw = std::round(price * divisor);
    if (!std::isfinite(raw) || raw > 2147483647.0 || raw < -2147483647.0)
        return 0;
    return static_cast<int32_t>(raw);
}

// A hedge flag without an entry of its own falls back to the contract's general rate.
double Contract::MarginRate(wchar_t hedge) const
{
    auto it = marginRates.find(hedge);
    return it == marginRates.end() ? marginRate : it->second;
}

// Eight exchanges have fixed numbers; another name gets the next free one from 100 up on first use
// and keeps it. Clear() leaves m_markets alone, so those numbers outlive the contracts.
int32_t ContractBook::MarketOf(const std::wstring& exchange)
{
    static const struct {
        const wchar_t* exchange;
        int32_t market;
    } kMarkets[] = {{L"SHFE", 1}, {L"DCE", 2},  {L"CZCE", 3}, {L"CFFEX", 4},
                    {L"INE", 5},  {L"GFEX", 6}, {L"SSE", 7},  {L"SZSE", 8}};
    const std::wstring upper = UpperCode(exchange);
    for (const auto& m : kMarkets)
        if (upper == m.exchange)
            return m.market;
    auto it = m_markets.find(upper);
    if (it != m_markets.end())
        return it->second;
    // The size is read before the insertion, so the first unknown exchange gets 100 and the second
    // 101. Reading it after the insertion would shift the numbers.
    const int32_t market = 100 + static_cast<int32_t>(m_markets.size());
    m_markets[upper] = market;
    return market;
}

bool ContractBook::Define(const Json::Value& d, std::wstring& error, const std::wstring& place)
{
    EntryReader in(d, place, error);
    if (!d.isObject())
        return in.Fail(nullptr, L"a contract is a JSON object");
    std::wstring code, exchange;
    if (!in.Text("code", code) || !in.Text("exchange", exchange))
        return false;
    if (code.empty() || exchange.empty())
        return in.Fail(code.empty() ? "code" : "exchange", L"a contract needs its code and exchange");
    Contract c;
    Contract* existing = Find(exchange, code);
    if (existing != nullptr)
        c = *existing;
    c.exchange = exchange;
    c.code = code;
    std::wstring name, product;
    double tick = 1.0, multiplier = 1.0;
    if (!in.MaybeText("name", name) || !in.MaybeText("product", product) || !in.MaybePositive("tick", 1e6, tick) ||
        !in.MaybePositive("multiplier", 1e9, multiplier))
        return false;
    // Prices are kept raw, in units of 10^-decimals: the tick must be a whole
    // number of them, and fit the raw record.
    const int needed = DecimalsOf(tick);
    if (!IsWholeRaw(tick, needed))
        return in.Fail("tick", L"a tick of at most 8 decimals is expected");
    long long decimals = needed;
    if (!in.MaybeWhole("decimals", 0, 8, decimals))
        return false;
    if (decimals < needed)
        return in.Fail("decimals",
                       L"the tick " + NumberText(tick) + L" needs decimals of at least " + std::to_wstring(needed));
    if (tick * std::pow(10.0, static_cast<double>(decimals)) > 2e9)
        return in.Fail("tick", L"the tick is past the largest price");
    if (!name.empty())
        c.name = name;
    else if (c.name.empty())
        c.name = code;
    c.tick = tick;
    c.multiplier = multiplier;
    c.decimals = static_cast<int>(decimals);
    c.divisor = static_cast<int32_t>(std::llround(std::pow(10.0, c.decimals)));
    long long conditions = c.timeConditionMask;
    if (!in.MaybeFlag("securities", c.securities) || !in.MaybeFlag("allowsNegative", c.allowsNegative) ||
        !in.MaybeFlag("arbitrage", c.arbitrage) || !in.MaybeWhole("timeConditions", 0, 14, conditions) ||
        !in.MaybeNumber("limitRatio", 0.0, 1.0, c.limitRatio) || !in.MaybeNumber("marginRate", 0.0, 1.0, c.marginRate))
        return false;
    if ((conditions & ~0xE) != 0)
        return in.Fail("timeConditions", L"a sum of 2 (FAK), 4 (FOK) and 8 (GIS) is expected");
    c.timeConditionMask = static_cast<int>(conditions);
    if (const Json::Value* rates = in.Find("marginRates")) {
        EntryReader hedges(*rates, in.Place("marginRates"), error);
        if (!rates->isObject())
            return in.Fail("marginRates", L"an object of rates by hedge flag is expected");
        for (const auto& hedge : rates->getMemberNames()) {
            double rate = 0.0;
            if (hedge.size() != 1 || std::string("123").find(hedge[0]) == std::string::npos)
                return hedges.Fail(hedge.c_str(), L"a hedge flag 1, 2 or 3 is expected");
            if (!hedges.Number(hedge.c_str(), 0.0, 1.0, rate))
                return false;
            c.marginRates[static_cast<wchar_t>(hedge[0])] = rate;
        }
    }
    if (product.empty()) {
        for (wchar_t ch : code) {
            if ((ch >= L'0' && ch <= L'9') || ch == L'-')
                break;
            product += ch;
        }
    }
    c.product = product.empty() ? code : product;
    if (const Json::Value* option = in.Find("option")) {
        EntryReader o(*option, in.Place("option"), error);
        if (!option->isObject())
            return in.Fail("option", L"an object is expected");
        std::wstring type, optionProduct;
        double strike = 0.0;
        if (!o.Text("underlying", c.underlying) || !o.Text("type", type) || !o.Text("month", c.month) ||
            !o.MaybeNumber("strike", -c.LargestPrice(), c.LargestPrice(), strike) ||
            !o.MaybeText("product", optionProduct))
            return false;
        c.optionType = type == L"call" || type == L"C" || type == L"-1"
                           ? -1
                           : (type == L"put" || type == L"P" || type == L"1" ? 1 : 0);
        if (c.underlying.empty())
            return o.Fail("underlying", L"an option needs the code of its underlying");
        if (c.optionType == 0)
            return o.Fail("type", L"call or put is expected");
        if (c.month.empty())
            return o.Fail("month", L"an option needs its month");
        const double rawStrike = strike * c.divisor;
        if (std::fabs(rawStrike - std::round(rawStrike)) >= 1e-6)
            return o.Fail("strike", L"a strike in steps of " + NumberText(1.0 / c.divisor) + L" is expected");
        c.isOption = true;
        c.strike = c.ToRaw(strike);
        c.product = optionProduct.empty() ? c.product + L"_o" : optionProduct;
        c.arbitrage = false;
        if (!in.MaybeFlag("arbitrage", c.arbitrage))
            return false;
    }
    // Numbered only once the description is taken: a refused one leaves no trace.
    c.market = MarketOf(exchange);
    c.info.divisor = c.divisor;
    c.info.decimals = c.decimals;
    c.info.multiplier = c.multiplier;
    // Updating in place keeps the static record where earlier callers found it.
    if (existing != nullptr)
        *existing = c;
    else
        m_contracts.emplace(BookKey(exchange, code), c);
    return true;
}

// Null when the pair is unknown. The pointer addresses a map node, so adding other contracts does
// not move it.
Contract* ContractBook::Find(const std::wstring& exchange, const std::wstring& code)
{
    auto it = m_contracts.find(BookKey(exchange, code));
    return it == m_contracts.end() ? nullptr : &it->second;
}

// Tries the most specific reading first: exchange and code, code alone, exact name, then the text
// before the first blank. Where two exchanges share a code, the one whose key sorts first wins.
Contract* ContractBook::FindText(const std::wstring& text)
{
    if (text.empty())
        return nullptr;
    const size_t dot = text.find(L'.');
    // A miss here is not final, because a name may contain a point as well.
    if (dot != std::wstring::npos)
        if (Contract* c = Find(text.substr(0, dot), text.substr(dot + 1)))
            return c;
    for (auto& [key, c] : m_contracts)
        if (SameCode(c.code, text))
            return &c;
    for (auto& [key, c] : m_contracts)
        if (c.name == text)
            return &c;
    // "rb2701 螺纹2701", as a selector may show it.
    const size_t blank = text.find(L' ');
    // The part before the first blank has no blank itself, so this recursion goes one level deep.
    return blank == std::wstring::npos || blank == 0 ? nullptr : FindText(text.substr(0, blank));
}

// Compares just the market number and the code; the other fields of the key play no part. This is
// a scan, as the map is keyed by exchange name.
Contract* ContractBook::Find(const STKPTR& key)
{
    for (auto& [k, c] : m_contracts)
        if (c.market == key.market && SameCode(c.code, key.code))
            return &c;
    return nullptr;
}

Contract* ContractBook::FindRecord(const Json::Value& record)
{
    if (!record.isObject())
        return nullptr;
    std::wstring exchange = MemberText(record, kExchangeCode.key);
    std::wstring code = MemberText(record, kContractCode.key);
    if (code.empty()) {
        exchange = MemberText(record, kExchange.key);
        code = MemberText(record, kContract.key);
    }
    if (code.empty())
        return nullptr;
    if (!exchange.empty())
        return Find(exchange, code);
    for (auto& [key, c] : m_contracts)
        if (SameCode(c.code, code))
            return &c;
    return nullptr;
}

Json::Value ContractBook::Record(const Contract& c) const
{
    Json::Value r(Json::objectValue);
    r[kExchange.key] = JsonText(c.exchange);
    r[kContract.key] = JsonText(c.code);
    r[kExchangeCode.key] = JsonText(c.exchange);
    r[kContractCode.key] = JsonText(c.code);
    r[kContractName.key] = JsonText(c.name);
    r[kProductCode.key] = JsonText(c.product);
    r[kMultiplier.key] = JsonText(NumberText(c.multiplier));
    r[kTick.key] = JsonText(NumberText(c.tick));
    r[kMarket.key] = c.market;
    r[kDecimals.key] = c.decimals;
    r[kIsOption.key] = c.isOption;
    if (c.isOption)
        r["Underlying"] = JsonText(c.underlying);
    return r;
}

// Define() accepts the result as it stands. Quotes and book lots are not part of it.
Json::Value ContractBook::Describe(const Contract& c) const
{
    Json::Value d(Json::objectValue);
    d["code"] = JsonText(c.code);
    d["exchange"] = JsonText(c.exchange);
    d["name"] = JsonText(c.name);
    d["product"] = JsonText(c.product);
    d["tick"] = c.tick;
    d["multiplier"] = c.multiplier;
    d["decimals"] = c.decimals;
    d["securities"] = c.securities;
    d["allowsNegative"] = c.allowsNegative;
    d["arbitrage"] = c.arbitrage;
    d["timeConditions"] = c.timeConditionMask;
    d["marginRate"] = c.marginRate;
    d["limitRatio"] = c.limitRatio;
    Json::Value rates(Json::objectValue);
    for (const auto& [hedge, rate] : c.marginRates) rates[JsonKey(std::wstring(1, hedge))] = rate;
    d["marginRates"] = rates;
    if (c.isOption) {
        Json::Value o(Json::objectValue);
        o["underlying"] = JsonText(c.underlying);
        o["type"] = c.optionType < 0 ? "call" : "put";
        o["month"] = JsonText(c.month);
        // Written as a price because Define() scales it again: raw 28000 with a divisor of 10 goes
        // out as 2800.
        o["strike"] = c.FromRaw(c.strike);
        // Without this member Define() would append "_o" to the product once more and turn "m_o"
        // into "m_o_o".
        o["product"] = JsonText(c.product);
        d["option"] = o;
    }
    return d;
}

std::vector<Contract*> ContractBook::All()
{
    std::vector<Contract*> out;
    for (auto& [key, c] : m_contracts) out.push_back(&c);
    return out;
}

// Product and month must match exactly, case included. The result follows the map's key order.
std::vector<Contract*> ContractBook::OptionsOf(const std::wstring& product, const std::wstring& month)
{
    std::vector<Contract*> out;
    for (auto& [key, c] : m_contracts)
        if (c.isOption && c.product == product && c.month == month)
            out.push_back(&c);
    return out;
}

// The set drops duplicates and sorts, so the many strikes of a series yield one entry.
std::vector<std::wstring> ContractBook::OptionProducts()
{
    std::set<std::wstring> products;
    for (auto& [key, c] : m_contracts)
        if (c.isOption)
            products.insert(c.product);
    return {products.begin(), products.end()};
}

std::vector<std::wstring> ContractBook::OptionMonths(const std::wstring& product)
{
    std::set<std::wstring> months;
    for (auto& [key, c] : m_contracts)
        if (c.isOption && c.product == product)
            months.insert(c.month);
    return {months.begin(), months.end()};
}

namespace {

// Drops the parse error; the callers pass literals from this file.
Json::Value Parse(const char* text)
{
    Json::Value v;
    std::string error;
    ParseJsonText(text, v, error);
    return v;
}

}  // namespace

void AddDefaultContracts(ContractBook& book)
{
    // Each row pairs a description for Define() with the quote that is applied once the contract
    // exists.
    static const char* const kContracts[][2] = {
        {R"({"code":"rb2701","exchange":"SHFE","name":"螺纹2701","tick":1,"multiplier":10,"marginRate":0.1})",
         R"({"last":3500,"bid":3499,"ask":3501,"preSettle":3480,"preClose":3478})"},
        {R"({"code":"rb2705","exchange":"SHFE","name":"螺纹2705","tick":1,"multiplier":10,"marginRate":0.1})",
         R"({"last":3550,"bid":3549,"ask":3551,"preSettle":3540,"preClose":3536})"},
        {R"({"code":"cu2702","exchange":"SHFE","name":"沪铜2702","tick":10,"multiplier":5,"marginRate":0.12})",
         R"({"last":72000,"bid":71990,"ask":72010,"preSettle":71800,"preClose":71850})"},
        {R"({"code":"m2705","exchange":"DCE","name":"豆粕2705","tick":1,"decimals":1,"multiplier":10,"marginRate":0.08})",
         R"({"last":2950,"bid":2949,"ask":2951,"preSettle":2940,"preClose":2938})"},
        {R"({"code":"IF2701","exchange":"CFFEX","name":"沪深300指数2701","tick":0.2,"multiplier":300,"marginRate":0.12,"timeConditions":6})",
         R"({"last":3900.2,"bid":3900,"ask":3900.4,"preSettle":3880.6,"preClose":3882})"},
        {R"({"code":"sc2702","exchange":"INE","name":"原油2702","tick":0.1,"multiplier":1000,"marginRate":0.15,"allowsNegative":true})",
         R"({"last":520.3,"bid":520.2,"ask":520.4,"preSettle":518.9,"preClose":519})"},
        {R"({"code":"600000","exchange":"SSE","name":"浦发银行","tick":0.01,"multiplier":1,"securities":true,"arbitrage":false})",
         R"({"last":8.52,"bid":8.51,"ask":8.53,"preSettle":8.5,"preClose":8.5})"},
    };
    std::wstring error;
    for (const auto& entry : kContracts) {
        const Json::Value description = Parse(entry[0]);
        if (book.Define(description, error))
            if (Contract* c = book.Find(MemberText(description, "exchange"), MemberText(description, "code")))
                ApplyQuote(*c, Parse(entry[1]), error);
    }
    // An option series on soybean meal: two months, strikes 2800 to 3100. The
    // futures share the options' divisor, so raw strikes and raw underlying
    // prices compare directly.
    for (const char* month : {"2705", "2709"}) {
        for (int strike = 2800; strike <= 3100; strike += 100) {
            for (const char* side : {"C", "P"}) {
                Json::Value d(Json::objectValue);
                const std::string code = std::string("m") + month + "-" + side + "-" + std::to_string(strike);
                d["code"] = code;
                d["exchange"] = "DCE";
                // A tick of 0.5 needs one decimal and so gives a divisor of 10. The underlying
                // futures state "decimals":1 to match, as their tick of 1 alone would give a
                // divisor of 1.
                d["tick"] = 0.5;
                d["multiplier"] = 10;
                d["marginRate"] = 0.08;
                // Define() does not look the underlying up, so options on m2709 can be added
                // before that future is.
                d["option"]["underlying"] = std::string("m") + month;
                d["option"]["type"] = side[0] == 'C' ? "call" : "put";
                d["option"]["month"] = month;
                d["option"]["strike"] = strike;
                d["option"]["product"] = "m_o";
                if (!book.Define(d, error))
                    continue;
                // Premiums that look plausible around an underlying near 2950.
                const double intrinsic = side[0] == 'C' ? 2950.0 - strike : strike - 2950.0;
                // Value in the money plus 40, plus 30 for the later month: the 2705 call at 2800
                // costs 150 + 40 = 190, its put 0 + 40 = 40, and the 2709 call 220.
                const double premium = std::max(intrinsic, 0.0) + 40.0 + (month[3] == '9' ? 30.0 : 0.0);
                Json::Value q(Json::objectValue);
                q["last"] = premium;
                q["bid"] = premium - 0.5;
                q["ask"] = premium + 0.5;
                q["preSettle"] = premium - 2.0;
                q["preClose"] = premium - 2.0;
                if (Contract* c = book.Find(L"DCE", Utf8ToWide(code)))
                    ApplyQuote(*c, q, error);
            }
        }
    }
    // The second underlying month of the series.
    if (book.Define(
            Parse(
                R"({"code":"m2709","exchange":"DCE","name":"豆粕2709","tick":1,"decimals":1,"multiplier":10,"marginRate":0.08})"),
            error))
        if (Contract* c = book.Find(L"DCE", L"m2709"))
            ApplyQuote(*c, Parse(R"({"last":2990,"bid":2989,"ask":2991,"preSettle":2980,"preClose":2979})"), error);
}

}  // namespace Terminal
}  // namespace Zenro
