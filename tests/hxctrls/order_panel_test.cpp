/*
 * Drives the order panel base against fakes: a test sets figures in the engine or the contracts,
 * calls the panel, and then reads the panel's fields or the orders the engine recorded. The
 * services are registered before the panel is created, and tests that need a quote first choose a
 * contract with OnChangeStock. Message boxes are answered by a scripted responder, so nothing
 * waits for a user. Orders and positions travel as JSON with numbered fields, and an option word
 * decides whether the panel asks first.
 */
#include <gtest/gtest.h>

#include "host/platform_messages.h"
#include "hxctrls/host_access.h"
#include "hxctrls/order_panel_base.h"
#include "hxctrls/price_rules.h"
#include "support/fake_host.h"
#include "util/json_read.h"

using Zenro::Utility::GetJsonString;

namespace {

using namespace ZrtTest;
namespace Names = Zenro::ServiceName;

// A panel that counts the overrides the base calls.
class CountingPanel : public CZrDlgOrderPanelBase {
public:
    CountingPanel() : CZrDlgOrderPanelBase(300, nullptr, Json::Value()) {}
    void InitPanelParam() override { ++initPanelParam; }
    void UpdateQuoteDisplay() override { ++quoteDisplays; }
    void OnTradeLockChanged() override { ++lockChanges; }
    void OnTradeExit() override { ++exits; }
    // Notes the request and then passes it on, so the counting adds to the base's handling of the
    // answer and does not replace it.
    bool OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& answer) override
    {
        maxOpenRequests.push_back(request);
        return CZrDlgOrderPanelBase::OnQueryMaxOpenCB(request, answer);
    }
    int initPanelParam = 0, quoteDisplays = 0, lockChanges = 0, exits = 0;
    std::vector<Json::Value> maxOpenRequests;
};

// Handles what is queued for this thread's windows and returns once the queue is empty;
// PeekMessage does not block as GetMessage would. A test calls it when an answer arrives through
// the queue and not from within the call.
void PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// The order of the members matters. They are destroyed from last to first, so the panel goes while
// the responder, the services and the host it was used with still exist, and uiHost goes before
// the host whose pointer it was given.
class OrderPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host->apiMgr->Put(Names::kZRTEngine, Handle<ZI::ServiceInterfaceI>(engine));
        // One object serves under two names. Each cast picks the interface registered under that
        // name, since the bases of a class with several interfaces can lie at different addresses.
        host->apiMgr->Put(Names::kZRTContract,
                          Handle<ZI::ServiceInterfaceI>(static_cast<ZI::ZRTContractI*>(contracts.Get())));
        host->apiMgr->Put(Names::kBaseQuoteData,
                          Handle<ZI::ServiceInterfaceI>(static_cast<ZI::BaseQuoteDataSvcI*>(contracts.Get())));
        auto& rb = contracts->Add(L"SHFE", L"rb2701", 1.0, 1, 0, 10);
        // The quote lies one point either side of 3500, which with a tick of 1.0 gives the prices
        // below: a buy at the ask plus one tick is 3502, a sell at the bid less one tick is 3498.
        rb.quote.bid1 = 3499, rb.quote.ask1 = 3501, rb.quote.last = 3500;
        // Orders go out on a logged-in account.
        const Json::Value account = ParseJson(R"({"EAccountID":{"67":"8","AccountID":"F1"}})");
        engine->loginAccounts = Json::Value(Json::arrayValue);
        engine->loginAccounts.append(account);
        // A fatal failure here ends SetUp and GoogleTest skips the test body, so the tests can use
        // the panel's window without checking it.
        ASSERT_TRUE(panel.Create(300));
        panel.m_orderAccount = account;
    }
    // Runs a second time for the test that destroys the window itself, so a repeated call has to
    // be harmless.
    void TearDown() override { panel.DestroyWindow(); }
    Json::Value Positions(const char* json) { return ParseJson(json); }

    Handle<FakeHost> host{new FakeHost};
    ScopedUiHost uiHost{host.Get()};
    Handle<FakeTradeEngine> engine{new FakeTradeEngine};
    Handle<FakeContracts> contracts{new FakeContracts};
    CScriptedResponder responder;
    ScopedModalResponder modalResponder{&responder};
    CountingPanel panel;
};

