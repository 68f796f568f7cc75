#include "frame_costs.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "afx/afx.h"
#include "bench_common.h"
#include "bench_session.h"

namespace WinBench {
namespace {

constexpr double kMs = 1e6;

// The window and its children (or the window alone, with RDW_NOCHILDREN)
// painted again in full, as a message box closing over it or a restore asks;
// timed until the paints are done.
PressTimes Repaint(BenchSession& bench, HWND window, int times, UINT children = RDW_ALLCHILDREN)
{
    std::vector<double> t;
    for (int i = 0; i < times; ++i) {
        bench.Drain();
        const double start = Now();
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | children | RDW_UPDATENOW);
        bench.Drain();
        t.push_back((Now() - start) * 1e9);
    }
    return Summarise(t);
}

void PrintRow(const char* path, const PressTimes& t, const char* goal, bool met)
{
    std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", path, Time(t.min).c_str(), Time(t.median).c_str(),
                Time(t.p90).c_str(), Time(t.max).c_str(), goal, met ? "met" : (goal[0] == '-' ? "-" : "NOT MET"));
    std::fflush(stdout);
}

// Where a full repaint of the window goes: each child painted alone, and
// the window without its children.
void ProbeRepaint(BenchSession& bench, HWND window)
{
    std::vector<HWND> children;
    for (HWND c = ::GetWindow(window, GW_CHILD); c != nullptr; c = ::GetWindow(c, GW_HWNDNEXT))
        if (::IsWindowVisible(c))
            children.push_back(c);
    double sum = 0;
    for (HWND c : children) {
        const double ns = Repaint(bench, c, 9).median;
        sum += ns;
        wchar_t cls[64] = L"";
        ::GetClassNameW(c, cls, 64);
        int descendants = 0;
        ::EnumChildWindows(
            c,
            [](HWND, LPARAM n) {
                ++*reinterpret_cast<int*>(n);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&descendants));
        std::fprintf(stderr, "probe: child %5d %-24ls +%d: %s\n", ::GetDlgCtrlID(c), cls, descendants,
                     Time(ns).c_str());
    }
    std::fprintf(stderr, "probe: %zu visible children, alone %s in all; the window without them %s\n", children.size(),
                 Time(sum).c_str(), Time(Repaint(bench, window, 9, RDW_NOCHILDREN).median).c_str());
}

}  // namespace

void BenchFrameCosts(BenchSession& bench)
{
    std::printf(
        "\n| frame cost (under Wine, 10-order session) | min | median | p90 | max | goal | |\n"
        "|---|---|---|---|---|---|---|\n");
    const PressTimes panel = Repaint(bench, bench.Panel(), 15);
    if (std::getenv("ZRT_BENCH_PROBE") != nullptr)
        ProbeRepaint(bench, bench.Panel());
    PrintRow("the panel's full repaint", panel, "median under 8 ms", panel.median < 8 * kMs);
    const PressTimes main = Repaint(bench, bench.MainWindow(), 15);
    PrintRow("the main window's full repaint", main, "median under 16 ms", main.median < 16 * kMs);

    // The market list and the panel shown, the panel on a quoted contract.
    bench.Choose(L"rb2701");
    std::vector<double> quote;
    for (int i = 0; i < 5; ++i) quote.push_back(bench.QuoteCost(200, 1.5));
    const PressTimes q = Summarise(quote);
    PrintRow("a quote, handled and painted (the UI thread's time per quote at 200/s, over 1.5 s)", q,
             "under 0.5 ms on average", q.median < 0.5 * kMs);

    // The floor: the same size of empty dialog painted again, and a message
    // posted and taken back from the queue.
    RECT r;
    ::GetWindowRect(bench.Panel(), &r);
    HWND empty =
        ::CreateWindowExW(WS_EX_NOACTIVATE, L"#32770", L"empty", WS_POPUP | WS_CAPTION | WS_VISIBLE, r.left, r.top,
                          r.right - r.left, r.bottom - r.top, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (empty == nullptr)
        BenchSession::Fail("the empty dialog did not open");
    PrintRow("floor: an empty dialog's full repaint, the panel's size", Repaint(bench, empty, 15), "-", false);
    ::DestroyWindow(empty);
    std::vector<double> trip;
    for (int i = 0; i < 15; ++i)
        trip.push_back(MedianNs(
            [&] {
                ::PostMessageW(bench.MainWindow(), WM_NULL, 0, 0);
                bench.Drain();
            },
            100, 1));
    PrintRow("floor: a round trip (a message posted and dispatched)", Summarise(trip), "-", false);
}

}  // namespace WinBench
