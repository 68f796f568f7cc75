// How host messages reach a panel: the receiver subscribes at the message
// centres and hands every message to its window as the library's message
// 0x1401, so the panel handles it inside its own message processing.
#pragma once

#include <json/value.h>

#include "host/types.h"
#include "hxctrls_export.h"
#include "kernel/msg_handler.h"

// wParam: the message id; lParam: a ReceivedMessage*.
inline constexpr unsigned kZenroMessage = 0x1401;

struct ReceivedMessage {
    const Json::Value* data;
    const Json::Value* extra;
};

namespace Zenro {
namespace Kernel {

// Part of a window object, not owned by a handle: it is marked no-delete.
// The subscription operations are defined again here, in the library, so that
// a panel built in another module still subscribes through the library's own
// host: that module's copy of the handler's code would use its own.
class HXCTRLS_API MsgReceiver : public MsgHandler {
public:
    MsgReceiver();
    // Withdraws what is still subscribed: a centre holds this object without
    // owning it, and must not be left holding it once it is gone.
    ~MsgReceiver() override;
    void Subscribe(long id) override;
    void SubscribeHP(long id) override;
    void Unsubscribe(long id) override;
    void UnsubscribeHP(long id) override;
    void UnsubscribeAll() override;
    void SetReceiverWindow(HWND window) { m_window = window; }
    HWND ReceiverWindow() const { return m_window; }
    void OnMessage(long id, const Json::Value& data, void* sender) override;
    void OnNotify(long id, const Json::Value& data, void* sender) override;

private:
    HWND m_window = nullptr;
};

// Remembers which contract's quotes a panel follows.
class HXCTRLS_API QuoteReceiver {
public:
    virtual ~QuoteReceiver() = default;
    void FollowQuote(const STKPTR& key) { m_quoteKey = key; }
    const STKPTR& FollowedQuote() const { return m_quoteKey; }
    // The quote message names this contract (market and code, code ignoring case).
    bool IsFollowed(const Json::Value& quoteMessage) const;

private:
    STKPTR m_quoteKey;
};

}  // namespace Kernel
}  // namespace Zenro

// The panel's receiver; trade exit and trade lock arrive at OnZenroNotify.
class HXCTRLS_API CAutoDisablePanelSlave : public Zenro::Kernel::MsgReceiver {
public:
    virtual void OnZenroNotify(unsigned long id, const Json::Value& data, const Json::Value& extra);
};
