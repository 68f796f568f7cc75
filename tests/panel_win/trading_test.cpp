/*
 * Places, cancels and closes orders through the real panel and checks them against the fake
 * exchange. A test opens the panel on a contract, fills the inputs or passes a row of options,
 * calls a command and pumps the loop; it then compares the exchange's orders and positions with
 * the labels. Answers to confirmation questions are queued before the call that asks, and the
 * texts shown are read back from the responder. Two helpers count straight from the exchange, so a
 * wrong label cannot hide a wrong trade, or the reverse.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "kernel/service_getters.h"
#include "panel_fixture.h"
#include "support/fake_host.h"
#include "util/json_read.h"

using Zenro::Utility::GetJsonString;

namespace {

// Adds to the panel fixture an opening on a tradable contract and two counts taken from the
// exchange. Positions and quotes are set with Run, before or after the opening.
class TradingTest : public PanelTest {
protected:
    void OpenOn(const wchar_t* code)
    {
        OpenPanel();
        panel->ChangeContractByText(code);
        // A failed assertion here leaves this helper and not the calling test, which goes on and
        // reports its own failures after this one.
        ASSERT_TRUE(panel->m_tradable);
        Pump();
    }
    // Counts orders that can still fill or be withdrawn. Filled, cancelled and rejected ones stay
    // in the exchange's list but are not live, so the list's size would not do.
    int PendingOrders()
    {
        int n = 0;
        for (const auto& o : host->GetModel().exchange.Orders()) n += o.IsLive() ? 1 : 0;
        return n;
    }
    // Adds up the long side, direction '0'; a short position leaves the result at 0.
    int LongQuantity()
    {
        int n = 0;
        for (const auto& p : host->GetModel().exchange.Positions()) n += p.direction == L'0' ? p.quantity : 0;
        return n;
    }
    Json::Value Row(const char* json) { return ZrtTest::ParseJson(json); }
};

TEST_F(TradingTest, ContractChangeResetsTheOrderEntry)
{
    OpenOn(L"rb2701");
    EXPECT_EQ(Api().ContractSelector().GetWindowText(), L"rb2701");
    EXPECT_EQ(Api().PriceInput().GetWindowText(), L"对手价");
    EXPECT_EQ(Api().PriceInput().GetCurData(), L"1");
    // The list is filled for the contract, here with six price types, and the counterparty price
    // is chosen among them.
    EXPECT_EQ(Api().PriceInput().GetStrings().size(), 6u);
    EXPECT_EQ(Api().QuantityInput().GetValue(), 1);  // the configuration's default quantity
    EXPECT_EQ(Api().TimeCondition(), 1);
    EXPECT_EQ(Api().BidLabel().GetLineText(0), L"买 ");
    // The second line holds the price. Anything other than "--" shows that a quote for the new
    // contract has arrived.
    EXPECT_NE(Api().BidLabel().GetLineText(1), L"--");
}

TEST_F(TradingTest, AnOrderFromThePanelFillsAndTheFiguresFollow)
{
    OpenOn(L"rb2701");
    // Buy at the counterparty price: it crosses the ask and fills at once.
    Api().QuantityInput().SetValue(2);
    // 48 is the code of '0' in both fields: buy and open. Price and quantity are not in the row
    // and come from the inputs.
    EXPECT_TRUE(panel->ProcessOrderInsert(Row(R"({"买卖":48,"开平":48})"), 0));
    Pump();
    EXPECT_EQ(LongQuantity(), 2);
    EXPECT_EQ(Api().LongLabel().GetLineText(0), L"持买 2");
    EXPECT_EQ(Api().TimeCondition(), 1);

    // A typed price below the market rests; the pending figure shows it.
    Api().PriceInput().SetWindowText(L"3490");
    // The quantity is set anew, because the entry may have been reset after the first order.
    Api().QuantityInput().SetValue(1);
    EXPECT_TRUE(panel->ProcessOrderInsert(Row(R"({"买卖":48,"开平":48})"), 0));
    Pump();
    EXPECT_EQ(PendingOrders(), 1);
    EXPECT_EQ(Api().PendingBuyLabel().GetLineText(0), L"挂买 1");

    // The market comes down through it.
    Run(R"(quote rb2701 {"last":3489,"bid":3488,"ask":3489})");
    Pump();
    EXPECT_EQ(PendingOrders(), 0);
    EXPECT_EQ(LongQuantity(), 3);
    EXPECT_EQ(Api().PendingBuyLabel().GetLineText(0), L"挂买 --");
    EXPECT_EQ(Api().LongLabel().GetLineText(0), L"持买 3");
}

// Follows three orders: an open, a one-key close and one that the exchange rejects. The first two
// each add one entry to both of the panel's lists, and the third adds none.
TEST_F(TradingTest, TheLibraryHandsEveryAcceptedOrderToTheTradeHooks)
{
    OpenOn(L"rb2701");
    EXPECT_TRUE(panel->ProcessCommand(16, Row(R"({"买卖":48,"开平":48})")));
    ASSERT_EQ(panel->tradeItems.size(), 1u);
    // Field 117 tells the two trades apart: "0" for this open and "1" for the close further down.
    EXPECT_EQ(GetJsonString(panel->tradeItems[0], L"117", L""), L"0");
    ASSERT_EQ(panel->orderRecords.size(), 1u);
    EXPECT_EQ(GetJsonString(panel->orderRecords[0], L"63", L""), L"rb2701");
    EXPECT_EQ(GetJsonString(panel->orderRecords[0], L"159", L""), L"00000001");
    // The one-key close sells the long position bought above.
    Pump();
    responder.QueueAnswer(IDYES);  // close always asks
    EXPECT_TRUE(panel->ProcessPositionClose(21, Json::Value()));
    ASSERT_EQ(panel->tradeItems.size(), 2u);
    EXPECT_EQ(GetJsonString(panel->tradeItems[1], L"117", L""), L"1");
    EXPECT_EQ(panel->orderRecords.size(), 2u);
    // What is refused reaches neither hook.
    Api().PriceInput().SetWindowText(L"3400");
    Api().QuantityInput().SetValue(2000000);
    // Both sizes are kept here so that the checks below concern this one order and not the earlier
    // ones.
    const size_t questions = responder.Questions().size();
    const size_t orders = host->GetModel().exchange.Orders().size();
    // Far more than the account can open: the trader is asked first.
    responder.QueueAnswer(IDYES);
    panel->ProcessCommand(16, Row(R"({"买卖":48,"开平":48})"));
    // The exchange refuses it, and the trader is told why.
    ASSERT_EQ(host->GetModel().exchange.Orders().size(), orders + 1);
    EXPECT_EQ(host->GetModel().exchange.Orders().back().status, Zenro::Terminal::OrderStatus::kRejected);
    EXPECT_EQ(host->GetModel().exchange.Orders().back().message, L"报单数量无效");
    // Two more texts have appeared: the question about the quantity, answered with yes, and then
    // the exchange's reason. The first is compared by its beginning, because the number that can
    // be opened depends on the funds.
    ASSERT_EQ(responder.Questions().size(), questions + 2);
    EXPECT_EQ(responder.Questions()[questions].text.rfind(L"数量 2000000 超过可开 ", 0), 0u);
    EXPECT_EQ(responder.Questions().back().text, L"报单数量无效");
    EXPECT_EQ(panel->tradeItems.size(), 2u);
    EXPECT_EQ(panel->orderRecords.size(), 2u);
}

TEST_F(TradingTest, OrdersRefusedByTheChecksSendNothing)
{
    OpenOn(L"rb2701");
    // Half a point does not fit the contract's price step, so the order has to stop in the panel's
    // own checks.
    Api().PriceInput().SetWindowText(L"3500.5");
    EXPECT_FALSE(panel->ProcessOrderInsert(Row(R"({"买卖":48,"开平":48})"), 1));
    // Stops the test when there was no message, because back() on an empty list is undefined.
    ASSERT_FALSE(responder.Questions().empty());
    EXPECT_EQ(responder.Questions().back().text, L"下单价格不是该合约最小变动价位的整数倍！");
    // Even a rejected order would be in this list, so an empty one proves that nothing left the
    // panel.
    EXPECT_TRUE(host->GetModel().exchange.Orders().empty());
}

// Goes from two resting orders to none: a refused question changes nothing, cancelling the last
// takes one, and cancelling all takes the other.
TEST_F(TradingTest, CancelAllAsksAndWithdrawsTheRestingOrders)
{
    OpenOn(L"rb2701");
    // Well below the market, so that both orders rest and do not fill before they are cancelled.
    Api().PriceInput().SetWindowText(L"3480");
    Api().QuantityInput().SetValue(1);
    ASSERT_TRUE(panel->ProcessOrderInsert(Row(R"({"买卖":48,"开平":48})"), 0));
    ASSERT_TRUE(panel->ProcessOrderInsert(Row(R"({"买卖":48,"开平":48})"), 0));
    Pump();
    ASSERT_EQ(PendingOrders(), 2);

    responder.QueueAnswer(IDNO);
    // False means that the trader declined. Having nothing to cancel, as in the last call of this
    // test, gives true.
    EXPECT_FALSE(panel->ProcessOrderCancelAll(17, Json::Value()));
    EXPECT_EQ(PendingOrders(), 2);
    EXPECT_EQ(responder.Questions().back().text, L"是否撤销合约（rb2701）所有（投机）可撤委托？");

    responder.QueueAnswer(IDYES);
    EXPECT_TRUE(panel->ProcessOrderCancelLast(18, Json::Value()));
    // The withdrawal is complete once the loop has run, so the count is taken after it.
    Pump();
    EXPECT_EQ(PendingOrders(), 1);
    responder.QueueAnswer(IDYES);
    EXPECT_TRUE(panel->ProcessOrderCancelAll(17, Json::Value()));
    Pump();
    EXPECT_EQ(PendingOrders(), 0);
    // No answer is queued for this call, which matches a plain message that asks nothing.
    EXPECT_TRUE(panel->ProcessOrderCancelSell(20));  // nothing left: a message, no question
    EXPECT_EQ(responder.Questions().back().text, L"合约rb2701没有可撤卖出（投机）委托，撤单操作终止！");
}

// Runs through the long side first: it is closed, and a second close and a reverse then find
// nothing. After that a short position is set up for the lock.
TEST_F(TradingTest, CloseReverseAndLockWorkOnThePosition)
{
    Run(R"(position {"code":"rb2701","direction":"0","quantity":3,"price":3480})");
    OpenOn(L"rb2701");
    responder.QueueAnswer(IDYES);  // close always asks
    EXPECT_TRUE(panel->ProcessPositionClose(21, Json::Value()));
    Pump();
    EXPECT_EQ(LongQuantity(), 0);
    EXPECT_TRUE(panel->ProcessPositionClose(21, Json::Value()));  // nothing available: a message
    EXPECT_EQ(responder.Questions().back().text, L"合约（rb2701)的可用持仓为0，平仓操作终止！");
    // With no position the reverse returns false, whereas the close just above returns true in the
    // same situation. Callers cannot read both results in the same way.
    EXPECT_FALSE(panel->ProcessPositionReverse(0));  // the closed position is gone
    EXPECT_EQ(responder.Questions().back().text, L"合约（rb2701)没有持仓，反手操作终止。");

    Run(R"(position {"code":"rb2701","direction":"1","quantity":2,"price":3520})");
    // Called with an empty array, so there is no position to lock, and the answer is still 1.
    EXPECT_EQ(
        panel->LockPositionWithConformProcess(Json::Value(Json::arrayValue), Json::Value(), 2, panel->m_hWnd, 0x10011),
        1);
    EXPECT_TRUE(panel->ProcessPositionLock(22, Json::Value(), 0));  // opens the long side against the short
    Pump();
    // The lock opens as many lots as the short side has: 2 short, so the long side goes from 0 to
    // 2.
    EXPECT_EQ(LongQuantity(), 2);
}

// The operation and both trade hooks ask for the order-entry reset after an
// order: it runs once per press, when the loop comes round, with the entry
// reset as configured.
TEST_F(TradingTest, OnePressResetsTheOrderEntryOnce)
{
    // The configuration is stored before the panel opens. It asks for the quantity to go back to 1
    // after an order, and that value is checked at the end of each case.
    Run(R"(config 下单设置 {"期货":{"下单后重置数量":true,"默认数量":1}}
position {"code":"rb2701","direction":"0","quantity":5,"price":3480})");
    OpenOn(L"rb2701");
    // Four ways to trade that reach the reset along different paths. The last field says whether
    // the command asks first and so needs a queued answer.
    const struct {
        const char* name;
        int command;
        const char* option;
        bool asks;
    } kCases[] = {
        {"an open", 16, R"({"买卖":48,"开平":48})", false},
        {"a close", 16, R"({"买卖":49,"开平":49})", false},
        {"a one-key close", 21, "{}", true},
        {"a reverse", 26, "{}", false},
    };
    for (const auto& c : kCases) {
        // The position is stated again for each case, because the case before has closed, reversed
        // or added to it.
        Run(R"(position {"code":"rb2701","direction":"0","quantity":5,"price":3480})");
        Pump();
        // Quantity and time condition are both set to 2, away from the values a reset gives, so
        // finding 1 in them later proves that it took place.
        Api().QuantityInput().SetValue(2);
        Api().SetTimeCondition(2);
        ASSERT_EQ(Api().TimeCondition(), 2) << c.name;
        if (c.asks)
            responder.QueueAnswer(IDYES);
        // Zeroed after the set-up has been pumped through, so that the count belongs to this press
        // alone.
        panel->positionRefreshes = 0;
        const size_t orders = host->GetModel().exchange.Orders().size();
        EXPECT_TRUE(panel->ProcessCommand(c.command, Row(c.option))) << c.name;
        Pump();
        // Compared as greater and not as one more, so the check does not fix how many orders a
        // single press sends.
        EXPECT_GT(host->GetModel().exchange.Orders().size(), orders) << c.name;
        // One reset refreshes the position twice, so a second reset for the same press would take
        // the count beyond 2.
        EXPECT_EQ(panel->positionRefreshes, 2) << c.name;  // one reset
        // The cases leave different long quantities, so the label is checked against what the
        // exchange holds now. Nothing held is shown as "--" and not as 0.
        const int held = LongQuantity();
        EXPECT_EQ(Api().LongLabel().GetLineText(0), L"持买 " + (held != 0 ? std::to_wstring(held) : L"--")) << c.name;
        EXPECT_EQ(Api().QuantityInput().GetValue(), 1) << c.name;
        EXPECT_EQ(Api().TimeCondition(), 1) << c.name;
    }
}

// Every order brings its step, and the maximum-open figures are asked again
// for each change of the funds: once a turn of the loop, however many orders
// a placement or a cancel brings, and after them.
TEST_F(TradingTest, ManyOrderChangesAskForTheMaximumOpenOnce)
{
    OpenOn(L"m2705");
    // Keeps the caption without any orders, to compare with it once while they rest and once after
    // they are gone.
    const std::wstring free = Api().BuyOpenLabel().GetLineText(0);
    ASSERT_EQ(free.rfind(L"买开≤", 0), 0u) << free;
    std::string orders;
    // Builds 300 commands of one order each and hands them to Run together, so that their changes
    // are waiting when the loop comes round.
    for (int i = 0; i < 300; ++i)
        orders += R"(order {"54":"DCE","63":"m2705","112":"0","117":"0","119":"1","129":"2800","130":"1"})"
                  "\n";
    panel->maxOpenAnswers = 0;
    Run(orders);
    Pump();
    ASSERT_EQ(PendingOrders(), 300);
    // 300 changes lead to one answer. Asking for each of them would give a count near 300 and a
    // burst of calls to the host.
    EXPECT_EQ(panel->maxOpenAnswers, 1);
    // The resting orders tie up funds, so less can be opened than before.
    EXPECT_NE(Api().BuyOpenLabel().GetLineText(0), free);

    panel->maxOpenAnswers = 0;
    responder.QueueAnswer(IDYES);
    EXPECT_TRUE(panel->ProcessOrderCancelAll(17, Json::Value()));
    Pump();
    EXPECT_EQ(PendingOrders(), 0);
    EXPECT_EQ(panel->maxOpenAnswers, 1);
    // With the orders withdrawn the funds are free again, and the caption has to match the first
    // one exactly. This also shows that the single query ran after the last cancel and not in the
    // middle.
    EXPECT_EQ(Api().BuyOpenLabel().GetLineText(0), free);
}

}  // namespace

namespace {

// Each command changes one part of the option's code, and the selector shows the result: 9 swaps
// call and put, 12 goes to the next strike, 10 to the next month and 11 to the strike nearest the
// underlying. The steps build on one another, so their order matters.
TEST_F(TradingTest, OptionKeysWalkTheSeries)
{
    OpenOn(L"m2705-C-2900");
    EXPECT_TRUE(panel->ProcessCommand(9, Json::Value()));
    EXPECT_EQ(Api().ContractSelector().GetWindowText(), L"m2705-P-2900");
    EXPECT_TRUE(panel->ProcessCommand(9, Json::Value()));
    EXPECT_EQ(Api().ContractSelector().GetWindowText(), L"m2705-C-2900");
    EXPECT_TRUE(panel->ProcessCommand(12, Json::Value()));
    EXPECT_EQ(Api().ContractSelector().GetWindowText(), L"m2705-C-3000");
    // The strike of 3000 is kept while the month goes from 2705 to 2709.
    EXPECT_TRUE(panel->ProcessCommand(10, Json::Value()));
    EXPECT_EQ(Api().ContractSelector().GetWindowText(), L"m2709-C-3000");
    EXPECT_TRUE(panel->ProcessCommand(10, Json::Value()));  // the months wrap
    EXPECT_EQ(Api().ContractSelector().GetWindowText(), L"m2705-C-3000");
    EXPECT_TRUE(panel->ProcessCommand(11, Json::Value()));  // the underlying stands at 2950: the tie goes to 3000
    EXPECT_EQ(Api().ContractSelector().GetWindowText(), L"m2705-C-3000");
    // Six commands give six lines. The last one is logged too, although the contract was already
    // at that strike.
    EXPECT_EQ(Api().OperationLog().GetCount(), 6);
    // Skips the eight characters of the time and the blank after it.
    EXPECT_EQ(Api().OperationLog().GetText(0).substr(9), L"期权行权价切换回平值");
    const std::string journal = this->journal.str();
    // The journal entry names what was switched to, here the put of 2705 from the first command.
    EXPECT_NE(journal.find("期权切换认购认沽|P|2705|"), std::string::npos) << journal.substr(0, 2000);

    panel->ChangeContractByText(L"rb2701");
    // A future has no series to walk, so there is no result, and the trader is asked to choose an
    // option.
    EXPECT_FALSE(panel->SwitchOption(9).has_value());
    EXPECT_EQ(responder.Questions().back().text, L"请选择一个可交易期权合约！");
}

}  // namespace
