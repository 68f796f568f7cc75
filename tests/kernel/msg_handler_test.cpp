/*
 * Checks that a handler's own list of subscribed ids agrees with what the host's two message
 * centres were told. The fixture supplies a host whose fake centres log their calls, and the tests
 * compare that log with the handler's lists. The plain calls go to the normal centre and the HP
 * calls to the other, while UnsubscribeAll works through both. Broadcast goes out through the
 * normal centre and comes back in OnMessage.
 */
#include <gtest/gtest.h>

#include "kernel/msg_handler.h"
#include "support/host_fixture.h"

namespace {

using namespace ZrtTest;
using namespace Zenro::Kernel;

class RecordingHandler : public MsgHandler {
public:
    void OnMessage(long id, const Json::Value& data, void*) override { received.emplace_back(id, data); }
    std::vector<std::pair<long, Json::Value>> received;
};

class MsgHandlerTest : public HostTest {
protected:
    Handle<RecordingHandler> handler{new RecordingHandler};
};

TEST_F(MsgHandlerTest, SubscribingTwiceRecordsOnceAndOneUnsubscribeRemoves)
{
    handler->Subscribe(10000856);
    // The centre is told again but the list stays free of duplicates, so one Unsubscribe is enough
    // and one withdrawal is sent.
    handler->Subscribe(10000856);
    EXPECT_EQ(host->normalCenter->Count("subscribe", 10000856), 2);
    EXPECT_EQ(handler->SubscribedIds(), std::vector<long>{10000856});
    handler->Unsubscribe(10000856);
    EXPECT_TRUE(handler->SubscribedIds().empty());
    EXPECT_EQ(host->normalCenter->Count("unsubscribe", 10000856), 1);
}

TEST_F(MsgHandlerTest, EachCentreKeepsItsOwnIds)
{
    handler->Subscribe(1);
    handler->SubscribeHP(2);
    EXPECT_EQ(handler->SubscribedIds(), std::vector<long>{1});
    EXPECT_EQ(handler->SubscribedIdsHP(), std::vector<long>{2});
    EXPECT_EQ(host->hpCenter->Count("subscribe", 2), 1);
    EXPECT_EQ(host->normalCenter->Count("subscribe", 2), 0);
    handler->UnsubscribeHP(2);
    EXPECT_TRUE(handler->SubscribedIdsHP().empty());
}

TEST_F(MsgHandlerTest, MissingCentreRecordsNothing)
{
    host->normalCenter = nullptr;
    handler->Subscribe(1);
    // An id is listed only if there was a centre to take it; otherwise the list would claim a
    // subscription that does not exist.
    EXPECT_TRUE(handler->SubscribedIds().empty());
}

TEST_F(MsgHandlerTest, UnsubscribeAllKeepsTheIdsOfAMissingCentre)
{
    handler->Subscribe(1);
    handler->Subscribe(3);
    handler->SubscribeHP(2);
    // A second reference keeps the centre alive after the host drops it, so its call log can still
    // be read at the end.
    Handle<FakeHPCenter> hp = host->hpCenter;
    host->mayCache = false;  // the getter would answer the centre it cached
    host->hpCenter = nullptr;
    handler->UnsubscribeAll();
    EXPECT_EQ(host->normalCenter->Count("unsubscribe", 1), 1);
    EXPECT_EQ(host->normalCenter->Count("unsubscribe", 3), 1);
    EXPECT_TRUE(handler->SubscribedIds().empty());
    EXPECT_EQ(handler->SubscribedIdsHP(), std::vector<long>{2});
    EXPECT_EQ(hp->Count("unsubscribe", 2), 0);
}

// No centre owns it, as a window's receiver.
class UnownedHandler : public MsgHandler {
public:
    // SetNoDelete lets the object sit on the stack while handles on it come and go.
    // RememberCentres lets UnsubscribeAll reach a centre the host no longer answers; the plain
    // handler in the test before keeps its id instead.
    UnownedHandler()
    {
        SetNoDelete(true);
        RememberCentres();
    }
};

TEST_F(MsgHandlerTest, AnUnownedHandlerWithdrawsFromTheCentresItSubscribedAt)
{
    UnownedHandler unowned;
    unowned.Subscribe(1);
    unowned.SubscribeHP(2);
    Handle<FakeHPCenter> hp = host->hpCenter;
    // The host no longer answers the centre (it is going, or another host is
    // current): the centre that holds the id still has to let it go, or it
    // would keep a handler that is about to be freed.
    host->mayCache = false;
    host->hpCenter = nullptr;
    unowned.UnsubscribeAll();
    EXPECT_TRUE(unowned.SubscribedIdsHP().empty());
    EXPECT_EQ(hp->Count("unsubscribe", 2), 1);
    EXPECT_EQ(host->normalCenter->Count("unsubscribe", 1), 1);
}

TEST_F(MsgHandlerTest, CentreMayCallBackIntoTheHandlerWhileEverythingIsWithdrawn)
{
    for (long id = 1; id <= 5; ++id) handler->Subscribe(id);
    // A centre that, on every withdrawal, unsubscribes the handler from the next id too.
    host->normalCenter->onUnsubscribe = [this](Handle<ZI::MsgHandlerI>, long id) {
        // Stops the chain at 5. Withdrawing id 1 leads to 2, then 3 and so on, so the list can
        // empty while UnsubscribeAll is still inside one call, and a loop holding an iterator into
        // it would break.
        if (id < 5)
            handler->Unsubscribe(id + 1);
    };
    handler->UnsubscribeAll();
    EXPECT_TRUE(handler->SubscribedIds().empty());
}

TEST_F(MsgHandlerTest, MessagesReachTheSubscribedHandler)
{
    handler->Subscribe(58007019);
    Json::Value data;
    data["State"] = "Show";
    Broadcast(58007019, data);
    // Nobody subscribed to this id, so it must not arrive.
    Broadcast(58007020, data);
    ASSERT_EQ(handler->received.size(), 1u);
    EXPECT_EQ(handler->received[0].first, 58007019);
    EXPECT_EQ(handler->received[0].second, data);
    EXPECT_EQ(host->normalCenter->calls.back().sender, nullptr);
}

TEST_F(MsgHandlerTest, BroadcastWithoutCentreDoesNothing)
{
    host->normalCenter = nullptr;
    EXPECT_NO_THROW(Broadcast(10000854, Json::Value(true)));
}

}  // namespace
