// The exchange's accounts: logins, the current account, their records and
// the funds they have available.
#include "terminal/exchange.h"

#include <limits>

#include "host/record_members.h"
#include "terminal/json_text.h"
#include "terminal/messages.h"
#include "terminal/trade_records.h"
#include "util/format.h"
#include "util/json_read.h"

using Zenro::Utility::FindJsonMember;
using Zenro::Utility::FormatString;
using Zenro::Utility::GetJsonString;

namespace Zenro {
namespace Terminal {

using namespace RecordMember;

namespace {

// Takes either an account record or a bare id: a value with an "EAccountID" member yields that
// member, and anything else is taken as the id itself. The result refers into the argument, so it
// lasts only as long as the argument does.
const Json::Value& IdOf(const Json::Value& accountOrId)
{
    if (const Json::Value* id = FindJsonMember(accountOrId, kAccountId.wide))
        return *id;
    return accountOrId;
}

}  // namespace

// Works on a copy of the account and writes it to m_accounts only after the id, "kind" and "funds"
// have passed, so a refused login leaves the exchange as it was.
bool Exchange::Login(const Json::Value& d, std::wstring& error)
{
    const Json::Value* id = FindJsonMember(d, kAccountId.wide);
    if (id == nullptr || !id->isObject() || id->empty()) {
        error = L"an account needs an \"EAccountID\" object";
        return false;
    }
    // An account that logs in again keeps its funds and settings unless the
    // login gives new ones.
    Account* existing = FindAnyAccount(*id);
    Account a = existing != nullptr ? *existing : Account();
    const long long kind = MemberInt(d, "kind", a.kind);
    if (kind < 0 || kind > 99) {
        error = L"\"kind\" is 0 (securities) or a futures kind";
        return false;
    }
    // A loss past the funds leaves a balance below 0, and the account still
    // logs in with it (it can only close); new funds are never below 0.
    const double funds = FindJsonMember(d, L"funds") == nullptr
                             ? a.balance
                             : MemberNumber(d, "funds", std::numeric_limits<double>::quiet_NaN());
    // Compares with the stored balance, so an account at -500 may log in with "funds" of -500 or
    // with none, while -400 is refused. A "funds" that falls back to NaN equals nothing and also
    // fails the range test below, which is written as a negation for that reason.
    const bool keepsBalance = existing != nullptr && funds == a.balance;
    if (!keepsBalance && !(funds >= 0.0 && funds <= 1e15)) {
        error = L"\"funds\" is a number from 0 to 1e15, or the balance the account has";
        return false;
    }
    a.id = *id;
    a.kind = static_cast<int>(kind);
    a.name = GetJsonString(d, L"name", a.name.empty() ? MemberText(*id, "AccountID") : a.name);
    a.balance = funds;
    a.logKey = GetJsonString(d, L"logKey", a.logKey);
    // Numbered by the accounts held so far: with two in the list, a third one without a key gets
    // ACC003.
    if (a.logKey.empty())
        a.logKey = FormatString(L"ACC%03d", static_cast<int>(m_accounts.size()) + 1);
    // New settings replace the old ones as a whole and are not merged; a value that is not an
    // object is passed over without an error.
    if (const Json::Value* settings = FindJsonMember(d, L"settings"); settings != nullptr && settings->isObject())
        a.settings = *settings;
    a.loggedIn = true;
    if (existing != nullptr)
        *existing = a;
    else
        m_accounts.push_back(a);
    // The index is worked out after the append, because push_back may move the accounts. existing
    // is still valid here, since nothing is appended when it is set.
    if (Current() == nullptr)
        m_current = static_cast<int>((existing != nullptr ? existing : &m_accounts.back()) - m_accounts.data());
    NotifyAccounts();
    return true;
}

// Only clears the flag. The account stays in m_accounts, so its index and funds are there for the
// next login. A second logout returns false, because FindAccount no longer finds it.
bool Exchange::Logout(const Json::Value& id)
{
    Account* a = id.isNull() ? Current() : FindAccount(id);
    if (a == nullptr)
        return false;
    a->loggedIn = false;
    // Null here means the current account has just logged out or there was none. The first account
    // still logged in takes over, in list order, or -1 when nobody is left.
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
    // Kept as an index, not a pointer, so it survives m_accounts growing at a later login.
    m_current = static_cast<int>(a - m_accounts.data());
    NotifyAccounts();
    return true;
}

// Compares the whole id object, so an id with one member more or less is a different account. The
// pointer holds until m_accounts grows or is replaced by Load.
Account* Exchange::FindAnyAccount(const Json::Value& accountOrId)
{
    const Json::Value& id = IdOf(accountOrId);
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

// m_current may name an account that is logged out, for instance after a Load, so the flag is
// checked as well as the range.
Account* Exchange::Current()
{
    if (m_current < 0 || m_current >= static_cast<int>(m_accounts.size()))
        return nullptr;
    Account& a = m_accounts[static_cast<size_t>(m_current)];
    return a.loggedIn ? &a : nullptr;
}

Json::Value Exchange::AccountRecord(const Account& a) const
{
    return BuildAccountRecord(a);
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

// Margin of positions is summed afresh, while that of live orders comes from the account's running
// total. A balance of 100000 with 30000 in positions and 5000 frozen leaves 65000. The result is
// not cut off at 0.
double Exchange::Available(const Account& a) const
{
    double used = 0.0;
    for (const auto& p : m_positions)
        if (p.account == a.id)
            used += p.margin;
    return a.balance - used - a.liveFrozenMargin;
}

// Builds both records from the present state, so callers change the accounts and m_current first
// and call this last.
void Exchange::NotifyAccounts()
{
    Json::Value data(Json::objectValue);
    data["current"] = CurrentAccount();
    data["accounts"] = LoginAccounts();
    Notify(kMsgAccountChanged, std::move(data));
    Flush();
}

}  // namespace Terminal
}  // namespace Zenro
