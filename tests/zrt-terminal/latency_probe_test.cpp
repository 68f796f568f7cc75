// 延迟 is taken for the orders a key-down sends and the exchange numbers,
// taken or refused.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>

#include "latency_probe.h"
#include "support/scenario_lines.h"
#include "terminal/host.h"

namespace {

// An order is placed while a Handling for one message is alive, and the probe is expected to
// report it just when that message is a key-down, whether the order is taken or refused.
TEST(LatencyProbe, TimesTheOrdersAKeyDownSendsThatTheExchangeTakesOrRefuses)
{
    auto host = Zenro::Terminal::TerminalHost::Create();
    // The limit of 1 lot makes a 2-lot order a refused one, so the table below picks the outcome
    // by its lots.
    ZrtTest::RunScenarioLines(*host, R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1}
config 下单设置 {"单笔最大手数":1})");
    Zenro::Terminal::Exchange& exchange = host->GetModel().exchange;
    LatencyProbe probe;
    std::map<long long, double> timed;
    probe.Watch(exchange, [&](long long order, double ms) { timed[order] = ms; });
    const struct {
        UINT message;
        int lots;  // 2 is refused
        bool timed;
    } kCases[] = {
        {WM_KEYDOWN, 1, true}, {WM_SYSKEYDOWN, 1, true}, {WM_KEYDOWN, 2, true},
        {WM_CHAR, 1, false},   {WM_TIMER, 1, false},     {WM_CHAR, 2, false},
    };
    for (const auto& c : kCases) {
        const MSG msg = {nullptr, c.message, VK_F1, 1, 0, {0, 0}};
        {
            // Its scope must enclose the order; the pause between them gives the latency a known
            // least size.
            const LatencyProbe::Handling handling(probe, msg);
            ::Sleep(2);
            ZrtTest::RunScenarioLines(
                *host, std::string(R"(order {"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"3400","130":")") +
                           std::to_string(c.lots) + R"("})");
        }
        // A refused order is listed too, so the last entry is the order just sent in either case.
        const long long number = exchange.Orders().back().number;
        ASSERT_EQ(exchange.Orders().back().status == Zenro::Terminal::OrderStatus::kRejected, c.lots == 2);
        EXPECT_EQ(timed.count(number), c.timed ? 1u : 0u) << "message " << c.message << " lots " << c.lots;
        if (c.timed) {
            // The bar sits under the 2 ms slept because Sleep counts in timer ticks and may wake a
            // little early.
            EXPECT_GE(timed[number], 1.5) << "message " << c.message << ": not timed from the key-down";
        }
    }
    // Once the key-down is handled, what follows is not its order.
    ZrtTest::RunScenarioLines(*host, R"(order {"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"3400","130":"1"})");
    EXPECT_EQ(timed.count(exchange.Orders().back().number), 0u);
    probe.Stop(exchange);
    host->Shutdown();
}

}  // namespace