TEST_F(OrderPanelTest, ContractChangeFillsTheRecordsOnce)
{
    // Creation in SetUp has already made this call, before a contract was chosen. The constructor
    // could not have made it: a virtual call there does not reach the override of a derived class.
    EXPECT_EQ(panel.initPanelParam, 1);
    EXPECT_TRUE(panel.OnChangeStock(Zenro::STKPTR{1, L"rb2701", 0, 0}, Json::Value(), false));
    EXPECT_TRUE(panel.m_tradable);
    EXPECT_EQ(GetJsonString(panel.m_contractInfo, L"ContractCode", L""), L"rb2701");
    EXPECT_DOUBLE_EQ(panel.m_priceTick, 1.0);
    EXPECT_EQ(panel.m_quote.ask1, 3501);
    ASSERT_NE(panel.m_pStaticRecord, nullptr);
    // The same code in capitals is the same contract, so the answer is false, for no change.
    EXPECT_FALSE(panel.OnChangeStock(Zenro::STKPTR{1, L"RB2701", 0, 0}, Json::Value(), false));
    // An unknown code still counts as a change and answers true. What tells the caller that it
    // cannot be traded is the cleared flag and the null contract record, not the return value.
    EXPECT_TRUE(panel.OnChangeStock(Zenro::STKPTR{1, L"zz9999", 0, 0}, Json::Value(), false));
    EXPECT_FALSE(panel.m_tradable);
    EXPECT_TRUE(panel.m_contractInfo.isNull());
}

TEST_F(OrderPanelTest, PricesComeFromTheQuote)
{
    panel.OnChangeStock(Zenro::STKPTR{1, L"rb2701", 0, 0}, Json::Value(), false);
    double price = 0.0;
    EXPECT_TRUE(panel.GetPrice(L'0', L"", L"1", 1, 1, price, true));
    EXPECT_DOUBLE_EQ(price, 3502.0);
    EXPECT_FALSE(panel.GetPrice(L'0', L"", L"d", 0, 1, price, true));  // no limit in this quote
    // The failed call replaces the 3502 left by the first one, so an old price cannot pass for a
    // new one.
    EXPECT_EQ(price, kNoPrice);
}

TEST_F(OrderPanelTest, MaximumOpenAnswersLater)
{
    panel.OnChangeStock(Zenro::STKPTR{1, L"rb2701", 0, 0}, Json::Value(), false);
    engine->maxBuyOpen = 7;
    engine->maxSellOpen = 4;
    panel.QueryMaxOpen(L"对手价", L"1");
    // The query returns before the override has been called. The figures are there only after the
    // queue has been pumped, so a caller must not read them straight after asking.
    EXPECT_TRUE(panel.maxOpenRequests.empty());
    PumpMessages();
    // One answer carries both sides, the 7 to buy and the 4 to sell.
    ASSERT_EQ(panel.maxOpenRequests.size(), 1u);
    EXPECT_EQ(panel.m_maxBuyOpen, 7);
    EXPECT_EQ(panel.m_maxSellOpen, 4);
}

