// The terminal's own window through its message loop: the menu, and the lists
// following the host's notices.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "main_window.h"
#include "main_window_state.h"
#include "support/fake_host.h"
#include "support/list_cells.h"
#include "support/scenario_lines.h"
#include "support/window_pixels.h"
#include "terminal/host.h"
#include "util/text_codec.h"

using Zenro::Utility::WideToUtf8;

namespace {

// The id of the item captioned text in the menu bar's popup captioned popup; 0 when absent.
UINT MenuItemId(HWND window, const std::wstring& popup, const std::wstring& text)
{
    // Captions are compared whole, so 退出 does not find 退出登录. A mnemonic or a tabbed shortcut in a
    // caption would have to be part of the text asked for.
    HMENU bar = ::GetMenu(window);
    for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
        wchar_t caption[64] = {};
        ::GetMenuStringW(bar, static_cast<UINT>(i), caption, 64, MF_BYPOSITION);
        if (popup != caption)
            continue;
        HMENU sub = ::GetSubMenu(bar, i);
        for (int j = 0; j < ::GetMenuItemCount(sub); ++j) {
            ::GetMenuStringW(sub, static_cast<UINT>(j), caption, 64, MF_BYPOSITION);
            if (text == caption)
                return ::GetMenuItemID(sub, j);
        }
    }
    return 0;
}

// Runs the loop until WM_QUIT or until nothing is left; true on WM_QUIT.
bool PumpUntilQuit()
{
    MSG msg;
    // With no filter, paints and due timers come through here too. It does not wait: a timer not
    // yet due is left behind, which is why PaintAll runs the frame first.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Taking it off the queue matters as well: left there, it would end the next loop on this
        // thread, such as one in a later test.
        if (msg.message == WM_QUIT)
            return true;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return false;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order counts: the window is built on the host's model, the lists are asked for after
        // Create has made them, and Follow comes before the tests change anything, so their
        // notices reach the window.
        host = Zenro::Terminal::TerminalHost::Create();
        window = std::make_unique<CMainWindow>(host->GetModel());
        ASSERT_TRUE(window->Create());
        window->Follow(*host);
        window->ShowWindow(SW_SHOW);
        orders = window->OrderList();
        market = window->MarketList();
        PaintAll();
    }
    void TearDown() override
    {
        // A test may have closed the window itself, and m_hWnd is null then.
        if (window->m_hWnd != nullptr)
            window->DestroyWindow();
        PumpUntilQuit();
        // The window was built on the host's model, so it goes before the host is shut down.
        window.reset();
        host->Shutdown();
        host.Reset();
    }
    void Run(const std::string& lines) { ZrtTest::RunScenarioLines(*host, lines); }
    // Lets the window's frame come and hands over the posted messages and the
    // timers that came due, no paint: what the lists invalidated is still
    // waiting to be painted. A loaded machine's window server may mark the
    // frame's timer due late, so this waits for the frame, not for a time.
    void RunFrame()
    {
        // A limit for the failing case; normally the loop ends as soon as no change is waiting.
        // The wait inside wakes for a posted message or a timer, and after 20 ms at the latest.
        const ULONGLONG deadline = ::GetTickCount64() + 10000;
        do {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_POSTMESSAGE | QS_TIMER);
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) ::DispatchMessageW(&msg);
        } while (window->ChangesWaiting() && ::GetTickCount64() < deadline);
        EXPECT_FALSE(window->ChangesWaiting()) << "the frame never came";
    }
    void PaintAll()
    {
        RunFrame();
        PumpUntilQuit();
    }
    static std::string Orders(int count, const char* price = "3400")
    {
        // A count of 0 or less gives an empty scenario.
        std::string lines;
        for (int i = 0; i < count; ++i)
            lines += std::string(R"(order {"54":"SHFE","63":"rb2701","112":"0","117":"0","129":")") + price +
                     R"(","130":"1"})"
                     "\n";
        return lines;
    }
    static int Count(HWND list) { return static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }
    static bool ShowsLast(HWND list)
    {
        // The page counts fully visible rows: with 120 rows and a page of 20, the last one is in
        // view from top row 100 on, as 100 + 20 reaches 120.
        const auto top = ::SendMessageW(list, LVM_GETTOPINDEX, 0, 0);
        const auto page = ::SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0);
        return top + page >= Count(list);
    }
    static std::wstring Cell(HWND list, int row, int column) { return ZrtTest::ListCellText(list, row, column); }
    // The part of a list waiting to be painted, in its client coordinates.
    static RECT Waiting(HWND list)
    {
        // GetUpdateRect without erasing leaves the area invalid, so the paint still comes later.
        // With nothing waiting the rectangle is empty.
        RECT r = {};
        ::GetUpdateRect(list, &r, FALSE);
        return r;
    }
    static bool NothingWaits(HWND list)
    {
        const RECT r = Waiting(list);
        return ::IsRectEmpty(&r) != FALSE;
    }
    static RECT Cell(HWND list, int row, int column, int part)
    {
        // The message takes its question in the rectangle it fills: the column in top, the part of
        // the cell in left.
        RECT r = {};
        r.top = column;
        r.left = part;
        ::SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    static RECT Row(HWND list, int row)
    {
        RECT r = {};
        r.left = LVIR_BOUNDS;
        ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        return r;
    }

    Zenro::Utility::Handle<Zenro::Terminal::TerminalHost> host;
    std::unique_ptr<CMainWindow> window;
    // Handles of the window's own lists: they die with it, so a test that destroys the window must
    // not use them afterwards.
    HWND orders = nullptr, market = nullptr;
};

