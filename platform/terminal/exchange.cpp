#include "terminal/exchange.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "terminal/json_text.h"
#include "terminal/messages.h"
#include "terminal/order_checks.h"
#include "util/format.h"
#include "util/json_read.h"

namespace Zenro {
namespace Terminal {

namespace {

Json::Value IdOf(const Json::Value& accountOrId)
{
    if (const Json::Value* id = FindJsonMember(accountOrId, L"EAccountID"))
        return *id;
    return accountOrId;
}

std::wstring Padded(long long number)
{
    return FormatString(L"%08lld", number);
}

// A query's filter, read once: members "54" and "63" (codes, any case), "112"
// and "119" (exact); an absent or null member takes everything.
class RecordFilter {
public:
    explicit RecordFilter(const Json::Value& filter)
    {
        Read(filter, "54", m_exchange);
        Read(filter, "63", m_code);
        Read(filter, "112", m_direction);
        Read(filter, "119", m_hedge);
    }
    bool Accepts(const std::wstring& exchange, const std::wstring& code, wchar_t direction, wchar_t hedge) const
    {
        return (!m_code.first || SameCode(m_code.second, code)) &&
               (!m_exchange.first || SameCode(m_exchange.second, exchange)) &&
               (!m_direction.first || Is(m_direction.second, direction)) &&
               (!m_hedge.first || Is(m_hedge.second, hedge));
    }

private:
    using Wanted = std::pair<bool, std::wstring>;
    static bool Is(const std::wstring& text, wchar_t c) { return text.size() == 1 && text[0] == c; }
    static void Read(const Json::Value& filter, const char* key, Wanted& wanted)
    {
        const Json::Value* member =
            filter.isObject() ? filter.find(key, key + std::char_traits<char>::length(key)) : nullptr;
        wanted.first = member != nullptr && !member->isNull();
        if (wanted.first)
            wanted.second = AnyText(*member);
    }
    Wanted m_exchange, m_code, m_direction, m_hedge;
};

}  // namespace

// ---- accounts ------------------------------------------------------------

bool Exchange::Login(const Json::Value& d, std::wstring& error)
{
    const Json::Value* id = FindJsonMember(d, L"EAccountID");
    if (id == nullptr || !id->isObject() || id->empty()) {
        error = L"an account needs an \"EAccountID\" object";
        return false;
    }
    // An account that logs in again keeps its funds and settings unless the
    // login gives new ones.
    Account* existing = FindAnyAccount(*id);
    Account a = existing != nullptr ? *existing : Account();
    const long long kind = MemberInt(d, "kind", a.kind);
    const double funds = MemberNumber(d, "funds", a.balance);
    if (kind < 0 || kind > 99 || !(funds >= 0.0) || funds > 1e15) {
        error = L"\"kind\" is 0 (securities) or a futures kind; \"funds\" is not negative";
        return false;
    }
    a.id = *id;
    a.kind = static_cast<int>(kind);
    a.name = GetJsonString(d, L"name", a.name.empty() ? MemberText(*id, "AccountID") : a.name);
    a.balance = funds;
    a.logKey = GetJsonString(d, L"logKey", a.logKey);
    if (a.logKey.empty())
        a.logKey = FormatString(L"ACC%03d", static_cast<int>(m_accounts.size()) + 1);
    if (const Json::Value* settings = FindJsonMember(d, L"settings"); settings != nullptr && settings->isObject())
        a.settings = *settings;
    a.loggedIn = true;
    if (existing != nullptr)
        *existing = a;
    else
        m_accounts.push_back(a);
    if (Current() == nullptr)
        m_current = static_cast<int>((existing != nullptr ? existing : &m_accounts.back()) - m_accounts.data());
    NotifyAccounts();
    return true;
}

bool Exchange::Logout(const Json::Value& id)
{
    Account* a = id.isNull() ? Current() : FindAccount(id);
    if (a == nullptr)
        return false;
    a->loggedIn = false;
    if (Current() == nullptr) {
        m_current = -1;
        for (size_t i = 0; i < m_accounts.size() && m_current < 0; ++i)
            if (m_accounts[i].loggedIn)
                m_current = static_cast<int>(i);
    }
    NotifyAccounts();
    return true;
}

bool Exchange::Select(const Json::Value& id)
{
    Account* a = FindAccount(id);
    if (a == nullptr)
        return false;
    m_current = static_cast<int>(a - m_accounts.data());
    NotifyAccounts();
    return true;
}

Account* Exchange::FindAnyAccount(const Json::Value& accountOrId)
{
    const Json::Value id = IdOf(accountOrId);
    if (!id.isObject())
        return nullptr;
    for (auto& a : m_accounts)
        if (a.id == id)
            return &a;
    return nullptr;
}

Account* Exchange::FindAccount(const Json::Value& accountOrId)
{
    Account* a = FindAnyAccount(accountOrId);
    return a != nullptr && a->loggedIn ? a : nullptr;
}

Account* Exchange::Current()
{
    if (m_current < 0 || m_current >= static_cast<int>(m_accounts.size()))
        return nullptr;
    Account& a = m_accounts[static_cast<size_t>(m_current)];
    return a.loggedIn ? &a : nullptr;
}

Json::Value Exchange::AccountRecord(const Account& a) const
{
    Json::Value r(Json::objectValue);
    r["EAccountID"] = a.id;
    r["AccountKind"] = a.kind;
    r["AccountName"] = JsonText(a.name);
    return r;
}

Json::Value Exchange::LoginAccounts() const
{
    Json::Value list(Json::arrayValue);
    for (const auto& a : m_accounts)
        if (a.loggedIn)
            list.append(AccountRecord(a));
    return list;
}

Json::Value Exchange::CurrentAccount() const
{
    if (m_current < 0 || m_current >= static_cast<int>(m_accounts.size()) ||
        !m_accounts[static_cast<size_t>(m_current)].loggedIn)
        return Json::Value();
    return AccountRecord(m_accounts[static_cast<size_t>(m_current)]);
}

double Exchange::Available(const Account& a) const
{
    double used = 0.0;
    for (const auto& p : m_positions)
        if (p.account == a.id)
            used += p.margin;
    return a.balance - used - a.liveFrozenMargin;
}

void Exchange::ChangeFrozen(const Order& order, double margin, int live)
{
    Account* a = FindAnyAccount(order.account);
    if (a == nullptr)
        return;
    a->liveOrders += live;
    a->liveFrozenMargin += margin;
    if (a->liveOrders <= 0) {
        a->liveOrders = 0;
        a->liveFrozenMargin = 0.0;
    }
}

void Exchange::Indexed()
{
    const size_t index = m_orders.size() - 1;
    m_byNumber[m_orders[index].number] = index;
    if (m_orders[index].IsLive())
        m_live.push_back(index);
}

void Exchange::RebuildIndex()
{
    m_byNumber.clear();
    m_live.clear();
    for (Account& a : m_accounts) {
        a.liveFrozenMargin = 0.0;
        a.liveOrders = 0;
    }
    for (size_t i = 0; i < m_orders.size(); ++i) {
        m_byNumber[m_orders[i].number] = i;
        if (m_orders[i].IsLive()) {
            m_live.push_back(i);
            ChangeFrozen(m_orders[i], m_orders[i].frozenMargin, 1);
        }
    }
}

const std::vector<size_t>& Exchange::LiveOrders() const
{
    m_live.erase(std::remove_if(m_live.begin(), m_live.end(), [this](size_t i) { return !m_orders[i].IsLive(); }),
                 m_live.end());
    return m_live;
}

Order* Exchange::FindNumber(long long number)
{
    auto it = m_byNumber.find(number);
    return it != m_byNumber.end() ? &m_orders[it->second] : nullptr;
}

// ---- orders --------------------------------------------------------------

Json::Value Exchange::Reject(Order& order, const std::wstring& why, bool keep)
{
    order.status = OrderStatus::kRejected;
    order.message = why;
    Json::Value answer(Json::objectValue);
    answer["ErrorCode"] = 1;
    answer["ErrorText"] = JsonText(why);
    if (keep) {
        m_orders.push_back(order);
        Indexed();
        answer["159"] = JsonText(Padded(order.number));
        ReportOrder(m_orders.back(), kStepOrder);
    } else {
        Json::Value line = OrderRecord(order);
        m_journal.Write("order", line);
    }
    return answer;
}

Json::Value Exchange::InsertNow(const Json::Value& accountValue, const Json::Value& request)
{
    Order o = ReadOrderRequest(request);
    o.date = m_clock.Date();
    o.time = m_clock.Time();
    Account* account = FindAccount(accountValue);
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
    o.exchange = c->exchange;
    o.code = c->code;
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
        opposite->frozen += o.quantity;
    } else {
        // Keeps every sum of lots well inside an int.
        const Position* held = FindPosition(o.account, *c, o.direction, o.hedge);
        long long lots = (held != nullptr ? held->quantity : 0) + static_cast<long long>(o.quantity);
        for (size_t i : LiveOrders()) {
            const Order& each = m_orders[i];
            if (!each.closing && each.account == o.account && each.exchange == o.exchange && each.code == o.code &&
                each.direction == o.direction && each.hedge == o.hedge)
                lots += each.Remaining();
        }
        if (lots > kMaxPositionLots)
            return Reject(o, L"持仓数量超限", true);
        const double margin = std::fabs(o.price) * c->multiplier * c->MarginRate(o.hedge) * o.quantity;
        if (margin > Available(*account) + 1e-9)
            return Reject(o, L"可用资金不足", true);
        o.frozenMargin = margin;
    }
    o.status = OrderStatus::kPending;
    o.message = L"已报";
    m_orders.push_back(o);
    Indexed();
    ChangeFrozen(m_orders.back(), m_orders.back().frozenMargin, 1);
    const long long number = o.number;
    ReportOrder(m_orders.back(), kStepOrder);
    if (o.closing && opposite != nullptr)
        ReportPosition(*opposite);
    TryMatch(m_orders.back(), *c, true);

