// The whole press, as a trader feels it: the key-down goes through the
// terminal's loop (the tools services' filter, then dispatch), and the clock
// stops when the thread's queue is empty and nothing is left to paint, so
// the posted wake-ups, the panel's and the terminal window's repaints count.
// The panel is shown on the terminal's own window, as a person sees it.
//
// Sessions: 10 orders; 2,000 orders of which 50 rest (a long trading day);
// 2,000 resting (the worst case for the book). In each the panel's contract
// holds the same 2 resting orders, which the cancel press takes, and the
// session's other resting orders rest on the market's other futures: the rows
// compare what the session's size costs, not a cancel of 50 orders with a
// cancel of 2. Presses: a send (16), a cancel of all (17) and an option switch
// (12, with 13 between to stay on the series).
#include "whole_press.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_common.h"
#include "host/service_names.h"
#include "main_window.h"
#include "panel/dlg_shortcut_trade.h"
#include "terminal_session.h"
#include "window_driver.h"

namespace WinBench {
namespace {

namespace ZI = Zenro::Interface;
using Zenro::Utility::Handle;

struct SessionShape {
    const char* name;
    int filled;            // orders that filled, on the panel's contract
    int restingHere;       // resting on the panel's contract
    int restingElsewhere;  // resting on the market's other futures
};

const SessionShape kShapes[] = {
    {"10 orders", 8, 2, 0},
    {"2,000 orders, 50 resting", 1950, 2, 48},
    {"2,000 resting", 0, 2, 1998},
};

// Depth enough that every order at the counterparty price fills.
const char* const kSetup =
    R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1,"funds":100000000000,"settings":{"撤单无需确认":true}}
quote rb2701 {"last":3500,"bid":3499,"ask":3501,"preSettle":3480,"bidVolume":1000000000,"askVolume":1000000000}
config 公共参数键盘下单设置 {"下单快捷键":[{"控制键":0,"快捷键":116,"动作":16,"买卖":48,"开平":48},{"控制键":0,"快捷键":117,"动作":17},{"控制键":0,"快捷键":118,"动作":12},{"控制键":0,"快捷键":119,"动作":13}]})";

std::string OrderLine(const std::wstring& exchange, const std::wstring& code, bool buy, double price)
{
    char line[256];
    std::snprintf(line, sizeof line,
                  R"(order {"54":"%ls","63":"%ls","112":"%s","117":"0","119":"1","129":"%.2f","130":"1"})"
                  "\n",
                  exchange.c_str(), code.c_str(), buy ? "0" : "1", price);
    return line;
}

std::string RestingHere(int count)
{
    std::string lines;
    for (int i = 0; i < count; ++i) lines += OrderLine(L"SHFE", L"rb2701", true, 3400 - i % 20);
    return lines;
}

class WholePress {
public:
    explicit WholePress(const SessionShape& shape) : m_session(TerminalSession::Options{})
    {
        Zenro::Terminal::TerminalHost& host = m_session.Host();
        m_window = std::make_unique<CMainWindow>(host.GetModel());
        if (!m_window->Create())
            Fail("the terminal window did not open");
        std::wstring error;
        if (!m_session.AddModule(L"ZRTTools.dll", error))
            Fail("cannot load ZRTTools.dll");
        m_session.SetMainWindow(m_window->m_hWnd);
        host.GetJournal().SetStream(nullptr);
        RunLines(host, kSetup);
        // The session's orders, placed before the panel opens, as other windows did.
        std::string lines;
        for (int i = 0; i < shape.filled; ++i)
            lines += OrderLine(L"SHFE", L"rb2701", i % 2 == 0, i % 2 == 0 ? 3501 : 3499);
        lines += RestingHere(shape.restingHere);
        std::vector<Zenro::Terminal::Contract*> others;
        for (Zenro::Terminal::Contract* c : host.GetModel().contracts.All())
            if (c->code != L"rb2701" && c->optionType == 0 && !c->securities && c->quote.bid1 != 0)
                others.push_back(c);
        for (int i = 0; i < shape.restingElsewhere && !others.empty(); ++i) {
            const Zenro::Terminal::Contract* c = others[i % others.size()];
            lines += OrderLine(c->exchange, c->code, true, c->FromRaw(c->quote.bid1) - c->tick * (5 + i % 10));
        }
        RunLines(host, lines);
        m_restingHere = shape.restingHere;

        Handle<ZI::InstructSvcI> instructions(host.Api().GetService(Zenro::ServiceName::kInstruct, 1));
        instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
        m_panel = WindowDriver::FindPanel();
        if (m_panel == nullptr)
            Fail("the panel did not open");
        ::ShowWindow(m_window->m_hWnd, SW_SHOW);
        ::ShowWindow(m_panel, SW_SHOWNA);
        Choose(L"rb2701");
    }
    ~WholePress()
    {
        m_session.StopModules();
        if (m_window->m_hWnd != nullptr)
            m_window->DestroyWindow();
    }