TEST_F(MainWindowTest, ItsPlaceSizeAndColumnsAreKeptAndComeBackOnTheScreen)
{
    ::SetWindowPos(window->m_hWnd, nullptr, 100, 80, 900, 700, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(market, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(150, 0));
    // Closing the window is what writes the place record read below.
    window->DestroyWindow();
    PumpUntilQuit();
    const Json::Value kept = host->GetModel().settings.Record(kMainWindowRecord);
    MainWindowPlace place;
    ASSERT_TRUE(ReadPlaceRecord(kept, place));
    // Left 100 plus a width of 900 is 1000, and top 80 plus a height of 700 is 780.
    EXPECT_EQ(place.rect, ScreenRect({100, 80, 1000, 780}));
    EXPECT_EQ(place.columns.at("market").front(), 150);

    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    Json::Value offScreen = kept, atTwice = kept;
    // The same 900 by 700 size, far outside the screen, so just the position should change: the
    // window is expected in the work area's bottom right corner, the nearest place that holds all
    // of it.
    offScreen["rect"] = ZrtTest::ParseJson("[5000,5000,5900,5700]");
    // Read at half the recorded dots per inch, sizes halve: 900 by 700 becomes 450 by 350 and the
    // column's 150 becomes 75, while the corner stays at 100, 80.
    atTwice["dpi"] = 2 * dpi;
    const struct {
        const char* what;
        Json::Value record;
        ScreenRect rect;
        int marketCode;
    } kCases[] = {
        {"as kept", kept, {100, 80, 1000, 780}, 150},
        {"on a monitor that is gone", offScreen, {work.right - 900, work.bottom - 700, work.right, work.bottom}, 150},
        {"at twice the dots per inch", atTwice, {100, 80, 550, 430}, 75},
    };
    for (const auto& c : kCases) {
        // Has to be set before the window is created, which takes its place from it. Closing a
        // window writes the record again, so each case puts in its own.
        host->GetModel().settings.SetRecord(kMainWindowRecord, c.record);
        CMainWindow again(host->GetModel());
        ASSERT_TRUE(again.Create()) << c.what;
        RECT rect = {};
        ::GetWindowRect(again.m_hWnd, &rect);
        // A window too small for its least size takes that size.
        MINMAXINFO least = {};
        ::SendMessageW(again.m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&least));
        ScreenRect expected = c.rect;
        expected.right = expected.left + std::max<int>(expected.Width(), least.ptMinTrackSize.x);
        expected.bottom = expected.top + std::max<int>(expected.Height(), least.ptMinTrackSize.y);
        EXPECT_EQ(ScreenRect({rect.left, rect.top, rect.right, rect.bottom}), expected) << c.what;
        // The codes' column as kept, or wider where a code needs it.
        int need = 0;
        for (int row = 0; row < Count(again.MarketList()); ++row)
            need = std::max(need, ColumnTextNeed(again.MarketList(), Cell(again.MarketList(), row, 0), dpi));
        EXPECT_EQ(::SendMessageW(again.MarketList(), LVM_GETCOLUMNWIDTH, 0, 0), std::max(c.marketCode, need)) << c.what;
        again.DestroyWindow();
        PumpUntilQuit();
    }
}

