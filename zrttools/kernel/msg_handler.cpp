#include "kernel/msg_handler.h"

#include <algorithm>

#include "kernel/service_getters.h"

namespace Zenro {
namespace Kernel {
namespace {

// The sets have no order of their own; sorting gives callers a repeatable list.
std::vector<long> Sorted(const std::unordered_set<long>& ids)
{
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

void MsgHandler::Subscribe(long id)
{
    Utility::Handle<Interface::MsgCenterI> center = GetMsgCenter();
    if (center.IsEmpty())
        return;
    center->Subscribe(Self(), id);
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_ids.insert(id);
}

void MsgHandler::SubscribeHP(long id)
{
    Utility::Handle<Interface::HPMsgCenterI> center = GetHPMsgCenter();
    if (center.IsEmpty())
        return;
    center->Subscribe(Self(), id);
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_idsHP.insert(id);
}

void MsgHandler::Unsubscribe(long id)
{
    Utility::Handle<Interface::MsgCenterI> center = GetMsgCenter();
    if (center.IsEmpty())
        return;
    center->Unsubscribe(Self(), id);
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_ids.erase(id);
}

void MsgHandler::UnsubscribeHP(long id)
{
    Utility::Handle<Interface::HPMsgCenterI> center = GetHPMsgCenter();
    if (center.IsEmpty())
        return;
    center->Unsubscribe(Self(), id);
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_idsHP.erase(id);
}

void MsgHandler::UnsubscribeAll()
{
    Utility::Handle<Interface::MsgCenterI> center = GetMsgCenter();
    Utility::Handle<Interface::HPMsgCenterI> centerHP = GetHPMsgCenter();
    const Utility::Handle<Interface::MsgHandlerI> self = Self();
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    WithdrawAll(center, m_ids, self);
    WithdrawAll(centerHP, m_idsHP, self);
}

std::vector<long> MsgHandler::SubscribedIds() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return Sorted(m_ids);
}

std::vector<long> MsgHandler::SubscribedIdsHP() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return Sorted(m_idsHP);
}

void Broadcast(long id, const Json::Value& data)
{
    // Needs no handler or subscription of its own; receivers get a null sender.
    Utility::Handle<Interface::MsgCenterI> center = GetMsgCenter();
    if (!center.IsEmpty())
        center->Send(id, data, nullptr);
}

}  // namespace Kernel
}  // namespace Zenro
