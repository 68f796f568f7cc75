// The module's own kernel and log routines against the simulated terminal.
#include "log/log_routines.h"
#include "kernel/current_host.h"
#include "kernel/msg_handler.h"
#include "kernel/service_getters.h"
#include "terminal/messages.h"
#include "terminal_fixture.h"

namespace TerminalTest {
namespace {

// The bool parameter says whether the host may let its services be cached, so the tests below hold
// both for getters that look a service up again and for those that may keep it.
class ModuleTest : public TerminalFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { host->SetMayCacheServices(GetParam()); }

    // The module's routines take no host argument and find the current one through this scope. It
    // is built after the fixture's own host and destroyed before it, so it does not outlast what
    // it points to.
    Zenro::Kernel::ScopedCurrentHost currentHost{host.Get()};
};

class Listener : public Zenro::Kernel::MsgHandler {
public:
    // Keeps the messages in the order they arrive, from both centres in one list, so a test can
    // check the sequence as well as the content.
    void OnMessage(long id, const Json::Value& data, void*) override { heard.push_back({id, data}); }
    std::vector<std::pair<long, Json::Value>> heard;
};

TEST_P(ModuleTest, GettersFindEveryServiceTheModuleUses)
{
    using namespace Zenro::Kernel;
    EXPECT_FALSE(GetAPIMgr().IsEmpty());
    EXPECT_FALSE(GetUIFrame().IsEmpty());
    EXPECT_FALSE(GetActivityMgrSvc().IsEmpty());
    EXPECT_FALSE(GetInstructSvc().IsEmpty());
    EXPECT_FALSE(GetGlobalOptionSvc().IsEmpty());
    EXPECT_FALSE(GetZRTEngine().IsEmpty());
    EXPECT_FALSE(GetZRTContract().IsEmpty());
    EXPECT_FALSE(GetZRTConfig().IsEmpty());
    EXPECT_FALSE(GetAdvanceDataSvc().IsEmpty());
    EXPECT_FALSE(GetOptionsDataSvc().IsEmpty());
    EXPECT_FALSE(GetBaseQuoteDataSvc().IsEmpty());
    EXPECT_FALSE(GetContentWindowSvc().IsEmpty());
    EXPECT_FALSE(GetLogService().IsEmpty());
    EXPECT_FALSE(GetEntityAccountMgr().IsEmpty());
    EXPECT_FALSE(GetThemeSvc().IsEmpty());
    EXPECT_FALSE(GetMsgCenter().IsEmpty());
    EXPECT_FALSE(GetHPMsgCenter().IsEmpty());
}

TEST_P(ModuleTest, LogRoutinesAndTheLockStateReachTheJournal)
{
    std::wstring error;
    ASSERT_TRUE(Model().exchange.Login(J(R"({"EAccountID":{"67":"8","AccountID":"F1"},"logKey":"K1"})"), error));
    EXPECT_FALSE(IsTradeScreenLocked());
    Model().SetTradeLocked(true);
    EXPECT_TRUE(IsTradeScreenLocked());
    ToolsLog(100, L"开启键盘下单模式");
    AccountLog(14, Engine()->GetCurrentAccount(), L"CDlgShortcutTrade::ProcessOrderInsert,iConfirm=1,vOption", L"{}",
               L"键盘下单");
    const auto logs = Events("log");
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0]["source"].asString(), "交易工具组件");
    // The account passed to AccountLog carries no log key here; "K1" was given in the login's
    // description and has to be found through the account.
    EXPECT_EQ(logs[1]["logKey"].asString(), "K1");
    EXPECT_EQ(logs[1]["a"].asString(), "键盘下单");
    EXPECT_EQ(logs[1]["category"].asInt(), 40);
}

TEST_P(ModuleTest, SubscriptionsAndBroadcastsGoThroughTheTerminalsCentres)
{
    Handle<Listener> listener(new Listener);
    listener->Subscribe(ZT::kMsgTradeExit);
    listener->SubscribeHP(ZT::kMsgQuoteChanged);
    Model().TradeExit();
    std::wstring error;
    ASSERT_TRUE(Model().SetQuote(L"rb2701", J(R"({"last":3510})"), error));
    Zenro::Kernel::Broadcast(10000854, J(R"({"Open":true})"));
    // The second TradeExit comes after this call, so a subscription left behind would make a third
    // message. The broadcast of 10000854 is not subscribed to either and shows up only in the
    // journal.
    listener->UnsubscribeAll();
    Model().TradeExit();
    ASSERT_EQ(listener->heard.size(), 2u);
    EXPECT_EQ(listener->heard[0].first, ZT::kMsgTradeExit);
    EXPECT_EQ(listener->heard[1].second["63"].asString(), "rb2701");
    const auto sent = Events("broadcast");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["id"].asInt(), 10000854);
}

// Bool() gives false and true, so the suite runs twice.
INSTANTIATE_TEST_SUITE_P(Caching, ModuleTest, ::testing::Bool());

}  // namespace
}  // namespace TerminalTest
