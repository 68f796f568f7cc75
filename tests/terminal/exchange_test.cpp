/*
 * Drives the simulated exchange through the engine interface and checks what comes back: answers
 * to inserts, order and position records, funds, events and messages. The fixture defines two
 * contracts, quotes rb2701 and logs in one account; a test then sends orders built by Request,
 * moves the market with Quote or Tick, and reads the result through OrderOf, Held and the queries.
 * Order matters inside a test, because fills use up the quoted depth and orders, positions and
 * funds carry over from one step to the next. A long random session compares filtered queries with
 * unfiltered ones, and a few tests at the end check the status table and the order limits.
 */
#include <cmath>
#include <map>
#include <random>

#include "terminal/messages.h"
#include "terminal/trade_records.h"
#include "terminal_fixture.h"
#include "util/text_codec.h"

using Zenro::Utility::Utf8ToWide;
using Zenro::Utility::WideToUtf8;

namespace TerminalTest {
namespace {

// rb2701: tick 1, multiplier 10, margin 10% (20% for hedging), best prices
// 3499/3501 with 5 lots on each side; no FOK on cu2702.
class ExchangeTest : public TerminalFixture {
protected:
    // The contracts must exist before Quote can name one. EXPECT is used here because googletest's
    // fatal assertions cannot be used in a constructor.
    ExchangeTest() : TerminalFixture(false)
    {
        std::wstring error;
        EXPECT_TRUE(Model().contracts.Define(
            J(R"({"code":"rb2701","exchange":"SHFE","tick":1,"multiplier":10,"marginRate":0.1,"marginRates":{"3":0.2}})"),
            error));
        // The mask 2 lacks the bit worth 4 that rb2701 has in its 6; the refusal of a FOK order on
        // this contract depends on that.
        EXPECT_TRUE(Model().contracts.Define(
            J(R"({"code":"cu2702","exchange":"SHFE","tick":10,"multiplier":5,"timeConditions":2})"), error));
        Quote(R"({"last":3500,"bid":3499,"ask":3501,"bidVolume":5,"askVolume":5})");
        account = Login("F1");
        // The default limit on the lots of one order is off here: these
        // tests send orders of any size to reach the other refusals.
        Model().WriteConfigFromHost(Zenro::Terminal::kOrderSettingsRecord, J(R"({"单笔最大手数":0})"));
    }

    // The assertion ends this helper alone, so after a bad quote the test goes on with the old
    // market; the failure prints the fields.
    void Quote(const std::string& fields)
    {
        std::wstring error;
        ASSERT_TRUE(Model().SetQuote(L"rb2701", J(fields), error)) << fields;
    }

    // A request for rb2701 from (direction, offset, price, quantity, "41", "42").
    static Json::Value Request(const char* direction, const char* offset, const char* price, const char* quantity,
                               const char* time = "3", const char* volume = "1", const char* type = "")
    {
        // The members are strings, numbers included, which lets a test send text that is not a
        // number, such as "35O1" with a letter O.
        Json::Value r(Json::objectValue);
        r["54"] = "SHFE";
        r["63"] = "rb2701";
        // "0" buys and "1" sells. In the offset below, "0" opens, "1" closes and "2" leaves the
        // choice to the exchange.
        r["112"] = direction;
        r["117"] = offset;
        r["40"] = type;
        r["129"] = price;
        r["130"] = quantity;
        r["119"] = "1";
        // The pair decides what happens to lots that do not fill at once: the defaults "3" and "1"
        // let them rest, "1" with "1" is FAK and "1" with "3" is FOK.
        r["41"] = time;
        r["42"] = volume;
        return r;
    }

    // Reads the member account at the time of the call, so a test that logs in again and assigns
    // it trades for the new one.
    Json::Value Insert(const Json::Value& request) { return Engine()->InsertOrder(account, request); }

    // The order as the engine reports it now.
    Json::Value OrderOf(const Json::Value& answer)
    {
        // Asks for the account's orders without a filter and looks for the answer's order number,
        // so finished and rejected orders are found as well. Another account's order is not.
        for (const auto& o : Engine()->QueryOrders(account, Json::Value(), Json::Value()))
            if (o["159"] == answer["159"])
                return o;
        // An unknown number gives null, whose members read as empty text, so the caller's
        // expectation fails instead of the test crashing.
        return Json::Value();
    }

    // "135" is the quantity held and "137" the part still free to close. The records are summed
    // because one direction can have several, one for each hedge flag.
    int Held(const char* direction, const char* member = "135")
    {
        Json::Value filter(Json::objectValue);
        filter["63"] = "RB2701";  // codes match ignoring case
        filter["112"] = direction;
        int total = 0;
        for (const auto& p : Engine()->QueryPositions(account, filter, Json::Value()))
            total += std::stoi(p[member].asString());
        return total;
    }