    const Order* placed = FindNumber(number);
    Json::Value answer(Json::objectValue);
    answer["ErrorCode"] = 0;
    answer["159"] = JsonText(Padded(number));
    answer["OrderStatus"] = JsonText(placed != nullptr ? placed->status.Word() : L"");
    return answer;
}

std::wstring Exchange::LimitRefusal(const Json::Value& accountValue, const Json::Value& request)
{
    // Only a refusal the limits would give: an order another check refuses
    // first goes on to be refused for that reason.
    Account* account = FindAccount(accountValue);
    if (account == nullptr)
        account = accountValue.isNull() ? Current() : nullptr;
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
    int& depth = buy ? c.askVolume : c.bidVolume;
    const int32_t limit = c.ToRaw(order.price);
    const bool crosses = best != 0 && (order.market || (buy ? limit >= best : limit <= best));
    const int fillable = crosses ? std::min(order.Remaining(), depth) : 0;
    const bool immediate = order.timeCondition == L'1' || order.market;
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
    if (immediate && order.IsLive())
        Finish(order, OrderStatus::kCancelled, L"剩余数量已撤单", kStepOrder);
}

void Exchange::MatchNow(Contract& c)
{
    // Fills can add orders' reports but never orders, so indices stay valid;
    // over a copy, since whoever hears of a fill may query the live orders.
    const std::vector<size_t> live = LiveOrders();
    for (size_t i : live) {
        Order& o = m_orders[i];
        if (o.IsLive() && o.exchange == c.exchange && o.code == c.code)
            TryMatch(o, c, false);
    }
}

void Exchange::Fill(Order& order, Contract& c, int quantity, double price)
{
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
            if (Account* a = FindAnyAccount(order.account))
                a->balance += sign * (price - p->average) * quantity * c.multiplier;
            p->margin -= p->quantity > 0 ? p->margin * quantity / p->quantity : 0.0;
            p->quantity -= quantity;
            p->frozen = std::max(0, p->frozen - quantity);
            ReportPosition(*p);
            if (p->quantity <= 0)
                m_positions.erase(m_positions.begin() + (p - m_positions.data()));
        }
    } else {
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
            p = &m_positions.back();
        }
        p->average = (p->average * p->quantity + price * quantity) / (p->quantity + quantity);
        p->quantity += quantity;
        p->margin += std::fabs(price) * c.multiplier * c.MarginRate(order.hedge) * quantity;
        ReportPosition(*p);
    }
    ChangeFrozen(order, order.frozenMargin - marginBefore, order.IsLive() ? 0 : -1);

    Json::Value fill(Json::objectValue);
    fill["54"] = JsonText(order.exchange);
    fill["63"] = JsonText(order.code);
    fill["112"] = CharText(order.direction);
    fill["117"] = CharText(order.closing ? L'1' : L'0');
    fill["119"] = CharText(order.hedge);
    fill["159"] = JsonText(Padded(order.number));
    fill["161"] = JsonText(Padded(trade));
    fill["162"] = JsonText(NumberText(price));
    fill["163"] = JsonText(std::to_wstring(quantity));
    fill["160"] = JsonText(m_clock.Date() + L" " + m_clock.Time());
    fill["EAccountID"] = order.account;
    m_journal.Write("fill", fill);
    Json::Value step(Json::objectValue);
    step["head"]["3"] = JsonText(std::to_wstring(kStepFill));
    step["record"] = fill;
    Notify(kMsgStepData, step);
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
    ChangeFrozen(order, -order.frozenMargin, order.IsLive() ? -1 : 0);
    order.frozenMargin = 0.0;
}

