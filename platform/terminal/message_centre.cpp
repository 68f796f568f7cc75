#include "terminal/message_centre.h"

#include <algorithm>
#include <exception>

namespace Zenro {
namespace Terminal {

bool Subscribers::Has(const Handle<Interface::MsgHandlerI>& handler, long id) const
{
    auto it = m_byId.find(id);
    return it != m_byId.end() && std::find(it->second.begin(), it->second.end(), handler) != it->second.end();
}

void Subscribers::Add(Handle<Interface::MsgHandlerI> handler, long id)
{
    if (handler.IsEmpty() || Has(handler, id))
        return;
    m_byId[id].push_back(std::move(handler));
}

void Subscribers::Remove(const Handle<Interface::MsgHandlerI>& handler, long id)
{
    auto it = m_byId.find(id);
    if (it == m_byId.end())
        return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), handler), list.end());
    if (list.empty())
        m_byId.erase(it);
}

void Subscribers::Deliver(long id, const Json::Value& data, void* sender,
                          const std::function<void(long id, const std::string& what)>& failed)
{
    auto it = m_byId.find(id);
    if (it == m_byId.end())
        return;
    // A handler may subscribe or unsubscribe while it is called: deliver over a
    // copy, which also keeps every handler alive for the round, and skip those
    // that left in the meantime. Newcomers wait for the next message.
    const std::vector<Handle<Interface::MsgHandlerI>> round = it->second;
    for (const auto& handler : round) {
        if (!Has(handler, id))
            continue;
        try {
            handler->OnMessage(id, data, sender);
        } catch (const std::exception& e) {
            if (failed)
                failed(id, e.what());
        }
    }
}

int Subscribers::Count(long id) const
{
    auto it = m_byId.find(id);
    return it == m_byId.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace Terminal
}  // namespace Zenro
