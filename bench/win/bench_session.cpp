/*
 * Runs a whole terminal inside the benchmark process, with its host, main window, loaded module
 * and panel, and times key presses from the key-down message until the windows show the result.
 * The constructor builds the session in a fixed order: window, module, quotes, orders, panel,
 * paint counters. Waiting goes through Drain and PumpUntil, which dispatch the thread's messages
 * and feed the market quotes that are due. A press counts as shown when the list cells match the
 * model and the list has painted. A result that stays unshown is remembered in m_unshown, while a
 * wrong result ends the process through Fail.
 */
#include "bench_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <commctrl.h>

#include "bench_common.h"
#include "support/list_cells.h"
#include "terminal/list_rows.h"
#include "host/service_names.h"
#include "panel/display_model.h"
#include "panel/dlg_shortcut_trade.h"
#include "window_driver.h"

namespace WinBench {
namespace {

namespace ZI = Zenro::Interface;
using Zenro::Utility::Handle;

// Depth enough that every order at the counterparty price fills; cancels
// without a question. F5 sends, F6 cancels all, F7 and F8 walk the strikes.
const char* const kSetup =
    R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1,"funds":100000000000,"settings":{"撤单无需确认":true}}
quote rb2701 {"last":3500,"bid":3499,"ask":3501,"preSettle":3480,"bidVolume":1000000000,"askVolume":1000000000}
config 公共参数键盘下单设置 {"下单快捷键":[{"控制键":0,"快捷键":116,"动作":16,"买卖":48,"开平":48},{"控制键":0,"快捷键":117,"动作":17},{"控制键":0,"快捷键":118,"动作":12},{"控制键":0,"快捷键":119,"动作":13}]})";

// The constructor fills m_feedCodes up to this number, first from contracts already quoted and
// then with made-up ones.
constexpr size_t kQuotedContracts = 50;
constexpr double kPressTimeout = 10.0;               // seconds the windows get to show a press
constexpr int kNumberColumn = 0, kStatusColumn = 7;  // the order list's 委托号 and 状态

// One scenario line that places an order for a single lot, ended by its newline so that lines can
// simply be joined. The codes go through %ls into a narrow buffer, so they have to be plain ASCII.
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
    // Buys at 3400 down to 3381, well below the ask of 3501 that kSetup quotes, so they rest
    // instead of filling.
    for (int i = 0; i < count; ++i) lines += OrderLine(L"SHFE", L"rb2701", true, 3400 - i % 20);
    return lines;
}

// Futures enough that the market quotes across 50 contracts.
std::string MoreContracts(size_t count)
{
    std::string lines;
    for (size_t i = 0; i < count; ++i) {
        char line[320];
        std::snprintf(line, sizeof line,
                      R"(contract {"code":"bz27%02zu","exchange":"SHFE","tick":1,"multiplier":10})"
                      "\n"
                      R"(quote bz27%02zu {"last":%zu,"bid":%zu,"ask":%zu,"preSettle":%zu})"
                      "\n",
                      i, i, 1000 + i * 10, 999 + i * 10, 1001 + i * 10, 1000 + i * 10);
        // Each pass adds two lines, the contract and then its quote. For i = 3 that is bz2703 with
        // last 1030, bid 1029 and ask 1031.
        lines += line;
    }
    return lines;
}

// Contract codes and status words are ASCII.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

std::wstring WindowText(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

// Gives an empty string when the list has no such column, so a list with fewer columns simply
// fails to match in FindList.
std::wstring ColumnTitle(HWND list, int column)
{
    wchar_t text[64] = {};
    LVCOLUMNW c = {};
    c.mask = LVCF_TEXT;
    c.pszText = text;
    c.cchTextMax = 64;
    if (!::SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c)))
        return std::wstring();
    return text;
}

// The terminal's lists, by their columns' titles.
struct ListSearch {
    const wchar_t* first;
    const wchar_t* second;
    HWND found = nullptr;
};

