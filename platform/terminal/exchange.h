// The exchange simulation: logged-in accounts with funds, orders that rest
// until the market crosses them or they are cancelled, fills, and positions
// per account, contract, direction and hedge flag.
#pragma once

#include <json/value.h>

#include "host/platform_messages.h"
#include "host/shared_json.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "terminal/clock.h"
#include "terminal/contracts.h"
#include "terminal/journal.h"
#include "terminal/order_status.h"
#include "terminal/pre_trade_limits.h"
#include "terminal/trade_entities.h"
#include "terminal/trade_records.h"

namespace Zenro {
namespace Terminal {

// Function numbers of the step data that reports order and fill changes.
using PlatformMessage::kStepCancel;
using PlatformMessage::kStepFill;
using PlatformMessage::kStepOrder;

// Where the exchange reports: trade notifications (id, data) to the normal
// message centre.
using TradeNotify = std::function<void(long id, const Json::Value& data)>;

class Exchange {
public:
    Exchange(ContractBook& contracts, VirtualClock& clock, Journal& journal)
        : m_contracts(contracts), m_clock(clock), m_journal(journal)
    {
    }
    void SetNotify(TradeNotify notify) { m_notify = std::move(notify); }

    // Accounts. A login with the "EAccountID" of a known account updates that
    // account (and logs it in again); the first account logged in becomes the
    // current one. Services see logged-in accounts only.
    bool Login(const Json::Value& description, std::wstring& error);
    // id: an "EAccountID", an account record, or null for the current account.
    bool Logout(const Json::Value& id);
    bool Select(const Json::Value& id);
    Account* FindAccount(const Json::Value& accountOrId);
    Account* FindAnyAccount(const Json::Value& accountOrId);
    Account* Current();
    Json::Value AccountRecord(const Account& a) const;
    Json::Value LoginAccounts() const;
    Json::Value CurrentAccount() const;
    double Available(const Account& a) const;

    bool IsConnected() const { return m_connected; }
    void SetConnected(bool connected) { m_connected = connected; }
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }

    // An order request with the trade fields "54", "63", "112", "117", "119",
    // "40", "129", "130", "41", "42". Answers {"ErrorCode":0,"159":...,
    // "OrderStatus":...} when the exchange took it, otherwise a non-zero
    // "ErrorCode" and the reason in "ErrorText".
    Json::Value Insert(const Json::Value& account, const Json::Value& request);
    // Why the pre-trade limits would refuse the request on the account, or
    // empty: when they let it through, and when another check refuses it
    // first. Changes nothing.
    std::wstring LimitRefusal(const Json::Value& account, const Json::Value& request);
    // Where the exchange reads its pre-trade limits as each order arrives;
    // without a source there are none.
    void SetLimitSource(std::function<PreTradeLimits()> source) { m_limits = std::move(source); }
    // Called as each request arrives, before the exchange looks at it: the
    // benchmarks time a hot key's way to the hand-over by it.
    void SetArrivalObserver(std::function<void()> observer) { m_arrival = std::move(observer); }
    // Called with each answer of Insert as the exchange gives it, before the
    // order notices go out: the terminal times a hot key's order by it.
    void SetAnswerObserver(std::function<void(const Json::Value& answer)> observer)
    {
        m_answered = std::move(observer);
    }
    // Orders named by their "159". Bit 1: some were cancelled; bit 4: some
    // could not be (finished, unknown, another account's, or trading is
    // disconnected or locked).
    int Cancel(const Json::Value& account, const Json::Value& orders);
    bool CancelNumber(long long number, std::wstring& error);
    // Fills what the contract's current quote crosses.
    void Match(Contract& c);

    // filter members "54", "63", "112", "119" (texts, codes ignoring case);
    // options {"CanBeCancelled": true} keeps the live orders. The live orders
    // of one contract (a filter with "54" and "63") are answered from a list
    // kept built, which an answer shares until the exchange changes it.
    Interface::SharedJson QueryOrders(const Json::Value& account, const Json::Value& filter,
                                      const Json::Value& options);
    Json::Value QueryPositions(const Json::Value& account, const Json::Value& filter);
    // The latency the terminal measured for an order (milliseconds, finite and
    // not negative); false when there is no such order or no such latency.
    bool SetOrderLatency(long long number, double milliseconds);
    // Lots the funds would open at price (currency), 0 without a price.
    int MaxOpen(const Json::Value& account, const Contract& c, wchar_t hedge, double price);

    // A position as the terminal found it at start: {"code", "exchange"?,
    // "direction", "hedge", "quantity", "price", "account"?}.
    bool AddPosition(const Json::Value& description, std::wstring& error);

    const std::vector<Order>& Orders() const { return m_orders; }
    const std::vector<Position>& Positions() const { return m_positions; }
    Json::Value OrderRecord(const Order& o) const;
    Json::Value PositionRecord(const Position& p) const;

    // Takes the finished orders (filled, cancelled, refused) placed before
    // date ("YYYYMMDD") out of the exchange, in the order they were placed;
    // the numbers go on from where they were.
    std::vector<Order> TakeFinishedBefore(const std::wstring& date);
    // An order as the model file keeps it: its record and what rebuilds it.
    Json::Value SaveOrder(const Order& o) const;