TEST_F(OrderPanelTest, HostMessagesReachTheOverrides)
{
    panel.OnChangeStock(Zenro::STKPTR{1, L"rb2701", 0, 0}, Json::Value(), false);
    // Exactly one subscription each: with two, a single message would be delivered twice and the
    // counts of 1 below would become 2.
    EXPECT_EQ(host->normalCenter->Count("subscribe", 58007064), 1);
    EXPECT_EQ(host->hpCenter->Count("subscribe", Zenro::PlatformMessage::kQuoteChanged), 1);
    host->normalCenter->Send(58007064, Json::Value(), nullptr);
    host->normalCenter->Send(58007063, Json::Value(), nullptr);
    EXPECT_EQ(panel.lockChanges, 1);
    EXPECT_EQ(panel.exits, 1);
    Json::Value quote;
    quote["Market"] = 1;
    quote["Code"] = "rb2701";
    // The new price is put in the contracts, while the message names just the market and the code.
    // The panel therefore has to fetch the quote again to show 3510.
    contracts->Find(L"rb2701")->quote.last = 3510;
    host->hpCenter->Send(Zenro::PlatformMessage::kQuoteChanged, quote, nullptr);
    EXPECT_EQ(panel.quoteDisplays, 1);
    EXPECT_EQ(panel.m_quote.last, 3510);
    // A change in another contract must not redraw this panel, so the count stays at 1.
    quote["Code"] = "cu2702";
    host->hpCenter->Send(Zenro::PlatformMessage::kQuoteChanged, quote, nullptr);
    EXPECT_EQ(panel.quoteDisplays, 1);
    panel.DestroyWindow();  // subscriptions end with the window
    EXPECT_EQ(host->normalCenter->subscribers[58007064].size(), 0u);
}

TEST_F(OrderPanelTest, InsertAsksOnlyWhenTheWordSaysSo)
{
    // In these requests 54 is the exchange, 63 the contract code, 112 the direction with 0 for buy
    // and 1 for sell, 117 is 0 to open and 1 to close, 129 is the price and 130 the quantity.
    Json::Value request = ParseJson(R"({"54":"SHFE","63":"rb2701","112":"0","117":"0","130":"1","129":"3501"})");
    const struct {
        // 0x10111 is 0x10011 with bit 0x100 added, and that bit brings the question before the
        // order.
        unsigned word;
        int answer;  // queued for the question, 0 for none
        int errorCode;
        // 0 for an accepted order, -1 when the user declines, otherwise the engine's own error
        // code, such as 31.
        int result;
        // Questions counts message boxes of both kinds, so the refused order shows one although
        // its word does not ask. Sent counts what reached the engine, refused or not.
        size_t questions, sent;
    } kCases[] = {
        {0x10011, 0, 0, 0, 0, 1},
        {0x10111, IDYES, 0, 0, 1, 1},
        {0x10111, IDNO, 0, -1, 1, 0},
        {0x10011, 0, 31, 31, 1, 1},  // refused: the reason is shown
    };
    for (const auto& c : kCases) {
        // A new responder for each case starts its count at zero and covers the fixture's until
        // the end of the turn.
        CScriptedResponder local;
        ScopedModalResponder scoped(&local);
        if (c.answer != 0)
            local.QueueAnswer(c.answer);
        // The engine outlives the loop, so the orders of the case before have to be cleared.
        engine->insertedOrders.clear();
        engine->insertErrorCode = c.errorCode;
        EXPECT_EQ(panel.InsertOrderWithConfirmProcess(request, panel.m_hWnd, 1, c.word, false), c.result) << c.word;
        EXPECT_EQ(local.Questions().size(), c.questions) << c.word;
        EXPECT_EQ(engine->insertedOrders.size(), c.sent) << c.word;
    }
}

TEST_F(OrderPanelTest, AbsurdHostQuantitiesAreClampedNotWrapped)
{
    panel.OnChangeStock(Zenro::STKPTR{1, L"rb2701", 0, 0}, Json::Value(), false);
    // The two long rows add up to 4294966000, beyond the largest int, 2147483647; wrapped to 32
    // bits the sum would be -1296.
    engine->positions = ParseJson(R"([{"112":"0","135":"2147483000","137":"2147483000"},
                                      {"112":"0","135":"2147483000","137":"2147483000"},
                                      {"112":"1","135":1e300,"137":"-5"}])");
    panel.UpdatePosition();
    EXPECT_EQ(panel.m_longPosition, 2147483647);
    EXPECT_EQ(panel.m_shortPosition, 0);  // a double beyond an int reads as 0
    const Json::Value contracts = ParseJson(R"([{"54":"SHFE","63":"rb2701","119":"1"}])");
    // Closing adds up field 137, the available quantity, and needs the same clamp: a wrapped sum
    // would send an order for a negative quantity.
    EXPECT_TRUE(
        panel.ClosePositionByAvaliableWithConform(contracts, ParseJson(R"({"40":"1"})"), 2, panel.m_hWnd, 0x10011));
    ASSERT_FALSE(engine->insertedOrders.empty());
    EXPECT_EQ(GetJsonString(engine->insertedOrders[0], L"130", L""), L"2147483647");
}