// Called for each descendant window until one matches; returning FALSE stops the enumeration, so
// the first match is the one kept.
BOOL CALLBACK FindList(HWND child, LPARAM search)
{
    ListSearch& s = *reinterpret_cast<ListSearch*>(search);
    wchar_t cls[64] = {};
    ::GetClassNameW(child, cls, 64);
    if (std::wstring(cls) == WC_LISTVIEWW && ColumnTitle(child, 0) == s.first && ColumnTitle(child, 1) == s.second) {
        s.found = child;
        return FALSE;
    }
    return TRUE;
}

HWND FindList(HWND window, const wchar_t* first, const wchar_t* second)
{
    // found starts as null and stays so when no list has both titles, which the constructor turns
    // into a failure.
    ListSearch search{first, second};
    ::EnumChildWindows(window, FindList, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The lists' paints are counted in front of their procedures, however they
// come: through the loop, or at once from a list that draws what a scroll
// brought into view. (A virtual list answers a cell from the model when asked,
// so its text alone does not say the screen shows it.) The counted windows
// are two, found in a short table: a window property would cost every
// message to the list a round trip to the Wine server.
struct CountedWindow {
    HWND window;
    WNDPROC next;
    // Points at a counter in the session, which therefore has to outlive the window; ~BenchSession
    // destroys the window while the counters still exist.
    int* paints;
};

std::vector<CountedWindow>& CountedWindows()
{
    static std::vector<CountedWindow> windows;
    return windows;
}

LRESULT CALLBACK CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::vector<CountedWindow>& windows = CountedWindows();
    // A window gets this procedure only through CountPaints, which enters it in the table first,
    // so the search finds its entry.
    const auto counted =
        std::find_if(windows.begin(), windows.end(), [&](const CountedWindow& c) { return c.window == window; });
    // Copied out because the entry may be erased below, before the message is passed on.
    const WNDPROC next = counted->next;
    if (message == WM_PAINT)
        ++*counted->paints;
    // WM_NCDESTROY is the last message a window gets. The old procedure is put back and the entry
    // removed here, so that a later window given the same handle is not taken for this one.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(next));
        windows.erase(counted);
    }
    return ::CallWindowProcW(next, window, message, wParam, lParam);
}

// Counts window's paints in paints until the window goes.
void CountPaints(HWND window, int* paints)
{
    // The entry goes in before the procedure is swapped, so a message arriving afterwards already
    // finds it. next is filled from the swap's return value, the procedure that was in place.
    CountedWindows().push_back({window, nullptr, paints});
    CountedWindows().back().next = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProcedure)));
}

}  // namespace

PressTimes Summarise(std::vector<double> times)
{
    PressTimes t;
    // Without times there is nothing to index, so the result keeps its default values.
    if (times.empty())
        return t;
    std::sort(times.begin(), times.end());
    t.min = times.front();
    t.max = times.back();
    // With an even number of times this is the upper of the two middle ones: 4 times give index 2.
    t.median = times[times.size() / 2];
    // The smallest time that at least 90% of the times do not exceed. For 15 times, ceil(13.5) - 1
    // = 13, the second largest; for a single time, index 0.
    t.p90 = times[std::min(times.size() - 1, static_cast<size_t>(std::ceil(times.size() * 0.9)) - 1)];
    return t;
}

