/*
 * Checks the logging helpers and the screen lock query against fake services. A test that needs a
 * service first adds its fake to the current host, then calls the helper and reads what the fake
 * recorded. Tool logs and the lock state go through the trade engine, while account logs need both
 * a log service and an account manager, and a helper without its service does nothing quietly.
 */
#include <gtest/gtest.h>

#include "log/log_routines.h"
#include "support/host_fixture.h"

namespace {

using namespace ZrtTest;

class LogRoutinesTest : public HostTest {
protected:
    // The nested shape matters: the fake manager is given the inner EAccountID value as its key,
    // not the whole account.
    Json::Value Account(const char* id)
    {
        Json::Value account;
        account["EAccountID"]["67"] = "8";
        account["EAccountID"]["id"] = id;
        return account;
    }
};

TEST_F(LogRoutinesTest, ToolsLogGoesThroughTheTradeEngineWithADefaultSource)
{
    Handle<FakeTradeEngine> engine = AddService(new FakeTradeEngine);
    // Only level and text are passed here, so extra stays empty and the source falls back to a
    // default; the next call passes both.
    ToolsLog(100, L"开启键盘下单模式");
    ToolsLog(1, L"t", L"e", L"X");
    ASSERT_EQ(engine->logs.size(), 2u);
    EXPECT_EQ(engine->logs[0].level, 100);
    EXPECT_EQ(engine->logs[0].text, L"开启键盘下单模式");
    EXPECT_EQ(engine->logs[0].extra, L"");
    EXPECT_EQ(engine->logs[0].source, L"交易工具组件");
    EXPECT_EQ(engine->logs[1].extra, L"e");
    EXPECT_EQ(engine->logs[1].source, L"X");
}

TEST_F(LogRoutinesTest, WithoutTradeEngineNothingIsLoggedAndTheScreenIsNotLocked)
{
    EXPECT_NO_THROW(ToolsLog(1, L"lost"));
    EXPECT_FALSE(IsTradeScreenLocked());
}

TEST_F(LogRoutinesTest, ScreenIsLockedOnlyForState1)
{
    Handle<FakeTradeEngine> engine = AddService(new FakeTradeEngine);
    EXPECT_FALSE(IsTradeScreenLocked());  // state not set
    const struct {
        int state;
        bool locked;
    } kCases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    // The same engine serves all rounds, so each call must read the state anew. 2 and -1 show that
    // the test is for equality with 1, not for any nonzero value.
    for (const auto& c : kCases) {
        engine->states[L"Lock"] = c.state;
        EXPECT_EQ(IsTradeScreenLocked(), c.locked) << c.state;
    }
}

TEST_F(LogRoutinesTest, AccountLogWritesUnderTheAccountsEntity)
{
    Handle<FakeLogService> log = AddService(new FakeLogService);
    Handle<FakeEntityAccountMgr> accounts = AddService(new FakeEntityAccountMgr);
    const Json::Value account = Account("A1");
    accounts->entities.emplace_back(account["EAccountID"], L"key-A1");
    AccountLog(14, account, L"CMngShortcut::GetCommand,wKey=116,wCommand=6", L"d1", L"d2");
    ASSERT_EQ(log->lines.size(), 1u);
    // The arguments are reordered on the way: the last detail lands in a, the message in b and the
    // first detail in c.
    const AccountLogLine& line = log->lines[0];
    EXPECT_EQ(line.logKey, L"key-A1");
    EXPECT_EQ(line.category, 40);
    EXPECT_EQ(line.level, 14);
    EXPECT_EQ(line.a, L"d2");
    EXPECT_EQ(line.b, L"CMngShortcut::GetCommand,wKey=116,wCommand=6");
    EXPECT_EQ(line.c, L"d1");
}

TEST_F(LogRoutinesTest, AccountWithoutIdentifierIsLookedUpUnderNull)
{
    Handle<FakeLogService> log = AddService(new FakeLogService);
    Handle<FakeEntityAccountMgr> accounts = AddService(new FakeEntityAccountMgr);
    Json::Value array(Json::arrayValue);
    array.append(1);
    // The array is the awkward case, since JsonCpp refuses a member lookup by name on an array;
    // all three must end as a null lookup.
    for (const Json::Value& account : {Json::Value(), Json::Value(Json::objectValue), array}) {
        AccountLog(14, account, L"trace");
        ASSERT_FALSE(accounts->lookups.empty());
        EXPECT_TRUE(accounts->lookups.back().isNull());
    }
    EXPECT_TRUE(log->lines.empty());  // no entity for null

    accounts->entities.emplace_back(Json::Value(), L"anonymous");
    AccountLog(14, Json::Value(), L"trace");
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0].logKey, L"anonymous");
}

TEST_F(LogRoutinesTest, AccountLogNeedsBothServices)
{
    Handle<FakeEntityAccountMgr> accounts = AddService(new FakeEntityAccountMgr);
    AccountLog(1, Account("A1"), L"no log service");
    // The log service is checked first, so without it the manager isn't even asked.
    EXPECT_TRUE(accounts->lookups.empty());

    // A new host drops the manager added above, which leaves the opposite case: a log service
    // alone.
    host = Handle<FakeHost>(new FakeHost);
    Zenro::Kernel::SetCurrentHost(host.Get());
    Handle<FakeLogService> log = AddService(new FakeLogService);
    EXPECT_NO_THROW(AccountLog(1, Account("A1"), L"no account manager"));
    EXPECT_TRUE(log->lines.empty());
}

}  // namespace
