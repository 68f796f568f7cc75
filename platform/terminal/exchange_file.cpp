// The exchange's part of the model file: what Save writes, and a Load that
// takes nothing on trust. A saved exchange is refused unless every figure is
// finite and in range and the whole agrees with itself, so no hostile or
// damaged file can hand out funds, hide an order from a cancel or make the
// model impossible to save again.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include "host/record_members.h"
#include "terminal/entry_reader.h"
#include "terminal/exchange.h"
#include "terminal/json_text.h"
#include "util/json_read.h"
#include "util/text_codec.h"

using Zenro::Utility::JsonText;

namespace Zenro {
namespace Terminal {

using namespace RecordMember;

namespace {

// Bounds balances and frozen margins in a saved file, on both sides of 0. It is wider than the
// 1e15 Login accepts, so a balance that has grown past that limit still loads.
constexpr double kLargestFunds = 1e18;

}  // namespace

// Adds to the display record the members Load reads back under the same names. Adding, renaming or
// dropping one here needs the same change in Load, which refuses an order lacking any of them
// except "latency".
Json::Value Exchange::SaveOrder(const Order& o) const
{
    Json::Value v = OrderRecord(o);
    v["price"] = o.price;
    v["market"] = o.market;
    v["priceText"] = JsonText(o.priceText);
    v["frozenMargin"] = o.frozenMargin;
    v["date"] = JsonText(o.date);
    v["time"] = JsonText(o.time);
    if (o.latencyMs)
        v["latency"] = *o.latencyMs;
    return v;
}

// Dates are compared as text, which orders days correctly because they are eight digits with the
// year first: "20240131" comes before "20240201". An order placed on date itself stays, and so
// does a live order of any age.
std::vector<Order> Exchange::TakeFinishedBefore(const std::wstring& date)
{
    auto past = [&](const Order& o) { return !o.IsLive() && o.date < date; };
    std::vector<Order> taken;
    if (std::none_of(m_orders.begin(), m_orders.end(), past))
        return taken;
    std::vector<Order> kept;
    for (Order& o : m_orders) (past(o) ? taken : kept).push_back(std::move(o));
    m_orders = std::move(kept);
    // The orders that stay have moved up in m_orders, so every index kept into it is stale until
    // this runs.
    RebuildIndex();
    return taken;
}

// Accounts are written in the order of m_accounts, logged out ones too, which is what lets
// "current" be saved as a plain index.
Json::Value Exchange::Save() const
{
    Json::Value s(Json::objectValue);
    Json::Value accounts(Json::arrayValue);
    for (const auto& a : m_accounts) {
        Json::Value v(Json::objectValue);
        v[kAccountId.key] = a.id;
        v["kind"] = a.kind;
        v["name"] = JsonText(a.name);
        v["logKey"] = JsonText(a.logKey);
        v["funds"] = a.balance;
        v["settings"] = a.settings;
        v["loggedIn"] = a.loggedIn;
        accounts.append(v);
    }
    s["accounts"] = accounts;
    s["current"] = m_current;
    Json::Value orders(Json::arrayValue);
    for (const auto& o : m_orders) orders.append(SaveOrder(o));
    s["orders"] = orders;
    Json::Value positions(Json::arrayValue);
    for (const auto& p : m_positions) {
        Json::Value v = PositionRecord(p);
        v["frozen"] = p.frozen;
        v["average"] = p.average;
        v["margin"] = p.margin;
        positions.append(v);
    }
    s["positions"] = positions;
    s["nextOrder"] = static_cast<Json::Int64>(m_nextOrder);
    s["nextTrade"] = static_cast<Json::Int64>(m_nextTrade);
    s["connected"] = m_connected;
    s["locked"] = m_locked;
    return s;
}

bool Exchange::Load(const Json::Value& s, std::wstring& error)
{
    return Load(s, nullptr, error);
}

// Reads everything into local lists and touches the members only after the last check, so any
// return of false leaves the running exchange unchanged. Accounts come first because orders and
// positions are checked against them, and orders come before the counters, which depend on the
// highest number used.
bool Exchange::Load(const Json::Value& s, ContractBook* loading, std::wstring& error)
{
    // The contracts the loaded model will have: those being loaded with it
    // first, then those there are.
    auto contract = [&](const std::wstring& exchange, const std::wstring& code) -> const Contract* {
        // A contract found in both books is taken from the loading one, so prices and margins are
        // checked against the figures that will apply after the load.
        if (loading != nullptr)
            if (const Contract* c = loading->Find(exchange, code))
                return c;
        return m_contracts.Find(exchange, code);
    };
    EntryReader top(s, L"", error);
    if (!s.isObject()) {
        error = L"the exchange is a JSON object";
        return false;
    }
    const Json::Value* accounts = top.Find("accounts");
    const Json::Value* orders = top.Find("orders");
    const Json::Value* positions = top.Find("positions");
    if (accounts == nullptr || !accounts->isArray() || orders == nullptr || !orders->isArray() ||
        positions == nullptr || !positions->isArray()) {
        error = L"accounts, orders and positions must be arrays";
        return false;
    }

    std::vector<Account> newAccounts;
    for (Json::ArrayIndex i = 0; i < accounts->size(); ++i) {
        const Json::Value& v = (*accounts)[i];
        EntryReader in(v, ItemPlace(L"accounts", i), error);
        if (!in.IsObject())
            return false;
        const Json::Value* id = in.Find(kAccountId.key);
        if (id == nullptr || !id->isObject() || id->empty())
            return in.Fail(kAccountId.key, L"an account needs an \"EAccountID\" object");
        // Lookups by id stop at the first match, so a second account with the same id could never
        // be reached.
        for (const Account& earlier : newAccounts)
            if (earlier.id == *id)
                return in.Fail(kAccountId.key, L"the same account is saved twice");
        Account a;
        a.id = *id;
        long long kind = 0;
        const Json::Value* settings = in.Find("settings");
        if (!in.Whole("kind", 0, 99, kind) || !in.Text("name", a.name) || !in.Text("logKey", a.logKey) ||
            !in.Number("funds", -kLargestFunds, kLargestFunds, a.balance) || !in.Flag("loggedIn", a.loggedIn))
            return false;
        if (settings == nullptr || !settings->isObject())
            return in.Fail("settings", L"an object is expected");
        a.kind = static_cast<int>(kind);
        a.settings = *settings;
        newAccounts.push_back(a);
    }
    // The exchange's own members may be left out (a bare list of accounts
    // starts a session); what is there must be right.
    const Json::Value* currentValue = top.Find("current");
    // Without a saved "current" the first account is chosen, or -1 when the list is empty.
    int current = newAccounts.empty() ? -1 : 0;
    if (currentValue != nullptr) {
        // isInt has to come first, as asInt throws on a value it cannot convert. With no accounts
        // saved, only -1 passes.
        if (!currentValue->isInt() || currentValue->asInt() < -1 ||
            currentValue->asInt() >= static_cast<int>(newAccounts.size()))
            return top.Fail("current", L"the index of a saved account, or -1, is expected");
        current = currentValue->asInt();
    }
    // Logged out accounts count as well: their orders and positions are saved and must load again.
    auto known = [&](const Json::Value& id) {
        for (const Account& a : newAccounts)
            if (a.id == id)
                return true;
        return false;
    };

    std::vector<Order> newOrders;
    // Maps each order number to its place in the file. It finds duplicates, lets the error name
    // the earlier entry, and, being sorted, gives the highest number at the end.
    std::map<long long, Json::ArrayIndex> numbers;
    for (Json::ArrayIndex i = 0; i < orders->size(); ++i) {
        const Json::Value& v = (*orders)[i];
        EntryReader in(v, ItemPlace(L"orders", i), error);
        if (!in.IsObject())
            return false;
        Order o;
        long long number = 0, quantity = 0, filled = 0;
        const Json::Value* account = in.Find(kAccountId.key);
        if (account == nullptr || !known(*account))
            return in.Fail(kAccountId.key, L"the order is on an account the file does not hold");
        o.account = *account;
        if (!in.Text(kExchange.key, o.exchange) || !in.Text(kContract.key, o.code))
            return false;
        const Contract* c = contract(o.exchange, o.code);
        if (c == nullptr)
            return in.Fail(kContract.key, L"the order is on an unknown contract");
        std::wstring word;
        if (!in.Text(kOrderStatus.key, word))
            return false;
        if (!OrderStatus::FromWord(word, o.status))
            return in.Fail(kOrderStatus.key, L"an order has an unknown status");
        // Decides how strictly the rest is read: a refused order may have 0 lots and any finite
        // price, while others need at least one lot and a price within the contract's limit.
        const bool rejected = o.status == OrderStatus::kRejected;
        // A refused order is kept as it came, so only what it held is checked.
        const wchar_t* directions = rejected ? L"" : L"01";
        const wchar_t* hedges = rejected ? L"" : L"123";
        // The order of this chain matters: the lots are read before the filled lots, whose upper
        // limit they are. An order of 5 lots with 6 filled stops here.
        if (!in.Whole(kOrderNumber.key, 1, kMaxOrderNumber, number) ||
            !in.Char(kDirection.key, directions, o.direction) || !in.Char(kOffset.key, L"", o.offset) ||
            !in.Char(kHedgeFlag.key, hedges, o.hedge) || !in.Text(kPriceType.key, o.priceType) ||
            !in.Text("priceText", o.priceText) || !in.Whole(kOrderLots.key, rejected ? 0 : 1, kMaxQuantity, quantity) ||
            !in.Whole(kFilledLots.key, 0, quantity, filled) || !in.Char(kTimeCondition.key, L"", o.timeCondition) ||
            !in.Char(kVolumeCondition.key, L"", o.volumeCondition) || !in.Text(kStatusText.key, o.message) ||
            !in.Flag(kIsClose.key, o.closing) || !in.Flag("market", o.market) || !in.Text("date", o.date) ||
            !in.Text("time", o.time))
            return false;
        // The day names the order's archive file once the day is over.
        if (o.date.size() != 8 || o.date.find_first_not_of(L"0123456789") != std::wstring::npos)
            return in.Fail("date", L"a day written YYYYMMDD is expected");
        const double largest = rejected ? std::numeric_limits<double>::max() : c->LargestPrice();
        if (!in.Number("price", -largest, largest, o.price))
            return false;
        // emplace leaves an existing entry alone, so at->second is still the first order with this
        // number: if entries 1 and 3 share one, the error on entry 3 points to entry 1.
        if (const auto [at, fresh] = numbers.emplace(number, i); !fresh)
            return in.Fail(kOrderNumber.key, L"the order number " + std::to_wstring(number) + L" is also that of " +
                                                 ItemPlace(L"orders", at->second));
        o.number = number;
        o.quantity = static_cast<int>(quantity);
        o.filled = static_cast<int>(filled);
        // The range 0 to quantity is already assured, so only the status is compared. For 5 lots,
        // pending and refused need 0 filled, partial 1 to 4 and filled 5. A cancelled order may
        // have any of these, since it can be partly filled before the cancel.
        bool agrees = true;
        switch (o.status) {
            case OrderStatus::kPending:
            case OrderStatus::kRejected: agrees = o.filled == 0; break;
            case OrderStatus::kPartial: agrees = o.filled > 0 && o.filled < o.quantity; break;
            case OrderStatus::kFilled: agrees = o.filled == o.quantity; break;
            case OrderStatus::kCancelled: break;
        }
        if (!agrees)
            return in.Fail(kFilledLots.key, L"the filled lots do not agree with the status");
        // What a live order that opens freezes; nothing for any other.
        const double frozen = o.IsLive() && !o.closing
                                  ? std::fabs(o.price) * c->multiplier * c->MarginRate(o.hedge) * o.Remaining()
                                  : 0.0;
        // The margin of all the lots, used only to scale the tolerance, so that an order with few
        // lots left is not held to finer rounding than a fresh one. At price 4000, multiplier 10
        // and rate 0.1, 5 lots give 20000. With 3 filled, 8000 must be frozen, give or take about
        // 0.02. The fixed 1e-6 covers an order whose margin is 0.
        const double whole = std::fabs(o.price) * c->multiplier * c->MarginRate(o.hedge) * o.quantity;
        if (!in.Number("frozenMargin", -kLargestFunds, kLargestFunds, o.frozenMargin))
            return false;
        if (std::fabs(o.frozenMargin - frozen) > 1e-6 * whole + 1e-6)
            return in.Fail("frozenMargin",
                           L"the frozen margin is not what the order freezes (" + NumberText(frozen) + L")");
        // Optional because SaveOrder writes it only for an order that was measured; once present
        // it must be a number in range.
        if (in.Find("latency") != nullptr) {
            double ms = 0.0;
            if (!in.Number("latency", 0.0, 1e9, ms))
                return false;
            o.latencyMs = ms;
        }
        newOrders.push_back(o);
    }

    std::vector<Position> newPositions;
    for (Json::ArrayIndex i = 0; i < positions->size(); ++i) {
        const Json::Value& v = (*positions)[i];
        EntryReader in(v, ItemPlace(L"positions", i), error);
        if (!in.IsObject())
            return false;
        Position p;
        long long quantity = 0, held = 0;
        const Json::Value* account = in.Find(kAccountId.key);
        if (account == nullptr || !known(*account))
            return in.Fail(kAccountId.key, L"the position is on an account the file does not hold");
        p.account = *account;
        if (!in.Text(kExchange.key, p.exchange) || !in.Text(kContract.key, p.code))
            return false;
        const Contract* c = contract(p.exchange, p.code);
        if (c == nullptr)
            return in.Fail(kContract.key, L"the position is on an unknown contract");
        // Caps the average price on both sides of 0 and, times multiplier and lots, the margin:
        // with a largest price of 10000, multiplier 10 and 3 lots, the margin may be 0 to 300000.
        // The lots are read earlier in the chain because both the frozen lots and this cap depend
        // on them.
        const double largest = c->LargestPrice();
        if (!in.Char(kDirection.key, L"01", p.direction) || !in.Char(kHedgeFlag.key, L"123", p.hedge) ||
            !in.Whole(kPositionLots.key, 1, kMaxPositionLots, quantity) || !in.Whole("frozen", 0, quantity, held) ||
            !in.Number("average", -largest, largest, p.average) ||
            !in.Number("margin", 0.0, largest * c->multiplier * static_cast<double>(quantity), p.margin))
            return false;
        // A position is identified by account, exchange, code, direction and hedge flag together.
        // The same contract held in directions 0 and 1 is therefore two positions, while two
        // entries agreeing in all five are refused.
        for (const Position& earlier : newPositions)
            if (earlier.account == p.account && SameCode(earlier.exchange, p.exchange) &&
                SameCode(earlier.code, p.code) && earlier.direction == p.direction && earlier.hedge == p.hedge)
                return in.Fail(nullptr, L"the same position is saved twice");
        p.quantity = static_cast<int>(quantity);
        p.frozen = static_cast<int>(held);
        newPositions.push_back(p);
    }

    const long long highest = numbers.empty() ? 0 : numbers.rbegin()->first;
    // Checked before adding 1, so that the next number still lies within kMaxOrderNumber.
    if (highest >= kMaxOrderNumber)
        return top.Fail("nextOrder", L"no order number is left after " + std::to_wstring(highest));
    // With 41 as the highest number, the next order defaults to 42, and a saved "nextOrder" below
    // 42 is refused because it would give a number out twice. A larger one is kept:
    // TakeFinishedBefore can remove the latest orders without setting the counter back.
    long long nextOrder = highest + 1, nextTrade = 1;
    bool connected = true, locked = false;
    if ((top.Find("nextOrder") != nullptr && !top.Whole("nextOrder", highest + 1, kMaxOrderNumber, nextOrder)) ||
        (top.Find("nextTrade") != nullptr && !top.Whole("nextTrade", 1, kMaxOrderNumber, nextTrade)) ||
        (top.Find("connected") != nullptr && !top.Flag("connected", connected)) ||
        (top.Find("locked") != nullptr && !top.Flag("locked", locked)))
        return false;

    // Nothing can be refused from here on. Pointers to accounts, orders or positions obtained
    // before this point are no longer valid.
    m_accounts = std::move(newAccounts);
    m_current = current;
    m_orders = std::move(newOrders);
    m_positions = std::move(newPositions);
    // Must follow the new orders and positions, because the indexes hold places in those lists and
    // the old ones refer to lists that are gone.
    RebuildIndex();
    m_nextOrder = nextOrder;
    m_nextTrade = nextTrade;
    m_connected = connected;
    m_locked = locked;
    return true;
}

}  // namespace Terminal
}  // namespace Zenro