BenchSession::BenchSession(const SessionShape& shape) : m_session(TerminalSession::Options{})
{
    Zenro::Terminal::TerminalHost& host = m_session.Host();
    m_window = std::make_unique<CMainWindow>(host.GetModel());
    if (!m_window->Create())
        Fail("the terminal window did not open");
    // The lists follow the host's notices, as in the terminal program.
    m_window->Follow(host);
    std::wstring error;
    if (!m_session.AddModule(L"ZRTTools.dll", error))
        Fail("cannot load ZRTTools.dll");
    m_session.SetMainWindow(m_window->m_hWnd);
    host.GetJournal().SetStream(nullptr);
    RunLines(host, kSetup);

    // The market quotes on whole-tick prices that binary fractions hold exactly.
    for (Zenro::Terminal::Contract* c : host.GetModel().contracts.All())
        if (!c->securities && c->tick >= 0.5 && c->quote.last != 0 && m_feedCodes.size() < kQuotedContracts)
            m_feedCodes.push_back(c->code);
    // Tops the feed up to kQuotedContracts: with 12 codes found above, 38 contracts are added. The
    // loop after this collects them by their bz27 prefix.
    RunLines(host, MoreContracts(kQuotedContracts - m_feedCodes.size()));
    for (Zenro::Terminal::Contract* c : host.GetModel().contracts.All())
        if (c->code.rfind(L"bz27", 0) == 0)
            m_feedCodes.push_back(c->code);

    // The session's orders, placed before the panel opens, as other windows did.
    std::string lines;
    // Buys at the ask and sells at the bid by turns, so each one crosses the quote from kSetup and
    // fills.
    for (int i = 0; i < shape.filled; ++i) lines += OrderLine(L"SHFE", L"rb2701", i % 2 == 0, i % 2 == 0 ? 3501 : 3499);
    lines += RestingHere(shape.restingHere);
    std::vector<const Zenro::Terminal::Contract*> series;
    for (Zenro::Terminal::Contract* c : host.GetModel().contracts.All())
        if (c->code.rfind(L"m2705-", 0) == 0)
            series.push_back(c);
    // Spreads the orders over the option series in turn, each a buy 2 to 11 ticks below its
    // contract's bid. Without such contracts in the model none are placed.
    for (int i = 0; i < shape.restingSeries && !series.empty(); ++i) {
        const Zenro::Terminal::Contract* c = series[static_cast<size_t>(i) % series.size()];
        lines += OrderLine(c->exchange, c->code, true, c->FromRaw(c->quote.bid1) - c->tick * (2 + i % 10));
    }
    RunLines(host, lines);
    // Kept so that RestoreResting can put back the same number after each cancel press.
    m_restingHere = shape.restingHere;

    Handle<ZI::InstructSvcI> instructions(host.Api().GetService(Zenro::ServiceName::kInstruct, 1));
    instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
    m_panel = WindowDriver::FindPanel();
    if (m_panel == nullptr)
        Fail("the panel did not open");
    m_orderList = FindList(m_window->m_hWnd, L"委托号", L"合约");
    m_positionList = FindList(m_window->m_hWnd, L"合约", L"方向");
    if (m_orderList == nullptr || m_positionList == nullptr)
        Fail("the terminal's window has no order or position list");
    // The counters start only once both lists are found, and before the windows are shown, so the
    // first paints are counted as well.
    CountPaints(m_orderList, &m_orderPaints);
    CountPaints(m_positionList, &m_positionPaints);
    ::ShowWindow(m_window->m_hWnd, SW_SHOW);
    ::ShowWindow(m_panel, SW_SHOWNA);
    // From here on every event goes to a journal file, as the terminal
    // program writes every event to its output.
    wchar_t folder[MAX_PATH] = L"";
    ::GetTempPathW(MAX_PATH, folder);
    m_journal.open(std::filesystem::path(std::wstring(folder) + L"zrt-bench-journal.txt"),
                   std::ios::binary | std::ios::trunc);
    if (!m_journal)
        Fail("cannot write the journal file in the temporary folder");
    host.GetJournal().SetStream(&m_journal);
    Choose(L"rb2701");
    // The lists show the whole book before anything is timed.
    const size_t last = host.GetModel().exchange.Orders().size() - 1;
    // Running out of time here only warns; the session goes on and can still be measured.
    if (!PumpUntil([&] { return OrderListShows(last); }, 60.0))
        std::fprintf(stderr, "whole press: %s: the order list did not show the session's orders within 60 s\n",
                     shape.name);
}

BenchSession::~BenchSession()
{
    // The journal holds a pointer to m_journal, a member of this session, so it is detached before
    // anything is taken down. The modules stop next, while the main window they were given still
    // exists.
    m_session.Host().GetJournal().SetStream(nullptr);
    m_session.StopModules();
    if (m_window->m_hWnd != nullptr)
        m_window->DestroyWindow();
}

