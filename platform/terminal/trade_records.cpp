#include "terminal/trade_records.h"

#include <algorithm>
#include <string>

#include "host/record_members.h"
#include "terminal/json_text.h"
#include "util/format.h"
#include "util/json_read.h"

using Zenro::Utility::FormatString;
using Zenro::Utility::JsonText;

namespace Zenro {
namespace Terminal {

namespace {

using namespace RecordMember;

// The member of a record being built. Its name is a static text, which the
// record's copies share rather than duplicate: every query answer and
// notice copies the records it carries.
template <std::size_t N>
Json::Value& Set(Json::Value& record, const Name<N>& member)
{
    return record[Json::StaticString(member.key)];
}

}  // namespace

std::wstring OrderNumberText(long long number)
{
    return FormatString(L"%08lld", number);
}

Json::Value BuildAccountRecord(const Account& a)
{
    Json::Value r(Json::objectValue);
    Set(r, kAccountId) = a.id;
    Set(r, kAccountKind) = a.kind;
    Set(r, kAccountName) = JsonText(a.name);
    return r;
}

Json::Value BuildOrderRecord(const Order& o)
{
    Json::Value r(Json::objectValue);
    // Everything but the order's number and time is a text many orders share.
    Set(r, kExchange) = SharedText(o.exchange);
    Set(r, kContract) = SharedText(o.code);
    Set(r, kDirection) = CharText(o.direction);
    Set(r, kOffset) = CharText(o.offset);
    Set(r, kHedgeFlag) = CharText(o.hedge);
    Set(r, kPriceType) = SharedText(o.priceType);
    Set(r, kPrice) = SharedText(o.market ? std::wstring() : o.priceText);
    Set(r, kOrderLots) = SharedText(std::to_wstring(o.quantity));
    Set(r, kTimeCondition) = CharText(o.timeCondition);
    Set(r, kVolumeCondition) = CharText(o.volumeCondition);
    Set(r, kOrderNumber) = JsonText(o.number > 0 ? OrderNumberText(o.number) : std::wstring());
    Set(r, kTime) = JsonText(o.date + L" " + o.time);
    Set(r, kIsClose) = o.closing;
    Set(r, kAccountId) = o.account;
    SetOrderState(r, o);
    return r;
}

void SetOrderState(Json::Value& r, const Order& o)
{
    Set(r, kLots) = SharedText(std::to_wstring(o.IsLive() ? o.Remaining() : 0));
    Set(r, kFilledLots) = SharedText(std::to_wstring(o.filled));
    Set(r, kOrderStatus) = SharedText(o.status.Word());
    Set(r, kStatusText) = SharedText(o.message);
    Set(r, kCanBeCancelled) = o.IsLive();
}

Json::Value BuildPositionRecord(const Position& p)
{
    Json::Value r(Json::objectValue);
    Set(r, kExchange) = JsonText(p.exchange);
    Set(r, kContract) = JsonText(p.code);
    Set(r, kDirection) = CharText(p.direction);
    Set(r, kHedgeFlag) = CharText(p.hedge);
    Set(r, kPositionLots) = JsonText(std::to_wstring(std::max(p.quantity, 0)));
    Set(r, kAvailableLots) = JsonText(std::to_wstring(std::max(p.Available(), 0)));
    Set(r, kOpenAverage) = JsonText(NumberText(p.average));
    Set(r, kAveragePrice) = JsonText(NumberText(p.average));
    Set(r, kMargin) = JsonText(NumberText(p.margin));
    Set(r, kAccountId) = p.account;
    return r;
}

Json::Value BuildFillRecord(const Order& o, long long trade, double price, int quantity, const std::wstring& when)
{
    Json::Value fill(Json::objectValue);
    Set(fill, kExchange) = JsonText(o.exchange);
    Set(fill, kContract) = JsonText(o.code);
    Set(fill, kDirection) = CharText(o.direction);
    Set(fill, kOffset) = CharText(o.closing ? L'1' : L'0');
    Set(fill, kHedgeFlag) = CharText(o.hedge);
    Set(fill, kOrderNumber) = JsonText(OrderNumberText(o.number));
    Set(fill, kTradeNumber) = JsonText(OrderNumberText(trade));
    Set(fill, kFillPrice) = JsonText(NumberText(price));
    Set(fill, kFillLots) = JsonText(std::to_wstring(quantity));
    Set(fill, kTime) = JsonText(when);
    Set(fill, kAccountId) = o.account;
    return fill;
}

RecordFilter::RecordFilter(const Json::Value& filter)
{
    Read(filter, kExchange.key, m_exchange);
    Read(filter, kContract.key, m_code);
    Read(filter, kDirection.key, m_direction);
    Read(filter, kHedgeFlag.key, m_hedge);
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