TEST_F(MainWindowTest, AccountExitClosesTheWindowAndEndsTheLoop)
{
    const UINT exit = MenuItemId(window->m_hWnd, L"账户", L"退出");
    ASSERT_NE(exit, 0u);
    EXPECT_NE(exit, MenuItemId(window->m_hWnd, L"账户", L"退出登录"));
    // Kept apart because the window object gives up its handle when the window is destroyed.
    const HWND hwnd = window->m_hWnd;
    ::PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(exit, 0), 0);
    EXPECT_TRUE(PumpUntilQuit());
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(MainWindowTest, TheNewestOrderStaysInViewUnlessTheTraderScrolledUp)
{
    Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1})");
    // Meant to be far more rows than the list can show, so that following the newest one takes
    // scrolling.
    Run(Orders(120));
    PaintAll();
    ASSERT_EQ(Count(orders), 120);
    EXPECT_TRUE(ShowsLast(orders)) << "the newest row is below the visible part";

    ::SendMessageW(orders, LVM_ENSUREVISIBLE, 0, FALSE);
    PaintAll();
    ASSERT_EQ(::SendMessageW(orders, LVM_GETTOPINDEX, 0, 0), 0);
    // New rows arrive while the top row is 0: the count must go to 125 and the position must not
    // move.
    Run(Orders(5));
    PaintAll();
    EXPECT_EQ(Count(orders), 125);
    EXPECT_EQ(::SendMessageW(orders, LVM_GETTOPINDEX, 0, 0), 0) << "the list moved away from where the trader is";

    ::SendMessageW(orders, LVM_ENSUREVISIBLE, 124, FALSE);
    Run(Orders(5));
    PaintAll();
    EXPECT_TRUE(ShowsLast(orders)) << "back at the bottom, the list no longer follows the newest row";
}

TEST_F(MainWindowTest, ARefusedOrderShowsThePriceItWasSentWithOrDashes)
{
    // The limit of 1 refuses the first two orders for their 2 lots, the second of them sent with
    // an empty price. The third, of 1 lot, is within the limit and serves as the comparison.
    Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1}
config 下单设置 {"单笔最大手数":1}
order {"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"3510","130":"2"}
order {"54":"SHFE","63":"rb2701","112":"0","117":"0","40":"1","129":"","130":"2"}
order {"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"3400","130":"1"})");
    PaintAll();
    ASSERT_EQ(Count(orders), 3);
    const struct {
        int row;
        const wchar_t* price;
    } kRows[] = {{0, L"3510"}, {1, L"--"}, {2, L"3400"}};
    for (const auto& r : kRows) EXPECT_EQ(Cell(orders, r.row, 4), r.price) << "row " << r.row;
}

// As drawn: a figure ends at its cell's right edge, a text starts at its left.
TEST_F(MainWindowTest, FiguresAreDrawnFlushRightAndTextsFlushLeft)
{
    Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1}