// std::exit does not unwind the stack, so a session held in a local variable is not destroyed on
// this path.
void BenchSession::Fail(const std::string& why)
{
    std::fprintf(stderr, "whole press: %s\n", why.c_str());
    std::exit(2);
}

// A rate of zero or less turns the feed off, stored as an interval of 0. Starting m_nextQuote at
// the present keeps the time without a feed from counting as quotes owed.
void BenchSession::SetQuoteRate(double perSecond)
{
    m_quoteInterval = perSecond > 0 ? 1.0 / perSecond : 0;
    m_nextQuote = Now();
}

void BenchSession::QuoteOnce()
{
    // m_nextFeed is never reset, so it gives both the contract and the direction. With 50 codes,
    // quotes 0 to 49 go up a tick and 50 to 99 come back down, also across changes of rate.
    const std::wstring& code = m_feedCodes[m_nextFeed % m_feedCodes.size()];
    // A round up one tick, the next round down again: the prices stay where
    // the resting orders do not fill.
    const bool up = (m_nextFeed / m_feedCodes.size()) % 2 == 0;
    ++m_nextFeed;
    auto& model = m_session.Host().GetModel();
    const Zenro::Terminal::Contract* c = model.contracts.FindText(code);
    Json::Value fields(Json::objectValue);
    fields["last"] = c->FromRaw(c->quote.last) + (up ? c->tick : -c->tick);
    std::wstring error;
    if (!model.SetQuote(code, fields, error))
        Fail("a quote was refused");
}

void BenchSession::FeedDue()
{
    if (m_quoteInterval == 0)
        return;
    const double now = Now();
    // Advances by whole intervals from the last due time and not from now, so the average rate
    // holds: at 1,000 quotes a second, a stall of 20 ms is followed by about 20 quotes at once.
    while (m_nextQuote <= now) {
        QuoteOnce();
        m_nextQuote += m_quoteInterval;
    }
}

// Modules see a message before the window does, and one they take is neither translated nor
// dispatched. This is how a key press reaches the panel although the host's window has the focus.
void BenchSession::Dispatch(MSG& msg)
{
    if (m_session.OfferToModules(msg))
        return;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

// Handles messages until none is left, feeding due quotes before each one so that the market goes
// on during a long drain. Windows hands out WM_PAINT only when nothing else is queued, so an empty
// queue means the pending paints were handled too.
void BenchSession::Drain()
{
    // A market the loop cannot keep up with would never leave it empty: past
    // a few seconds only what is queued is handled.
    const double stopFeeding = Now() + 5.0;
    MSG msg;
    for (;;) {
        if (Now() < stopFeeding)
            FeedDue();
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            break;
        Dispatch(msg);
    }
}

// Drains first and tests afterwards, so shown sees the windows with all queued work done, and is
// asked at least once however late it is. Returns false only when the deadline has passed and
// shown still does not hold.
template <class Shown>
bool BenchSession::PumpUntil(Shown shown, double seconds)
{
    const double deadline = Now() + seconds;
    for (;;) {
        Drain();
        if (shown())
            return true;
        if (Now() > deadline)
            return false;
        double wait = 0.001;
        // The wait ends by the next quote's due time. Below 1 ms the cast gives 0, so the loop
        // turns without sleeping instead of sending the quote late; an overdue quote is clamped to
        // 0 as well.
        if (m_quoteInterval != 0)
            wait = std::clamp(m_nextQuote - Now(), 0.0, wait);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(wait * 1000), QS_ALLINPUT);
    }
}

// Waits for a span of time while messages and quotes go on being handled.
void BenchSession::Settle(double seconds)
{
    const double end = Now() + seconds;
    PumpUntil([&] { return Now() >= end; }, seconds + 1.0);
}

