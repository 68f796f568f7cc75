#include <gtest/gtest.h>

#include "terminal/list_rows.h"
#include "terminal/shown_cells.h"

#include <string>
#include <vector>

namespace {

using Zenro::Terminal::Contract;
using Zenro::Terminal::Order;
using Zenro::Terminal::OrderCell;
using Zenro::Terminal::OrderStatus;
using Zenro::Terminal::Position;
using Zenro::Terminal::PositionCell;

constexpr int kPrice = 4, kStatus = 7, kLatency = 8;
constexpr int kHedge = 2, kAverage = 5;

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

// A contract whose prices have one decimal (a tick of 0.2), and one of none.
Contract WithDecimals(int decimals)
{
    Contract c;
    c.decimals = decimals;
    c.tick = decimals == 0 ? 1.0 : 0.2;
    c.divisor = decimals == 0 ? 1 : 10;
    return c;
}

// The order list's 价格 and 状态: every price with its contract's decimals, so
// that an order's price reads like the market's; a refused order that never
// had a price read shows what it was sent with, and the status in the
// terminal's own words.
TEST(ListRows, AnOrderShowsItsPriceAndStatusAsTheTraderReadsThem)
{
    const Contract one = WithDecimals(1), none = WithDecimals(0);
    const struct {
        Order order;
        const Contract* contract;
        const wchar_t *price, *status;
        const char* what;
    } kCases[] = {
        {MakeOrder(OrderStatus::kFilled, 3903, L"3903"), &one, L"3903.0", L"全部成交", "a whole price, one decimal"},
        {MakeOrder(OrderStatus::kFilled, 3901.8, L"3901.8"), &one, L"3901.8", L"全部成交", "a price on the tick"},
        {MakeOrder(OrderStatus::kPending, 123456.4, L"123456.4"), &one, L"123456.4", L"未成交", "past six digits"},
        {MakeOrder(OrderStatus::kRejected, 3901.75, L"3901.75"), &one, L"3901.75", L"已拒绝",
         "refused off the tick: the very price it was sent with"},
        {MakeOrder(OrderStatus::kRejected, 0, L"3400"), &one, L"3400.0", L"已拒绝",
         "refused before its price was read"},
        {MakeOrder(OrderStatus::kRejected, 0, L"abc"), &one, L"abc", L"已拒绝", "refused, sent with no number"},
        {MakeOrder(OrderStatus::kRejected, 0, L""), &one, L"--", L"已拒绝", "refused, sent with a price type only"},
        {MakeOrder(OrderStatus::kPending, 0, L"", true), &one, L"市价", L"未成交", "a market order"},
        {MakeOrder(OrderStatus::kPartial, 3490, L"3490"), &none, L"3490", L"部分成交", "no decimals"},
        {MakeOrder(OrderStatus::kCancelled, 3480.5, L"3480.5"), nullptr, L"3480.5", L"已撤单", "no contract"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(OrderCell(c.order, kPrice, c.contract), c.price) << c.what;
        EXPECT_EQ(OrderCell(c.order, kStatus, c.contract), c.status) << c.what;
    }
    EXPECT_EQ(OrderCell(kCases[0].order, 0, &one), L"00000012");
}

TEST(ListRows, TheLatencyShowsWhenTheTerminalTimedTheOrder)
{
    Order o = MakeOrder(OrderStatus::kFilled, 3500, L"3500");
    EXPECT_EQ(OrderCell(o, kLatency, nullptr), L"");
    o.latencyMs = 1.46;
    EXPECT_EQ(OrderCell(o, kLatency, nullptr), L"1.5");
    o.latencyMs = 0.0;
    EXPECT_EQ(OrderCell(o, kLatency, nullptr), L"0.0") << "timed, however fast";
}

// 投保 in words, and 均价 with the contract's decimals, the average of fills
// at several prices rounded to them.
TEST(ListRows, APositionShowsItsHedgeFlagInWordsAndItsAverageAsAPrice)
{
    const Contract one = WithDecimals(1), none = WithDecimals(0);
    const struct {
        wchar_t hedge;
        double average;
        const Contract* contract;
        const wchar_t *hedgeText, *averageText;
    } kCases[] = {
        {L'1', 3902.8, &one, L"投机", L"3902.8"},          {L'2', 3902.0, &one, L"套利", L"3902.0"},
        {L'3', 3500.0 + 1.0 / 3, &none, L"保值", L"3500"}, {L'3', 3500.75, &none, L"保值", L"3501"},
        {L'9', 3500.25, nullptr, L"9", L"3500.25"},
    };
    for (const auto& c : kCases) {
        Position p;
        p.hedge = c.hedge;
        p.average = c.average;
        EXPECT_EQ(PositionCell(p, kHedge, c.contract), c.hedgeText) << c.average;
        EXPECT_EQ(PositionCell(p, kAverage, c.contract), c.averageText) << c.average;
    }
}

}  // namespace

namespace {

// A row first asked for is all changed; after that only the columns whose
// text moved, and a row forgot out of view is whole again.
TEST(ShownCells, AChangeNamesTheColumnsWhoseTextDiffers)
{
    Zenro::Terminal::ShownCells shown;
    std::vector<std::wstring> row = {L"00000012", L"rb2701", L"买", L"未成交", L""};
    auto text = [&](int c) { return row[static_cast<size_t>(c)]; };
    EXPECT_EQ(shown.Update(3, 5, text), 0x1Fu) << "a row not shown before";
    EXPECT_EQ(shown.Update(3, 5, text), 0u) << "nothing moved";
    row[3] = L"已撤单";
    row[4] = L"已撤单";
    EXPECT_EQ(shown.Update(3, 5, text), 0x18u) << "the status and the note";
    EXPECT_EQ(shown.Update(3, 5, text), 0u) << "what it shows now is kept";
    EXPECT_EQ(shown.Update(3, 6, [&](int c) { return c < 5 ? text(c) : std::wstring(); }), 0x3Fu)
        << "another count of columns";
    shown.Update(2, 5, text);
    shown.Update(9, 5, text);
    shown.KeepOnly(3, 8);
    EXPECT_EQ(shown.Update(2, 5, text), 0x1Fu) << "above the view";
    EXPECT_EQ(shown.Update(9, 5, text), 0x1Fu) << "below the view";
    shown.Clear();
    EXPECT_EQ(shown.Update(3, 5, text), 0x1Fu) << "after everything was forgotten";
    auto wide = [](int c) { return std::to_wstring(c); };
    EXPECT_EQ(shown.Update(4, 33, wide), 0xFFFFFFFFu);
    EXPECT_EQ(shown.Update(4, 33, wide), 0xFFFFFFFFu) << "more columns than bits: always the whole row";
}

// A frame's changed rows: those in view and with a changed text, the span
// from the first to the last of them and the union of their columns; rows
// out of view are left out and forgotten.
TEST(ShownCells, AComparisonSpansTheChangedRowsInViewAndTheirColumns)
{
    Zenro::Terminal::ShownCells shown;
    std::vector<std::vector<std::wstring>> rows(12, std::vector<std::wstring>(4, L"x"));
    auto text = [&](int row, int column) { return rows[static_cast<size_t>(row)][static_cast<size_t>(column)]; };
    shown.Compare({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 2, 9, 4, text);  // rows 2 to 9 shown
    rows[3][1] = L"y";
    rows[7][3] = L"y";
    rows[11][0] = L"y";
    Zenro::Terminal::ChangedCells c = shown.Compare({7, 11, 3, 5}, 2, 9, 4, text);
    EXPECT_EQ(c.first, 3);
    EXPECT_EQ(c.end, 7);
    EXPECT_EQ(c.columns, 0xAu) << "columns 1 and 3";
    c = shown.Compare({5}, 2, 9, 4, text);
    EXPECT_EQ(c.first, -1) << "a row whose texts stayed";
    EXPECT_EQ(c.columns, 0u);
    c = shown.Compare({3}, 4, 11, 4, text);
    EXPECT_EQ(c.first, -1) << "scrolled out of view";
    c = shown.Compare({3, 10}, 3, 10, 4, text);
    EXPECT_EQ(c.first, 3) << "back in view: drawn whole";
    EXPECT_EQ(c.end, 10);
    EXPECT_EQ(c.columns, 0xFu);
}

TEST(ShownCells, RowsTheListsNewCountAddedAreTakenAsShown)
{
    Zenro::Terminal::ShownCells shown;
    std::vector<std::vector<std::wstring>> rows(6, std::vector<std::wstring>(4, L"x"));
    auto text = [&](int row, int column) { return rows[static_cast<size_t>(row)][static_cast<size_t>(column)]; };
    Zenro::Terminal::ChangedCells c = shown.Compare({3, 4, 5}, 0, 5, 4, text, 4);
    EXPECT_EQ(c.first, 3) << "a row there before, not shown before: drawn whole";
    EXPECT_EQ(c.end, 3) << "the rows the count added are drawn again";
    EXPECT_EQ(c.columns, 0xFu);
    rows[5][2] = L"y";
    c = shown.Compare({5}, 0, 5, 4, text);
    EXPECT_EQ(c.first, 5);
    EXPECT_EQ(c.columns, 0x4u) << "an added row was not taken as showing its text";
}

}  // namespace