    Json::Value account;
};

TEST_F(ExchangeTest, OrdersFillAsFarAsTheMarketCrossesThem)
{
    // The last columns are the filled and still pending lots of the order, then the long and short
    // lots the account holds afterwards.
    const struct {
        const char *direction, *price, *quantity, *time, *volume, *type;
        const char* status;
        int filled, pending, longQty, shortQty;
    } kCases[] = {
        {"0", "3501", "2", "3", "1", "", "filled", 2, 0, 2, 0},     // crosses the ask
        {"0", "3500", "2", "3", "1", "", "pending", 0, 2, 0, 0},    // rests below it
        {"0", "3501", "8", "3", "1", "", "partial", 5, 3, 5, 0},    // the ask holds 5 lots
        {"0", "3501", "8", "1", "1", "", "cancelled", 5, 0, 5, 0},  // FAK: the rest is cancelled
        {"0", "3501", "8", "1", "3", "", "cancelled", 0, 0, 0, 0},  // FOK: all or nothing
        {"0", "3501", "5", "1", "3", "", "filled", 5, 0, 5, 0},     // FOK that can be met
        {"0", "3500", "2", "1", "1", "", "cancelled", 0, 0, 0, 0},  // FAK that does not cross
        {"0", "", "2", "3", "1", "1", "filled", 2, 0, 2, 0},        // a price type without a price
        {"1", "3499", "1", "3", "1", "", "filled", 1, 0, 0, 1},     // sell crosses the bid
        {"1", "3400", "9", "3", "1", "", "partial", 5, 4, 0, 5},
    };
    for (const auto& c : kCases) {
        // A new terminal for each row: fills take lots off the quoted depth, so the five ask lots
        // used by one row would be missing for the next, and the position checks expect to start
        // from nothing.
        host->Shutdown();
        host = ZT::TerminalHost::Create(ZT::HostOptions{1, false});
        std::wstring error;
        Model().contracts.Define(J(R"({"code":"rb2701","exchange":"SHFE","tick":1,"multiplier":10})"), error);
        Quote(R"({"last":3500,"bid":3499,"ask":3501,"bidVolume":5,"askVolume":5})");
        // The account belongs to the terminal it logged in to, so the login has to be repeated for
        // the new one.
        account = Login("F1");
        const Json::Value answer = Insert(Request(c.direction, "0", c.price, c.quantity, c.time, c.volume, c.type));
        const std::string label =
            std::string(c.direction) + "@" + c.price + " x" + c.quantity + " " + c.time + c.volume;
        // A FOK that cannot be met and a FAK that does not cross are still accepted, with error
        // code 0; they end as cancelled, not as rejected.
        ASSERT_EQ(answer["ErrorCode"].asInt(), 0) << label << ": " << answer["ErrorText"].asString();
        const Json::Value order = OrderOf(answer);
        EXPECT_EQ(order["OrderStatus"].asString(), c.status) << label;
        EXPECT_EQ(order["132"].asString(), std::to_string(c.filled)) << label;
        // In an order's record "130" is what still waits, not what was asked for. The FAK for 8
        // lots fills 5 and cancels 3, so it reads 5 filled and 0 pending.
        EXPECT_EQ(order["130"].asString(), std::to_string(c.pending)) << label;
        EXPECT_EQ(order["CanBeCancelled"].asBool(), c.pending > 0) << label;
        EXPECT_EQ(Held("0"), c.longQty) << label;
        EXPECT_EQ(Held("1"), c.shortQty) << label;
    }
}

TEST_F(ExchangeTest, RefusesRequestsItCannotTake)
{
    // These three start as valid requests and change a single thing, so that the expected reason
    // is the one fault in them.
    Json::Value unknown = Request("0", "0", "3501", "1");
    unknown["63"] = "rb9999";
    Json::Value arbitrage = Request("0", "0", "3501", "1");
    arbitrage["119"] = "4";
    // 72000 is a multiple of cu2702's tick of 10, so the price gives no ground for refusal and the
    // time condition is what remains.
    Json::Value noFok = Request("0", "0", "72000", "1", "1", "3");
    noFok["63"] = "cu2702";
    const struct {
        const char* label;
        Json::Value request;
        const char* reason;
    } kCases[] = {
        {"off tick", Request("0", "0", "3500.5", "1"), "报单价格不是最小变动价位的整数倍"},
        {"no quantity", Request("0", "0", "3501", "0"), "报单数量无效"},
        {"text quantity", Request("0", "0", "3501", "lots"), "报单数量无效"},
        {"bad direction", Request("5", "0", "3501", "1"), "买卖方向无效"},
        {"bad price", Request("0", "0", "35O1", "1"), "报单价格无效"},
        {"negative price", Request("0", "0", "-5", "1"), "报单价格无效"},
        {"no price at all", Request("0", "0", "", "1"), "报单价格无效"},
        {"nothing to close", Request("1", "1", "3499", "1"), "可平仓位不足"},
        {"funds", Request("0", "0", "3501", "100000"), "可用资金不足"},
        {"unknown contract", unknown, "合约不存在"},
        {"hedge flag", arbitrage, "投机套保标志无效"},
        {"FOK not offered", noFok, "合约不支持该时间条件"},
        {"not a request", Json::Value("order"), "报单请求无效"},
    };
    // The rows share one terminal, which works because a refusal leaves positions and depth alone.
    // The funds row would need 3501 x 10 x 0.1 x 100000, about 350 million, as margin.
    for (const auto& c : kCases) {
        const Json::Value answer = Insert(c.request);
        EXPECT_NE(answer["ErrorCode"].asInt(), 0) << c.label;
        EXPECT_EQ(answer["ErrorText"].asString(), c.reason) << c.label;
    }
    // Both sides together, so that a position opened by mistake in either direction shows.
    EXPECT_EQ(Held("0") + Held("1"), 0);
    EXPECT_EQ(Engine()
                  ->InsertOrder(J(R"({"EAccountID":{"67":"8","AccountID":"nobody"}})"),
                                Request("0", "0", "3501", "1"))["ErrorText"]
                  .asString(),
              "账号未登录");
    // Comes last, since from here on the connection is the reason for refusing. The request itself
    // is one the exchange would otherwise fill.
    Model().SetTradeConnected(false);
    EXPECT_EQ(Insert(Request("0", "0", "3501", "1"))["ErrorText"].asString(), "交易未连接");
}

TEST_F(ExchangeTest, RestingOrdersFillAtTheirPriceWhenTheMarketComesToThem)
{
    // Both orders open and rest: the buy at 3500 is below the ask of 3501, the sell at 3510 above
    // the bid of 3499.
    const Json::Value buy = Insert(Request("0", "0", "3500", "3"));
    const Json::Value sell = Insert(Request("1", "0", "3510", "2"));
    EXPECT_EQ(OrderOf(buy)["OrderStatus"].asString(), "pending");
    // The ask falls through the buy's price with 2 lots, so 2 of its 3 fill. The bid of 3497 stays
    // far from the sell.
    Quote(R"({"bid":3497,"ask":3498,"askVolume":2})");
    EXPECT_EQ(OrderOf(buy)["OrderStatus"].asString(), "partial");
    EXPECT_EQ(OrderOf(buy)["130"].asString(), "1");
    const auto fills = Events("fill");
    ASSERT_EQ(fills.size(), 1u);
    // A resting order fills at its own 3500, not at the better 3498 now quoted. "162" is the price
    // of the fill and "163" its lots.
    EXPECT_EQ(fills[0]["162"].asString(), "3500");
    EXPECT_EQ(fills[0]["163"].asString(), "2");
    EXPECT_EQ(OrderOf(sell)["OrderStatus"].asString(), "pending");
    // Now the bid reaches the sell at 3510 with more than its 2 lots, while the ask of 3511 is out
    // of the buy's reach.
    Quote(R"({"bid":3510,"ask":3511,"bidVolume":10})");
    EXPECT_EQ(OrderOf(sell)["OrderStatus"].asString(), "filled");
}

TEST_F(ExchangeTest, FillsTakeTheDepthUntilTheQuoteMovesOn)
{
    // Takes 4 of the 5 ask lots; the next order takes the last one.
    Insert(Request("0", "0", "3501", "4"));
    EXPECT_EQ(ZT::AskVolume(Model().contracts.Find(L"SHFE", L"rb2701")->quote), 1);
    Insert(Request("0", "0", "3501", "1"));
    // A FAK, so with nothing left on the ask it ends at once with 0 filled instead of resting and
    // being filled by a later tick.
    const Json::Value second = Insert(Request("0", "0", "3501", "1", "1", "1"));
    EXPECT_EQ(OrderOf(second)["132"].asString(), "0") << "the ask was taken";
    // Seeding before the tick makes the random price step the same on each run.
    Model().Seed(3);
    Model().Tick(1);
    ZT::Contract* c = Model().contracts.Find(L"SHFE", L"rb2701");
    // The contract's own count and the one in the quote record are checked apart: a tick has to
    // refill both, or the engine and the panel would see different depths.
    EXPECT_EQ(c->askVolume, 5);
    EXPECT_EQ(ZT::AskVolume(c->quote), 5) << "the record shows the book";
    EXPECT_EQ(c->quote.ask1 - c->quote.bid1, 2) << "one tick either side of the last price";
}

TEST_F(ExchangeTest, LimitPricesBoundOrdersAndTheWalk)
{
    // 10% either side of the previous settlement, on the tick.
    Quote(R"({"preSettle":3485})");
    ZT::Contract* c = Model().contracts.Find(L"SHFE", L"rb2701");
    // 3485 x 1.1 is 3833.5 and 3485 x 0.9 is 3136.5. Both round inwards to the tick, to 3833 and
    // 3137, so the band does not reach beyond 10%.
    EXPECT_EQ(ZT::UpperLimit(c->quote), 3833);
    EXPECT_EQ(ZT::LowerLimit(c->quote), 3137);
    // One tick past each limit is refused, and an order exactly at the limit is taken.
    EXPECT_EQ(Insert(Request("0", "0", "3834", "1"))["ErrorText"].asString(), "报单价格超出涨跌停板");
    EXPECT_EQ(Insert(Request("1", "0", "3136", "1"))["ErrorText"].asString(), "报单价格超出涨跌停板");
    EXPECT_EQ(Insert(Request("0", "0", "3833", "1"))["ErrorCode"].asInt(), 0);
    // The ask starts on the upper limit and the band is ten ticks wide, so a walk that ignored the
    // limits would soon leave it in 50 steps.
    Quote(R"({"last":3504,"bid":3503,"ask":3505,"upperLimit":3505,"lowerLimit":3495})");
    for (int i = 0; i < 50; ++i) {
        Model().Tick(1);
        EXPECT_LE(c->quote.ask1, 3505);
        EXPECT_GE(c->quote.bid1, 3495);
    }
    std::wstring error;
    // An upper limit below the lower one would leave no price to trade at, so the quote is refused
    // as a whole.
    EXPECT_FALSE(Model().SetQuote(L"rb2701", J(R"({"upperLimit":3000,"lowerLimit":3100})"), error));
}

TEST_F(ExchangeTest, CancelsOnlyLiveOrdersOfTheAccount)
{
    // One order below the ask that rests and one at the ask that fills, so the query for
    // cancellable orders must tell them apart.
    const Json::Value resting = Insert(Request("0", "0", "3490", "1"));
    const Json::Value filled = Insert(Request("0", "0", "3501", "1"));
    Json::Value live(Json::arrayValue);
    for (const auto& o : Engine()->QueryOrders(account, Json::Value(), J(R"({"CanBeCancelled":true})"))) live.append(o);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]["159"], resting["159"]);
    const Json::Value other = Login("F2");
    // Has to come before the owner's cancel. Afterwards the order is no longer live and 4 would be
    // the answer for that reason, whoever asked.
    EXPECT_EQ(Engine()->CancelOrders(other, live), 4) << "another account's order";
    EXPECT_EQ(Engine()->CancelOrders(account, live), 1);
    EXPECT_EQ(OrderOf(resting)["OrderStatus"].asString(), "cancelled");
    EXPECT_EQ(Engine()->CancelOrders(account, live), 4) << "already cancelled";
    // A filled order together with a number that was not given out: with no live order in the list
    // the whole call answers 4.
    Json::Value both(Json::arrayValue);
    both.append(OrderOf(filled));
    both.append(J(R"({"159":"00000077"})"));
    EXPECT_EQ(Engine()->CancelOrders(account, both), 4);
    // A number in place of the list is refused with the same code and does not throw.
    EXPECT_EQ(Engine()->CancelOrders(account, Json::Value(3)), 4);
    EXPECT_TRUE(Engine()->QueryOrders(account, Json::Value(), J(R"({"CanBeCancelled":true})"))->empty());
}