    Json::Value Save() const;
    // Replaces the accounts, orders and positions; false (and nothing
    // changed), with the reason and its place in error, when the saved value
    // is not what Save could have written: a figure out of range, an order
    // number used twice or with none left after it, an order or a position
    // on an unknown account or contract, a frozen margin other than what the
    // order freezes. loading, when given, holds the contracts that are loaded
    // with the exchange; they count before the exchange's own.
    bool Load(const Json::Value& saved, std::wstring& error);
    bool Load(const Json::Value& saved, ContractBook* loading, std::wstring& error);

private:
    Json::Value InsertNow(const Json::Value& account, const Json::Value& request);
    int CancelNow(const Json::Value& account, const Json::Value& orders);
    bool CancelNumberNow(long long number, std::wstring& error);
    void MatchNow(Contract& c);
    bool AddPositionNow(const Json::Value& description, std::wstring& error);
    void Flush();
    Json::Value Reject(Order& order, const std::wstring& why, bool keep);
    void Fill(Order& order, Contract& c, int quantity, double price);
    void Finish(Order& order, OrderStatus status, const std::wstring& why, int function);
    void Release(Order& order);
    Position* FindPosition(const Json::Value& account, const Contract& c, wchar_t direction, wchar_t hedge);
    void TryMatch(Order& order, Contract& c, bool aggressive);
    void ReportOrder(const Order& order, int function);
    // A finished order's record, taken from the one kept while it was live.
    Json::Value TakeOrderRecord(const Order& o) const;
    void ReportPosition(const Position& p);
    void NotifyAccounts();
    void Notify(long id, Json::Value data);
    // An account's live orders and positions on one contract. The panel asks
    // for its own contract's, and the queries, the insert checks, the matching
    // and the positions' look-ups go there rather than over the session.
    struct HoldingsKey {
        std::wstring code, exchange;  // upper case
        size_t account = 0;           // place in m_accounts
        bool operator<(const HoldingsKey& other) const;
    };
    // The answer of a query of live orders on one contract, kept built: the
    // records, in the order they were placed, and the orders they are of.
    // Each change of one of its orders changes it in place, unless someone
    // still holds the answer; then it is dropped and the next query builds
    // another. A finished order's record is only marked gone (taking it out
    // of the middle of a JSON array moves every record after it), and the
    // next query takes the gone ones out together.
    struct KeptAnswer {
        RecordFilter filter;
        std::shared_ptr<Json::Value> records;
        std::vector<size_t> orders;  // indices into m_orders, ascending
        std::vector<bool> gone;      // by place, as records
        size_t goneCount = 0;
        // Names what the answer holds (its records not marked gone); a new
        // value for every change, unique in the process.
        uint64_t version = 0;
        // While the last record is one just appended and nothing changed
        // since: the version before it came, which the answer holds again
        // when that order finishes straight away (a send that fills at once).
        uint64_t versionBeforeTail = 0;
        // The order at place finished.
        void MarkGone(size_t place);
        // Takes every record marked gone out at once.
        void Compact();
    };
    struct Holdings {
        // Indices of the live orders in the order they were placed; finished
        // ones are dropped lazily, as from m_live.
        std::vector<size_t> live;
        std::vector<KeptAnswer> answers;
        std::vector<size_t> positions;  // indices into m_positions
        // Lots still pending of the live orders that open, by direction and
        // hedge flag.
        long long openingLots[2][3] = {};
    };
    Holdings* HoldingsOf(const Json::Value& account, const std::wstring& exchange, const std::wstring& code);
    // The holdings of the contract code on the account (every account when
    // account is null), on the exchange when it is given; codes in any case.
    template <typename Visit>
    void ForHoldings(const std::wstring& code, const std::wstring* exchange, const size_t* account, Visit visit);
    // The live orders of the holdings named so, in the order they were placed,
    // and their positions, in the order they were opened.
    std::vector<size_t> LiveOrdersOf(const std::wstring& code, const std::wstring* exchange, const size_t* account);
    std::vector<size_t> PositionsOf(const std::wstring& code, const std::wstring* exchange, const size_t* account);
    // The lots the live orders of the order's account and contract still open
    // in its direction and with its hedge flag.
    long long OpeningLots(const Order& order);
    void DropFinished(Holdings& h) const;
    Interface::SharedJson KeptLiveOrders(Holdings& h, const RecordFilter& wanted);
    // The order changed, and record is its record now.
    void KeepAnswers(const Order& order, const Json::Value& record);
    // After positions were added or erased: their indices move.
    void IndexPositions();
    // The order just appended to m_orders: indexed by number, and among the
    // live ones when it is live.
    void IndexAppendedOrder();
    void RebuildIndex();
    // The order's account's running totals change by margin and live orders;
    // with no live order left the margin is exactly 0 again. lots: the change
    // of what the order still opens.
    void ChangeFrozen(const Order& order, double margin, int live, long long lots);
    // The indices of the live orders, in the order they were placed. An order
    // never goes live again once finished, so finished ones are dropped here,
    // lazily. A query of live orders that names no contract reads them, not
    // the whole session.
    const std::vector<size_t>& LiveOrders() const;
    Order* FindNumber(long long number);

    ContractBook& m_contracts;
    VirtualClock& m_clock;
    Journal& m_journal;
    TradeNotify m_notify;
    std::function<void()> m_arrival;
    std::function<PreTradeLimits()> m_limits;
    std::function<void(const Json::Value&)> m_answered;
    std::vector<std::pair<long, Json::Value>> m_pending;
    std::vector<Account> m_accounts;
    int m_current = -1;
    std::vector<Order> m_orders;
    mutable std::vector<size_t> m_live;
    std::unordered_map<long long, size_t> m_byNumber;
    std::map<HoldingsKey, Holdings> m_holdings;
    std::vector<Position> m_positions;
    long long m_nextOrder = 1;
    long long m_nextTrade = 1;
    bool m_connected = true;
    bool m_locked = false;
};

}  // namespace Terminal
}  // namespace Zenro
