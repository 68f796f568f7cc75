#include "terminal/trade_records.h"

#include <algorithm>
#include <string>

#include "terminal/json_text.h"
#include "util/format.h"
#include "util/json_read.h"

namespace Zenro {
namespace Terminal {

std::wstring OrderNumberText(long long number)
{
    return FormatString(L"%08lld", number);
}

Json::Value BuildAccountRecord(const Account& a)
{
    Json::Value r(Json::objectValue);
    r["EAccountID"] = a.id;
    r["AccountKind"] = a.kind;
    r["AccountName"] = JsonText(a.name);
    return r;
}

Json::Value BuildOrderRecord(const Order& o)
{
    Json::Value r(Json::objectValue);
    r["54"] = JsonText(o.exchange);
    r["63"] = JsonText(o.code);
    r["112"] = CharText(o.direction);
    r["117"] = CharText(o.offset);
    r["119"] = CharText(o.hedge);
    r["40"] = JsonText(o.priceType);
    r["129"] = JsonText(o.market ? std::wstring() : o.priceText);
    r["130"] = JsonText(std::to_wstring(o.IsLive() ? o.Remaining() : 0));
    r["131"] = JsonText(std::to_wstring(o.quantity));
    r["132"] = JsonText(std::to_wstring(o.filled));
    r["41"] = CharText(o.timeCondition);
    r["42"] = CharText(o.volumeCondition);
    r["159"] = JsonText(o.number > 0 ? OrderNumberText(o.number) : std::wstring());
    r["160"] = JsonText(o.date + L" " + o.time);
    r["OrderStatus"] = JsonText(o.status.Word());
    r["StatusText"] = JsonText(o.message);
    r["CanBeCancelled"] = o.IsLive();
    r["IsClose"] = o.closing;
    r["EAccountID"] = o.account;
    return r;
}

Json::Value BuildPositionRecord(const Position& p)
{
    Json::Value r(Json::objectValue);
    r["54"] = JsonText(p.exchange);
    r["63"] = JsonText(p.code);
    r["112"] = CharText(p.direction);
    r["119"] = CharText(p.hedge);
    r["135"] = JsonText(std::to_wstring(std::max(p.quantity, 0)));
    r["137"] = JsonText(std::to_wstring(std::max(p.Available(), 0)));
    r["136"] = JsonText(NumberText(p.average));
    r["139"] = JsonText(NumberText(p.average));
    r["138"] = JsonText(NumberText(p.margin));
    r["EAccountID"] = p.account;
    return r;
}

Json::Value BuildFillRecord(const Order& o, long long trade, double price, int quantity, const std::wstring& when)
{
    Json::Value fill(Json::objectValue);
    fill["54"] = JsonText(o.exchange);
    fill["63"] = JsonText(o.code);
    fill["112"] = CharText(o.direction);
    fill["117"] = CharText(o.closing ? L'1' : L'0');
    fill["119"] = CharText(o.hedge);
    fill["159"] = JsonText(OrderNumberText(o.number));
    fill["161"] = JsonText(OrderNumberText(trade));
    fill["162"] = JsonText(NumberText(price));
    fill["163"] = JsonText(std::to_wstring(quantity));
    fill["160"] = JsonText(when);
    fill["EAccountID"] = o.account;
    return fill;
}

RecordFilter::RecordFilter(const Json::Value& filter)
{
    Read(filter, "54", m_exchange);
    Read(filter, "63", m_code);
    Read(filter, "112", m_direction);
    Read(filter, "119", m_hedge);
}

bool RecordFilter::Accepts(const std::wstring& exchange, const std::wstring& code, wchar_t direction,
                           wchar_t hedge) const
{
    return (!m_code.first || SameCode(m_code.second, code)) &&
           (!m_exchange.first || SameCode(m_exchange.second, exchange)) &&
           (!m_direction.first || Is(m_direction.second, direction)) && (!m_hedge.first || Is(m_hedge.second, hedge));
}

void RecordFilter::Read(const Json::Value& filter, const char* key, Wanted& wanted)
{
    const Json::Value* member =
        filter.isObject() ? filter.find(key, key + std::char_traits<char>::length(key)) : nullptr;
    wanted.first = member != nullptr && !member->isNull();
    if (wanted.first)
        wanted.second = AnyText(*member);
}

}  // namespace Terminal
}  // namespace Zenro
