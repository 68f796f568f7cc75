// Message handlers and the two message centres.
#pragma once

#include <ZenroUtility/Handle>
#include <json/value.h>

namespace Zenro {
namespace Interface {

class MsgHandlerI : public virtual Utility::Shared {
public:
    virtual void OnNotify(long id, const Json::Value& data, void* sender) = 0;
    virtual void OnMessage(long id, const Json::Value& data, void* sender) = 0;
};

class MsgCenterI : public virtual Utility::Shared {
public:
    virtual void Subscribe(Utility::Handle<MsgHandlerI> handler, long id) = 0;
    virtual void Unsubscribe(Utility::Handle<MsgHandlerI> handler, long id) = 0;
    virtual void Send(long id, const Json::Value& data, void* sender) = 0;
};

class HPMsgCenterI : public virtual Utility::Shared {
public:
    virtual void Subscribe(Utility::Handle<MsgHandlerI> handler, long id) = 0;
    virtual void Unsubscribe(Utility::Handle<MsgHandlerI> handler, long id) = 0;
    virtual void Send(long id, const Json::Value& data, void* sender) = 0;
};

}  // namespace Interface
}  // namespace Zenro
