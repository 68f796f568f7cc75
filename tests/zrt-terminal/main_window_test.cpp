// The terminal's own window through its message loop.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "main_window.h"
#include "terminal/model.h"

namespace {

// The id of the item captioned text in the menu bar's popup captioned popup; 0 when absent.
UINT MenuItemId(HWND window, const std::wstring& popup, const std::wstring& text)
{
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
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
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
        model = Zenro::Utility::Handle<Zenro::Terminal::Model>(new Zenro::Terminal::Model());
        model->LoadDefaults();
        window = std::make_unique<CMainWindow>(*model);
        ASSERT_TRUE(window->Create());
    }
    void TearDown() override
    {
        if (window->m_hWnd != nullptr)
            window->DestroyWindow();
        PumpUntilQuit();
        window.reset();
    }

    Zenro::Utility::Handle<Zenro::Terminal::Model> model;
    std::unique_ptr<CMainWindow> window;
};

TEST_F(MainWindowTest, AccountExitClosesTheWindowAndEndsTheLoop)
{
    const UINT exit = MenuItemId(window->m_hWnd, L"账户", L"退出");
    ASSERT_NE(exit, 0u);
    EXPECT_NE(exit, MenuItemId(window->m_hWnd, L"账户", L"退出登录"));
    const HWND hwnd = window->m_hWnd;
    ::PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(exit, 0), 0);
    EXPECT_TRUE(PumpUntilQuit());
    EXPECT_FALSE(::IsWindow(hwnd));
}

}  // namespace