// The three operations do not share a success value. Closing answers true when it has sent an
// order, locking answers 0, and reversing answers something other than 0. With no position they
// give false, not 0, and 0 in that order, so a caller cannot treat them alike.
TEST_F(OrderPanelTest, PositionOperationsAnswerAsTheirCallersRelyOn)
{
    panel.OnChangeStock(Zenro::STKPTR{1, L"rb2701", 0, 0}, Json::Value(), false);
    const Json::Value contracts = ParseJson(R"([{"54":"SHFE","63":"rb2701","119":"1"}])");
    const Json::Value params = ParseJson(R"({"40":"1","41":"3","42":"1"})");

    // Total and available differ on purpose, 3 in field 135 and 2 in field 137: closing may use
    // only the available 2, while locking covers the full 3.
    engine->positions = ParseJson(R"([{"112":"0","135":"3","137":"2"},{"112":"1","135":"0","137":"0"}])");
    EXPECT_TRUE(panel.ClosePositionByAvaliableWithConform(contracts, params, 2, panel.m_hWnd, 0x10011));
    ASSERT_EQ(engine->insertedOrders.size(), 1u);
    EXPECT_EQ(GetJsonString(engine->insertedOrders[0], L"112", L""), L"1");  // sells to close the long
    EXPECT_EQ(GetJsonString(engine->insertedOrders[0], L"117", L""), L"1");
    EXPECT_EQ(GetJsonString(engine->insertedOrders[0], L"130", L""), L"2");
    EXPECT_EQ(GetJsonString(engine->insertedOrders[0], L"129", L""), L"3498");  // the bid less one tick of over-price

    engine->insertedOrders.clear();
    EXPECT_EQ(panel.LockPositionWithConformProcess(contracts, params, 2, panel.m_hWnd, 0x10011), 0);
    ASSERT_EQ(engine->insertedOrders.size(), 1u);
    EXPECT_EQ(GetJsonString(engine->insertedOrders[0], L"117", L""), L"0");  // locks by opening the other side
    EXPECT_EQ(GetJsonString(engine->insertedOrders[0], L"130", L""), L"3");

    engine->insertedOrders.clear();
    EXPECT_NE(panel.ReversePositionWithConformProcess(contracts, params, 2, panel.m_hWnd, 0x10011), 0);
    // One order closes the long and one opens the short.
    EXPECT_EQ(engine->insertedOrders.size(), 2u);

    engine->insertedOrders.clear();
    engine->positions = Json::Value(Json::arrayValue);
    EXPECT_FALSE(panel.ClosePositionByAvaliableWithConform(contracts, params, 2, panel.m_hWnd, 0x10111));
    EXPECT_NE(panel.LockPositionWithConformProcess(contracts, params, 2, panel.m_hWnd, 0x10011), 0);
    EXPECT_EQ(panel.ReversePositionWithConformProcess(contracts, params, 2, panel.m_hWnd, 0x10011), 0);
    EXPECT_TRUE(engine->insertedOrders.empty());
}