void BenchSession::Choose(const wchar_t* code)
{
    // Setting the text of a combo box raises no selection notice, so CBN_SELCHANGE is sent by hand
    // to make the panel take up the code.
    HWND selector = ::GetDlgItem(m_panel, IDC_CONTRACT_SELECTOR);
    ::SetWindowTextW(selector, code);
    ::SendMessageW(m_panel, WM_COMMAND, MAKEWPARAM(IDC_CONTRACT_SELECTOR, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(selector));
    // The keys reach the host's own window, which has the focus.
    ::SetForegroundWindow(m_window->m_hWnd);
    ::SetFocus(m_window->m_hWnd);
    Drain();
}

// The list row of order i, or -1 while the list does not match the model's order count. The list
// may run oldest or newest first, so the number in its top row decides: with 100 orders, order 99
// is row 99 in the first case and row 0 in the second.
int BenchSession::OrderRow(size_t i)
{
    const auto& orders = m_session.Host().GetModel().exchange.Orders();
    const LRESULT count = ::SendMessageW(m_orderList, LVM_GETITEMCOUNT, 0, 0);
    if (count != static_cast<LRESULT>(orders.size()) || i >= orders.size())
        return -1;
    const std::wstring top = OrderListCell(0, kNumberColumn);
    if (top == Zenro::Terminal::OrderCell(orders.front(), kNumberColumn, nullptr))
        return static_cast<int>(i);
    if (top == Zenro::Terminal::OrderCell(orders.back(), kNumberColumn, nullptr))
        return static_cast<int>(orders.size() - 1 - i);
    return -1;
}

std::wstring BenchSession::OrderListCell(int row, int column) const
{
    return ZrtTest::ListCellText(m_orderList, row, column);
}

bool BenchSession::RowsInView(size_t first, size_t last)
{
    const int a = OrderRow(first), b = OrderRow(last);
    // With the rows unknown the answer is true, the stricter case, since the caller then waits for
    // a paint.
    if (a < 0 || b < 0)
        return true;
    const int top = static_cast<int>(::SendMessageW(m_orderList, LVM_GETTOPINDEX, 0, 0));
    const int page = static_cast<int>(::SendMessageW(m_orderList, LVM_GETCOUNTPERPAGE, 0, 0));
    // Tests whether the two ranges overlap, not whether all rows are visible. The page counts only
    // rows that fit entirely, so top + page takes in a row cut off at the bottom: with top 40 and
    // page 20, row 60 counts and row 61 does not.
    return std::max(a, b) >= top && std::min(a, b) <= top + page;
}

bool BenchSession::Painted(HWND list, int paintsBefore, int paints)
{
    // A paint is counted before the list's own procedure runs, and more may have become invalid
    // since, so the update region has to be empty too.
    return paints > paintsBefore && !::GetUpdateRect(list, nullptr, FALSE);
}

bool BenchSession::PositionListShows()
{
    const int rows = static_cast<int>(::SendMessageW(m_positionList, LVM_GETITEMCOUNT, 0, 0));
    // Each rb2701 position needs a matching row somewhere in the list, whatever the order of the
    // rows. With no such position there is nothing to show and the answer is true.
    for (const Zenro::Terminal::Position& p : m_session.Host().GetModel().exchange.Positions()) {
        if (p.code != L"rb2701")
            continue;
        // Its contract, direction, hedge flag and lots, as the list words them.
        auto shows = [&](int row) {
            for (int column = 0; column < 4; ++column)
                if (ZrtTest::ListCellText(m_positionList, row, column) !=
                    Zenro::Terminal::PositionCell(p, column, nullptr))
                    return false;
            return true;
        };
        bool found = false;
        for (int row = 0; row < rows && !found; ++row) found = shows(row);
        if (!found)
            return false;
    }
    return true;
}

bool BenchSession::OrderListShows(size_t i)
{
    const int row = OrderRow(i);
    if (row < 0)
        return false;
    const auto& order = m_session.Host().GetModel().exchange.Orders()[i];
    // The number proves that the row belongs to this order and the status that the list has caught
    // up with it; other columns are not compared.
    for (int column : {kNumberColumn, kStatusColumn})
        if (OrderListCell(row, column) != Zenro::Terminal::OrderCell(order, column, nullptr))
            return false;
    return true;
}

void BenchSession::Press(UINT key)
{
    // Handed straight to Dispatch and not posted, so the time a press takes does not include
    // waiting behind messages already queued.
    MSG down = {m_window->m_hWnd, WM_KEYDOWN, key, 1, ::GetTickCount(), {0, 0}};
    Dispatch(down);
}

void BenchSession::Release(UINT key)
{
    // Bits 30 and 31 are set in a WM_KEYUP, for a key that was down and is now released; the low
    // word is the repeat count of 1.
    MSG up = {m_window->m_hWnd, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001), ::GetTickCount(), {0, 0}};
    Dispatch(up);
    Drain();
}