TEST_F(ExchangeTest, PendingClosesHoldTheAvailableQuantity)
{
    std::wstring error;
    ASSERT_TRUE(
        Model().exchange.AddPosition(J(R"({"code":"rb2701","direction":"0","quantity":3,"price":3400})"), error));
    EXPECT_EQ(Held("0"), 3);
    EXPECT_EQ(Held("0", "137"), 3);
    // A sell that closes, priced at 3600 above the bid so that it rests. The position keeps its 3
    // lots, but 2 are now spoken for and 1 is free.
    const Json::Value close = Insert(Request("1", "1", "3600", "2"));
    EXPECT_EQ(Held("0"), 3);
    EXPECT_EQ(Held("0", "137"), 1);
    // One lot is free and two are asked for, so a second pending close cannot sell the same lots
    // again.
    EXPECT_EQ(Insert(Request("1", "1", "3600", "2"))["ErrorText"].asString(), "可平仓位不足");
    Json::Value list(Json::arrayValue);
    list.append(OrderOf(close));
    // The cancel releases the 2 lots, bringing the free quantity back to 3.
    EXPECT_EQ(Engine()->CancelOrders(account, list), 1);
    EXPECT_EQ(Held("0", "137"), 3);

    // Closing 2 at 3499 realises (3499 - 3400) x 2 x 10.
    const double before = Model().exchange.FindAccount(account)->balance;
    Insert(Request("1", "1", "3499", "2"));
    EXPECT_EQ(Held("0"), 1);
    EXPECT_DOUBLE_EQ(Model().exchange.FindAccount(account)->balance - before, 1980.0);
    // An automatic offset closes what the other side holds, and opens beyond it.
    Insert(Request("1", "2", "3499", "1"));
    // The long side's last lot is closed by the automatic offset. The sells from the 1980 check on
    // take 2, 1 and 1 of the 5 bid lots, so they fill at once.
    EXPECT_EQ(Held("0"), 0);
    Insert(Request("1", "2", "3499", "1"));
    // Nothing is left to close, so the same request now opens a short lot.
    EXPECT_EQ(Held("1"), 1);
}

TEST_F(ExchangeTest, MaxOpenFollowsFundsPriceAndTheHedgeFlagsMarginRate)
{
    const Json::Value small = Login("F3", 100000.0);
    const Json::Value contract = J(R"({"ExchangeCode":"SHFE","ContractCode":"rb2701"})");
    // With 100000 in funds, a lot at 3500 needs 3500 x 10 x 0.1 = 3500, giving 28 whole lots.
    // Hedge flag "3" doubles the rate to 0.2 and leaves 14. A price of 0 must not divide by zero,
    // and 1e300 must not overflow the count; both answer 0.
    const struct {
        const char* hedge;
        double price;
        int lots;
    } kCases[] = {{"1", 3500, 28}, {"3", 3500, 14}, {"1", 3333, 30}, {"1", 0, 0}, {"1", 1e300, 0}};
    for (const auto& c : kCases) {
        // Widens the single character of the flag by copying a range of one, so a flag in this
        // table must be one character long.
        const std::wstring hedge(c.hedge, c.hedge + 1);
        EXPECT_EQ(Engine()->QueryMaxOpen(small, contract, L"0", hedge, c.price), c.lots) << c.hedge << " " << c.price;
    }
    EXPECT_DOUBLE_EQ(Engine()->GetMarginRate(small, contract, L"3"), 0.2);
    EXPECT_DOUBLE_EQ(Engine()->GetMarginRate(small, contract, L"1"), 0.1);
    // An unknown contract has a rate of exactly 0, not the default of some other contract.
    EXPECT_EQ(Engine()->GetMarginRate(small, J(R"({"54":"SHFE","63":"zz"})"), L"1"), 0.0);
    // A resting open order's margin is no longer available.
    Engine()->InsertOrder(small, Request("0", "0", "3500", "10"));
    // Ten lots at 3500 freeze 35000. The remaining 65000 pay for 18 lots, where 28 were possible
    // before.
    EXPECT_EQ(Engine()->QueryMaxOpen(small, contract, L"0", L"1", 3500), 18);
    // An account that is not logged in has no room to open and gets 0 instead of an error.
    EXPECT_EQ(Engine()->QueryMaxOpen(J(R"({"EAccountID":{}})"), contract, L"0", L"1", 3500), 0);
}