TEST_F(OrderPanelTest, CancelAnswersTheEnginesBits)
{
    engine->cancelResult = 5;
    const Json::Value orders = ParseJson(R"([{"159":"1"},{"159":"2"}])");
    // The engine's 5 comes back unchanged, and both orders go to it in a single call, as one list.
    EXPECT_EQ(panel.CancelOrderByFilterWithConformProcess(orders, panel.m_hWnd, 0x10011), 5);
    ASSERT_EQ(engine->cancelledOrders.size(), 1u);
    EXPECT_EQ(engine->cancelledOrders[0], orders);
    responder.QueueAnswer(IDNO);
    // Declining gives 0 and leaves the engine uncalled, which the unchanged count of 1 shows.
    EXPECT_EQ(panel.CancelOrderByFilterWithConformProcess(orders, panel.m_hWnd, 0x10111), 0);
    EXPECT_EQ(engine->cancelledOrders.size(), 1u);
}

}  // namespace

namespace {

TEST_F(OrderPanelTest, EveryActionIsJournalledWithItsWordAnswerAndWhatTheEngineReplied)
{
    std::vector<std::pair<std::string, Json::Value>> lines;
    ZRUI_SetJournal([&lines](const std::string& ev, const ZruiJournalMembers& members) {
        Json::Value fields(Json::objectValue);
        // Copied through the pointer, so the recorded line does not depend on the caller's values
        // once the hook has returned.
        for (const ZruiJournalMember& m : members) fields[m.name] = *m.value;
        lines.emplace_back(ev, fields);
    });
    const Json::Value request = ParseJson(R"({"54":"SHFE","63":"rb2701","112":"0","117":"0","130":"1"})");
    panel.InsertOrderWithConfirmProcess(request, panel.m_hWnd, 1, 0x10011, false);
    panel.CancelOrderByFilterWithConformProcess(ParseJson(R"([{"159":"1"}])"), panel.m_hWnd, 0x10011);
    responder.QueueAnswer(IDNO);
    panel.InsertOrderWithConfirmProcess(request, panel.m_hWnd, 1, 0x10111, false);  // declined: nothing sent
    panel.OnChangeStock(Zenro::STKPTR{1, L"rb2701", 0, 0}, Json::Value(), false);
    engine->positions = ParseJson(R"([{"112":"1","135":"2","137":"2"}])");
    panel.ReversePositionWithConformProcess(ParseJson(R"([{"54":"SHFE","63":"rb2701","119":"1"}])"),
                                            ParseJson(R"({"40":"1"})"), 2, panel.m_hWnd, 0x10011);
    // The hook holds a reference to the local list, so it is removed before the first ASSERT,
    // which could leave the function with the hook still set.
    ZRUI_SetJournal(nullptr);
    // One line for each action and not for each order: the reverse sends two orders and writes one
    // line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].first, "insert");
    EXPECT_EQ(lines[0].second["request"], request);
    EXPECT_EQ(lines[0].second["option"].asInt(), 0x10011);
    EXPECT_EQ(lines[0].second["answer"].asInt(), 0);
    ASSERT_EQ(lines[0].second["sent"].size(), 1u);
    EXPECT_EQ(lines[0].second["sent"][0]["request"], request);
    EXPECT_EQ(lines[0].second["sent"][0]["reply"]["159"].asString(), "1");
    EXPECT_EQ(lines[1].first, "cancel");
    EXPECT_EQ(lines[1].second["answer"].asInt(), 1);
    // A declined order is journalled too, with -1 and an empty list of what was sent.
    EXPECT_EQ(lines[2].second["answer"].asInt(), -1);
    EXPECT_TRUE(lines[2].second["sent"].empty());
    // Both orders of the reverse, each with its own number.
    EXPECT_EQ(lines[3].first, "reverse");
    const Json::Value& sent = lines[3].second["sent"];
    ASSERT_EQ(sent.size(), 2u);
    // The close goes out before the open.
    EXPECT_EQ(sent[0]["request"]["117"].asString(), "1");
    EXPECT_EQ(sent[1]["request"]["117"].asString(), "0");
    // The first insert took number 1 and the declined one took none, so the reverse gets 2 and 3.
    EXPECT_EQ(sent[0]["reply"]["159"].asString(), "2");
    EXPECT_EQ(sent[1]["reply"]["159"].asString(), "3");
}

}  // namespace
