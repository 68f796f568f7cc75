// The Windows paths, timed under Wine against a baseline measured in the same
// run: the tools service's message filter, a key-down that is no hot key, a hot
// key to the order hand-over, the operation log and the reload of the list of
// hot keys. Prints one markdown table.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/host_messages.h"
#include "afx/afx.h"
#include "bench_common.h"
#include "whole_press.h"
#include "hxctrls/host_access.h"
#include "kernel/current_host.h"
#include "module_loader.h"
#include "panel/dlg_shortcut_trade.h"
#include "panel/order_request.h"
#include "sample_order.h"
#include "support/fake_panel_owner.h"
#include "support/panel_test_api.h"
#include "terminal/host.h"
#include "terminal/scenario_runner.h"
#include "terminal_responder.h"
#include "terminal_session.h"
#include "window_driver.h"
#include "util/json_read.h"

namespace {

namespace ZI = Zenro::Interface;
using Zenro::Utility::Handle;
using namespace WinBench;

// Three script lines that both RunLines callers feed to their host: a login, a quote for rb2701
// and a hot-key record. Key 116 is VK_F5, the key BenchKeys presses, and its action is 16. Change
// the key here and the presses there no longer match a hot key, so no order arrives and the
// hand-over row fails.
const char* const kSetup = R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1,"funds":100000000000}
quote rb2701 {"last":3500,"bid":3499,"ask":3501,"preSettle":3480}
config 公共参数键盘下单设置 {"下单快捷键":[{"控制键":0,"快捷键":116,"动作":16,"买卖":48,"开平":48}]})";