void Exchange::Finish(Order& order, OrderStatus status, const std::wstring& why, int function)
{
    Release(order);
    order.status = status;
    order.message = why;
    ReportOrder(order, function);
}

int Exchange::CancelNow(const Json::Value& account, const Json::Value& orders)
{
    int result = 0;
    const Account* owner = FindAccount(account);
    if (!orders.isArray() && !orders.isObject())
        return 4;
    for (const auto& record : orders) {
        const long long number = MemberInt(record, "159", -1);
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
    Finish(*o, OrderStatus::kCancelled, L"已撤单", kStepCancel);
    return true;
}

Json::Value Exchange::OrderRecord(const Order& o) const
{
    if (o.recordFilled == o.filled && o.recordStatus == o.status && o.recordMessage == o.message)
        return o.record;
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
    r["159"] = JsonText(o.number > 0 ? Padded(o.number) : std::wstring());
    r["160"] = JsonText(o.date + L" " + o.time);
    r["OrderStatus"] = JsonText(o.status.Word());
    r["StatusText"] = JsonText(o.message);
    r["CanBeCancelled"] = o.IsLive();
    r["IsClose"] = o.closing;
    r["EAccountID"] = o.account;
    o.record = r;
    o.recordStatus = o.status;
    o.recordMessage = o.message;
    o.recordFilled = o.filled;
    return r;
}

void Exchange::ReportOrder(const Order& order, int function)
{
    const Json::Value record = OrderRecord(order);
    m_journal.Write("order", record);
    Json::Value step(Json::objectValue);
    step["head"]["3"] = JsonText(std::to_wstring(function));
    step["record"] = record;
    Notify(kMsgStepData, step);
}

// ---- positions -----------------------------------------------------------

Position* Exchange::FindPosition(const Json::Value& account, const Contract& c, wchar_t direction, wchar_t hedge)
{
    for (auto& p : m_positions)
        if (p.account == account && p.exchange == c.exchange && p.code == c.code && p.direction == direction &&
            p.hedge == hedge)
            return &p;
    return nullptr;
}

Json::Value Exchange::PositionRecord(const Position& p) const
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

void Exchange::ReportPosition(const Position& p)
{
    Json::Value data(Json::objectValue);
    data["EAccountID"] = p.account;
    data["record"] = PositionRecord(p);
    Notify(kMsgPositionChanged, data);
}

Json::Value Exchange::QueryOrders(const Json::Value& account, const Json::Value& filter, const Json::Value& options)
{
    Json::Value list(Json::arrayValue);
    const Account* owner = FindAccount(account);
    if (owner == nullptr)
        return list;
    const bool liveOnly = GetJsonBool(options, L"CanBeCancelled", false);
    const RecordFilter wanted(filter);
    // The contract first: comparing account records costs more.
    auto matches = [&](const Order& o) {
        return wanted.Accepts(o.exchange, o.code, o.direction, o.hedge) && o.account == owner->id;
    };
    if (liveOnly) {
        for (size_t i : LiveOrders())
            if (matches(m_orders[i]))
                list.append(OrderRecord(m_orders[i]));
        return list;
    }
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
    for (const auto& p : m_positions) {
        if (p.account != owner->id || p.quantity <= 0)
            continue;
        if (!wanted.Accepts(p.exchange, p.code, p.direction, p.hedge))
            continue;
        list.append(PositionRecord(p));
    }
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
    const double lots = std::floor(Available(*a) / perLot + 1e-9);
    if (!(lots > 0.0))
        return 0;
    return lots > kMaxQuantity ? kMaxQuantity : static_cast<int>(lots);
}

bool Exchange::AddPositionNow(const Json::Value& d, std::wstring& error)
{
    Account* a = FindJsonMember(d, L"account") != nullptr ? FindAccount(*FindJsonMember(d, L"account")) : Current();
    if (a == nullptr) {
        error = L"no such account logged in";
        return false;
    }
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
        p = &m_positions.back();
    }
    p->quantity = static_cast<int>(quantity);
    p->frozen = std::min(p->frozen, p->quantity);
    p->average = price;
    p->margin = std::fabs(price) * c->multiplier * c->MarginRate(hedge[0]) * static_cast<double>(quantity);
    ReportPosition(*p);
    if (p->quantity == 0 && p->frozen == 0)
        m_positions.erase(m_positions.begin() + (p - m_positions.data()));
    return true;
}

void Exchange::NotifyAccounts()
{
    Json::Value data(Json::objectValue);
    data["current"] = CurrentAccount();
    data["accounts"] = LoginAccounts();
    Notify(kMsgAccountChanged, data);
    Flush();
}

// Notifications wait until the operation that caused them has finished, so a
// handler that calls back into the exchange meets a consistent state and
// cannot invalidate what the operation still holds.
void Exchange::Notify(long id, const Json::Value& data)
{
    m_pending.emplace_back(id, data);
}

void Exchange::Flush()
{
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
