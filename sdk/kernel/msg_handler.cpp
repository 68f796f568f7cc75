/*
 * Records which ids this handler has subscribed at the normal and the high-performance message
 * centre, and withdraws them again. The two sides have their own id set and remembered centre but
 * share the templates below and one lock. Subscribing goes to the current host's centre;
 * withdrawing goes to the remembered centre if there is one, otherwise to the current host's.
 */
#include "kernel/msg_handler.h"

#include <algorithm>

#include "kernel/service_getters.h"

namespace Zenro {
namespace Kernel {
namespace {

std::vector<long> Sorted(const std::unordered_set<long>& ids)
{
    // An unordered set has no fixed order, so the ids are sorted to give callers a repeatable
    // list.
    std::vector<long> out(ids.begin(), ids.end());
    std::sort(out.begin(), out.end());
    return out;
}

// Withdraws every id of one set from its centre. The ids are copied first: a
// centre may call back into Unsubscribe on this thread while we iterate.
template <class Center>
void WithdrawAll(const Utility::Handle<Center>& center, std::unordered_set<long>& ids,
                 const Utility::Handle<Interface::MsgHandlerI>& self)
{
    // With no centre to tell, the ids stay in the set.
    if (center.IsEmpty())
        return;
    const std::vector<long> copy(ids.begin(), ids.end());
    for (long id : copy) center->Unsubscribe(self, id);
    ids.clear();
}

}  // namespace

void MsgHandler::OnNotify(long, const Json::Value&, void*)
{
}

void MsgHandler::OnMessage(long, const Json::Value&, void*)
{
}

Utility::Handle<Interface::MsgHandlerI> MsgHandler::Self()
{
    return Utility::Handle<Interface::MsgHandlerI>(this);
}

namespace {

// The centre a set's ids are at: the remembered one, else the current host's.
template <class Center>
Utility::Handle<Center> CenterOf(const Utility::Handle<Center>& remembered, Utility::Handle<Center> (*current)())
{
    return remembered.IsEmpty() ? current() : remembered;
}

// Subscribes at the current host's centre. Ids still held at another centre
// (the host changed) are withdrawn there first, so every id has one centre.
template <class Center>
void SubscribeAt(Utility::Handle<Center> (*current)(), Utility::Handle<Center>& remembered, bool remember,
                 std::unordered_set<long>& ids, const Utility::Handle<Interface::MsgHandlerI>& self, long id)
{
    // Without a centre the call does nothing and the id is not recorded.
    Utility::Handle<Center> center = current();
    if (center.IsEmpty())
        return;
    if (!remembered.IsEmpty() && remembered.Get() != center.Get())
        WithdrawAll(remembered, ids, self);
    // The id is recorded only after the centre's call returns, so a call that throws leaves it out
    // of the set. The set holds an id once, even if it is subscribed twice.
    center->Subscribe(self, id);
    ids.insert(id);
    // When centres are not remembered, a later withdrawal goes to whichever centre the host of
    // that moment offers.
    if (remember)
        remembered = center;
}

// Passes the id to the centre even when the set does not hold it. The remembered centre is kept
// until the last id goes: with 5 and 9 subscribed, withdrawing 5 keeps it and withdrawing 9 drops
// it, so the next subscription starts afresh at the current centre.
template <class Center>
void UnsubscribeAt(Utility::Handle<Center> (*current)(), Utility::Handle<Center>& remembered,
                   std::unordered_set<long>& ids, const Utility::Handle<Interface::MsgHandlerI>& self, long id)
{
    Utility::Handle<Center> center = CenterOf(remembered, current);
    if (center.IsEmpty())
        return;
    center->Unsubscribe(self, id);
    ids.erase(id);
    if (ids.empty())
        remembered.Reset();
}

}  // namespace

void MsgHandler::Subscribe(long id)
{
    // The lock stays held during the centre's call. It is recursive because the centre may call
    // back into this handler on the same thread, which would deadlock on a plain mutex.
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    SubscribeAt(&GetMsgCenter, m_center, m_rememberCentres, m_ids, Self(), id);
}

void MsgHandler::SubscribeHP(long id)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    SubscribeAt(&GetHPMsgCenter, m_centerHP, m_rememberCentres, m_idsHP, Self(), id);
}

void MsgHandler::Unsubscribe(long id)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    UnsubscribeAt(&GetMsgCenter, m_center, m_ids, Self(), id);
}

void MsgHandler::UnsubscribeHP(long id)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    UnsubscribeAt(&GetHPMsgCenter, m_centerHP, m_idsHP, Self(), id);
}

void MsgHandler::UnsubscribeAll()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const Utility::Handle<Interface::MsgHandlerI> self = Self();
    // Each side is withdrawn on its own, so a missing normal centre does not stop the
    // high-performance ids from being withdrawn.
    WithdrawAll(CenterOf(m_center, &GetMsgCenter), m_ids, self);
    WithdrawAll(CenterOf(m_centerHP, &GetHPMsgCenter), m_idsHP, self);
    if (m_ids.empty())
        m_center.Reset();
    if (m_idsHP.empty())
        m_centerHP.Reset();
}

std::vector<long> MsgHandler::SubscribedIds() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // A sorted copy made under the lock; later subscriptions do not change it.
    return Sorted(m_ids);
}

std::vector<long> MsgHandler::SubscribedIdsHP() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return Sorted(m_idsHP);
}

// Sends through the normal centre only, with a null last argument. Without a centre the message is
// dropped and the caller is not told.
void Broadcast(long id, const Json::Value& data)
{
    Utility::Handle<Interface::MsgCenterI> center = GetMsgCenter();
    if (!center.IsEmpty())
        center->Send(id, data, nullptr);
}

}  // namespace Kernel
}  // namespace Zenro
