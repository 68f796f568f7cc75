// The host's two message centres. Both deliver a sent message to the
// OnMessage of every handler subscribed to its id.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/messaging.h"

namespace Zenro {
namespace Terminal {

using Utility::Handle;

// What both centres share. Subscribers are kept by handle, in the order they
// subscribed; subscribing twice to one id is one subscription.
class Subscribers {
public:
    void Add(Handle<Interface::MsgHandlerI> handler, long id);
    void Remove(const Handle<Interface::MsgHandlerI>& handler, long id);
    // A handler that throws does not stop the others; failed hears of it.
    void Deliver(long id, const Json::Value& data, void* sender,
                 const std::function<void(long id, const std::string& what)>& failed);
    int Count(long id) const;
    void Clear() { m_byId.clear(); }

private:
    bool Has(const Handle<Interface::MsgHandlerI>& handler, long id) const;
    std::map<long, std::vector<Handle<Interface::MsgHandlerI>>> m_byId;
};

// Called before a message is delivered (the journal's broadcast lines).
using SendObserver = std::function<void(long id, const Json::Value& data, void* sender)>;
using FailureObserver = std::function<void(long id, const std::string& what)>;

template <class Centre>
class MessageCentre : public Centre {
public:
    void Subscribe(Handle<Interface::MsgHandlerI> handler, long id) override { m_subscribers.Add(handler, id); }
    void Unsubscribe(Handle<Interface::MsgHandlerI> handler, long id) override { m_subscribers.Remove(handler, id); }
    void Send(long id, const Json::Value& data, void* sender) override
    {
        if (m_observer)
            m_observer(id, data, sender);
        m_subscribers.Deliver(id, data, sender, m_failed);
    }

    int SubscriberCount(long id) const { return m_subscribers.Count(id); }
    void SetObserver(SendObserver observer) { m_observer = std::move(observer); }
    void SetFailureObserver(FailureObserver failed) { m_failed = std::move(failed); }
    // Drops every subscription, so handlers that hold the centre do not keep
    // each other alive once the host goes.
    void Clear() { m_subscribers.Clear(); }

private:
    Subscribers m_subscribers;
    SendObserver m_observer;
    FailureObserver m_failed;
};

using NormalCentre = MessageCentre<Interface::MsgCenterI>;
using HPCentre = MessageCentre<Interface::HPMsgCenterI>;

}  // namespace Terminal
}  // namespace Zenro