// The funds keep a running total of the live orders' frozen margin: it must
// agree with the orders through partial fills, cancels and a save and load,
// and be exactly nothing once no order is live.
TEST_F(ExchangeTest, FrozenMarginFollowsTheLiveOrders)
{
    const Json::Value trader = Login("F4", 100000.0);
    // A bare pointer into the exchange's accounts. It is looked up again after each step that
    // could replace them, above all the load.
    auto* a = Model().exchange.FindAccount(trader);
    ASSERT_NE(a, nullptr);
    // Adds up the frozen margin from the orders themselves, as an independent figure to hold
    // against the running total. It captures the pointer by reference and so uses the account
    // looked up last.
    auto frozenByOrders = [&] {
        double sum = 0.0;
        for (const auto& o : Model().exchange.Orders())
            if (o.IsLive() && o.account == a->id)
                sum += o.frozenMargin;
        return sum;
    };
    auto expectAgrees = [&](const char* when) {
        // The lookup has to come before both sums, since they compare against this account's id.
        a = Model().exchange.FindAccount(trader);
        double positions = 0.0;
        for (const auto& p : Model().exchange.Positions())
            if (p.account == a->id)
                positions += p.margin;
        // Available funds are the balance less the margin of positions and of live orders. The
        // tolerance allows for rounding, as the two sides add their terms in a different order.
        EXPECT_NEAR(Model().exchange.Available(*a), a->balance - positions - frozenByOrders(), 1e-6) << when;
    };
    const Json::Value resting = Engine()->InsertOrder(trader, Request("0", "0", "3400", "4"));
    const Json::Value crossing = Engine()->InsertOrder(trader, Request("0", "0", "3502", "8"));  // 5 fill, 3 rest
    expectAgrees("after a partial fill");
    // Both resting orders are priced at or above the new ask of 3400. The one placed first takes
    // the 2 lots, which leaves it partly filled.
    Quote(R"({"last":3400,"bid":3399,"ask":3400,"bidVolume":5,"askVolume":2})");  // 2 of the resting fill
    expectAgrees("after a resting order filled in part");
    Json::Value saved = Model().exchange.Save();
    std::wstring error;
    // Loading its own saved state must bring back the running total as well; if it were lost or
    // counted twice, the next comparison would differ.
    ASSERT_TRUE(Model().exchange.Load(saved, error)) << WideToUtf8(error);
    expectAgrees("after a load");
    Json::Value both(Json::arrayValue);
    both.append(resting);
    both.append(crossing);
    Engine()->CancelOrders(trader, both);
    a = Model().exchange.FindAccount(trader);
    EXPECT_EQ(a->liveOrders, 0);
    // Compared exactly on purpose. Adding and subtracting doubles can leave a tiny remainder,
    // which would then stay in the funds for good.
    EXPECT_EQ(a->liveFrozenMargin, 0.0) << "exactly nothing, not a rounding rest";
    expectAgrees("after the cancels");
}

// The numbers of a query's answer, in its order: "3 5" for orders 3 and 5.
std::string Numbers(const Json::Value& records)
{
    std::string out;
    // Order numbers are text padded with zeros, such as "00000077"; reading them as decimal
    // numbers drops the padding.
    for (const auto& r : records) out += (out.empty() ? "" : " ") + std::to_string(std::stoll(r["159"].asString()));
    return out;
}

