/*
 * Tests the terminal host through its service lookup, its two message centres and the journal. The
 * fixture supplies the host, and some tests create a second one to show whose model a service
 * answers from. Recorder is the subscriber in the message tests: it stores what reaches it and can
 * call back into the centre in the middle of a delivery, which is how changes to the subscriber
 * list during a round are tested. NamedService counts its callbacks, so a refused registration can
 * be told from an accepted one.
 */
#include <functional>

#include "terminal/messages.h"
#include "terminal/services.h"
#include "terminal_fixture.h"

namespace TerminalTest {
namespace {

namespace Names = Zenro::ServiceName;

class HostTest : public TerminalFixture {};

// A handler that records deliveries and can run an action while it is called.
class Recorder : public ZI::MsgHandlerI {
public:
    void OnNotify(long, const Json::Value&, void*) override {}
    void OnMessage(long id, const Json::Value& data, void*) override
    {
        // Stored before the action runs, so a handler that withdraws itself in the action has
        // still recorded the message.
        received.push_back({id, data});
        // Calling an empty std::function throws, so a recorder without an action has to skip this.
        if (during)
            during(id);
    }
    std::vector<std::pair<long, Json::Value>> received;
    std::function<void(long)> during;
};

// The conversion to Handle<T> is the interface test: it comes out empty when the service does not
// implement T. It must stay first in the condition, because the name calls after it go through the
// handle and need a service to be there.
template <class T>
bool Offers(Handle<ZI::APIMgrI> api, const wchar_t* name)
{
    Handle<ZI::ServiceInterfaceI> service = api->GetService(name, 1);
    return !Handle<T>(service).IsEmpty() && service->GetName() == name &&
           service->GetFullName() == std::wstring(name) + L".1";
}

TEST_F(HostTest, EveryNamedServiceIsRegisteredWithItsInterface)
{
    Handle<ZI::APIMgrI> api(host->GetService(Names::kAPIMgr));
    ASSERT_FALSE(api.IsEmpty());
    EXPECT_TRUE(Offers<ZI::ZRTEngineI>(api, Names::kZRTEngine));
    EXPECT_TRUE(Offers<ZI::ZRTContractI>(api, Names::kZRTContract));
    EXPECT_TRUE(Offers<ZI::ZRTConfigI>(api, Names::kZRTConfig));
    EXPECT_TRUE(Offers<ZI::UIFrameI>(api, Names::kUIFrame));
    EXPECT_TRUE(Offers<ZI::InstructSvcI>(api, Names::kInstruct));
    EXPECT_TRUE(Offers<ZI::ContentWindowSvcI>(api, Names::kContentWindow));
    EXPECT_TRUE(Offers<ZI::ActivityMgrSvcI>(api, Names::kActivityMgr));
    EXPECT_TRUE(Offers<ZI::AdvanceDataSvcI>(api, Names::kAdvanceData));
    EXPECT_TRUE(Offers<ZI::OptionsDataSvcI>(api, Names::kOptionsData));
    EXPECT_TRUE(Offers<ZI::BaseQuoteDataSvcI>(api, Names::kBaseQuoteData));
    EXPECT_TRUE(Offers<ZI::GlobalOptionSvcI>(api, Names::kGlobalOption));
    EXPECT_TRUE(Offers<ZI::ThemeSvcI>(api, Names::kTheme));
    EXPECT_TRUE(Offers<ZI::LogServiceI>(api, Names::kLog));
    EXPECT_TRUE(Offers<ZI::EntityAccountMgrI>(api, Names::kEntityAccountMgr));
    EXPECT_TRUE(api->GetService(Names::kZenroTools, 1).IsEmpty()) << "the module registers that one";
    // An unknown name gives an empty handle, not an exception, so callers have to test the result.
    EXPECT_TRUE(host->GetService(L"Zenro.Platform.Service.Nothing").IsEmpty());
}

TEST_F(HostTest, AnswersBothCentresByNameAndCachingIsSwitchable)
{
    EXPECT_FALSE(Handle<ZI::MsgCenterI>(host->GetMsgCenter(Names::kNormalMsgCenter)).IsEmpty());
    EXPECT_FALSE(Handle<ZI::HPMsgCenterI>(host->GetMsgCenter(Names::kHPMsgCenter)).IsEmpty());
    // The centre exists under this name but is not a MsgCenterI, so asking for the wrong interface
    // looks the same to a caller as asking for an unknown centre.
    EXPECT_TRUE(Handle<ZI::MsgCenterI>(host->GetMsgCenter(Names::kHPMsgCenter)).IsEmpty());
    EXPECT_TRUE(host->GetMsgCenter(L"Zenro.MsgCenter.Other").IsEmpty());
    EXPECT_TRUE(host->MayCacheServices());
    host->SetMayCacheServices(false);
    EXPECT_FALSE(host->MayCacheServices());
}

// Two objects of this class can carry the same name, which lets a test tell a check by name from a
// check by identity.
class NamedService : public ZT::ServiceBase {
public:
    explicit NamedService(const wchar_t* name, Handle<ZT::Model> model) : ServiceBase(name, std::move(model)) {}
    void OnRegister() override { ++registered; }
    void OnUnregister() override { ++unregistered; }
    int registered = 0, unregistered = 0;
};

TEST_F(HostTest, ApiManagerRegistersOncePerNameAndUnregistersOnlyTheOwner)
{
    ZT::ApiManager& api = host->Api();
    Handle<NamedService> tools(new NamedService(Names::kZenroTools, host->ModelHandle()));
    Handle<NamedService> impostor(new NamedService(Names::kZenroTools, host->ModelHandle()));
    EXPECT_TRUE(api.RegisterService(Handle<ZI::ServiceInterfaceI>(tools)));
    // Registration is refused by name: this is another object, but the name is already taken.
    EXPECT_FALSE(api.RegisterService(Handle<ZI::ServiceInterfaceI>(impostor)));
    // Removal goes by the object. If the name were enough, the impostor could withdraw the service
    // that tools registered.
    EXPECT_FALSE(api.UnregisterService(Handle<ZI::ServiceInterfaceI>(impostor)));
    EXPECT_EQ(api.GetService(Names::kZenroTools, 1), Handle<ZI::ServiceInterfaceI>(tools));
    EXPECT_FALSE(host->GetService(Names::kZenroTools).IsEmpty());
    EXPECT_TRUE(api.UnregisterService(Handle<ZI::ServiceInterfaceI>(tools)));
    // The first removal ended the registration, so repeating it reports failure and must not run
    // the callback again.
    EXPECT_FALSE(api.UnregisterService(Handle<ZI::ServiceInterfaceI>(tools)));
    EXPECT_FALSE(api.RegisterService(Handle<ZI::ServiceInterfaceI>()));
    // One accepted call each way gives one callback each way; the refused calls leave all counters
    // alone.
    EXPECT_EQ(tools->registered, 1);
    EXPECT_EQ(tools->unregistered, 1);
    EXPECT_EQ(impostor->registered, 0);
}

TEST_F(HostTest, HostsAreIndependent)
{
    Handle<ZT::TerminalHost> other = ZT::TerminalHost::Create();
    Login("F1");
    Handle<ZI::ZRTEngineI> otherEngine(
        Handle<ZI::APIMgrI>(other->GetService(Names::kAPIMgr))->GetService(Names::kZRTEngine, 1));
    EXPECT_EQ(Engine()->GetLoginAccounts().size(), 1u);
    // Login went to the fixture's host, so a count of 1 here would mean that the two hosts share a
    // model.
    EXPECT_EQ(otherEngine->GetLoginAccounts().size(), 0u);
    EXPECT_TRUE(otherEngine->GetCurrentAccount().isNull());
    other->Shutdown();
}

TEST_F(HostTest, ServicesOutliveTheirHost)
{
    Handle<ZI::ZRTEngineI> engine = Engine();
    Login("F1");
    host->Shutdown();
    // Assigning the new host drops the fixture's handle to the old one. The engine fetched before
    // that must still report F1, which the new host has never seen.
    host = ZT::TerminalHost::Create();
    EXPECT_EQ(engine->GetLoginAccounts().size(), 1u) << "the service keeps its own model";
}

TEST_F(HostTest, CentreDeliversToEverySubscriberOfTheId)
{
    ZT::NormalCentre& centre = host->Normal();
    Handle<Recorder> a(new Recorder), b(new Recorder);
    centre.Subscribe(Handle<ZI::MsgHandlerI>(a), 1);
    centre.Subscribe(Handle<ZI::MsgHandlerI>(a), 1);  // once is enough
    centre.Subscribe(Handle<ZI::MsgHandlerI>(b), 1);
    centre.Subscribe(Handle<ZI::MsgHandlerI>(b), 2);
    // Three ids are sent: a hears only id 1, b hears 1 and 2, and id 3 has no subscriber and is
    // dropped without an error.
    centre.Send(1, J(R"({"x":1})"), nullptr);
    centre.Send(2, Json::Value(), nullptr);
    centre.Send(3, Json::Value(), nullptr);
    EXPECT_EQ(a->received.size(), 1u);
    EXPECT_EQ(a->received[0].second["x"].asInt(), 1);
    EXPECT_EQ(b->received.size(), 2u);
    // Withdrawal is for one id. The next send of id 1 takes a from 1 message to 2, while b stays
    // at 2.
    centre.Unsubscribe(Handle<ZI::MsgHandlerI>(b), 1);
    centre.Send(1, Json::Value(), nullptr);
    EXPECT_EQ(a->received.size(), 2u);
    EXPECT_EQ(b->received.size(), 2u);
}

TEST_F(HostTest, HandlersMaySubscribeAndUnsubscribeWhileAMessageIsDelivered)
{
    ZT::HPCentre& centre = host->HighPerformance();
    Handle<Recorder> first(new Recorder), second(new Recorder), late(new Recorder);
    // The action needs a plain pointer: it captures by reference, and the handle first is already
    // null when the action runs. Capturing a counted handle by value instead would make the object
    // own itself.
    Recorder* raw = first.Get();
    // The first handler withdraws the second and itself, and brings in a late one.
    first->during = [&](long id) {
        centre.Unsubscribe(Handle<ZI::MsgHandlerI>(second), id);
        centre.Unsubscribe(Handle<ZI::MsgHandlerI>(raw), id);
        centre.Subscribe(Handle<ZI::MsgHandlerI>(late), id);
    };
    centre.Subscribe(Handle<ZI::MsgHandlerI>(first), 7);
    centre.Subscribe(Handle<ZI::MsgHandlerI>(second), 7);
    first = nullptr;  // the centre's handle keeps it alive through its own withdrawal
    centre.Send(7, Json::Value(), nullptr);
    EXPECT_EQ(second->received.size(), 0u) << "withdrawn before its turn";
    EXPECT_EQ(late->received.size(), 0u) << "joined during the round";
    // In the second round first and second are gone, so the action does not run again and late is
    // the one subscriber left.
    centre.Send(7, Json::Value(), nullptr);
    EXPECT_EQ(late->received.size(), 1u);
    EXPECT_EQ(centre.SubscriberCount(7), 1);
}

TEST_F(HostTest, JournalsWhatModulesBroadcastButNotTheTerminalsOwnNotifications)
{
    Handle<Recorder> lock(new Recorder);
    // Subscribing to the lock message proves that it is really sent, so its absence from the
    // journal below cannot come from it never being raised.
    host->Normal().Subscribe(Handle<ZI::MsgHandlerI>(lock), ZT::kMsgTradeLocked);
    host->Normal().Send(10000854, J(R"({"Open":true})"), nullptr);
    Model().SetTradeLocked(true);
    ASSERT_EQ(lock->received.size(), 1u);
    EXPECT_TRUE(lock->received[0].second["Lock"].asBool());
    const auto lines = Events("broadcast");
    // Two messages went through the normal centre, but only the one passed to Send was journalled
    // as a broadcast.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["id"].asInt(), 10000854);
    EXPECT_TRUE(lines[0]["data"]["Open"].asBool());
}

}  // namespace
}  // namespace TerminalTest
