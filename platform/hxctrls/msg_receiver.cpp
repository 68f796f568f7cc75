#include "msg_receiver.h"

#include <windows.h>

#include "host/record_members.h"
#include "util/format.h"
#include "util/json_read.h"

using Zenro::Utility::EqualsIgnoringCase;
using Zenro::Utility::GetJsonInt;
using Zenro::Utility::GetJsonString;

namespace Zenro {
namespace Kernel {

using namespace RecordMember;

MsgReceiver::MsgReceiver()
{
    SetNoDelete(true);
    RememberCentres();
}

MsgReceiver::~MsgReceiver()
{
    MsgHandler::UnsubscribeAll();
}

void MsgReceiver::Subscribe(long id)
{
    MsgHandler::Subscribe(id);
}

void MsgReceiver::SubscribeHP(long id)
{
    MsgHandler::SubscribeHP(id);
}

void MsgReceiver::Unsubscribe(long id)
{
    MsgHandler::Unsubscribe(id);
}

void MsgReceiver::UnsubscribeHP(long id)
{
    MsgHandler::UnsubscribeHP(id);
}

void MsgReceiver::UnsubscribeAll()
{
    MsgHandler::UnsubscribeAll();
}

void MsgReceiver::OnMessage(long id, const Json::Value& data, void*)
{
    // Messages that come before a window is set or after it is destroyed are dropped.
    if (m_window == nullptr || !::IsWindow(m_window))
        return;
    const Json::Value extra;
    // SendMessageW returns only after the window has handled the message, so these pointers to
    // locals hold until then; a handler that needs the data later must copy it.
    ReceivedMessage message{&data, &extra};
    ::SendMessageW(m_window, kZenroMessage, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&message));
}

void MsgReceiver::OnNotify(long id, const Json::Value& data, void* sender)
{
    OnMessage(id, data, sender);
}

bool QuoteReceiver::IsFollowed(const Json::Value& quoteMessage) const
{
    if (m_quoteKey.code.empty())
        return false;
    const std::wstring code = GetJsonString(quoteMessage, L"Code", GetJsonString(quoteMessage, kContract.wide, L""));
    if (!EqualsIgnoringCase(code, m_quoteKey.code))
        return false;
    const int market = GetJsonInt(quoteMessage, kMarket.wide, m_quoteKey.market);
    return market == m_quoteKey.market;
}

}  // namespace Kernel
}  // namespace Zenro

void CAutoDisablePanelSlave::OnZenroNotify(unsigned long, const Json::Value&, const Json::Value&)
{
}