order {"54":"CFFEX","63":"IF2701","112":"0","117":"0","129":"3800","130":"2"})");
    PaintAll();
    int width = 0, height = 0;
    // The pixels come row by row, so the one at x, y is at y * width + x.
    const std::vector<uint32_t> pixels = ZrtTest::ShownPixels(orders, width, height);
    // The gaps between the cell's edges and its ink, across the row.
    const auto gaps = [&](int column) {
        const RECT cell = Cell(orders, 0, column, LVIR_LABEL);
        // The pixel just inside the cell's top left corner stands for the background, which holds
        // as long as no text reaches into that corner.
        const uint32_t background = pixels[static_cast<size_t>(cell.top + 1) * width + cell.left + 1];
        // The start values lie past the opposite edges, so any ink pulls them in. Without ink both
        // gaps come out as the full cell width, and neither comparison below can hold.
        int first = cell.right, last = cell.left - 1;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right && x < width; ++x)
                if (pixels[static_cast<size_t>(y) * width + x] != background) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        // For a cell from 100 to 160 with ink from 140 to 156 the left gap is 40 and the right one
        // 160 - 1 - 156 = 3: flush right.
        return std::make_pair(first - cell.left, cell.right - 1 - last);
    };
    const struct {
        int column;
        bool right;
        const char* what;
    } kCells[] = {{1, false, "合约"}, {3, false, "开平"}, {4, true, "价格"}, {5, true, "数量"}, {6, true, "成交"}};
    for (const auto& c : kCells) {
        const auto [left, right] = gaps(c.column);
        ASSERT_LT(left, 200) << c.what << ": nothing drawn in the cell";
        if (c.right)
            EXPECT_LT(right, left) << c.what << " is not flush right";
        else
            EXPECT_LT(left, right) << c.what << " is not flush left";
    }
}

TEST_F(MainWindowTest, TheOrderListShowsTheTerminalsStatusTexts)
{
    // The order of the lines matters. The ask offers 3 lots at 3501, so a price of 3400 rests, 1
    // lot at 3501 fills and 5 lots fill in part. The fourth order is the one cancelled, and the
    // limit comes last, or it would refuse the 5 lots.
    Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1}
quote rb2701 {"last":3500,"bid":3499,"ask":3501,"preSettle":3480,"askVolume":3}
order {"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"3400","130":"1"}
order {"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"3501","130":"1"}
order {"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"3501","130":"5"}
order {"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"3400","130":"1"}
cancel-order 4
config 下单设置 {"单笔最大手数":1}
order {"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"3400","130":"2"})");
    PaintAll();
    ASSERT_EQ(Count(orders), 5);
    const wchar_t* kStatus[] = {L"未成交", L"全部成交", L"部分成交", L"已撤单", L"已拒绝"};
    for (int row = 0; row < 5; ++row) EXPECT_EQ(Cell(orders, row, 7), kStatus[row]) << "row " << row;
}

TEST_F(MainWindowTest, ALatencyIsTheOrdersOwnAndShownWithIt)
{
    Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1})");
    Run(Orders(2));
    // The second as a loaded model holds it: timed in an earlier run.
    auto& exchange = host->GetModel().exchange;
    // Written to the model and not through the window, so the list has to read it from the order.
    ASSERT_TRUE(exchange.SetOrderLatency(exchange.Orders()[1].number, 2.34));
    // This one goes through the window, which must both show it and store it in the order, as the
    // check on latencyMs demands.
    window->SetLatency(exchange.Orders()[0].number, 1.5);
    PaintAll();
    EXPECT_EQ(exchange.Orders()[0].latencyMs.value_or(-1.0), 1.5) << "the window kept the latency to itself";
    EXPECT_EQ(Cell(orders, 0, 8), L"1.5");
    // 2.34 is shown to one decimal.
    EXPECT_EQ(Cell(orders, 1, 8), L"2.3");
}

TEST_F(MainWindowTest, AnOrderChangeRedrawsItsOwnRowAtTheNextFrame)
{
    Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1})");
    Run(Orders(6));
    PaintAll();
    // Anything still waiting from the setup would be mistaken below for work caused by the
    // cancellation.
    ASSERT_TRUE(NothingWaits(orders));
    Run("cancel-order " + std::to_string(host->GetModel().exchange.Orders()[3].number));
    EXPECT_TRUE(NothingWaits(orders)) << "the list did work before the frame";
    // Read before it is drawn, as a reader of the list may: still drawn.
    EXPECT_EQ(Cell(orders, 3, 7), L"已撤单");
    // RunFrame and not PaintAll, because a paint would clear the waiting area that is measured
    // next.
    RunFrame();
    const RECT waiting = Waiting(orders), row = Row(orders, 3);
    EXPECT_EQ(waiting.top, row.top);
    EXPECT_EQ(waiting.bottom, row.bottom) << "more than the cancelled order's row is drawn again";
    const RECT status = Cell(orders, 3, 7, LVIR_BOUNDS), contract = Cell(orders, 3, 1, LVIR_BOUNDS);
    // The area must cover the status cell and start no further left than the contract's right
    // edge; whether the columns between them are included is left open.
    EXPECT_LE(waiting.left, status.left);
    EXPECT_GE(waiting.right, status.right) << "the status is not drawn again";
    EXPECT_GE(waiting.left, contract.right) << "cells that did not change are drawn again";
    PaintAll();
    EXPECT_EQ(Cell(orders, 3, 7), L"已撤单");
}

