/*
 * Loads ZRTTools.dll and compares its dialog template and its menu with tables of expected ids and
 * texts. Both are built by Windows from the module's resources and looked at through the live
 * window and menu handles, with none of the module's own dialog handling involved.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The panel's template as the module carries it: every item with its text and
// whether the template shows it.
TEST(ModuleResources, PanelTemplateHoldsItsThirtyEightItems)
{
    HMODULE module = ::LoadLibraryW(L"ZRTTools.dll");
    ASSERT_NE(module, nullptr);
    // Answering FALSE to everything leaves each message to the dialog manager, so texts and styles
    // stay as the template gives them.
    const DLGPROC noHandling = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; };
    HWND panel = ::CreateDialogParamW(module, MAKEINTRESOURCEW(11001), nullptr, noHandling, 0);
    ASSERT_NE(panel, nullptr);
    const struct {
        int id;
        const wchar_t* text;
        bool visible;
    } kItems[] = {
        {9040, L"Ctrl+X 开启/关闭键盘下单  ", true},
        {11044, L"", true},
        {11043, L"", true},
        {11045, L"", true},
        {11149, L"", false},
        {9038, L"买：", true},
        {9041, L"卖：", true},
        {9042, L"最新：", true},
        {9118, L"合约", true},
        {9007, L"", true},
        {11007, L"", true},
        {17014, L"", true},
        {9011, L"数量", true},
        {12001, L"", false},
        {9013, L"价格", true},
        {11005, L"", false},
        {9016, L"超价", true},
        {9015, L"", false},
        {11122, L"", true},
        {9026, L"买开", true},
        {9028, L"挂买", true},
        {9019, L"持买", true},
        {9027, L"卖开", true},
        {9029, L"挂卖", true},
        {9021, L"持卖", true},
        {9034, L"键盘下单已设置快捷键列表", true},
        {17015, L"设置", true},
        {17016, L"隐藏", true},
        {3419, L"", false},
        {11120, L"", true},
        {9035, L"键盘下单操作日志", true},
        {17017, L"清空", true},
        {17018, L"隐藏", true},
        {3418, L"", false},
        {11121, L"", true},
        {9037, L"预估保证金/手：", true},
        {9036, L"开仓手续费：", false},
        {3417, L"", true},
    };
    int children = 0;
    // Walks the panel's direct children only; the edit inside a combo box is a child of the combo
    // and is not counted.
    for (HWND child = ::GetWindow(panel, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        children += ::GetParent(child) == panel ? 1 : 0;
    // The table holds 38 different ids and each must be found below, so an equal count means the
    // panel has no item that the table misses.
    EXPECT_EQ(children, 38);
    for (const auto& item : kItems) {
        HWND control = ::GetDlgItem(panel, item.id);
        ASSERT_NE(control, nullptr) << item.id;
        wchar_t text[128] = {};
        ::GetWindowTextW(control, text, 128);
        if (item.id != 9007) {  // a combo box's text is its edit part's
            EXPECT_EQ(std::wstring(text), item.text) << item.id;
        }
        // The style bit is read because IsWindowVisible would also depend on whether the panel
        // itself is shown.
        const bool visible = (::GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0;
        EXPECT_EQ(visible, item.visible) << item.id;
    }
    const LONG_PTR style = ::GetWindowLongPtrW(panel, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. A border alone sets one of them, so the
    // whole value is compared; a plain test for non-zero would take the border for a caption.
    EXPECT_NE(style & WS_CAPTION, WS_CAPTION);  // a thin border, no caption
    ::DestroyWindow(panel);
}

TEST(ModuleResources, SystemMenu)
{
    HMODULE module = ::LoadLibraryW(L"ZRTTools.dll");
    HMENU menu = ::LoadMenuW(module, MAKEINTRESOURCEW(8002));
    ASSERT_NE(menu, nullptr);
    // The popup belongs to the menu and goes with it in DestroyMenu, so it is not destroyed
    // separately.
    HMENU popup = ::GetSubMenu(menu, 0);
    ASSERT_NE(popup, nullptr);
    wchar_t title[64] = {};
    ::GetMenuStringW(menu, 0, title, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(title), L"系统菜单按钮");
    // The row with id 0 and no text is the separator, which takes up a position like any other
    // item.
    const struct {
        UINT id;
        const wchar_t* text;
    } kItems[] = {{501, L"设置快捷键"}, {0, L""}, {32771, L"显示快捷键"}, {32773, L"显示操作日志"}};
    // Stops the test on a different count, as the loop below pairs positions with table rows one
    // to one.
    ASSERT_EQ(::GetMenuItemCount(popup), 4);
    for (int i = 0; i < 4; ++i) {
        wchar_t text[64] = {};
        ::GetMenuStringW(popup, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        EXPECT_EQ(::GetMenuItemID(popup, i), kItems[i].id) << i;
        EXPECT_EQ(std::wstring(text), kItems[i].text) << i;
    }
    ::DestroyMenu(menu);
}

}  // namespace
