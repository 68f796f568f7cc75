#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "kernel/service_getters.h"
#include "util/format.h"
#include "util/text_codec.h"
#include "panel_fixture.h"

using Zenro::Utility::FormatString;
using Zenro::Utility::WideToUtf8;

namespace {

using WindowTest = PanelTest;

TEST_F(WindowTest, HidingBothSectionsShrinksTheWindowTwice)
{
    OpenPanel();
    CRect start;
    panel->GetWindowRect(&start);
    const CRect marginSlot = Api().Slot(9034);
    HDC screen = ::GetDC(nullptr);
    const int gap = 6 * ::GetDeviceCaps(screen, LOGPIXELSY) / 96;
    ::ReleaseDC(nullptr, screen);
    const int listHeight = Api().Slot(11120).bottom - Api().Slot(9034).top;
    const int logHeight = Api().Slot(11121).bottom - Api().Slot(9035).top;

    ::SendMessageW(Item(IDC_HIDE_LIST_BUTTON), BM_CLICK, 0, 0);
    ::SendMessageW(Item(IDC_HIDE_LOG_BUTTON), BM_CLICK, 0, 0);
    CRect after;
    panel->GetWindowRect(&after);
    EXPECT_EQ(after.Height(), start.Height() - listHeight - logHeight - 2 * gap);
    // The panel itself is hidden here, so only the style tells a hidden child.
    EXPECT_EQ(::GetWindowLongPtrW(Item(IDC_SHORTCUT_LIST), GWL_STYLE) & WS_VISIBLE, 0);
    EXPECT_NE(::GetWindowLongPtrW(Item(IDC_MARGIN_LABEL), GWL_STYLE) & WS_VISIBLE, 0);
    CRect margin;
    ::GetWindowRect(Item(IDC_MARGIN_LABEL), &margin);
    panel->ScreenToClient(&margin);
    EXPECT_EQ(margin.top, marginSlot.top);  // the margin label moved into the list caption's slot
}

TEST_F(WindowTest, SystemMenuChecksAndShowsTheLog)
{
    OpenPanel();
    ::SendMessageW(Item(IDC_HIDE_LOG_BUTTON), BM_CLICK, 0, 0);
    EXPECT_FALSE(Api().LogShown());
    responder.QueueAnswer(32773);
    ::SendMessageW(Item(IDC_MENU_BUTTON), BM_CLICK, 0, 0);
    EXPECT_TRUE(Api().LogShown());
    ASSERT_FALSE(responder.Questions().empty());
    EXPECT_EQ(responder.Questions().back().menuItems,
              (std::vector<std::wstring>{L"设置快捷键", L"-", L"显示快捷键", L"显示操作日志"}));
}

TEST_F(WindowTest, MinimisingLeavesEditModeAndThePositionIsKept)
{
    HWND main = ::CreateWindowExW(0, AfxRegisterWndClass(0), L"main", WS_POPUP, 100, 100, 800, 600, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    host->GetModel().mainWindow = main;
    OpenPanel();
    panel->SetEditMode(1);
    CRect open;
    panel->GetWindowRect(&open);
    ::SendMessageW(Item(IDC_MINIMISE_BUTTON), BM_CLICK, 0, 0);
    EXPECT_TRUE(Api().Minimised());
    EXPECT_EQ(panel->GetEditMode(), 0);
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_MENU_BUTTON)));
    // Rolled up where it was, as wide as it was, to the title buttons' height.
    CRect bar, button;
    panel->GetWindowRect(&bar);
    ::GetWindowRect(Item(IDC_MINIMISE_BUTTON), &button);
    EXPECT_EQ(bar.left, open.left);
    EXPECT_EQ(bar.top, open.top);
    EXPECT_EQ(bar.Width(), open.Width());
    EXPECT_EQ(bar.Height(), button.Height() + 6);
    std::wstring saved;
    Zenro::Kernel::GetZRTEngine()->ReadText(L"KeyOrderPos", saved);
    EXPECT_FALSE(saved.empty());
    ::SendMessageW(Item(IDC_MINIMISE_BUTTON), BM_CLICK, 0, 0);
    EXPECT_FALSE(Api().Minimised());
    panel->DestroyWindow();  // saves again
    std::wstring last;
    Zenro::Kernel::GetZRTEngine()->ReadText(L"KeyOrderPos", last);
    EXPECT_EQ(last, saved);
    ::DestroyWindow(main);
}

