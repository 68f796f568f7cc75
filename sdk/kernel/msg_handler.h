// Subscriptions at the two message centres, remembered so they can all be
// withdrawn at once.
#pragma once

#include <json/value.h>

#include <mutex>
#include <unordered_set>
#include <vector>

#include "host/messaging.h"

namespace Zenro {
namespace Kernel {

// The handler hands itself to a centre as a Handle, so it must be owned by a
// Handle (or marked no-delete) before it subscribes.
class MsgHandler : public virtual Interface::MsgHandlerI {
public:
    MsgHandler() = default;
    // Empties the sets without telling the centres: owners call UnsubscribeAll first.
    ~MsgHandler() override = default;

    void OnNotify(long id, const Json::Value& data, void* sender) override;
    void OnMessage(long id, const Json::Value& data, void* sender) override;

    virtual void Subscribe(long id);
    virtual void SubscribeHP(long id);
    virtual void Unsubscribe(long id);
    virtual void UnsubscribeHP(long id);
    // Withdraws every id from the current host's centres, or from the centres
    // they were subscribed at when the handler remembers them. A set without
    // a centre keeps its ids.
    virtual void UnsubscribeAll();

    std::vector<long> SubscribedIds() const;
    std::vector<long> SubscribedIdsHP() const;

protected:
    // For a handler no centre owns (marked no-delete): it withdraws its ids
    // from the centres it subscribed at, whatever host the service getters
    // answer by then, so no centre is left holding it once it is gone. A
    // handler owned by handles does not: a centre's reference keeps it alive,
    // and its own to the centre would make a cycle.
    void RememberCentres() { m_rememberCentres = true; }

private:
    Utility::Handle<Interface::MsgHandlerI> Self();

    // Recursive: a centre may deliver back into this handler during our calls.
    mutable std::recursive_mutex m_lock;
    std::unordered_set<long> m_ids;
    std::unordered_set<long> m_idsHP;
    bool m_rememberCentres = false;
    // The centres the ids are subscribed at, held while any id is.
    Utility::Handle<Interface::MsgCenterI> m_center;
    Utility::Handle<Interface::HPMsgCenterI> m_centerHP;
};

// Sends through the normal centre; does nothing when there is none.
void Broadcast(long id, const Json::Value& data);

}  // namespace Kernel
}  // namespace Zenro