// The module as the terminal loads it: the tools service sees every message.
void BenchKeys()
{
    TerminalSession session(TerminalSession::Options{});
    Handle<Zenro::Terminal::TerminalHost> host = session.HostHandle();
    HWND mainWindow = ::CreateWindowExW(0, AfxRegisterWndClass(0), L"main", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr);
    std::wstring error;
    if (!session.AddModule(L"ZRTTools.dll", error)) {
        std::fprintf(stderr, "cannot load ZRTTools.dll\n");
        std::exit(2);
    }
    session.SetMainWindow(mainWindow);
    Handle<ZI::ZRTI> tools(host->Api().GetService(L"Zenro.Platform.Service.ZenroTools", 1));
    Handle<ZI::InstructSvcI> instructions(host->Api().GetService(L"Zenro.Platform.Service.InstructSvc", 1));
    RunLines(*host, kSetup);

    // The lParam of each key message follows the Windows layout: 1 is a repeat count of one with
    // the previous-state bit clear, so a fresh press and not auto-repeat; 0xC0000001 adds the
    // previous-state and transition bits that mark a release.
    MSG mouse = {mainWindow, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10), 0, {10, 10}};
    MSG plainKey = {mainWindow, WM_KEYDOWN, VK_F11, 1, 0, {0, 0}};
    MSG hotKey = {mainWindow, WM_KEYDOWN, VK_F5, 1, 0, {0, 0}};
    MSG hotKeyUp = {mainWindow, WM_KEYUP, VK_F5, 0xC0000001, 0, {0, 0}};
    // The filter takes a non-const MSG pointer, so each call gets its own copy and each of the
    // thousands of passes starts from the same message.
    auto send = [&](MSG& msg) {
        MSG copy = msg;
        return tools->PreTranslateMessage(&copy);
    };

    // Both "mode off" baselines have to be taken here, before OpenShortcutTrade runs; the same two
    // messages are timed again once the panel is up and its contract chosen.
    const double mouseOff = MedianNs([&] { send(mouse); }, 20000);
    const double keyOff = MedianNs([&] { send(plainKey); }, 20000);

    instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
    HWND panel = WindowDriver::FindPanel();
    if (panel == nullptr) {
        std::fprintf(stderr, "the panel did not open\n");
        std::exit(2);
    }
    // Setting a combo box's text from code does not make it notify its parent, so CBN_SELCHANGE is
    // sent to the panel by hand; without it the panel would not be told of the contract.
    HWND selector = ::GetDlgItem(panel, 9007);
    ::SetWindowTextW(selector, L"rb2701");
    ::SendMessageW(panel, WM_COMMAND, MAKEWPARAM(9007, CBN_SELCHANGE), reinterpret_cast<LPARAM>(selector));
    // The keys reach the host's own window, which has the focus.
    ::ShowWindow(mainWindow, SW_SHOW);
    ::SetForegroundWindow(mainWindow);
    ::SetFocus(mainWindow);
    Pump();
    if (::GetFocus() != mainWindow)
        std::fprintf(stderr, "warning: the main window did not take the focus\n");
    // The journal's stream is taken away before the "mode on" timings and the presses, so they run
    // with none set.
    host->GetJournal().SetStream(nullptr);

    const double mouseOn = MedianNs([&] { send(mouse); }, 20000);
    const double keyOn = MedianNs([&] { send(plainKey); }, 5000);

    // A hot key that sends (action 16): from the key-down to the moment the
    // request reaches the exchange. What the terminal then does (matching,
    // notices to every window) is the host's time.
    const size_t ordersBefore = host->GetModel().exchange.Orders().size();
    // Shared by the loop and the arrival observer, which captures arrival by reference and stamps
    // it while send(hotKey) is still running. The observer must be removed before these locals go
    // out of scope.
    double pressStart = 0.0, arrival = 0.0;
    host->GetModel().exchange.SetArrivalObserver([&] { arrival = Now(); });
    std::vector<double> toHandOver, wholePress;
    constexpr int kPresses = 2000;
    for (int i = 0; i < kPresses; ++i) {
        arrival = 0.0;
        pressStart = Now();
        send(hotKey);
        const double end = Now();
        // The release goes through the filter as well, after end is taken, so that the next
        // key-down is a new press and the release is in neither figure.
        send(hotKeyUp);
        // An arrival still at 0 means the press brought no order to the exchange. It is entered as
        // 1e12 ns, which sorts to the end: a few misses hardly move the median, while misses in
        // more than half of the presses push it far past the 20 µs goal.
        toHandOver.push_back(arrival > 0.0 ? (arrival - pressStart) * 1e9 : 1e12);
        wholePress.push_back((end - pressStart) * 1e9);
    }
    host->GetModel().exchange.SetArrivalObserver(nullptr);
    std::sort(toHandOver.begin(), toHandOver.end());
    std::sort(wholePress.begin(), wholePress.end());
    const double own = toHandOver[toHandOver.size() / 2];
    const double whole = wholePress[wholePress.size() / 2];
    const size_t sent = host->GetModel().exchange.Orders().size() - ordersBefore;
    // The count must match exactly, since the median alone would hide a few lost orders: 1,999
    // orders from 2,000 presses fail the row however fast the median is.
    const bool allSent = sent == static_cast<size_t>(kPresses);

    const OrderInputs in = SampleOrderInputs();
    const OrderHost orderHost = SampleOrderHost();
    const double build = MedianNs([&] { BuildOrderRequest(in, orderHost); }, 5000);

    Row("a non-key message through the tools service, mode on", mouseOn, "mode off", mouseOff,
        Time(mouseOn - mouseOff) + " above", "under 50 ns above", mouseOn - mouseOff < 50);
    // The reads of the window system's state that these paths must make: under
    // Wine each is a round trip to its server.
    const double keyState = MedianNs(
        [] {
            BYTE state[256];
            ::GetKeyboardState(state);
        },
        5000);
    const double focus = MedianNs([] { ::GetFocus(); }, 5000);
    // Nothing takes these messages out while they are being timed, so they pile up in the thread's
    // queue until the Pump below clears them.
    const double post = MedianNs([&] { ::PostMessageW(mainWindow, WM_NULL, 0, 0); }, 2000);
    Pump();
    const double platformKey = keyState + focus;
    // The split is for the reader only; the goal is held to the whole difference. With 12 µs on, 1
    // µs off and 8 µs of reads, the row shows 11 µs above and a rest of 3 µs, and misses the 5 µs
    // goal. The parts are timed separately, so the rest can even come out negative.
    Row("a key-down that is no hot key, mode on", keyOn, "mode off", keyOff,
        Time(keyOn - keyOff) + " above, of which " + Time(platformKey) + " the key-state and focus reads; the rest " +
            Time(keyOn - keyOff - platformKey),
        "under 5 µs above", keyOn - keyOff < 5000);
    const double platformHot = platformKey + post;
    Row("a hot key (action 16) to the order hand-over", own, "building the request alone", build,
        Time(own - build) + " above" + (allSent ? "" : " (orders missing!)") + ", of which " + Time(platformHot) +
            " the key-state, focus and log wake-up calls; the rest " + Time(own - platformHot) +
            "; the whole key-down with the terminal's handling " + Time(whole),
        "under 20 µs", own < 20000 && allSent);
    std::printf(
        "| one round trip under Wine: the key state / the focus / posting a message | %s / %s / %s | - | - | - | - |\n",
        Time(keyState).c_str(), Time(focus).c_str(), Time(post).c_str());

    instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
    // The service handles are released after the modules stop and before the window goes. The
    // session was declared first, so it is destroyed last, when the function returns.
    session.StopModules();
    tools.Reset();
    instructions.Reset();
    host.Reset();
    ::DestroyWindow(mainWindow);
}

