/*
 * Checks the functions that look up a host's services, cast them to the interface wanted and hand
 * back a handle, empty if anything on the way is absent. Services come from the API manager,
 * itself found at the host, and the two message centres from the host directly. Answers are cached
 * while the host's mayCache allows it; the tests count logged lookups and references to tell a
 * cached answer from a fresh one. The current host is state shared by the getters, and setting it
 * to null empties the caches.
 */
#include <gtest/gtest.h>

#include "kernel/service_getters.h"
#include "support/host_fixture.h"

namespace {

using namespace ZrtTest;
using namespace Zenro::Kernel;
namespace Names = Zenro::ServiceName;

// Carries the config service's name but not its interface, so the lookup succeeds and the cast
// fails.
class FakeConfig : public FakeServiceBase {
public:
    FakeConfig() : FakeServiceBase(Names::kZRTConfig) {}
};

// Every getter, for the checks that hold for all of them.
const struct {
    const char* name;
    // The handles differ in type, so each getter is reduced to one yes-or-no function; a lambda
    // without captures converts to this pointer.
    bool (*isEmpty)();
} kGetters[] = {
#define GETTER(G)                        \
    {                                    \
#G, [] { return G().IsEmpty(); } \
    }
    GETTER(GetAPIMgr),          GETTER(GetUIFrame),          GETTER(GetActivityMgrSvc),   GETTER(GetInstructSvc),
    GETTER(GetGlobalOptionSvc), GETTER(GetZRTEngine),        GETTER(GetZRTContract),      GETTER(GetZRTConfig),
    GETTER(GetAdvanceDataSvc),  GETTER(GetOptionsDataSvc),   GETTER(GetBaseQuoteDataSvc), GETTER(GetContentWindowSvc),
    GETTER(GetLogService),      GETTER(GetEntityAccountMgr), GETTER(GetThemeSvc),         GETTER(GetMsgCenter),
    GETTER(GetHPMsgCenter),
#undef GETTER
};

TEST(ServiceGetters, EmptyWithoutAHost)
{
    SetCurrentHost(nullptr);
    for (const auto& getter : kGetters) EXPECT_TRUE(getter.isEmpty()) << getter.name;
}

using ServiceGettersTest = HostTest;

TEST_F(ServiceGettersTest, EmptyWhenTheHostHasNoApiManager)
{
    host->apiMgr = nullptr;
    // The centres do not come through the API manager, so they have to be removed as well for the
    // whole table to be empty.
    host->normalCenter = nullptr;
    host->hpCenter = nullptr;
    for (const auto& getter : kGetters) EXPECT_TRUE(getter.isEmpty()) << getter.name;
}

TEST_F(ServiceGettersTest, OwningCacheLooksUpOnceWhileCachingIsAllowed)
{
    Handle<FakeTradeEngine> engine = AddService(new FakeTradeEngine);
    Handle<FakeLogService> log = AddService(new FakeLogService);
    EXPECT_EQ(GetLogService().Get(), log.Get());
    EXPECT_EQ(GetLogService().Get(), log.Get());
    EXPECT_EQ(host->apiMgr->Lookups(Names::kLog), 1);
    EXPECT_EQ(host->HostLookups(Names::kAPIMgr), 1);
    EXPECT_EQ(host->apiMgr->lookups.front().second, 1);  // looked up with the flag 1
}

TEST_F(ServiceGettersTest, RefusedCachingLooksUpEveryTimeAndReleasesTheCache)
{
    Handle<FakeLogService> log = AddService(new FakeLogService);
    GetLogService();
    EXPECT_EQ(log->RefCount(), 3);  // test, API manager, cache
    host->mayCache = false;
    EXPECT_EQ(GetLogService().Get(), log.Get());
    EXPECT_EQ(log->RefCount(), 2);
    GetLogService();
    // One lookup filled the cache and the two calls made under refusal added one each: 3.
    EXPECT_EQ(host->apiMgr->Lookups(Names::kLog), 3);
}

TEST_F(ServiceGettersTest, PlainPointerCacheFollowsTheCachingRule)
{
    Handle<FakeTradeEngine> engine = AddService(new FakeTradeEngine);
    GetZRTEngine();
    GetZRTEngine();
    EXPECT_EQ(host->apiMgr->Lookups(Names::kZRTEngine), 1);
    host->mayCache = false;
    GetZRTEngine();
    GetZRTEngine();
    EXPECT_EQ(host->apiMgr->Lookups(Names::kZRTEngine), 3);
}

TEST_F(ServiceGettersTest, AnEmptyAnswerIsNotCached)
{
    // Asked before the services exist. Had the empty answers been kept, the services added next
    // would not be found.
    EXPECT_TRUE(GetZRTEngine().IsEmpty());
    EXPECT_TRUE(GetLogService().IsEmpty());
    Handle<FakeTradeEngine> engine = AddService(new FakeTradeEngine);
    Handle<FakeLogService> log = AddService(new FakeLogService);
    EXPECT_EQ(GetZRTEngine().Get(), engine.Get());
    EXPECT_EQ(GetLogService().Get(), log.Get());
}

TEST_F(ServiceGettersTest, AnObjectOfAnotherInterfaceGivesAnEmptyHandle)
{
    AddService(new FakeConfig);  // registered under the config name, but no ZRTConfigI
    EXPECT_NO_THROW(EXPECT_TRUE(GetZRTConfig().IsEmpty()));
    host->apiMgr->Put(Names::kZRTEngine, Handle<ZI::ServiceInterfaceI>(new FakeLogService));
    EXPECT_NO_THROW(EXPECT_TRUE(GetZRTEngine().IsEmpty()));
}

TEST_F(ServiceGettersTest, MessageCentresAreLookedUpAtTheHostObject)
{
    EXPECT_EQ(GetMsgCenter().Get(), host->normalCenter.Get());
    EXPECT_EQ(GetHPMsgCenter().Get(), host->hpCenter.Get());
    GetMsgCenter();
    // Two calls to GetMsgCenter, one lookup: the centre is cached like a service.
    EXPECT_EQ(host->HostLookups(Names::kNormalMsgCenter), 1);
    EXPECT_TRUE(host->apiMgr->lookups.empty());
}

TEST_F(ServiceGettersTest, ClearingTheHostReleasesAndForgetsEveryService)
{
    Handle<FakeTradeEngine> engine = AddService(new FakeTradeEngine);
    Handle<FakeLogService> log = AddService(new FakeLogService);
    GetZRTEngine();
    GetLogService();
    SetCurrentHost(nullptr);
    EXPECT_TRUE(GetZRTEngine().IsEmpty());
    EXPECT_TRUE(GetLogService().IsEmpty());
    EXPECT_EQ(engine->RefCount(), 2);  // test and API manager only
    // A cache that still held the log service would make this 3.
    EXPECT_EQ(log->RefCount(), 2);

    // A later host is asked afresh rather than answered from the old cache.
    Handle<FakeHost> second(new FakeHost);
    Handle<FakeTradeEngine> secondEngine(new FakeTradeEngine);
    second->apiMgr->Put(Names::kZRTEngine, Handle<ZI::ServiceInterfaceI>(secondEngine));
    SetCurrentHost(second.Get());
    EXPECT_EQ(GetZRTEngine().Get(), secondEngine.Get());
    // Cleared while second still holds the host, since that handle goes away at the end of the
    // test.
    SetCurrentHost(nullptr);
}

}  // namespace