// The panel asks for the live orders of its contract; the answer holds the
// account's live orders there as the filter names them, in the order placed,
// whatever rests on other contracts, hedge flags or accounts.
TEST_F(ExchangeTest, LiveOrdersOfAContractAnswerAsTheFilterNamesThem)
{
    // The same price as order 1 but another hedge flag, so a filter that overlooked the flag would
    // return both.
    Json::Value hedging = Request("0", "0", "3490", "1");
    hedging["119"] = "3";
    Json::Value copper = Request("0", "0", "72000", "1");
    copper["63"] = "cu2702";
    Insert(Request("0", "0", "3490", "1"));                              // 1
    // Cancelled before the queries. Number 2 must therefore be missing from the answers, even
    // where the filter names its contract and direction.
    const Json::Value sell = Insert(Request("1", "0", "3510", "1"));     // 2, cancelled below
    Insert(copper);                                                      // 3
    Insert(hedging);                                                     // 4
    // The number 5 comes from the same count as the first account's orders, which is why that
    // account's own numbers have a gap.
    Engine()->InsertOrder(Login("F2"), Request("0", "0", "3490", "1"));  // 5, another account's
    Insert(Request("0", "0", "3501", "1"));                              // 6, filled
    Insert(Request("0", "0", "3491", "1"));                              // 7
    Insert(Request("1", "0", "3512", "1"));                              // 8
    Json::Value cancel(Json::arrayValue);
    cancel.append(sell);
    // Asserted, since with order 2 still live several of the expected lists would be wrong for a
    // reason unrelated to filters.
    ASSERT_EQ(Engine()->CancelOrders(account, cancel), 1);
    // Codes and exchanges match ignoring case. The wrong exchange or an unknown code gives an
    // empty answer, while a member that is null or absent does not narrow it.
    const struct {
        const char* filter;
        const char* numbers;
    } kCases[] = {
        {R"({"63":"rb2701"})", "1 4 7 8"},
        {R"({"54":"shfe","63":"RB2701","119":"1"})", "1 7 8"},
        {R"({"63":"rb2701","112":"1"})", "8"},
        {R"({"63":"rb2701","112":"0","119":"3"})", "4"},
        {R"({"54":"SHFE","63":"cu2702"})", "3"},
        {R"({"54":"DCE","63":"rb2701"})", ""},
        {R"({"63":"rb9999"})", ""},
        {R"({"63":null,"119":"1"})", "1 3 7 8"},
        {R"({})", "1 3 4 7 8"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Numbers(Engine()->QueryOrders(account, J(c.filter), J(R"({"CanBeCancelled":true})"))), c.numbers)
            << c.filter;
}

// Resting orders take a market that comes to them in the order they were
// placed, whichever account placed them.
TEST_F(ExchangeTest, RestingOrdersOfEveryAccountFillInTheOrderPlaced)
{
    // Three buys at the same price, with the other account's placed between the two of this one,
    // so filling account by account would give a different result.
    const Json::Value other = Login("F2");
    const Json::Value first = Insert(Request("0", "0", "3490", "2"));
    const Json::Value second = Engine()->InsertOrder(other, Request("0", "0", "3490", "2"));
    const Json::Value third = Insert(Request("0", "0", "3490", "2"));
    // Three lots for three orders of two: the first takes 2, the other account's takes 1 and the
    // third gets none.
    Quote(R"({"bid":3489,"ask":3490,"askVolume":3})");
    EXPECT_EQ(OrderOf(first)["132"].asString(), "2");
    EXPECT_EQ(OrderOf(third)["132"].asString(), "0");
    // OrderOf looks at the first account alone, so the other account's order is searched for here.
    Json::Value live;
    for (const auto& o : Engine()->QueryOrders(other, Json::Value(), Json::Value()))
        if (o["159"] == second["159"])
            live = o;
    EXPECT_EQ(live["132"].asString(), "1");
}

// One side of a contract holds at most 10^8 lots with what its live orders
// still open; cancels, fills and closing orders move the room as they go.
TEST_F(ExchangeTest, PositionLotsCountWhatTheLiveOrdersStillOpen)
{
    // The margin for 10^8 lots at 3400 is 3.4 x 10^11, so the funds must be far larger for the lot
    // limit to be the one that refuses.
    const Json::Value rich = Login("F5", 1e15);
    auto insert = [&](const char* direction, const char* offset, const char* price, const char* lots) {
        return Engine()->InsertOrder(rich, Request(direction, offset, price, lots));
    };
    Json::Value placed(Json::arrayValue);
    // 99 orders of a million lots and one of 999999 make 99999999, one lot short of the limit.
    for (int i = 0; i < 99; ++i) placed.append(insert("0", "0", "3400", "1000000"));
    const Json::Value last = insert("0", "0", "3400", "999999");
    ASSERT_EQ(last["ErrorCode"].asInt(), 0);
    // Two lots would pass the limit by one. The refusal must not use up the last place, which the
    // single lot below then takes.
    EXPECT_EQ(insert("0", "0", "3400", "2")["ErrorText"].asString(), "持仓数量超限");
    EXPECT_EQ(insert("1", "0", "3600", "1000000")["ErrorCode"].asInt(), 0) << "the other side has its own room";
    EXPECT_EQ(insert("0", "0", "3400", "1")["ErrorCode"].asInt(), 0) << "room for one lot";
    EXPECT_EQ(insert("0", "0", "3400", "1")["ErrorText"].asString(), "持仓数量超限");
    Json::Value one(Json::arrayValue);
    one.append(placed[0]);
    ASSERT_EQ(Engine()->CancelOrders(rich, one), 1);
    // Cancelling one of the million-lot orders frees exactly its size, so a new one of that size
    // fits and fills the side up again.
    EXPECT_EQ(insert("0", "0", "3400", "1000000")["ErrorCode"].asInt(), 0) << "a cancel gives its lots back";
    EXPECT_EQ(insert("0", "0", "3400", "1")["ErrorText"].asString(), "持仓数量超限");
    // 3 lots of a resting order fill: the position holds them, the order no longer.
    Quote(R"({"bid":3399,"ask":3400,"askVolume":3})");
    // The 3 filled lots moved from the live orders to the position, so the sum is still 10^8.
    // Counting them in both places, or in neither, would be wrong.
    EXPECT_EQ(insert("0", "0", "3400", "1")["ErrorText"].asString(), "持仓数量超限");
    // Selling 3 to close frees them once filled.
    Quote(R"({"bid":3401,"ask":3402,"bidVolume":3,"askVolume":0})");
    // The sell takes the 3 lots of the bid at 3401 and closes the position. With an ask volume of
    // 0 the resting buys do not fill meanwhile.
    EXPECT_EQ(insert("1", "1", "3401", "3")["ErrorCode"].asInt(), 0);
    // Exactly the 3 lots given back can be opened again; the single lot after that is one too
    // many.
    EXPECT_EQ(insert("0", "0", "3390", "3")["ErrorCode"].asInt(), 0);
    EXPECT_EQ(insert("0", "0", "3390", "1")["ErrorText"].asString(), "持仓数量超限");
}

// A position that closes leaves the others where the queries and the fills
// find them.
TEST_F(ExchangeTest, PositionsStayFoundAsOthersClose)
{
    std::wstring error;
    // The position that closes first is also the first one entered, so the other two are the ones
    // whose place could shift.
    for (const char* p : {R"({"code":"rb2701","direction":"0","quantity":2,"price":3400})",
                          R"({"code":"cu2702","direction":"0","quantity":1,"price":72000})",
                          R"({"code":"rb2701","direction":"1","quantity":4,"price":3600})"})
        ASSERT_TRUE(Model().exchange.AddPosition(J(p), error)) << p;
    Insert(Request("1", "1", "3499", "2"));
    EXPECT_EQ(Held("0"), 0);
    EXPECT_EQ(Held("1"), 4);
    // The copper position must still be found by its contract once the entry before it is gone.
    EXPECT_EQ(Engine()->QueryPositions(account, J(R"({"63":"cu2702"})"), Json::Value()).size(), 1u);
    // Buying with the close offset reduces the short side from 4 to 3, which shows that a fill
    // finds its position too, not just a query.
    Insert(Request("0", "1", "3501", "1"));
    EXPECT_EQ(Held("1"), 3) << "the short side closes";
    // A quantity of 0 sets the position to nothing: the 3 short lots are gone afterwards. This is
    // a second way for a position to leave, beside closing by a trade.
    ASSERT_TRUE(Model().exchange.AddPosition(J(R"({"code":"rb2701","direction":"1","quantity":0})"), error));
    EXPECT_EQ(Held("1"), 0);
    const Json::Value copper = Engine()->QueryPositions(account, J(R"({"63":"CU2702"})"), Json::Value());
    ASSERT_EQ(copper.size(), 1u);
    EXPECT_EQ(copper[0]["135"].asString(), "1");
}

// A kept answer's version names what it holds: asked again unchanged, or
// after a send that filled at once, it is the same; any change, another
// filter or another contract gives another.
TEST_F(ExchangeTest, ALiveOrdersAnswerKeepsItsVersionWhileItHoldsTheSame)
{
    Quote(R"({"bid":3499,"ask":3501,"bidVolume":5,"askVolume":5})");
    const Json::Value resting = Insert(Request("0", "0", "3490", "1"));
    const Json::Value live = J(R"({"CanBeCancelled":true})");
    const Json::Value contract = J(R"({"54":"SHFE","63":"rb2701"})");
    // The version belongs to the answer as a whole, so the lambda asks with the same options and
    // varies the filter alone.
    auto version = [&](const Json::Value& filter) { return Engine()->QueryOrders(account, filter, live).Version(); };
    const uint64_t first = version(contract);
    // 0 means the answer carries no version, and two such answers would compare as equal without
    // proving a thing.
    ASSERT_NE(first, 0u);
    EXPECT_EQ(version(contract), first) << "asked again";
    Insert(Request("0", "0", "3501", "1"));  // fills at once
    // The order came and went between the two queries without resting, so what the answer holds is
    // unchanged and a reader may keep what it made of it.
    EXPECT_EQ(version(contract), first) << "after a send that filled at once";
    Insert(Request("0", "0", "3489", "1"));
    const uint64_t more = version(contract);
    EXPECT_NE(more, first) << "a new order rests";
    const Json::Value both = J(R"({"54":"SHFE","63":"rb2701","112":"0"})");
    // The resting orders are both buys, so this filter picks the same ones; the version must
    // differ all the same.
    EXPECT_NE(version(both), more) << "another filter";
    Json::Value one(Json::arrayValue);
    one.append(OrderOf(resting));
    Engine()->CancelOrders(account, one);
    const uint64_t cancelled = version(contract);
    EXPECT_NE(cancelled, more) << "an order cancelled";
    // One order rests now as at the start, but a different one. A version derived from the number
    // of orders would repeat here.
    EXPECT_NE(cancelled, first);
}

// A query that names a contract answers from the exchange's index of it (and
// its live orders, when it names the exchange too, from a list kept built);
// one that names none reads every live order and position. Over a random
// session of two accounts trading two contracts, each filtered answer is the
// unfiltered one with the filter applied, and an answer someone still holds
// stays what it was when it was given. Every order's last notice, and its
// record in a query of all orders, is the order as it stands.
TEST_F(ExchangeTest, ContractQueriesAgreeWithTheWholeSession)
{
    const Json::Value accounts[] = {account, Login("F2")};
    // A fixed seed, so that a failure at some step can be met again on the next run.
    std::mt19937 random(20261225);
    // Gives 0 to n - 1. n must be above zero, which is why the cancel step first checks that there
    // are live orders.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // The plain filter that the answers are measured against; a null pointer leaves that member
    // unchecked. The exchange is not looked at, because both contracts are on SHFE and the filters
    // name just that one, in two spellings.
    auto matches = [](const Json::Value& record, const char* code, const char* hedge, const char* direction) {
        return ZT::SameCode(Utf8ToWide(record["63"].asString()), Utf8ToWide(code)) &&
               (hedge == nullptr || record["119"].asString() == hedge) &&
               (direction == nullptr || record["112"].asString() == direction);
    };
    std::vector<std::pair<ZI::SharedJson, Json::Value>> held;  // answers kept from the step before
    std::map<uint64_t, Json::Value> versions;                  // what each version named
    auto compare = [&](int step) {
        // The exchange has changed since these were taken, so an answer that shared storage with
        // the kept list and was edited in place would differ from its copy here.
        for (const auto& [answer, given] : held) ASSERT_EQ(*answer, given) << "held from step " << step - 1;
        held.clear();
        std::map<std::string, Json::Value> reported;
        // Later notices overwrite earlier ones of the same order, leaving the last. The copy is by
        // value because "ev", which the order record does not have, is removed from it.
        for (Json::Value notice : Events("order")) {
            notice.removeMember("ev");
            reported[notice["159"].asString()] = notice;
        }
        for (const ZT::Order& o : Model().exchange.Orders()) {
            const Json::Value record = ZT::BuildOrderRecord(o);
            // An order without any notice makes the lookup insert null, which then fails the
            // comparison.
            ASSERT_EQ(reported[record["159"].asString()], record) << "step " << step;
        }
        for (const Json::Value& a : accounts)
            for (const Json::Value& record : Engine()->QueryOrders(a, Json::Value(), Json::Value()))
                ASSERT_EQ(reported[record["159"].asString()], record) << "step " << step;
        for (const Json::Value& a : accounts) {
            const Json::Value live = Engine()->QueryOrders(a, Json::Value(), J(R"({"CanBeCancelled":true})"));
            const Json::Value positionsHeld = Engine()->QueryPositions(a, Json::Value(), Json::Value());
            // 3 spellings of a code, 3 exchanges, 3 hedge flags and 2 directions make 54 filters
            // for each account at each step.
            for (const char* code : {"rb2701", "RB2701", "cu2702"})
                for (const char* exchange : {static_cast<const char*>(nullptr), "SHFE", "shfe"})
                    for (const char* hedge : {static_cast<const char*>(nullptr), "1", "3"})
                        for (const char* direction : {static_cast<const char*>(nullptr), "1"}) {
                            Json::Value filter(Json::objectValue);
                            filter["63"] = code;
                            if (exchange != nullptr)
                                filter["54"] = exchange;
                            if (hedge != nullptr)
                                filter["119"] = hedge;
                            if (direction != nullptr)
                                filter["112"] = direction;
                            Json::Value orders(Json::arrayValue), positions(Json::arrayValue);
                            for (const auto& o : live)
                                if (matches(o, code, hedge, direction))
                                    orders.append(o);
                            for (const auto& p : positionsHeld)
                                if (matches(p, code, hedge, direction))
                                    positions.append(p);
                            const std::string where = "step " + std::to_string(step) + " " + ZT::CompactJson(filter);
                            const ZI::SharedJson answer =
                                Engine()->QueryOrders(a, filter, J(R"({"CanBeCancelled":true})"));
                            ASSERT_EQ(*answer, orders) << where;
                            if (answer.Version() != 0) {
                                // emplace keeps the entry already there, so a version met before
                                // is compared with what it named the first time.
                                const auto named = versions.emplace(answer.Version(), *answer).first;
                                ASSERT_EQ(named->second, *answer) << where << ": another answer had its version";
                            }
                            ASSERT_EQ(Engine()->QueryPositions(a, filter, Json::Value()), positions) << where;
                            // Keeps about one in four of the answers that name the exchange, with
                            // a separate copy of the expected content, for the check at the next
                            // step.
                            if (exchange != nullptr && pick(4) == 0)
                                held.emplace_back(answer, orders);
                        }
        }
    };
    std::wstring error;
    for (int step = 0; step < 250; ++step) {
        const Json::Value& a = accounts[pick(2)];
        // Three of the six numbers send an order, so the session places more than it cancels and
        // live orders build up for the filters to work on.
        switch (pick(6)) {
            case 0:
            case 1:
            case 2: {
                const bool copper = pick(3) == 0;
                // Prices lie around the market, 3498 to 3502 for rb2701, so that some orders cross
                // and some rest. The offset is drawn freely and closes without a position are
                // refused; those refusals are part of the session.
                Json::Value r = Request(pick(2) == 0 ? "0" : "1", std::to_string(pick(3)).c_str(),
                                        std::to_string(copper ? 71990 + 10 * pick(3) : 3498 + pick(5)).c_str(),
                                        std::to_string(1 + pick(4)).c_str());
                if (copper)
                    r["63"] = "cu2702";
                r["119"] = pick(2) == 0 ? "1" : "3";
                Engine()->InsertOrder(a, r);
                break;
            }
            case 3: {
                const Json::Value live = Engine()->QueryOrders(a, Json::Value(), J(R"({"CanBeCancelled":true})"));
                // Without a live order the step does nothing, and pick is not called with zero.
                if (!live.empty()) {
                    Json::Value one(Json::arrayValue);
                    one.append(live[static_cast<Json::ArrayIndex>(pick(static_cast<int>(live.size())))]);
                    Engine()->CancelOrders(a, one);
                }
                break;
            }
            case 4: {
                // The bid moves between 3496 and 3501 with the ask one tick above, which lets
                // resting orders on either side fill in part or whole from 3 lots.
                const int bid = 3496 + pick(6);
                Quote("{\"bid\":" + std::to_string(bid) + ",\"ask\":" + std::to_string(bid + 1) +
                      ",\"bidVolume\":3,\"askVolume\":3}");
                break;
            }
            case 5: {
                Json::Value d(Json::objectValue);
                d["code"] = pick(2) == 0 ? "rb2701" : "cu2702";
                d["direction"] = pick(2) == 0 ? "0" : "1";
                d["hedge"] = pick(2) == 0 ? "1" : "3";
                // 0 to 3 lots; a 0 removes the position, so that the index loses entries as well
                // as gaining them.
                d["quantity"] = pick(4);
                d["account"] = a;
                Model().exchange.AddPosition(d, error);
                break;
            }
        }
        compare(step);
        // A failed ASSERT inside the lambda leaves the lambda alone. Without this check the
        // session would go on and repeat the failure at later steps.
        if (HasFatalFailure())
            return;
    }
    // Guards against a session in which the comparisons held merely because there was nothing to
    // compare.
    EXPECT_GT(Engine()->QueryOrders(account, Json::Value(), J(R"({"CanBeCancelled":true})"))->size(), 0u);
}

// Keeps messages of several ids in one list, so that their order across ids can be checked. The
// data is copied, since the reference is not assumed to outlast the call.
class StepRecorder : public ZI::MsgHandlerI {
public:
    void OnNotify(long, const Json::Value&, void*) override {}
    void OnMessage(long id, const Json::Value& data, void*) override { messages.push_back({id, data}); }
    std::vector<std::pair<long, Json::Value>> messages;
};

TEST_F(ExchangeTest, ReportsStepDataAndPositionChanges)
{
    Handle<StepRecorder> recorder(new StepRecorder);
    host->Normal().Subscribe(Handle<ZI::MsgHandlerI>(recorder), ZT::kMsgStepData);
    host->Normal().Subscribe(Handle<ZI::MsgHandlerI>(recorder), ZT::kMsgPositionChanged);
    const Json::Value resting = Insert(Request("0", "0", "3490", "1"));
    Json::Value list(Json::arrayValue);
    list.append(OrderOf(resting));
    Engine()->CancelOrders(account, list);
    Insert(Request("0", "0", "3501", "1"));
    std::vector<std::string> seen;
    // Writes each message as a short word, so a mismatch prints as a readable sequence.
    for (const auto& [id, data] : recorder->messages)
        seen.push_back(id == ZT::kMsgStepData ? data["head"]["3"].asString() + ":" + data["record"]["63"].asString()
                                              : "position:" + data["record"]["135"].asString());
    // The sequence is part of the check: for the order that fills, the position message comes
    // before the last two step-data messages, so a handler reading positions then finds the new
    // lot.
    EXPECT_EQ(seen, (std::vector<std::string>{"56005:rb2701", "56006:rb2701", "56005:rb2701", "position:1",
                                              "56007:rb2701", "56005:rb2701"}));
    EXPECT_EQ(Events("order").size(), 4u);
}

// Answers every order report with a further order, as a panel resetting and
// re-ordering from its step-data handler might, and throws once.
class Reorderer : public ZI::MsgHandlerI {
public:
    // The exchange is entered again from inside its own report, so it must not hold iterators or
    // half-finished state while it tells the handlers.
    Reorderer(Handle<ZI::ZRTEngineI> engine, Json::Value account) : m_engine(engine), m_account(account) {}
    void OnNotify(long, const Json::Value&, void*) override {}
    void OnMessage(long, const Json::Value& data, void*) override
    {
        // Counted before the throw, so that it happens on the first call alone.
        if (++calls == 1)
            throw Zenro::Utility::NullHandleException();
        // The inserted order brings reports of its own and with them further calls of this
        // handler; the limit of 20 ends that chain.
        if (placed < 20 && data["head"]["3"].asString() == "56005") {
            ++placed;
            Json::Value r = data["record"];
            // The reported record's "130" is what still waits, which is 0 for a filled order, so a
            // quantity has to be set for the new request.
            r["130"] = "1";
            m_engine->InsertOrder(m_account, r);
        }
    }
    int calls = 0, placed = 0;

private:
    Handle<ZI::ZRTEngineI> m_engine;
    Json::Value m_account;
};

TEST_F(ExchangeTest, HandlersMayTradeWhileTheyAreTold)
{
    Handle<Reorderer> reorderer(new Reorderer(Engine(), account));
    host->Normal().Subscribe(Handle<ZI::MsgHandlerI>(reorderer), ZT::kMsgStepData);
    Insert(Request("0", "0", "3501", "3"));
    EXPECT_EQ(reorderer->placed, 20);
    // 3 lots from the first order and 20 single ones ask for 23 in total. The ask fills 5 of them,
    // which leaves 18 one-lot orders resting.
    EXPECT_EQ(Held("0"), 5) << "the ask's five lots, then resting orders";
    EXPECT_EQ(Engine()->QueryOrders(account, Json::Value(), J(R"({"CanBeCancelled":true})"))->size(), 18u);
    const auto failures = Events("log");
    // The one exception appears as one log event. It did not reach the Insert that caused the
    // report, nor stop the reports after it.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0]["routine"].asString(), "host");
}

TEST_F(ExchangeTest, EveryInsertsAnswerIsObservedAsItIsGiven)
{
    std::vector<Json::Value> observed;
    // The observer gets the answer itself, so both lists of answers can be compared as whole JSON
    // values.
    Model().exchange.SetAnswerObserver([&](const Json::Value& answer) { observed.push_back(answer); });
    const Json::Value taken = Insert(Request("0", "0", "3501", "1"));
    const Json::Value refused = Insert(Request("0", "0", "3501", "0"));
    // The refused order counts too: the observer is told of an answer whether or not the order was
    // taken.
    ASSERT_EQ(observed.size(), 2u);
    EXPECT_EQ(observed[0], taken);
    EXPECT_EQ(observed[1], refused);
    EXPECT_EQ(taken["ErrorCode"].asInt(), 0);
    EXPECT_NE(refused["ErrorCode"].asInt(), 0);
}

TEST_F(ExchangeTest, TimeConditionMaskFollowsTheContractAndPriceType)
{
    // Price type "6" narrows rb2701's 6 to 2, and the contract's own mask already limits cu2702 to
    // 2. A contract can be named by either pair of members, and an unknown one offers nothing.
    const struct {
        const wchar_t* type;
        const char* contract;
        int mask;
    } kCases[] = {{L"1", R"({"54":"SHFE","63":"rb2701"})", 6},
                  {L"6", R"({"54":"SHFE","63":"rb2701"})", 2},
                  {L"", R"({"ExchangeCode":"SHFE","ContractCode":"cu2702"})", 2},
                  {L"1", R"({"54":"SHFE","63":"none"})", 0}};
    for (const auto& c : kCases)
        EXPECT_EQ(Engine()->GetTimeConditionMask(c.type, J(c.contract), Zenro::STKPTR()), c.mask) << c.contract;
}

TEST_F(ExchangeTest, PreTradeLimitsRefuseOneOrderBeyondThem)
{
    // rb2701 has a multiplier of 10: 4 lots at 3501 are worth 140040.
    Model().WriteConfigFromHost(Zenro::Terminal::kOrderSettingsRecord,
                                J(R"({"下单前检查":true,"单笔最大手数":5,"单笔最大金额":140040})"));
    // 4 lots are exactly at the value limit and pass, while 5 at 3501 are worth 175050. The order
    // of 6 lots at 3000 breaks both limits, at 180000, and its reason shows that lots are looked
    // at first.
    const struct {
        const char* label;
        Json::Value request;
        const char* reason;  // empty: taken
        const char* limit;   // what the engine answers before the order is sent
    } kCases[] = {
        {"at both limits", Request("0", "0", "3501", "4"), "", ""},
        {"lots at the limit, value over", Request("0", "0", "3501", "5"), "超过单笔最大金额", "超过单笔最大金额"},
        {"one lot over", Request("0", "0", "3000", "6"), "超过单笔最大手数", "超过单笔最大手数"},
        {"value over at a low price", Request("0", "0", "3000", "5"), "超过单笔最大金额", "超过单笔最大金额"},
        {"a market order counts at the best price", Request("0", "0", "", "5", "3", "1", "1"), "超过单笔最大金额",
         "超过单笔最大金额"},
        {"a sell is limited alike", Request("1", "0", "3499", "7"), "超过单笔最大手数", "超过单笔最大手数"},
        // The price is refused before the value is looked at: that is the reason.
        {"another check first", Request("0", "0", "3000.5", "5"), "报单价格不是最小变动价位的整数倍", ""},
    };
    for (const auto& c : kCases) {
        // Taken before the check and compared before the insert, which itself adds an order.
        const size_t before = Model().exchange.Orders().size();
        EXPECT_EQ(WideToUtf8(Engine()->CheckOrderLimits(account, c.request)), c.limit) << c.label;
        EXPECT_EQ(Model().exchange.Orders().size(), before) << c.label << ": the check sends nothing";
        const Json::Value answer = Insert(c.request);
        EXPECT_EQ(answer["ErrorText"].asString(), c.reason) << c.label;
        // The expected reason doubles as the flag: an empty one means that the order must be taken
        // with code 0.
        EXPECT_EQ(answer["ErrorCode"].asInt() != 0, *c.reason != '\0') << c.label;
        // A refused order is numbered and reported as rejected, as every refusal is.
        if (*c.reason != '\0') {
            // Finding the order at all shows that the refusal was given a number.
            EXPECT_EQ(OrderOf(answer)["OrderStatus"].asString(), "rejected") << c.label;
        }
    }
    Model().SetTradeConnected(false);
    // The check answers for the limits alone, so when another reason would refuse the order first
    // it stays empty.
    EXPECT_EQ(Engine()->CheckOrderLimits(account, Request("0", "0", "3000", "6")), L"")
        << "disconnected is the reason, not the lots";
    // Connected again, because the insert further down expects the lots as its reason.
    Model().SetTradeConnected(true);

    // A record that does not name the lots has the default of 500.
    Model().WriteConfigFromHost(Zenro::Terminal::kOrderSettingsRecord, J(R"({"下单前检查":true})"));
    // 500 lots are still allowed and 501 are not, so the default is the largest size taken.
    EXPECT_EQ(Engine()->CheckOrderLimits(account, Request("0", "0", "3000", "500")), L"");
    EXPECT_EQ(Engine()->CheckOrderLimits(account, Request("0", "0", "3000", "501")), L"超过单笔最大手数");
    EXPECT_EQ(Insert(Request("0", "0", "3000", "23800"))["ErrorText"].asString(), "超过单笔最大手数");
}

TEST(OrderStatus, OneTableGivesTheWordAndTheText)
{
    using ZT::OrderStatus;
    const struct {
        OrderStatus status;
        const wchar_t* word;
        const wchar_t* text;
        bool live;
    } kCases[] = {
        {OrderStatus::kPending, L"pending", L"未成交", true},
        {OrderStatus::kPartial, L"partial", L"部分成交", true},
        {OrderStatus::kFilled, L"filled", L"全部成交", false},
        {OrderStatus::kCancelled, L"cancelled", L"已撤单", false},
        {OrderStatus::kRejected, L"rejected", L"已拒绝", false},
    };
    for (const auto& c : kCases) {
        const std::string label = WideToUtf8(c.word);
        EXPECT_STREQ(c.status.Word(), c.word) << label;
        EXPECT_STREQ(c.status.Text(), c.text) << label;
        EXPECT_EQ(std::wstring(c.status), c.text) << label << ": a list shows the text";
        EXPECT_EQ(c.status.IsLive(), c.live) << label;
        OrderStatus read = OrderStatus::kRejected;
        // The word must be recognised and give back the same status, so what is saved can be
        // loaded. The return value matters for the rejected row, where read already holds the
        // expected status.
        EXPECT_TRUE(OrderStatus::FromWord(c.word, read)) << label;
        EXPECT_EQ(read, c.status) << label;
        // The text is for display and may not be read back as a word.
        EXPECT_FALSE(OrderStatus::FromWord(c.text, read)) << label << ": files hold the word, never the text";
    }
}

TEST_F(ExchangeTest, AnOrderKeepsTheLatencyTheTerminalMeasured)
{
    // Priced far below the ask so that it rests; no further order follows, so back() is this one
    // throughout the test.
    const Json::Value answer = Insert(Request("0", "0", "3400", "1"));
    const long long number = std::stoll(answer["159"].asString());
    EXPECT_FALSE(Model().exchange.Orders().back().latencyMs.has_value());
    EXPECT_FALSE(Model().exchange.SetOrderLatency(number + 1, 2.0)) << "no such order";
    EXPECT_FALSE(Model().exchange.SetOrderLatency(number, -1.0));
    // NaN compares false with everything, so a check for values below zero would let it through;
    // it has to be refused in its own right.
    EXPECT_FALSE(Model().exchange.SetOrderLatency(number, std::nan("")));
    // The three refused calls must not have left a value behind.
    EXPECT_FALSE(Model().exchange.Orders().back().latencyMs.has_value());
    EXPECT_TRUE(Model().exchange.SetOrderLatency(number, 0.75));
    // 0.75 is exact in binary, so it can be compared without a tolerance. An unset latency would
    // read as -1.
    EXPECT_EQ(Model().exchange.Orders().back().latencyMs.value_or(-1.0), 0.75);
    EXPECT_FALSE(OrderOf(answer).isMember("latency")) << "the services' record is the exchange's own";
}

TEST(PreTradeLimits, TheLotsHaveADefaultAndAreOffUnlessAPositiveNumberSetsThem)
{
    using Zenro::Terminal::ReadPreTradeLimits;
    // A missing member and a bad one differ: without the lots the default of 500 applies, while
    // null, text, zero or a negative number switches the limit off as 0. The value has no default,
    // and 2.7 lots are cut down to 2.
    const struct {
        const char* record;
        long long lots;
        double value;
    } kCases[] = {
        {R"(null)", 500, 0.0},
        {R"({})", 500, 0.0},
        {R"({"单笔最大金额":100})", 500, 100.0},
        {R"({"单笔最大手数":0,"单笔最大金额":0})", 0, 0.0},
        {R"({"单笔最大手数":null})", 0, 0.0},
        {R"({"单笔最大手数":"5","单笔最大金额":true})", 0, 0.0},
        {R"({"单笔最大手数":-3,"单笔最大金额":-1})", 0, 0.0},
        {R"({"单笔最大手数":10,"单笔最大金额":250000.5})", 10, 250000.5},
        {R"({"单笔最大手数":2.7})", 2, 0.0},
    };
    for (const auto& c : kCases) {
        const auto limits = ReadPreTradeLimits(J(c.record));
        EXPECT_EQ(limits.maxLots, c.lots) << c.record;
        EXPECT_EQ(limits.maxValue, c.value) << c.record;
    }
}

}  // namespace
}  // namespace TerminalTest