double BenchSession::PressSend()
{
    // A reference to the exchange's own list, so the size read in the wait below grows when the
    // order arrives.
    const auto& orders = m_session.Host().GetModel().exchange.Orders();
    const size_t before = orders.size();
    const int orderPaints = m_orderPaints, positionPaints = m_positionPaints;
    const double start = Now();
    Press(VK_F5);
    // The order's row with its fill, and the position it opened.
    const bool shown = PumpUntil(
        [&] {
            // The cheap tests come first; the cells are read only once the order exists and both
            // lists have painted.
            return orders.size() == before + 1 && Painted(m_orderList, orderPaints, m_orderPaints) &&
                   Painted(m_positionList, positionPaints, m_positionPaints) && OrderListShows(before) &&
                   PositionListShows();
        },
        kPressTimeout);
    // Taken before the release, so handling the key-up is left out of the time.
    const double end = Now();
    Release(VK_F5);
    if (orders.size() != before + 1)
        Fail("the send press handed over no order");
    if (orders.back().status != Zenro::Terminal::OrderStatus::kFilled)
        Fail("the send press's order was not answered with its fill: " + Narrow(orders.back().status.Word()));
    // A press that times out still returns its time, about kPressTimeout, and the flag stays set
    // for the rest of the session.
    m_unshown = m_unshown || !shown;
    return (end - start) * 1e9;
}

double BenchSession::PressCancelAll()
{
    const auto& orders = m_session.Host().GetModel().exchange.Orders();
    // Indices into Orders(), taken before the clock starts. They rely on a cancelled order keeping
    // its place there, so the list grows by the restored orders with every press.
    std::vector<size_t> live;
    for (size_t i = 0; i < orders.size(); ++i)
        if (orders[i].IsLive() && orders[i].code == L"rb2701")
            live.push_back(i);
    if (live.empty())
        Fail("nothing rests on the panel's contract to cancel");
    auto cancelled = [&] {
        for (size_t i : live)
            if (orders[i].IsLive())
                return false;
        return true;
    };
    // Rows out of view have nothing to paint: then their cells are the result.
    const bool inView = RowsInView(live.front(), live.back());
    // Any count is above -1, so for rows out of view Painted asks only that no paint is pending.
    const int orderPaints = inView ? m_orderPaints : -1;
    const double start = Now();
    Press(VK_F6);
    // The first and the last of them shown cancelled: a list brought up to
    // date at once shows them all.
    const bool shown = PumpUntil(
        [&] {
            return cancelled() && Painted(m_orderList, orderPaints, m_orderPaints) && OrderListShows(live.front()) &&
                   OrderListShows(live.back());
        },
        kPressTimeout);
    const double end = Now();
    Release(VK_F6);
    if (!cancelled())
        Fail("the cancel press left orders resting on the panel's contract");
    m_unshown = m_unshown || !shown;
    // Puts the resting orders back after the clock has stopped, so the next press has as many to
    // cancel.
    RestoreResting();
    return (end - start) * 1e9;
}

void BenchSession::RestoreResting()
{
    RunLines(m_session.Host(), RestingHere(m_restingHere));
    const size_t last = m_session.Host().GetModel().exchange.Orders().size() - 1;
    // PumpUntil stands on the left so that it runs even when m_unshown is already set; the other
    // way round, the short circuit would skip the wait and the next press would start on a list
    // still catching up.
    m_unshown = !PumpUntil([&] { return OrderListShows(last); }, kPressTimeout) || m_unshown;
}

