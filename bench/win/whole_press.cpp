// The whole press, as a trader feels it: the key-down goes through the
// terminal's loop (the tools services' filter, then dispatch), and the clock
// stops when the thread's queue is empty and the terminal's windows show the
// result: the order list the new order's row and the position list the
// position it opened, or the order list the cancelled orders, or the panel
// its new contract. The panel is shown on the terminal's own window, and
// every event goes to a journal file, as the terminal program writes them.
//
// Sessions: 10 orders; 2,000 orders with 50 resting on the panel's contract;
// 20,000 with 500 resting there; 2,000 resting there and 2,000 on the option
// series the switch walks. Each in a quiet market and under 200 and 1,000
// quotes a second across 50 contracts, the panel's among them. Presses: a
// send (16), an option switch (12, with 13 between to stay on the series) and
// a cancel of all (17, which takes every order resting on the contract).
#include "whole_press.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_common.h"
#include "bench_session.h"
#include "frame_costs.h"

namespace WinBench {
namespace {

const SessionShape kShapes[] = {
    {"10 orders", 8, 2, 0},
    {"2,000 orders, 50 resting on it", 1950, 50, 0},
    {"20,000 orders, 500 resting on it", 19500, 500, 0},
    {"2,000 resting on it, 2,000 on the series", 0, 2000, 2000},
};

const double kRates[] = {0, 200, 1000};

constexpr double kMs = 1e6;
constexpr int kSends = 11, kCancels = 11, kSwitches = 11;

enum PressKind { kSend, kCancel, kSwitch };
const char* const kPressNames[] = {"send (16)", "cancel of all (17)", "option switch (12)"};

struct Rows {
    PressTimes times[3];
    bool unshown[3] = {false, false, false};
};

constexpr size_t kMarkets = sizeof kRates / sizeof kRates[0];

// One session of the shape, the markets in turn. Each cancel grows the
// session by the orders it cancels and places again, so the cancels of every
// market come after the sends and switches.
std::vector<Rows> Measure(const SessionShape& shape)
{
    const double setupStart = Now();
    BenchSession bench(shape);
    if (std::getenv("ZRT_BENCH_PROBE") != nullptr) {
        std::fprintf(stderr, "whole press: %s: the session ready in %.1f s\n", shape.name, Now() - setupStart);
        bench.Probe();
    }
    std::vector<Rows> rows(kMarkets);
    // A press the windows do not show within the wait ends its row: the
    // rest would only wait as long.
    auto row = [&](size_t market, PressKind kind, int presses, auto press) {
        bench.SetQuoteRate(kRates[market]);
        // Between presses the market runs on, untimed, as it would while the
        // trader decides.
        const double pause = 0.03;
        bench.TakeUnshown();
        std::vector<double> times;
        bool& unshown = rows[market].unshown[kind];
        for (int i = 0; i < presses && !unshown; ++i) {
            bench.Settle(pause);
            times.push_back(press());
            unshown = bench.TakeUnshown();
        }
        rows[market].times[kind] = Summarise(times);
        bench.SetQuoteRate(0);
        bench.Drain();
    };
    for (size_t market = 0; market < kMarkets; ++market) {
        bench.Choose(L"rb2701");
        row(market, kSend, kSends, [&] { return bench.PressSend(); });
        bench.Choose(L"m2705-C-2900");
        row(market, kSwitch, kSwitches, [&] { return bench.PressOptionSwitch(); });
    }
    bench.Choose(L"rb2701");
    for (size_t market = 0; market < kMarkets; ++market)
        row(market, kCancel, kCancels, [&] { return bench.PressCancelAll(); });
    return rows;
}

std::string MarketName(double rate)
{
    return rate == 0 ? "quiet" : std::to_string(static_cast<int>(rate)) + " quotes/s";
}

void PrintRow(const SessionShape& shape, int shapeIndex, double rate, PressKind kind, const PressTimes& t,
              const PressTimes& base, bool unshown)
{
    const double ratio = base.median > 0 ? t.median / base.median : 0;
    std::string goal;
    bool met = true;
    const int cancelled = shape.restingHere;
    if (kind == kCancel && shapeIndex != 0) {
        // A cancel of many is held to its cost per order it takes.
        const double perOrder = t.median / cancelled;
        char text[96];
        std::snprintf(text, sizeof text, "%s a cancelled order, under 0.1 ms", Time(perOrder).c_str());
        goal = text;
        met = perOrder < 0.1 * kMs;
    } else if (rate == 0) {
        goal = "max under 16 ms, median under 8 ms";
        met = t.max < 16 * kMs && t.median < 8 * kMs;
    } else {
        goal = "median under 16 ms";
        met = t.median < 16 * kMs;
    }
    if (shapeIndex != 0 && kind != kCancel) {
        goal += ", within 1.5x";
        met = met && ratio <= 1.5;
    }
    std::printf("| %s | %s | %s | %s | %s | %s | %s | %.2f | %s | %s |\n", shape.name, MarketName(rate).c_str(),
                kPressNames[kind], Time(t.min).c_str(), Time(t.median).c_str(), Time(t.p90).c_str(),
                Time(t.max).c_str(), ratio, goal.c_str(),
                unshown ? "NOT MET (not shown within 10 s)"
                : met   ? "met"
                        : "NOT MET");
    std::fflush(stdout);
}

}  // namespace

void BenchWholePress(int shapes)
{
    std::printf(
        "\n| whole press (under Wine%s), panel shown, every event journalled, until the windows show it | market | "
        "press | min | median | p90 "
        "| max | ratio to the quiet 10-order press | goal | |\n|---|---|---|---|---|---|---|---|---|---|\n",
        HeapChecksOn() ? ", heap checks on" : ", no heap checks");
    std::fflush(stdout);
    Rows base;
    const size_t all = sizeof kShapes / sizeof kShapes[0];
    const size_t count = shapes > 0 && static_cast<size_t>(shapes) < all ? static_cast<size_t>(shapes) : all;
    for (size_t i = 0; i < count; ++i) {
        const std::vector<Rows> rows = Measure(kShapes[i]);
        if (i == 0)
            base = rows[0];
        for (size_t market = 0; market < kMarkets; ++market)
            for (int kind = kSend; kind <= kSwitch; ++kind)
                PrintRow(kShapes[i], static_cast<int>(i), kRates[market], static_cast<PressKind>(kind),
                         rows[market].times[kind], base.times[kind], rows[market].unshown[kind]);
    }
    BenchSession bench(kShapes[0]);
    BenchFrameCosts(bench);
}

}  // namespace WinBench
