#include <gtest/gtest.h>

#include "terminal/list_rows.h"

namespace {

using Zenro::Terminal::Order;
using Zenro::Terminal::OrderCell;
using Zenro::Terminal::OrderStatus;

constexpr int kPrice = 4, kStatus = 7, kLatency = 8;

Order MakeOrder(OrderStatus status, double price, const wchar_t* priceText, bool market = false)
{
    Order o;
    o.number = 12;
    o.status = status;
    o.price = price;
    o.priceText = priceText;
    o.market = market;
    return o;
}

// The order list's 价格 and 状态: a refused order that never had a price read
// shows what it was sent with, and the status in the terminal's own words.
TEST(ListRows, AnOrderShowsItsPriceAndStatusAsTheTraderReadsThem)
{
    const struct {
        Order order;
        const wchar_t *price, *status;
        const char* what;
    } kCases[] = {
        {MakeOrder(OrderStatus::kFilled, 3500.5, L"3500.5"), L"3500.5", L"全部成交", "a filled limit order"},
        {MakeOrder(OrderStatus::kRejected, 0, L"3400"), L"3400", L"已拒绝", "refused before its price was read"},
        {MakeOrder(OrderStatus::kRejected, 0, L""), L"--", L"已拒绝", "refused, sent with a price type only"},
        {MakeOrder(OrderStatus::kPending, 0, L"", true), L"市价", L"未成交", "a market order"},
        {MakeOrder(OrderStatus::kPartial, 3490, L"3490"), L"3490", L"部分成交", "partly filled"},
        {MakeOrder(OrderStatus::kCancelled, 3480, L"3480"), L"3480", L"已撤单", "cancelled"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(OrderCell(c.order, kPrice), c.price) << c.what;
        EXPECT_EQ(OrderCell(c.order, kStatus), c.status) << c.what;
    }
    EXPECT_EQ(OrderCell(kCases[0].order, 0), L"00000012");
}

TEST(ListRows, TheLatencyShowsWhenTheTerminalTimedTheOrder)
{
    Order o = MakeOrder(OrderStatus::kFilled, 3500, L"3500");
    EXPECT_EQ(OrderCell(o, kLatency), L"");
    o.latencyMs = 1.46;
    EXPECT_EQ(OrderCell(o, kLatency), L"1.5");
}

}  // namespace