TEST_F(MainWindowTest, TheStatusLineShowsItsTextAndJournalsEachChange)
{
    std::ostringstream journal;
    host->GetModel().journal.SetStream(&journal);
    // The same text twice and then none: three calls, but two journal lines, as the repeat is no
    // change.
    for (const wchar_t* text : {L"未保存任何内容：磁盘已满", L"未保存任何内容：磁盘已满", L""}) {
        window->SetStatus(text);
        EXPECT_EQ(window->StatusText(), text);
    }
    // Detached before the local stream goes, since the fixture still closes the window and the
    // host after this test.
    host->GetModel().journal.SetStream(nullptr);
    EXPECT_EQ(journal.str(),
              "{\"ev\":\"status\",\"text\":\"未保存任何内容：磁盘已满\"}\n{\"ev\":\"status\",\"text\":\"\"}\n");
}

// While nothing is wrong the line says what Ctrl+X does next, until keyboard
// order mode has opened; what is wrong comes first.
TEST_F(MainWindowTest, TheStatusLineSaysHowToStartUntilThePanelOpens)
{
    const wchar_t* const kLogin = L"按 Ctrl+X 登录，登录后再按 Ctrl+X 打开键盘下单";
    const wchar_t* const kOpen = L"按 Ctrl+X 打开键盘下单";
    // The steps build on one another and must run in this order; each row gives the line expected
    // once its step is done.
    const struct {
        const char* step;
        std::function<void()> run;
        const wchar_t* shown;
    } kSteps[] = {
        {"no module answers Ctrl+X yet", [] {}, L""},
        {"a module loaded", [&] { window->ShowStartHints(true); }, kLogin},
        {"a save failed", [&] { window->SetStatus(L"未保存任何内容：磁盘已满"); }, L"未保存任何内容：磁盘已满"},
        {"a save succeeded", [&] { window->SetStatus(L""); }, kLogin},
        {"logged in",
         [&] {
             Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1})");
             // Run can leave the change waiting for its frame; ShowChanges applies it at once, so
             // the step does not depend on a timer.
             window->ShowChanges();
         },
         kOpen},
        {"logged out",
         [&] {
             Run("logout");
             window->ShowChanges();
         },
         kLogin},
        {"logged in again",
         [&] {
             Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1})");
             window->ShowChanges();
         },
         kOpen},
        {"the panel opened", [&] { window->KeyboardOrderOpened(); }, L""},
        {"logged out after the panel opened",
         [&] {
             Run("logout");
             window->ShowChanges();
         },
         L""},
    };
    for (const auto& s : kSteps) {
        s.run();
        EXPECT_EQ(window->StatusText(), s.shown) << s.step;
    }
}