// The operation log of a panel made from the module's own template.
void BenchLog()
{
    Handle<Zenro::Terminal::TerminalHost> host = Zenro::Terminal::TerminalHost::Create();
    HMODULE library = ::LoadLibraryW(L"ZRTTools.dll");
    {
        Zenro::Kernel::ScopedCurrentHost currentHost(host.Get());
        ScopedUiHost uiHost(host.Get());
        // Declared before the panel, which is constructed on it, so the owner outlives the panel.
        FakePanelOwner owner;
        RunLines(*host, kSetup);
        CModuleState moduleState(library);
        auto panel = std::make_unique<CDlgShortcutTrade>(owner);
        {
            // The module's state is current just while the dialog is created, so that the template
            // is looked up in the DLL and not in this program.
            CModuleStateScope scope(&moduleState);
            if (!panel->Create(IDD_SHORTCUT_TRADE)) {
                std::fprintf(stderr, "cannot create the panel\n");
                std::exit(2);
            }
        }
        // Clearing the old lines stays outside the clock; the time covers the additions alone,
        // with no pumping of messages.
        auto fill = [&](int lines) {
            CDlgShortcutTradeTestApi(*panel).OperationLog().Clear();
            const double start = Now();
            for (int i = 0; i < lines; ++i) panel->AddOperationLog(L"发出报单(无需确认)");
            return (Now() - start) * 1e9;
        };
        fill(1000);  // warm up
        const double thousand = fill(1000);
        const double hundredThousand = fill(100000);
        const bool kept = CDlgShortcutTradeTestApi(*panel).OperationLog().GetCount() == 100000;
        // Two bounds apply, and the tighter one decides. If 1,000 lines take 0.4 ms, a line costs
        // 400 ns, so the long run may cost up to 800 ns a line, or 80 ms in all, which is below
        // the fixed 100 ms.
        Row("100,000 operation-log lines, per line", hundredThousand / 100000, "1,000 lines, per line", thousand / 1000,
            Time(hundredThousand) + " in all" + (kept ? "" : " (lines missing!)"),
            "under 100 ms in all, constant per line",
            kept && hundredThousand < 100e6 && hundredThousand / 100000 < 2 * thousand / 1000);

        // For comparison: a list box that holds its strings, each line inserted on top.
        HWND strings = ::CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VSCROLL, 0, 0, 200, 100, panel->m_hWnd,
                                         nullptr, ::GetModuleHandleW(nullptr), nullptr);
        // The list box is created without WS_VISIBLE, so its figures hold no painting. Index 0
        // puts each line above all the earlier ones.
        auto insert = [&](int lines) {
            ::SendMessageW(strings, LB_RESETCONTENT, 0, 0);
            const double start = Now();
            for (int i = 0; i < lines; ++i)
                ::SendMessageW(strings, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"12:00:00 发出报单(无需确认)"));
            return (Now() - start) * 1e9;
        };
        const double stringsThousand = insert(1000);
        const double stringsTwenty = insert(20000);
        std::printf(
            "| for comparison: a list box of strings, 20,000 lines on top, per line | %s | 1,000 lines, per line: %s | "
            "%s in all | - | - |\n",
            Time(stringsTwenty / 20000).c_str(), Time(stringsThousand / 1000).c_str(), Time(stringsTwenty).c_str());
        ::DestroyWindow(strings);

        // The list of hot keys reloaded while the panel is shown, as a settings
        // change does.
        panel->ShowWindow(SW_SHOWNA);
        // Handles what showing the panel left in the queue, so that the first reload is not
        // charged for it.
        Pump();
        // Keys run from 112 to 123 (F1 to F12) and actions from 1 to 26: row 30 gets key 118 and
        // action 5. The pairs repeat every 156 rows, so 4,000 rows hold many duplicates, and the
        // count check below needs each of them listed. Building and storing the record is untimed;
        // the clock covers the load and the messages it leaves.
        auto reload = [&](int rows) {
            Json::Value record(Json::objectValue);
            Json::Value& list = record["下单快捷键"];
            for (int i = 0; i < rows; ++i) {
                Json::Value row(Json::objectValue);
                row["控制键"] = 2;
                row["快捷键"] = 112 + i % 12;
                row["动作"] = 1 + i % 26;
                list.append(row);
            }
            host->GetModel().settings.SetRecord(L"公共参数键盘下单设置", record);
            const double start = Now();
            panel->LoadShortcutList();
            Pump();
            return (Now() - start) * 1e9;
        };
        const double hundredRows = reload(100);
        const double manyRows = reload(4000);
        const bool listed = CDlgShortcutTradeTestApi(*panel).ShortcutList().GetItemCount() == 4000;
        // Growth may reach four times the cost per row. If 100 rows take 1 ms, a row costs 10 µs,
        // so 4,000 rows must stay under 40 µs each, or 160 ms; from 1.25 ms upwards the fixed 200
        // ms is the tighter bound.
        Row("the shown list of hot keys reloaded with 4,000 rows", manyRows, "100 rows", hundredRows,
            Time(manyRows / 4000) + " a row" + (listed ? "" : " (rows missing!)"), "under 200 ms, about linear",
            listed && manyRows < 200e6 && manyRows / 4000 < 4 * hundredRows / 100);

        // The whole shown panel painted again, every item with it, as when it
        // is uncovered; against the panel's own paint without its items.
        reload(8);
        // RDW_UPDATENOW paints before the call returns, and GdiFlush pushes out batched drawing
        // calls, so their cost falls inside the measured run.
        auto repaint = [&](UINT children) {
            ::RedrawWindow(panel->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | children);
            ::GdiFlush();
        };
        const double whole = MedianNs([&] { repaint(RDW_ALLCHILDREN); }, 20);
        const double own = MedianNs([&] { repaint(RDW_NOCHILDREN); }, 20);
        Row("the shown panel's full repaint, every item with it", whole, "the panel's own paint", own,
            Time(whole - own) + " for its items", "under 8 ms", whole < 8e6);

        // The window and then the object go while the owner, the module state and the current host
        // are still in scope. The block closes before Shutdown and FreeLibrary, so nothing in it
        // outlives the DLL.
        panel->DestroyWindow();
        panel.reset();
    }
    host->Shutdown();
    ::FreeLibrary(library);
}

}  // namespace

int main(int argc, char** argv)
{
    // --whole-press [N]: only the whole-press tables, of the first N sessions.
    const bool wholeOnly = argc > 1 && std::string(argv[1]) == "--whole-press";
    // A missing or non-numeric N gives 0, which BenchWholePress takes as all sessions, as it does
    // a negative N or one beyond the list.
    const int shapes = wholeOnly && argc > 2 ? std::atoi(argv[2]) : 0;
    if (!wholeOnly) {
        std::printf("| path (under Wine) | time | baseline | result | goal | |\n|---|---|---|---|---|---|\n");
        BenchLog();
        BenchKeys();
    }
    WinBench::BenchWholePress(shapes);
    // A missed goal shows in the tables and not in the exit code; a panel that cannot be created
    // or opened ends the program with 2.
    return 0;
}