TEST_F(WindowTest, RestoringFollowsAChangedSavedPositionWithinTheScreen)
{
    HWND main = ::CreateWindowExW(0, AfxRegisterWndClass(0), L"main", WS_POPUP, 100, 100, 800, 600, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    host->GetModel().mainWindow = main;
    OpenPanel();
    CRect before;
    panel->GetWindowRect(&before);
    const std::wstring sameSize = FormatString(L"40,30,%d,%d", 40 + before.Width(), 30 + before.Height());
    const std::wstring otherSize = FormatString(L"60,70,%d,%d", 60 + before.Width() + 50, 70 + before.Height() - 40);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(panel->m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const struct {
        std::wstring saved, expected;
    } kCases[] = {
        {sameSize, sameSize},
        {otherSize, otherSize},
        // One pixel of the title on the screen, or none: it is brought onto the screen.
        {FormatString(L"%d,0,1,%d", 1 - before.Width(), before.Height()),
         FormatString(L"%d,%d,%d,%d", work.left, work.top, work.left + before.Width(), work.top + before.Height())},
        {FormatString(L"5000,5000,%d,%d", 5000 + before.Width(), 5000 + before.Height()),
         FormatString(L"%d,%d,%d,%d", work.right - before.Width(), work.bottom - before.Height(), work.right,
                      work.bottom)},
    };
    for (const auto& c : kCases) {
        ::SendMessageW(Item(IDC_MINIMISE_BUTTON), BM_CLICK, 0, 0);
        Zenro::Kernel::GetZRTEngine()->WriteText(L"KeyOrderPos", c.saved);
        ::SendMessageW(Item(IDC_MINIMISE_BUTTON), BM_CLICK, 0, 0);
        CRect after;
        panel->GetWindowRect(&after);
        EXPECT_EQ(FormatString(L"%d,%d,%d,%d", after.left, after.top, after.right, after.bottom), c.expected)
            << WideToUtf8(c.saved);
    }
    ::DestroyWindow(main);
}

TEST_F(WindowTest, RestoringWithTheListHiddenKeepsTheLogInTheListsPlace)
{
    HWND main = ::CreateWindowExW(0, AfxRegisterWndClass(0), L"main", WS_POPUP, 100, 100, 800, 600, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    host->GetModel().mainWindow = main;
    OpenPanel();
    ::SendMessageW(Item(IDC_HIDE_LIST_BUTTON), BM_CLICK, 0, 0);
    const auto placeOf = [this](int id) {
        CRect rect;
        ::GetWindowRect(Item(id), &rect);
        panel->ScreenToClient(&rect);
        return rect;
    };
    const CRect log = placeOf(IDC_OPERATION_LOG);
    const CRect clear = placeOf(IDC_CLEAR_LOG_BUTTON);
    EXPECT_EQ(log.top, Api().Slot(IDC_SHORTCUT_LIST).top);
    ::SendMessageW(Item(IDC_MINIMISE_BUTTON), BM_CLICK, 0, 0);
    ::SendMessageW(Item(IDC_MINIMISE_BUTTON), BM_CLICK, 0, 0);
    EXPECT_EQ(placeOf(IDC_OPERATION_LOG), log);
    EXPECT_EQ(placeOf(IDC_CLEAR_LOG_BUTTON), clear);
    EXPECT_GT(log.Height(), 0);
    ::DestroyWindow(main);
}

// The panel's window and its items' rectangles in its client coordinates.
struct PanelPlaces {
    CRect client;
    std::map<int, CRect> items;
};

PanelPlaces PlacesOf(CWnd& panel)
{
    PanelPlaces places;
    panel.GetClientRect(&places.client);
    for (HWND child = ::GetWindow(panel.m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if ((::GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) == 0)
            continue;
        CRect rect;
        ::GetWindowRect(child, &rect);
        panel.ScreenToClient(&rect);
        places.items[::GetDlgCtrlID(child)] = rect;
    }
    return places;
}

MINMAXINFO AskSizes(HWND window)
{
    MINMAXINFO info{};
    ::SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

TEST_F(WindowTest, ALowerPanelTakesItsHeightFromTheLogThenTheListAndCutsNothingOff)
{
    OpenPanel();
    CRect start;
    panel->GetWindowRect(&start);
    const MINMAXINFO sizes = AskSizes(panel->m_hWnd);
    EXPECT_EQ(sizes.ptMaxTrackSize.y, start.Height());
    EXPECT_EQ(sizes.ptMinTrackSize.x, start.Width());
    const int least = sizes.ptMinTrackSize.y;
    ASSERT_LT(least, start.Height() - 200);
    const PanelPlaces natural = PlacesOf(*panel);
    const int logHeight = natural.items.at(IDC_OPERATION_LOG).Height();
    const int listHeight = natural.items.at(IDC_SHORTCUT_LIST).Height();
    const struct {
        int height;
        bool listKeepsItsRows;
    } kCases[] = {{start.Height() - 60, true}, {least + 10, false}, {least, false}};
    for (const auto& c : kCases) {
        const int height = c.height;
        panel->SetWindowPos(nullptr, 0, 0, start.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        const PanelPlaces now = PlacesOf(*panel);
        const std::map<int, CRect>& items = now.items;
        for (const auto& item : items) {
            EXPECT_LE(item.second.bottom, now.client.bottom) << "item " << item.first << " at height " << height;
            EXPECT_GE(item.second.Height(), 1) << "item " << item.first << " at height " << height;
        }
        // The sections keep their order.
        EXPECT_LE(items.at(IDC_SHORTCUT_LIST).bottom, items.at(IDC_LOG_CAPTION).top) << height;
        EXPECT_LE(items.at(IDC_OPERATION_LOG).bottom, items.at(IDC_MARGIN_LABEL).top) << height;
        if (c.listKeepsItsRows) {
            EXPECT_EQ(items.at(IDC_OPERATION_LOG).Height(), logHeight - 60);
            EXPECT_EQ(items.at(IDC_SHORTCUT_LIST).Height(), listHeight);
        } else {
            // The log is at its least; the list gave up the rest.
            EXPECT_EQ(items.at(IDC_OPERATION_LOG).Height() + items.at(IDC_SHORTCUT_LIST).Height(),
                      logHeight + listHeight - (start.Height() - height))
                << height;
            EXPECT_LT(items.at(IDC_SHORTCUT_LIST).Height(), listHeight) << height;
        }
        EXPECT_EQ(items.at(IDC_MARGIN_LABEL).bottom - now.client.bottom,
                  natural.items.at(IDC_MARGIN_LABEL).bottom - natural.client.bottom)
            << height;
    }
    // Back at its height, everything is where the template has it.
    panel->SetWindowPos(nullptr, 0, 0, start.Width(), start.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(PlacesOf(*panel).items, natural.items);
}

TEST_F(WindowTest, ASectionShownStaysWithinTheMainWindowThePanelStandsIn)
{
    HWND main = ::CreateWindowExW(0, AfxRegisterWndClass(0), L"main", WS_POPUP | WS_VISIBLE, 100, 100, 900, 700,
                                  nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    host->GetModel().mainWindow = main;
    OpenPanel();
    const int least = AskSizes(panel->m_hWnd).ptMinTrackSize.y;
    ::SendMessageW(Item(IDC_HIDE_LOG_BUTTON), BM_CLICK, 0, 0);
    CRect hidden;
    panel->GetWindowRect(&hidden);
    panel->MoveWindow(500, 180, hidden.Width(), hidden.Height());
    responder.QueueAnswer(32773);
    ::SendMessageW(Item(IDC_MENU_BUTTON), BM_CLICK, 0, 0);
    ASSERT_TRUE(Api().LogShown());
    CRect shown;
    panel->GetWindowRect(&shown);
    EXPECT_EQ(shown.top, 180);
    EXPECT_EQ(shown.bottom, 800);  // the main window's bottom, not the panel's full height
    EXPECT_GE(shown.Height(), least);
    const PanelPlaces places = PlacesOf(*panel);
    EXPECT_LE(places.items.at(IDC_MARGIN_LABEL).bottom, places.client.bottom);
    EXPECT_GT(places.items.at(IDC_OPERATION_LOG).Height(), 0);
    ::DestroyWindow(main);
}

TEST_F(WindowTest, TheSavedPositionFollowsTheMainWindowAndTheOldFormStillReads)
{
    HWND main = ::CreateWindowExW(0, AfxRegisterWndClass(0), L"main", WS_POPUP | WS_VISIBLE, 100, 100, 1000, 880,
                                  nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    host->GetModel().mainWindow = main;
    OpenPanel();
    CRect rect;
    panel->GetWindowRect(&rect);
    const int width = rect.Width(), height = rect.Height();
    panel->MoveWindow(500, 150, width, height);
    panel->DestroyWindow();
    std::wstring saved;
    Zenro::Kernel::GetZRTEngine()->ReadText(L"KeyOrderPos", saved);
    // The screen position, then the top right's offset from the client area's.
    EXPECT_EQ(saved, FormatString(L"500,150,%d,%d;%d,50", 500 + width, 150 + height, 500 + width - 1100));
    ::MoveWindow(main, 200, 150, 1000, 880, FALSE);
    const struct {
        std::wstring saved;
        CRect expected;
    } kCases[] = {
        {saved, CRect(600, 200, 600 + width, std::min(200 + height, 1030))},
        {FormatString(L"500,150,%d,%d", 500 + width, 150 + height), CRect(500, 150, 500 + width, 150 + height)},
    };
    for (const auto& c : kCases) {
        Zenro::Kernel::GetZRTEngine()->WriteText(L"KeyOrderPos", c.saved);
        OpenPanel();
        panel->GetWindowRect(&rect);
        EXPECT_EQ(rect, c.expected) << WideToUtf8(c.saved);
        panel->DestroyWindow();
    }
    ::DestroyWindow(main);
}

}  // namespace

namespace {

TEST_F(WindowTest, TradeLockHidesThePanelAndExitLogsInOrder)
{
    OpenPanel();
    // Shown first, because on a panel that was never visible the check after the lock would prove
    // nothing.
    panel->ShowWindow(SW_SHOWNA);
    Run("lock on");
    EXPECT_FALSE(::IsWindowVisible(panel->m_hWnd));
    Run("lock off");
    EXPECT_TRUE(::IsWindowVisible(panel->m_hWnd));
    Run("trade-exit");
    const std::string log = journal.str();
    const size_t exitNotice = log.find("键盘下单：交易退出通知。");
    const size_t exited = log.find("键盘下单：交易已退出。");
    // The search starts at the exit line, so a state line logged earlier, by the lock commands for
    // instance, doesn't count.
    const size_t state = log.find("键盘下单：交易锁定状态：", exited);
    ASSERT_NE(exitNotice, std::string::npos);
    ASSERT_NE(exited, std::string::npos);
    EXPECT_LT(exitNotice, exited);
    EXPECT_NE(state, std::string::npos);  // the state line follows the exit line
    EXPECT_TRUE(panel->m_account.isNull());
}

}  // namespace
