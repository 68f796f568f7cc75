/*
 * Simulates an exchange for the terminal: it takes in orders, reserves margin or position lots for
 * them, matches them against a contract's best prices and keeps positions and balances. An order
 * passes from InsertNow through screening and reservation to TryMatch, which calls Fill for what
 * trades and Finish for what is cancelled. Orders and positions live in vectors with indexes
 * beside them, so an append or erase must be followed by the matching index call. Changes are
 * journaled or queued through Notify as they happen. The public Insert, Cancel, CancelNumber,
 * Match and AddPosition run the inner operation first and then call Flush, which hands the queue
 * to the listener.
 */
#include "terminal/exchange.h"

#include <algorithm>
#include <cmath>

#include "host/record_members.h"
#include "terminal/json_text.h"
#include "terminal/messages.h"
#include "terminal/order_checks.h"
#include "terminal/trade_records.h"
#include "util/json_read.h"

using Zenro::Utility::FindJsonMember;
using Zenro::Utility::GetJsonBool;
using Zenro::Utility::JsonText;

namespace Zenro {
namespace Terminal {

using namespace RecordMember;

// ---- orders --------------------------------------------------------------

Json::Value Exchange::Reject(Order& order, const std::wstring& why, bool keep)
{
    order.status = OrderStatus::kRejected;
    order.message = why;
    Json::Value answer(Json::objectValue);
    answer[kErrorCode.key] = 1;
    answer[kErrorText.key] = JsonText(why);
    // InsertNow passes keep once the order has a number: the refused order then joins the list and
    // is reported like others. Before that there is no number to find it by, so it leaves just a
    // journal line.
    if (keep) {
        m_orders.push_back(order);
        IndexAppendedOrder();
        answer[kOrderNumber.key] = JsonText(OrderNumberText(order.number));
        ReportOrder(m_orders.back(), kStepOrder);
    } else {
        Json::Value line = OrderRecord(order);
        m_journal.Write("order", line);
    }
    return answer;
}

Json::Value Exchange::InsertNow(const Json::Value& accountValue, const Json::Value& request)
{
    // Read before the request is checked, because Reject needs an order to journal even when the
    // request is not an object.
    Order o = ReadOrderRequest(request);
    o.date = m_clock.Date();
    o.time = m_clock.Time();
    Account* account = FindAccount(accountValue);
    // Just a null account value falls back to the current account. A value that names an unknown
    // account is refused, not redirected.
    if (account == nullptr)
        account = accountValue.isNull() ? Current() : nullptr;
    if (!request.isObject())
        return Reject(o, L"报单请求无效", false);
    if (account == nullptr)
        return Reject(o, L"账号未登录", false);
    o.account = account->id;
    Contract* c = m_contracts.Find(o.exchange, o.code);
    if (c == nullptr)
        return Reject(o, L"合约不存在", false);
    // Takes over the contract's own spelling. The book is looked up without regard to case, while
    // MatchNow compares exchange and code exactly.
    o.exchange = c->exchange;
    o.code = c->code;
    // From here on the order has a number, so every later refusal keeps it in the list.
    o.number = m_nextOrder++;
    const PreTradeLimits limits = m_limits ? m_limits() : PreTradeLimits();
    if (const OrderScreening screening = ScreenOrder(o, *c, {m_connected, m_locked, account->kind}, limits);
        screening.refusal != nullptr)
        return Reject(o, screening.refusal, true);

    const wchar_t against = o.direction == L'0' ? L'1' : L'0';
    Position* opposite = FindPosition(o.account, *c, against, o.hedge);
    if (o.offset == L'0')
        o.closing = false;
    else if (o.offset == L'1' || o.offset == L'3' || o.offset == L'4')
        o.closing = true;
    else  // automatic: close what the opposite side holds, open otherwise
        o.closing = opposite != nullptr && opposite->Available() >= o.quantity;

    if (o.closing) {
        if (opposite == nullptr || opposite->Available() < o.quantity)
            return Reject(o, L"可平仓位不足", true);
        // Reserves the lots while the order waits, so that another closing order cannot claim
        // them. Fill takes them off as they trade, Release when the rest is cancelled.
        opposite->frozen += o.quantity;
    } else {
        // Keeps every sum of lots well inside an int.
        const Position* held = FindPosition(o.account, *c, o.direction, o.hedge);
        long long lots = (held != nullptr ? held->quantity : 0) + static_cast<long long>(o.quantity);
        lots += OpeningLots(o);
        if (lots > kMaxPositionLots)
            return Reject(o, L"持仓数量超限", true);
        // A price of 3000, multiplier 10, rate 0.1 and 2 lots need 6000. The absolute value keeps
        // the margin positive for a negative price, and the 1e-9 below forgives rounding when the
        // money is just enough.
        const double margin = std::fabs(o.price) * c->multiplier * c->MarginRate(o.hedge) * o.quantity;
        if (margin > Available(*account) + 1e-9)
            return Reject(o, L"可用资金不足", true);
        o.frozenMargin = margin;
    }
    o.status = OrderStatus::kPending;
    o.message = L"已报";
    // The list holds a copy, so every later step must work on m_orders.back(). Changes to o would
    // no longer reach the stored order.
    m_orders.push_back(o);
    IndexAppendedOrder();
    // Adds the order to the running totals: its margin, one live order and its remaining lots.
    // Fill and Release must take off exactly what is added here, or the totals drift.
    ChangeFrozen(m_orders.back(), m_orders.back().frozenMargin, 1, m_orders.back().Remaining());
    const long long number = o.number;
    ReportOrder(m_orders.back(), kStepOrder);
    if (o.closing && opposite != nullptr)
        ReportPosition(*opposite);
    TryMatch(m_orders.back(), *c, true);

    // Looked up again for the answer, because TryMatch may have filled or cancelled the stored
    // order while o still says pending.
    const Order* placed = FindNumber(number);
    Json::Value answer(Json::objectValue);
    answer[kErrorCode.key] = 0;
    answer[kOrderNumber.key] = JsonText(OrderNumberText(number));
    answer[kOrderStatus.key] = JsonText(placed != nullptr ? placed->status.Word() : L"");
    return answer;
}

std::wstring Exchange::LimitRefusal(const Json::Value& accountValue, const Json::Value& request)
{
    // Only a refusal the limits would give: an order another check refuses
    // first goes on to be refused for that reason.
    Account* account = FindAccount(accountValue);
    if (account == nullptr)
        account = accountValue.isNull() ? Current() : nullptr;
    // Makes the same lookups and screening as InsertNow but draws no number and stores, reserves
    // or reports nothing. An empty result means the limits do not refuse the order.
    Order o = ReadOrderRequest(request);
    Contract* c = m_contracts.Find(o.exchange, o.code);
    if (!request.isObject() || account == nullptr || c == nullptr || !m_limits)
        return std::wstring();
    const OrderScreening screening = ScreenOrder(o, *c, {m_connected, m_locked, account->kind}, m_limits());
    return screening.byLimit ? screening.refusal : std::wstring();
}

void Exchange::TryMatch(Order& order, Contract& c, bool aggressive)
{
    if (!order.IsLive())
        return;
    const bool buy = order.direction == L'0';
    const int32_t best = buy ? c.quote.ask1 : c.quote.bid1;
    // A reference into the contract, so lots taken here are gone for the next order matched
    // against the same side.
    int& depth = buy ? c.askVolume : c.bidVolume;
    const int32_t limit = c.ToRaw(order.price);
    // A best price of 0 means that side is empty, and then not even a market order trades. A buy
    // limited to 3010 crosses an ask of 3005; with 10 lots remaining and 4 on offer, fillable is
    // 4.
    const bool crosses = best != 0 && (order.market || (buy ? limit >= best : limit <= best));
    const int fillable = crosses ? std::min(order.Remaining(), depth) : 0;
    const bool immediate = order.timeCondition == L'1' || order.market;
    // Tested before any lots are taken: an order that must fill completely leaves both book and
    // positions untouched when the depth falls short.
    if (immediate && order.volumeCondition == L'3' && fillable < order.Remaining()) {
        Finish(order, OrderStatus::kCancelled, L"全部成交或撤销：数量不足，已撤单", kStepOrder);
        return;
    }
    if (fillable > 0) {
        depth -= fillable;
        c.SyncBook();
        // An order that arrives takes the resting price; one that rested
        // trades at its own price when the market comes to it.
        Fill(order, c, fillable, aggressive ? c.FromRaw(best) : order.price);
    }
    // A complete fill has already ended the order, so this cancels just a remainder. In the
    // example above 6 lots would be cancelled here; without the immediate condition they stay in
    // the list as a partial order.
    if (immediate && order.IsLive())
        Finish(order, OrderStatus::kCancelled, L"剩余数量已撤单", kStepOrder);
}

void Exchange::MatchNow(Contract& c)
{
    // Fills can add orders' reports but never orders, so indices stay valid;
    // a list of its own, since whoever hears of a fill may query the live
    // orders. Every account's, in the order they were placed.
    for (size_t i : LiveOrdersOf(c.code, &c.exchange, nullptr)) {
        Order& o = m_orders[i];
        if (o.IsLive() && o.exchange == c.exchange && o.code == c.code)
            TryMatch(o, c, false);
    }
}

void Exchange::Fill(Order& order, Contract& c, int quantity, double price)
{
    // Both values are taken before the fill changes the order: the share of margin to release and
    // the change in the totals are measured against them.
    const int before = order.Remaining();
    const double marginBefore = order.frozenMargin;
    order.filled += quantity;
    order.status = order.Remaining() == 0 ? OrderStatus::kFilled : OrderStatus::kPartial;
    order.message = order.Remaining() == 0 ? L"全部成交" : L"部分成交";
    const long long trade = m_nextTrade++;

    if (order.closing) {
        const wchar_t against = order.direction == L'0' ? L'1' : L'0';
        if (Position* p = FindPosition(order.account, c, against, order.hedge)) {
            const double sign = p->direction == L'0' ? 1.0 : -1.0;
            // Books the realised result: a long position averaging 3000, closed at 3020 with 2
            // lots and a multiplier of 10, adds 400. The sign turns that into a loss of 400 for a
            // short one.
            if (Account* a = FindAnyAccount(order.account))
                a->balance += sign * (price - p->average) * quantity * c.multiplier;
            // Releases margin in proportion and must run before the quantity drops. Closing 2 of 5
            // lots that hold 15000 releases 6000 and leaves 9000.
            p->margin -= p->quantity > 0 ? p->margin * quantity / p->quantity : 0.0;
            p->quantity -= quantity;
            p->frozen = std::max(0, p->frozen - quantity);
            // Reported before the erase, so that the listener hears of the quantity reaching 0 and
            // p still points at the position.
            ReportPosition(*p);
            if (p->quantity <= 0) {
                m_positions.erase(m_positions.begin() + (p - m_positions.data()));
                // Erasing moves the later positions down by one, which leaves the index stale
                // until it is rebuilt. From here p must not be used.
                IndexPositions();
            }
        }
    } else {
        // Frees the filled share of the order's reserve: 4 of 10 remaining lots release 12000 of
        // 30000. The position then takes its own margin at the trade price, which can differ from
        // the order price.
        order.frozenMargin -= before > 0 ? order.frozenMargin * quantity / before : 0.0;
        Position* p = FindPosition(order.account, c, order.direction, order.hedge);
        if (p == nullptr) {
            Position fresh;
            fresh.account = order.account;
            fresh.exchange = c.exchange;
            fresh.code = c.code;
            fresh.direction = order.direction;
            fresh.hedge = order.hedge;
            m_positions.push_back(fresh);
            IndexPositions();
            // The pointer is taken after the append, since push_back may move the whole vector.
            p = &m_positions.back();
        }
        // Average weighted by lots, so it needs the quantity from before this fill. 2 lots at 3000
        // plus 1 at 3030 give 3010.
        p->average = (p->average * p->quantity + price * quantity) / (p->quantity + quantity);
        p->quantity += quantity;
        p->margin += std::fabs(price) * c.multiplier * c.MarginRate(order.hedge) * quantity;
        ReportPosition(*p);
    }
    // Passes differences, not new values. A complete fill also takes the order off the live count
    // here, because Release is not called for it.
    ChangeFrozen(order, order.frozenMargin - marginBefore, order.IsLive() ? 0 : -1, -quantity);

    Json::Value fill = BuildFillRecord(order, trade, price, quantity, m_clock.Date() + L" " + m_clock.Time());
    m_journal.Write("fill", fill);
    Json::Value step(Json::objectValue);
    step[kStepHead.key][kStepFunction.key] = JsonText(std::to_wstring(kStepFill));
    step[kRecord.key] = std::move(fill);
    Notify(kMsgStepData, std::move(step));
    ReportOrder(order, kStepOrder);
}

void Exchange::Release(Order& order)
{
    if (order.closing) {
        Contract* c = m_contracts.Find(order.exchange, order.code);
        const wchar_t against = order.direction == L'0' ? L'1' : L'0';
        if (c != nullptr)
            if (Position* p = FindPosition(order.account, *c, against, order.hedge)) {
                p->frozen = std::max(0, p->frozen - order.Remaining());
                ReportPosition(*p);
            }
    }
    // Hands back whatever is still reserved. The live count and lots are taken off just while the
    // order counts as live, so the caller must not change its status first.
    ChangeFrozen(order, -order.frozenMargin, order.IsLive() ? -1 : 0, order.IsLive() ? -order.Remaining() : 0);
    order.frozenMargin = 0.0;
}

void Exchange::Finish(Order& order, OrderStatus status, const std::wstring& why, int function)
{
    // Must come before the status changes: with a finished status Release would leave the order
    // and its lots in the totals.
    Release(order);
    order.status = status;
    order.message = why;
    ReportOrder(order, function);
}

int Exchange::CancelNow(const Json::Value& account, const Json::Value& orders)
{
    // The result is a set of bits: 1 when something was cancelled, 4 when something could not be.
    // One live and one filled order give 5, an empty list gives 0.
    int result = 0;
    const Account* owner = FindAccount(account);
    if (!orders.isArray() && !orders.isObject())
        return 4;
    for (const auto& record : orders) {
        const long long number = MemberInt(record, kOrderNumber.key, -1);
        Order* found = FindNumber(number);
        if (found == nullptr || !found->IsLive() || (owner != nullptr && found->account != owner->id) || !m_connected ||
            m_locked) {
            result |= 4;
            continue;
        }
        Finish(*found, OrderStatus::kCancelled, L"已撤单", kStepCancel);
        result |= 1;
    }
    return result;
}

bool Exchange::CancelNumberNow(long long number, std::wstring& error)
{
    Order* o = FindNumber(number);
    if (o == nullptr) {
        error = L"no such order";
        return false;
    }
    if (!o->IsLive()) {
        error = L"the order is finished";
        return false;
    }
    // The owning account, the connection and the lock play no part in this path, unlike in
    // CancelNow.
    Finish(*o, OrderStatus::kCancelled, L"已撤单", kStepCancel);
    return true;
}

Json::Value Exchange::OrderRecord(const Order& o) const
{
    // A negative recordFilled means no record is kept yet. Otherwise the kept one is refreshed
    // when the filled lots, status or message differ, and returned as it is when they agree. A
    // change to any other field of the order does not trigger a refresh.
    if (o.recordFilled < 0)
        o.record = BuildOrderRecord(o);
    else if (o.recordFilled != o.filled || o.recordStatus != o.status || o.recordMessage != o.message)
        SetOrderState(o.record, o);
    else
        return o.record;
    o.recordStatus = o.status;
    o.recordMessage = o.message;
    o.recordFilled = o.filled;
    return o.record;
}

// A finished order's record, made from the one kept while it was live: the
// queries a press makes ask for the live ones, and keeping a finished order's
// would cost a copy of it for every cancel and fill.
Json::Value Exchange::TakeOrderRecord(const Order& o) const
{
    if (o.recordFilled < 0)
        return BuildOrderRecord(o);
    Json::Value r = std::move(o.record);
    o.record = Json::Value();
    // Marks the record as gone, so that a later query builds a new one instead of returning the
    // emptied value. The moved record still shows the last live state, hence SetOrderState below.
    o.recordFilled = -1;
    SetOrderState(r, o);
    return r;
}

void Exchange::ReportOrder(const Order& order, int function)
{
    Json::Value record = order.IsLive() ? OrderRecord(order) : TakeOrderRecord(order);
    KeepAnswers(order, record);
    m_journal.Write("order", record);
    Json::Value step(Json::objectValue);
    step[kStepHead.key][kStepFunction.key] = JsonText(std::to_wstring(function));
    // The record is moved away here, so KeepAnswers and the journal have to read it first.
    step[kRecord.key] = std::move(record);
    Notify(kMsgStepData, std::move(step));
}

// ---- positions -----------------------------------------------------------

Json::Value Exchange::PositionRecord(const Position& p) const
{
    return BuildPositionRecord(p);
}

void Exchange::ReportPosition(const Position& p)
{
    Json::Value data(Json::objectValue);
    data[kAccountId.key] = p.account;
    data[kRecord.key] = PositionRecord(p);
    Notify(kMsgPositionChanged, std::move(data));
}

Interface::SharedJson Exchange::QueryOrders(const Json::Value& account, const Json::Value& filter,
                                            const Json::Value& options)
{
    Json::Value list(Json::arrayValue);
    const Account* owner = FindAccount(account);
    if (owner == nullptr)
        return list;
    const bool liveOnly = GetJsonBool(options, kCanBeCancelled.wide, false);
    const RecordFilter wanted(filter);
    // The contract first: comparing account records costs more.
    auto matches = [&](const Order& o) {
        return wanted.Accepts(o.exchange, o.code, o.direction, o.hedge) && o.account == owner->id;
    };
    if (liveOnly && wanted.Code() != nullptr) {
        // The index entries know an account by its place in m_accounts, which the pointer
        // difference gives.
        const size_t place = static_cast<size_t>(owner - m_accounts.data());
        if (wanted.ExchangeCode() != nullptr) {
            // With account, code and exchange all known, one map lookup finds the live orders and
            // the list is not walked. The key is in upper case, so the filter's spelling does not
            // matter.
            const auto h =
                m_holdings.find(HoldingsKey{UpperCode(*wanted.Code()), UpperCode(*wanted.ExchangeCode()), place});
            return h != m_holdings.end() ? KeptLiveOrders(h->second, wanted) : Interface::SharedJson(list);
        }
        for (size_t i : LiveOrdersOf(*wanted.Code(), wanted.ExchangeCode(), &place)) {
            const Order& o = m_orders[i];
            // The account is already settled by place, so just the record filter is applied, not
            // the dearer matches.
            if (wanted.Accepts(o.exchange, o.code, o.direction, o.hedge))
                list.append(OrderRecord(o));
        }
        return list;
    }
    if (liveOnly) {
        for (size_t i : LiveOrders())
            if (matches(m_orders[i]))
                list.append(OrderRecord(m_orders[i]));
        return list;
    }
    // Finished orders are wanted too, and those are not in the live lists, so the whole history is
    // walked.
    for (const auto& o : m_orders)
        if (matches(o))
            list.append(OrderRecord(o));
    return list;
}

bool Exchange::SetOrderLatency(long long number, double milliseconds)
{
    Order* o = FindNumber(number);
    if (o == nullptr || !std::isfinite(milliseconds) || milliseconds < 0.0)
        return false;
    o->latencyMs = milliseconds;
    return true;
}

Json::Value Exchange::QueryPositions(const Json::Value& account, const Json::Value& filter)
{
    Json::Value list(Json::arrayValue);
    const Account* owner = FindAccount(account);
    if (owner == nullptr)
        return list;
    const RecordFilter wanted(filter);
    auto add = [&](const Position& p) {
        if (p.quantity > 0 && wanted.Accepts(p.exchange, p.code, p.direction, p.hedge))
            list.append(PositionRecord(p));
    };
    if (wanted.Code() != nullptr) {
        const size_t place = static_cast<size_t>(owner - m_accounts.data());
        for (size_t i : PositionsOf(*wanted.Code(), wanted.ExchangeCode(), &place)) add(m_positions[i]);
        return list;
    }
    for (const auto& p : m_positions)
        if (p.account == owner->id)
            add(p);
    return list;
}

int Exchange::MaxOpen(const Json::Value& account, const Contract& c, wchar_t hedge, double price)
{
    Account* a = FindAccount(account);
    if (a == nullptr || !std::isfinite(price) || price == 0.0)
        return 0;
    const double perLot = std::fabs(price) * c.multiplier * c.MarginRate(hedge);
    if (!(perLot > 1e-9))
        return 0;
    // With 100000 available and 3000 per lot this gives 33. The small addition keeps a quotient
    // such as 2.9999999999 from being floored to 2.
    const double lots = std::floor(Available(*a) / perLot + 1e-9);
    if (!(lots > 0.0))
        return 0;
    // Capped while still a double, because converting a value too large for an int is undefined.
    return lots > kMaxQuantity ? kMaxQuantity : static_cast<int>(lots);
}

bool Exchange::AddPositionNow(const Json::Value& d, std::wstring& error)
{
    Account* a = FindJsonMember(d, L"account") != nullptr ? FindAccount(*FindJsonMember(d, L"account")) : Current();
    if (a == nullptr) {
        error = L"no such account logged in";
        return false;
    }
    // Without an exchange, the code member may also be "EXCHANGE.code" or a name, as FindText
    // accepts those.
    Contract* c = MemberText(d, "exchange").empty()
                      ? m_contracts.FindText(MemberText(d, "code"))
                      : m_contracts.Find(MemberText(d, "exchange"), MemberText(d, "code"));
    if (c == nullptr) {
        error = L"no such contract";
        return false;
    }
    std::wstring direction = MemberText(d, "direction");
    if (direction == L"long" || direction == L"buy")
        direction = L"0";
    if (direction == L"short" || direction == L"sell")
        direction = L"1";
    std::wstring hedge = MemberText(d, "hedge");
    if (hedge.empty())
        hedge = L"1";
    const long long quantity = MemberInt(d, "quantity", 0);
    // A missing price falls back to the contract's last price.
    const double price = MemberNumber(d, "price", c->FromRaw(c->quote.last));
    if ((direction != L"0" && direction != L"1") || (hedge != L"1" && hedge != L"2" && hedge != L"3") || quantity < 0 ||
        quantity > kMaxQuantity || !std::isfinite(price) || std::fabs(price * c->divisor) > 2e9) {
        // A price the quote record could not hold would make the average, and
        // the file, overflow at the next fill.
        error =
            L"a position needs \"direction\" 0/1, \"hedge\" 1/2/3, a \"quantity\" from 0 to 10^6 and a "
            L"\"price\" the contract's quotes can hold";
        return false;
    }
    Position* p = FindPosition(a->id, *c, direction[0], hedge[0]);
    if (p == nullptr) {
        Position fresh;
        fresh.account = a->id;
        fresh.exchange = c->exchange;
        fresh.code = c->code;
        fresh.direction = direction[0];
        fresh.hedge = hedge[0];
        m_positions.push_back(fresh);
        IndexPositions();
        p = &m_positions.back();
    }
    // Sets the position to the given quantity and price instead of adding to it, so repeating a
    // description changes nothing. A quantity of 0 removes the position below, after it has been
    // reported.
    p->quantity = static_cast<int>(quantity);
    // Lots reserved by waiting closing orders cannot exceed what the position now holds.
    p->frozen = std::min(p->frozen, p->quantity);
    p->average = price;
    p->margin = std::fabs(price) * c->multiplier * c->MarginRate(hedge[0]) * static_cast<double>(quantity);
    ReportPosition(*p);
    if (p->quantity == 0 && p->frozen == 0) {
        m_positions.erase(m_positions.begin() + (p - m_positions.data()));
        IndexPositions();
    }
    return true;
}

// Notifications wait until the operation that caused them has finished, so a
// handler that calls back into the exchange meets a consistent state and
// cannot invalidate what the operation still holds.
void Exchange::Notify(long id, Json::Value data)
{
    m_pending.emplace_back(id, std::move(data));
}

void Exchange::Flush()
{
    // A handler may queue more while it runs. Moving the queue out first keeps this loop's
    // iterators valid, and the outer loop picks up what was added. If a handler calls a public
    // operation, that operation's own Flush delivers its notifications before the rest of this
    // batch.
    while (!m_pending.empty()) {
        auto batch = std::move(m_pending);
        m_pending.clear();
        for (const auto& [id, data] : batch)
            if (m_notify)
                m_notify(id, data);
    }
}

Json::Value Exchange::Insert(const Json::Value& account, const Json::Value& request)
{
    if (m_arrival)
        m_arrival();
    Json::Value answer = InsertNow(account, request);
    // The caller's answer is announced before the queued order and fill notifications go out.
    if (m_answered)
        m_answered(answer);
    Flush();
    return answer;
}

int Exchange::Cancel(const Json::Value& account, const Json::Value& orders)
{
    const int result = CancelNow(account, orders);
    Flush();
    return result;
}

bool Exchange::CancelNumber(long long number, std::wstring& error)
{
    const bool done = CancelNumberNow(number, error);
    Flush();
    return done;
}

void Exchange::Match(Contract& c)
{
    MatchNow(c);
    Flush();
}

bool Exchange::AddPosition(const Json::Value& description, std::wstring& error)
{
    const bool done = AddPositionNow(description, error);
    Flush();
    return done;
}

}  // namespace Terminal
}  // namespace Zenro
