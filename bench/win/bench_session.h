// A terminal session for the whole-press benchmarks: the terminal's own window
// with its lists, the module loaded as the program loads it, the panel shown
// on the terminal's window, a book of orders placed before the panel opened,
// and a market that can quote at a steady rate across 50 contracts.
#pragma once

#include <windows.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "main_window.h"
#include "terminal_session.h"

namespace WinBench {

struct SessionShape {
    const char* name;
    int filled;         // orders that filled, on the panel's contract
    int restingHere;    // resting on the panel's contract
    int restingSeries;  // resting on the option series the switch walks
};

// The figures of one kind of press, in nanoseconds.
struct PressTimes {
    double min = 0, median = 0, p90 = 0, max = 0;
};
PressTimes Summarise(std::vector<double> times);

class BenchSession {
public:
    explicit BenchSession(const SessionShape& shape);
    ~BenchSession();

    // Quotes a second across the market's 50 contracts, the panel's among
    // them; 0 for a quiet market.
    void SetQuoteRate(double perSecond);

    // Presses timed from the key-down until the thread's queue is empty and
    // the terminal's windows show the press's result (the lists included,
    // however they are brought up to date). Each checks that the press did
    // its work and ends the benchmark when it did not.
    double PressSend();
    double PressCancelAll();  // the resting orders on the panel's contract come back afterwards, untimed
    double PressOptionSwitch();

    void Choose(const wchar_t* code);
    // What the terminal's loop does until its queue is empty, quotes that
    // come due included.
    void Drain();
    // The market runs, untimed, for a while.
    void Settle(double seconds);
    // Applies one quote to the next contract of the market's 50.
    void QuoteOnce();
    // Nanoseconds the UI thread spent (the quotes and every message they
    // caused, the lists' updates and painting included), per quote, over
    // seconds of a market at the given rate.
    double QuoteCost(double perSecond, double seconds);

    // Whether a press since the last call ended without its result shown in
    // the windows (its time is then the time waited, a lower bound).
    bool TakeUnshown() { return std::exchange(m_unshown, false); }

    HWND Panel() const { return m_panel; }
    HWND MainWindow() const { return m_window->m_hWnd; }
    Zenro::Terminal::TerminalHost& Host() { return m_session.Host(); }
    void Probe();

    [[noreturn]] static void Fail(const std::string& why);

private:
    void Dispatch(MSG& msg);
    void FeedDue();
    // Pumps (and waits for messages) until shown() is true; false after
    // seconds without it.
    template <class Shown>
    bool PumpUntil(Shown shown, double seconds);
    void Press(UINT key);
    void Release(UINT key);  // and what it brings, untimed
    void RestoreResting();
    // The order list's row for the order at index i of the exchange's list,
    // whichever way the list sorts them; -1 when its rows do not match.
    int OrderRow(size_t i);
    std::wstring OrderListCell(int row, int column) const;
    bool OrderListShows(size_t i);
    // Whether the position list shows the panel's contract's positions as they are.
    bool PositionListShows();
    // Whether the list painted since it had painted paintsBefore times, and
    // nothing of it waits to be painted.
    static bool Painted(HWND list, int paintsBefore, int paints);
    // Whether any of the order list's rows from the order at index first to
    // the one at last is in view.
    bool RowsInView(size_t first, size_t last);

    TerminalSession m_session;
    std::ofstream m_journal;
    std::unique_ptr<CMainWindow> m_window;
    HWND m_panel = nullptr;
    HWND m_orderList = nullptr;
    HWND m_positionList = nullptr;
    int m_orderPaints = 0, m_positionPaints = 0;
    int m_restingHere = 0;
    std::vector<std::wstring> m_feedCodes;
    size_t m_nextFeed = 0;
    double m_quoteInterval = 0, m_nextQuote = 0;
    bool m_unshown = false;
};

}  // namespace WinBench