TEST_F(MainWindowTest, ItsStateGivesEveryRowOrOnlyTheRowsInView)
{
    Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1})");
    Run(Orders(120));
    window->ShowChanges();
    const int page = static_cast<int>(::SendMessageW(orders, LVM_GETCOUNTPERPAGE, 0, 0));
    // A page under 100 makes the view clearly shorter than the 120 rows; otherwise the two states
    // could not be told apart.
    ASSERT_LT(page, 100);
    const Json::Value all = MainWindowState(*window, false)["orders"];
    const Json::Value view = MainWindowState(*window, true)["orders"];
    for (const Json::Value& state : {all, view}) {
        EXPECT_EQ(state["count"].asInt(), 120);
        EXPECT_EQ(state["columns"].size(), 10u);
        EXPECT_EQ(state["columns"][7].asString(), "状态");
        // The newest row stays in view; a row partly shown at the bottom counts as in view.
        EXPECT_EQ(state["top"].asInt() + state["inView"].asInt(), 120);
        EXPECT_GE(state["inView"].asInt(), page);
        EXPECT_LE(state["inView"].asInt(), page + 1);
    }
    ASSERT_EQ(all["rows"].size(), 120u);
    ASSERT_EQ(view["rows"].size(), view["inView"].asUInt());
    // A row's first cell, read from the list control itself, so the state is checked against what
    // the list holds.
    const auto number = [&](int row) { return Json::Value(WideToUtf8(Cell(orders, row, 0))); };
    EXPECT_EQ(all["rows"][0][0], number(0));
    EXPECT_EQ(all["rows"][119][0], number(119));
    EXPECT_EQ(view["rows"][0][0], number(view["top"].asInt()));
    // With a top row of 100, the view's row 0 must equal row 100 of the full state.
    EXPECT_EQ(view["rows"][0], all["rows"][view["top"].asInt()]);
}

// Counts one window's paints in front of its procedure, however they come:
// through the loop, or at once, as a list draws what a scroll brought in.
class PaintCount {
public:
    explicit PaintCount(HWND window) : m_window(window)
    {
        // The counter and the earlier procedure are static because a window procedure is given no
        // object, so one PaintCount at a time may live.
        s_paints = 0;
        s_next = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    }
    // Puts the earlier procedure back. This has to happen while the window still exists and before
    // another PaintCount takes its place.
    ~PaintCount() { ::SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_next)); }
    int Paints() const { return s_paints; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_PAINT)
            ++s_paints;
        // A paint must still reach the list: if it were swallowed here, the area would stay
        // invalid and WM_PAINT would keep coming.
        return ::CallWindowProcW(s_next, window, message, wParam, lParam);
    }
    static inline WNDPROC s_next = nullptr;
    static inline int s_paints = 0;
    HWND m_window;
};

TEST_F(MainWindowTest, ANewOrderIsDrawnOnceWhetherItsRowFitsOrTheListScrollsToIt)
{
    Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1})");
    // Read while the list is empty, so it is the page without a vertical scroll bar: with that
    // many rows present, one more no longer fits.
    const int page = static_cast<int>(::SendMessageW(orders, LVM_GETCOUNTPERPAGE, 0, 0));
    const struct {
        int before;
        const char* what;
    } kCases[] = {{2, "the rows fit"}, {page, "the list first needs its scroll bar"}, {60, "the list scrolls"}};
    for (const auto& c : kCases) {
        // Tops up what earlier cases left: after the first case's 2 + 1 rows, a page of 20 needs
        // 17 more. The cases must therefore stay in growing order.
        Run(Orders(c.before - Count(orders)));
        PaintAll();
        ASSERT_EQ(Count(orders), c.before);
        // Made after the top-up has been painted, so it counts the new order's paints alone, and
        // gone before the next case hooks the list again.
        PaintCount count(orders);
        // Placed, then filled, in the same frame.
        Run(R"(quote rb2701 {"last":3500,"bid":3499,"ask":3501,"preSettle":3480,"askVolume":1}
order {"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"3501","130":"1"})");
        PaintAll();
        EXPECT_EQ(count.Paints(), 1) << c.what << ": the new row is drawn more than once";
        EXPECT_TRUE(ShowsLast(orders)) << c.what;
        // Rows count from 0, so the index equal to the former count is the new row.
        EXPECT_EQ(Cell(orders, c.before, 7), L"全部成交") << c.what;
    }
}

