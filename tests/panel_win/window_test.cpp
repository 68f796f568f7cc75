#include <windows.h>

#include <gtest/gtest.h>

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

TEST_F(WindowTest, RestoringFollowsAChangedSavedPositionWhenTheTitleCanBeDragged)
{
    HWND main = ::CreateWindowExW(0, AfxRegisterWndClass(0), L"main", WS_POPUP, 100, 100, 800, 600, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    host->GetModel().mainWindow = main;
    OpenPanel();
    CRect before;
    panel->GetWindowRect(&before);
    const std::wstring sameSize = FormatString(L"40,30,%d,%d", 40 + before.Width(), 30 + before.Height());
    const std::wstring otherSize = FormatString(L"60,70,%d,%d", 60 + before.Width() + 50, 70 + before.Height() - 40);
    const struct {
        std::wstring saved, expected;
    } kCases[] = {
        {sameSize, sameSize},
        {otherSize, otherSize},
        // One pixel of the title on the screen, or none: it comes back where it was.
        {FormatString(L"%d,0,1,%d", 1 - before.Width(), before.Height()), otherSize},
        {L"5000,5000,5418,5785", otherSize},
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

}  // namespace

namespace {

TEST_F(WindowTest, TradeLockHidesThePanelAndExitLogsInOrder)
{
    OpenPanel();
    panel->ShowWindow(SW_SHOWNA);
    Run("lock on");
    EXPECT_FALSE(::IsWindowVisible(panel->m_hWnd));
    Run("lock off");
    EXPECT_TRUE(::IsWindowVisible(panel->m_hWnd));
    Run("trade-exit");
    const std::string log = journal.str();
    const size_t exitNotice = log.find("键盘下单：交易退出通知。");
    const size_t exited = log.find("键盘下单：交易已退出。");
    const size_t state = log.find("键盘下单：交易锁定状态：", exited);
    ASSERT_NE(exitNotice, std::string::npos);
    ASSERT_NE(exited, std::string::npos);
    EXPECT_LT(exitNotice, exited);
    EXPECT_NE(state, std::string::npos);  // the state line follows the exit line
    EXPECT_TRUE(panel->m_account.isNull());
}

}  // namespace