    // The median whole press of key, over presses; before each, prepare runs
    // outside the clock.
    double Median(UINT key, int presses, const std::function<void()>& prepare = nullptr, UINT between = 0)
    {
        std::vector<double> times;
        for (int i = 0; i < presses; ++i) {
            if (prepare)
                prepare();
            times.push_back(Press(key));
            if (between != 0)
                Press(between);
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

    void Choose(const wchar_t* code)
    {
        HWND selector = ::GetDlgItem(m_panel, CDlgShortcutTrade::kContractSelector);
        ::SetWindowTextW(selector, code);
        ::SendMessageW(m_panel, WM_COMMAND, MAKEWPARAM(CDlgShortcutTrade::kContractSelector, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(selector));
        // The keys reach the host's own window, which has the focus.
        ::SetForegroundWindow(m_window->m_hWnd);
        ::SetFocus(m_window->m_hWnd);
        Drain();
    }
    void Probe()
    {
        auto& model = m_session.Host().GetModel();
        Json::Value account = model.exchange.CurrentAccount()["EAccountID"];
        Json::Value filter(Json::objectValue);
        filter["54"] = "SHFE";
        filter["63"] = "rb2701";
        Json::Value live(Json::objectValue);
        live["CanBeCancelled"] = true;
        const double q = MedianNs([&] { model.exchange.QueryOrders(account, filter, live); }, 50, 5);
        const double p = MedianNs([&] { model.exchange.QueryPositions(account, filter); }, 50, 5);
        Zenro::Terminal::Contract* c = model.contracts.Find(L"SHFE", L"rb2701");
        const double m = MedianNs([&] { model.exchange.MaxOpen(account, *c, L'1', 3500.0); }, 50, 5);
        const double k = MedianNs([&] { Press(VK_F9); }, 5, 5);
        std::fprintf(stderr, "probe: live query %s, positions %s, max open %s, unbound key press %s\n", Time(q).c_str(),
                     Time(p).c_str(), Time(m).c_str(), Time(k).c_str());
    }
    // The resting orders on the panel's contract placed again after a cancel.
    void RestoreResting()
    {
        RunLines(m_session.Host(), RestingHere(m_restingHere));
        Drain();
    }

private:
    [[noreturn]] static void Fail(const char* why)
    {
        std::fprintf(stderr, "%s\n", why);
        std::exit(2);
    }
    // What the terminal's loop does with one message.
    void Dispatch(MSG& msg)
    {
        if (m_session.OfferToModules(msg))
            return;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // Until the queue is empty and nothing is left to paint.
    void Drain()
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) Dispatch(msg);
    }
    double Press(UINT key)
    {
        const double start = Now();
        MSG down = {m_window->m_hWnd, WM_KEYDOWN, key, 1, ::GetTickCount(), {0, 0}};
        Dispatch(down);
        Drain();
        const double end = Now();
        MSG up = {m_window->m_hWnd, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001), ::GetTickCount(), {0, 0}};
        Dispatch(up);
        Drain();
        return (end - start) * 1e9;
    }

    TerminalSession m_session;
    std::unique_ptr<CMainWindow> m_window;
    HWND m_panel = nullptr;
    int m_restingHere = 0;
};

struct PressFigures {
    double send = 0, cancel = 0, option = 0;
};

PressFigures Measure(const SessionShape& shape)
{
    WholePress bench(shape);
    PressFigures f;
    if (std::getenv("ZRT_BENCH_PROBE") != nullptr)
        bench.Probe();
    f.send = bench.Median(VK_F5, 21);
    // Each cancel takes the contract's resting orders; the session gets them
    // back before the next.
    bool first = true;
    f.cancel = bench.Median(VK_F6, 11, [&] {
        if (!first)
            bench.RestoreResting();
        first = false;
    });
    bench.Choose(L"m2705-C-2900");
    f.option = bench.Median(VK_F7, 21, nullptr, VK_F8);
    return f;
}

}  // namespace

void BenchWholePress()
{
    std::printf(
        "\n| whole press (under Wine%s), panel shown | send (16) | cancel of all (17) | option switch (12) | "
        "ratio to 10 orders (send / cancel / option) | goal | |\n|---|---|---|---|---|---|---|\n",
        HeapChecksOn() ? ", heap checks on" : ", no heap checks");
    std::fflush(stdout);
    PressFigures base;
    for (size_t i = 0; i < sizeof kShapes / sizeof kShapes[0]; ++i) {
        const PressFigures f = Measure(kShapes[i]);
        if (i == 0)
            base = f;
        const double limit = i == 0 ? 1.0 : i == 1 ? 1.5 : 3.0;
        const double rs = f.send / base.send, rc = f.cancel / base.cancel, ro = f.option / base.option;
        const bool underFrame = f.send < 16e6 && f.cancel < 16e6 && f.option < 16e6;
        const bool met = underFrame && rs <= limit && rc <= limit && ro <= limit;
        char ratios[96];
        std::snprintf(ratios, sizeof ratios, "%.2f / %.2f / %.2f", rs, rc, ro);
        char goal[96];
        std::snprintf(goal, sizeof goal, "each under 16 ms%s", i == 0 ? "" : i == 1 ? ", within 1.5x" : ", within 3x");
        std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", kShapes[i].name, Time(f.send).c_str(),
                    Time(f.cancel).c_str(), Time(f.option).c_str(), ratios, goal, met ? "met" : "NOT MET");
        std::fflush(stdout);
    }
}

}  // namespace WinBench