TEST_F(MainWindowTest, AChangeAfterAQuietSpellShowsAtOnceAndABurstOnceAFrame)
{
    Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1})");
    // Long enough to tell an update made at once from one made at the frame; the 450 ms slept
    // below outlasts it.
    window->SetFrameLength(400);
    // The posted messages only, no time for a timer.
    const auto handOver = [] {
        // The filter also lets through timers that have come due, which the waiting loop at the
        // end counts on. Paints stay behind.
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) ::DispatchMessageW(&msg);
    };
    handOver();
    // Whatever the login left for its frame shows now, so the quiet spell
    // starts here and not when a timer the window server may be late with
    // comes due.
    window->ShowChanges();
    ::Sleep(450);
    Run(Orders(1));
    handOver();
    EXPECT_EQ(Count(orders), 1) << "after a quiet spell the order waited for a timer";
    // Comes right after the first, within the same 400 ms, so it has to wait.
    Run(Orders(1));
    handOver();
    EXPECT_EQ(Count(orders), 1) << "the list was updated twice in one frame";
    // The frame's timer: a loaded machine's window server may mark it due
    // late, so the test waits for the update, not for a time.
    const ULONGLONG deadline = ::GetTickCount64() + 5000;
    while (Count(orders) < 2 && ::GetTickCount64() < deadline) {
        ::Sleep(20);
        handOver();
    }
    EXPECT_EQ(Count(orders), 2) << "the frame's update never came";
}

TEST_F(MainWindowTest, AnOrderDoesNotWaitForTheQuotesFrame)
{
    Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1})");
    window->SetFrameLength(400);
    const auto handOver = [] {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) ::DispatchMessageW(&msg);
    };
    handOver();
    ::Sleep(450);
    // The market's frame has just run, and its next is a frame away.
    Zenro::Terminal::Contract* quoted = host->GetModel().contracts.All()[1];
    host->GetModel().QuoteChanged(*quoted);
    handOver();
    // The first quote came after a quiet spell and could show at once; this one has to wait for
    // the market's next frame. The order sent behind it appears in time if the orders do not share
    // that wait.
    host->GetModel().QuoteChanged(*quoted);
    Run(Orders(1));
    handOver();
    EXPECT_EQ(Count(orders), 1) << "the order waited for the quotes' frame";
}

TEST_F(MainWindowTest, QuotesRedrawTheirOwnRowOnceAtTheNextFrame)
{
    const std::vector<Zenro::Terminal::Contract*> contracts = host->GetModel().contracts.All();
    // Row 1 needs a neighbour on both sides, so that a redraw spilling over either way is noticed.
    ASSERT_GT(contracts.size(), 2u);
    // Ties the contract's index to its row, which the comparison of rectangles below takes for
    // granted.
    ASSERT_EQ(Cell(market, 1, 0), contracts[1]->code);
    ASSERT_TRUE(NothingWaits(market));
    // Quotes for one contract: nothing is drawn as they come, and the frame
    // draws that row alone.
    for (int quote = 0; quote < 3; ++quote) host->GetModel().QuoteChanged(*contracts[1]);
    EXPECT_TRUE(NothingWaits(market)) << "the list did work before the frame";
    RunFrame();
    const RECT waiting = Waiting(market), row = Row(market, 1);
    EXPECT_EQ(waiting.top, row.top);
    EXPECT_EQ(waiting.bottom, row.bottom) << "more than the quoted contract's row is drawn again";
}

