// What the exchange keeps to answer without looking at the whole session:
// its orders by number, the live orders, each account's live orders and
// positions per contract with the lots their live orders still open, and
// each account's running totals of its live orders.
#include "terminal/exchange.h"

#include <algorithm>

#include "terminal/json_text.h"

namespace Zenro {
namespace Terminal {

namespace {

// Where an order's direction and hedge flag count among the opening lots;
// false for what no live order has.
bool LotsSlot(const Order& o, size_t& direction, size_t& hedge)
{
    // Any direction other than '1' gets slot 0, so the slots mean something only when the function
    // returns true.
    direction = o.direction == L'1' ? 1 : 0;
    // Hedge flags '1', '2', '3' become 0, 1, 2. A flag below '1' gives a negative difference that
    // the cast turns into a huge number, so the single test hedge < 3 rejects both ends.
    hedge = static_cast<size_t>(o.hedge - L'1');
    return (o.direction == L'0' || o.direction == L'1') && hedge < 3;
}

}  // namespace

// Code comes first, then exchange, then account. ForHoldings relies on this order: the entries of
// one code stand together, and within them those of one exchange.
bool Exchange::HoldingsKey::operator<(const HoldingsKey& other) const
{
    if (code != other.code)
        return code < other.code;
    if (exchange != other.exchange)
        return exchange < other.exchange;
    return account < other.account;
}

// Creates the entry if there is none, so null means only that the account is unknown. The key
// holds the account's index in m_accounts, so it stays right only while accounts keep their places
// there.
Exchange::Holdings* Exchange::HoldingsOf(const Json::Value& account, const std::wstring& exchange,
                                         const std::wstring& code)
{
    const Account* a = FindAnyAccount(account);
    if (a == nullptr)
        return nullptr;
    return &m_holdings[HoldingsKey{UpperCode(code), UpperCode(exchange), static_cast<size_t>(a - m_accounts.data())}];
}

template <typename Visit>
void Exchange::ForHoldings(const std::wstring& code, const std::wstring* exchange, const size_t* account, Visit visit)
{
    const std::wstring upper = UpperCode(code);
    const std::wstring upperExchange = exchange != nullptr ? UpperCode(*exchange) : std::wstring();
    // With no exchange given, the empty text sorts before every other, so the walk starts at the
    // code's first entry.
    for (auto it = m_holdings.lower_bound(HoldingsKey{upper, upperExchange, 0});
         it != m_holdings.end() && it->first.code == upper; ++it) {
        // The walk began at the wanted exchange, so the first different one means its entries are
        // over. Another account is merely skipped, since with no exchange given the wanted one may
        // come again under the next exchange.
        if (exchange != nullptr && it->first.exchange != upperExchange)
            break;
        if (account == nullptr || it->first.account == *account)
            visit(it->second);
    }
}

// Finished orders stay listed until a query passes here; remove_if keeps the rest in their order.
void Exchange::DropFinished(Holdings& h) const
{
    h.live.erase(std::remove_if(h.live.begin(), h.live.end(), [this](size_t i) { return !m_orders[i].IsLive(); }),
                 h.live.end());
}

std::vector<size_t> Exchange::LiveOrdersOf(const std::wstring& code, const std::wstring* exchange,
                                           const size_t* account)
{
    std::vector<size_t> live;
    int lists = 0;
    ForHoldings(code, exchange, account, [&](Holdings& h) {
        DropFinished(h);
        live.insert(live.end(), h.live.begin(), h.live.end());
        ++lists;
    });
    // Indexes are appended in rising order, so a single list is already sorted. Two joined ones
    // may not be: {0, 4} and {2} give 0, 4, 2 until sorted.
    if (lists > 1)
        std::sort(live.begin(), live.end());
    return live;
}

std::vector<size_t> Exchange::PositionsOf(const std::wstring& code, const std::wstring* exchange, const size_t* account)
{
    std::vector<size_t> held;
    ForHoldings(code, exchange, account,
                [&](const Holdings& h) { held.insert(held.end(), h.positions.begin(), h.positions.end()); });
    std::sort(held.begin(), held.end());
    return held;
}

long long Exchange::OpeningLots(const Order& order)
{
    size_t direction = 0, hedge = 0;
    if (!LotsSlot(order, direction, hedge))
        return 0;
    const Holdings* h = HoldingsOf(order.account, order.exchange, order.code);
    return h != nullptr ? h->openingLots[direction][hedge] : 0;
}

// Rebuilds only the position lists, leaving live orders and opening lots alone. The lists hold
// indexes into m_positions, so they are stale once positions move there.
void Exchange::IndexPositions()
{
    for (auto& [key, h] : m_holdings) h.positions.clear();
    for (size_t i = 0; i < m_positions.size(); ++i)
        if (Holdings* h = HoldingsOf(m_positions[i].account, m_positions[i].exchange, m_positions[i].code))
            h->positions.push_back(i);
}

// The arguments are changes to add, not new totals: RebuildIndex passes 1 and the remaining lots
// to count an order in, and negative values take it out. Closing orders count in the account's
// totals but never in the opening lots.
void Exchange::ChangeFrozen(const Order& order, double margin, int live, long long lots)
{
    Account* a = FindAnyAccount(order.account);
    if (a == nullptr)
        return;
    size_t direction = 0, hedge = 0;
    if (lots != 0 && !order.closing && LotsSlot(order, direction, hedge))
        if (Holdings* h = HoldingsOf(order.account, order.exchange, order.code))
            h->openingLots[direction][hedge] += lots;
    a->liveOrders += live;
    a->liveFrozenMargin += margin;
    // With no live order left the margin is set to exactly zero, which drops the rounding residue
    // that adding and subtracting doubles leaves behind.
    if (a->liveOrders <= 0) {
        a->liveOrders = 0;
        a->liveFrozenMargin = 0.0;
    }
}

// The order must already be the last of m_orders. Frozen margin and opening lots are not touched
// here; they go through ChangeFrozen.
void Exchange::IndexAppendedOrder()
{
    const size_t index = m_orders.size() - 1;
    const Order& o = m_orders[index];
    m_byNumber[o.number] = index;
    if (o.IsLive()) {
        m_live.push_back(index);
        if (Holdings* h = HoldingsOf(o.account, o.exchange, o.code))
            h->live.push_back(index);
    }
}

void Exchange::RebuildIndex()
{
    m_byNumber.clear();
    m_live.clear();
    // This also discards the opening lots, and the account totals are zeroed below, because
    // ChangeFrozen adds to what is there and would otherwise count orders twice.
    m_holdings.clear();
    for (Account& a : m_accounts) {
        a.liveFrozenMargin = 0.0;
        a.liveOrders = 0;
    }
    for (size_t i = 0; i < m_orders.size(); ++i) {
        // If a number occurs twice, the later order wins.
        m_byNumber[m_orders[i].number] = i;
        const Order& o = m_orders[i];
        if (o.IsLive()) {
            m_live.push_back(i);
            if (Holdings* h = HoldingsOf(o.account, o.exchange, o.code))
                h->live.push_back(i);
            ChangeFrozen(o, o.frozenMargin, 1, o.Remaining());
        }
    }
    IndexPositions();
}

// Prunes finished orders on each call, so the list behind an earlier returned reference can
// shrink.
const std::vector<size_t>& Exchange::LiveOrders() const
{
    m_live.erase(std::remove_if(m_live.begin(), m_live.end(), [this](size_t i) { return !m_orders[i].IsLive(); }),
                 m_live.end());
    return m_live;
}

// The pointer leads into m_orders itself, so look the order up again after orders are added.
Order* Exchange::FindNumber(long long number)
{
    auto it = m_byNumber.find(number);
    return it != m_byNumber.end() ? &m_orders[it->second] : nullptr;
}

Position* Exchange::FindPosition(const Json::Value& account, const Contract& c, wchar_t direction, wchar_t hedge)
{
    const Holdings* h = HoldingsOf(account, c.exchange, c.code);
    if (h == nullptr)
        return nullptr;
    for (size_t i : h->positions) {
        Position& p = m_positions[i];
        // Codes that UpperCode maps to the same text share one entry, so the exact code and
        // exchange are compared again. The account needs no check, being part of the key.
        if (p.exchange == c.exchange && p.code == c.code && p.direction == direction && p.hedge == hedge)
            return &p;
    }
    return nullptr;
}

}  // namespace Terminal
}  // namespace Zenro