double BenchSession::PressOptionSwitch()
{
    HWND selector = ::GetDlgItem(m_panel, IDC_CONTRACT_SELECTOR);
    const std::wstring before = WindowText(selector);
    // Another strike of the same series: "m2705-C-2900" to "m2705-C-2950".
    const std::wstring series = before.substr(0, before.rfind(L'-') + 1);
    auto switched = [&] {
        const std::wstring now = WindowText(selector);
        return now != before && now.size() > series.size() && now.compare(0, series.size(), series) == 0;
    };
    const double start = Now();
    Press(VK_F7);
    const bool shown = PumpUntil(switched, kPressTimeout);
    const double end = Now();
    Release(VK_F7);
    if (!shown)
        Fail("the option switch press did not bring the panel to another strike of " + Narrow(series) + ": it shows " +
             Narrow(WindowText(selector)));
    // Back down, untimed, to stay on the series.
    Press(VK_F8);
    const bool back = PumpUntil([&] { return WindowText(selector) == before; }, kPressTimeout);
    Release(VK_F8);
    if (!back)
        Fail("the strike did not come back down to " + Narrow(before));
    return (end - start) * 1e9;
}

// The time spent handling messages per quote, in nanoseconds, with the idle waits left out: 0.5 s
// busy over 1,000 quotes gives 500,000. The last Drain may run past the end, but both its time and
// its quotes are counted.
double BenchSession::QuoteCost(double perSecond, double seconds)
{
    SetQuoteRate(perSecond);
    const size_t first = m_nextFeed;
    double busy = 0;
    const double end = Now() + seconds;
    while (Now() < end) {
        const double start = Now();
        Drain();
        busy += Now() - start;
        const double wait = std::clamp(m_nextQuote - Now(), 0.0, 0.001);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(wait * 1000), QS_ALLINPUT);
    }
    // The feed is off again afterwards, so later presses run without it unless a rate is set anew.
    SetQuoteRate(0);
    const size_t quotes = m_nextFeed - first;
    // Too short a run may send no quote at all; 0 is returned then instead of dividing by zero.
    return quotes == 0 ? 0 : busy * 1e9 / static_cast<double>(quotes);
}

// Times single calls to the exchange and the journal directly, without keys, messages or windows,
// to show what part of a press they may account for. Each figure is the median of 5 batches of 50
// calls.
void BenchSession::Probe()
{
    auto& model = m_session.Host().GetModel();
    Json::Value account = model.exchange.CurrentAccount()["EAccountID"];
    Json::Value filter(Json::objectValue);
    filter["54"] = "SHFE";
    filter["63"] = "rb2701";
    Json::Value live(Json::objectValue);
    live["CanBeCancelled"] = true;
    const double q = MedianNs([&] { model.exchange.QueryOrders(account, filter, live); }, 50, 5);
    const Zenro::Interface::SharedJson answer = model.exchange.QueryOrders(account, filter, live);
    const double sum = MedianNs([&] { SumPendingOrders(answer); }, 50, 5);
    // With nothing resting on the contract the record is a null value, and the journal figure is
    // then that of a line without an order.
    const Json::Value record = answer->empty() ? Json::Value() : (*answer)[0u];
    const double line = MedianNs([&] { Zenro::Terminal::Journal::Line("order", record); }, 50, 5);
    const double p = MedianNs([&] { model.exchange.QueryPositions(account, filter); }, 50, 5);
    Zenro::Terminal::Contract* c = model.contracts.Find(L"SHFE", L"rb2701");
    const double m = MedianNs([&] { model.exchange.MaxOpen(account, *c, L'1', 3500.0); }, 50, 5);
    std::fprintf(stderr,
                 "probe: live query %s (%u orders, their pending lots summed in %s), an order's journal line %s, "
                 "positions %s, max open %s\n",
                 Time(q).c_str(), answer->size(), Time(sum).c_str(), Time(line).c_str(), Time(p).c_str(),
                 Time(m).c_str());
}

}  // namespace WinBench