// What the first columns of a header show on the screen.
std::vector<COLORREF> HeaderPixels(HWND header)
{
    ::RedrawWindow(header, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT r = {};
    ::GetClientRect(header, &r);
    HDC dc = ::GetDC(header);
    std::vector<COLORREF> pixels;
    // Samples every second pixel of the first 160 across, enough to notice a changed caption or
    // width and cheaper than all of them, as GetPixel fetches one at a time.
    for (int x = 0; x < 160; x += 2)
        for (int y = 1; y < r.bottom - 1; y += 2) pixels.push_back(::GetPixel(dc, x, y));
    ::ReleaseDC(header, dc);
    return pixels;
}

TEST_F(MainWindowTest, AHeaderShowsItsColumnsAgainWhenTheyChange)
{
    HWND header = reinterpret_cast<HWND>(::SendMessageW(orders, LVM_GETHEADER, 0, 0));
    const struct {
        const char* change;
        std::function<void()> make;
    } kChanges[] = {
        {"a caption",
         [&] {
             LVCOLUMNW column = {};
             column.mask = LVCF_TEXT;
             // Setting a column just reads the text, so the const may be cast away here.
             column.pszText = const_cast<wchar_t*>(L"XXXXXXXX");
             ::SendMessageW(orders, LVM_SETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
         }},
        {"a width", [&] { ::SendMessageW(orders, LVM_SETCOLUMNWIDTH, 0, 30); }},
    };
    for (const auto& c : kChanges) {
        const std::vector<COLORREF> before = HeaderPixels(header);
        // Guards the last check: if two plain redraws differed, a difference after the change
        // would prove nothing.
        EXPECT_TRUE(HeaderPixels(header) == before) << "the header is not drawn the same twice";
        c.make();
        PaintAll();
        EXPECT_TRUE(HeaderPixels(header) != before) << c.change << " changed, the header shows what it showed";
    }
}

TEST_F(MainWindowTest, ListsPaintTheirRowsOffTheScreenWithoutErasingFirst)
{
    // An erase leaves a DC as it was: the paint erases into its own bitmap.
    HDC screen = ::GetDC(market);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 8, 8);
    // A new memory DC holds a bitmap of 1 by 1 pixel; without this one the marker at 2, 2 would
    // fall outside it.
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    const COLORREF marker = RGB(1, 2, 3);
    ::SetPixel(memory, 2, 2, marker);
    ::SendMessageW(market, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
    EXPECT_EQ(::GetPixel(memory, 2, 2), marker) << "the list's background is erased before its paint";
    ::SelectObject(memory, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);

    // What reaches the screen is the rows: the first row's code is drawn in it.
    ::RedrawWindow(market, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const RECT row = Row(market, 0);
    // Taken near the right end of the first row, away from the code's text at its left.
    const COLORREF background = ::GetPixel(screen, row.right - 2, row.top + 1);
    int drawn = 0;
    for (int x = row.left + 2; x < row.left + 100; ++x)
        for (int y = row.top; y < row.bottom; ++y) drawn += ::GetPixel(screen, x, y) != background ? 1 : 0;
    // The header paints itself beside the rows: its captions are not covered.
    HWND header = reinterpret_cast<HWND>(::SendMessageW(market, LVM_GETHEADER, 0, 0));
    // The header's rectangle comes in screen coordinates and is mapped to the list's, because the
    // DC read from belongs to the list.
    RECT caption = {};
    ::GetWindowRect(header, &caption);
    ::MapWindowPoints(nullptr, market, reinterpret_cast<POINT*>(&caption), 2);
    const COLORREF face = ::GetPixel(screen, caption.left + 1, caption.top + 2);
    int captions = 0;
    for (int x = caption.left + 2; x < caption.left + 100; ++x)
        for (int y = caption.top + 1; y < caption.bottom - 1; ++y) captions += ::GetPixel(screen, x, y) != face ? 1 : 0;
    ::ReleaseDC(market, screen);
    // The bar of 20 leaves room for a few stray pixels without accepting a blank row.
    EXPECT_GT(drawn, 20) << "the first row's text is not on the screen";
    EXPECT_GT(captions, 20) << "the header's captions are not on the screen";
}

}  // namespace
