/*
 * Tests the contract selector and the image button as controls of a real dialog, with a fake theme
 * as the image store. The theme is registered before the dialog is created, and creation binds
 * both members to their controls. The selector tests follow the list and the typed text through
 * the three levels and the hot key; the button tests cover looking up an image and then compare
 * the pixels on screen with the button's own drawing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "hxctrls/host_access.h"
#include "hxctrls/image_button.h"
#include "hxctrls/stock_combo.h"
#include "hxctrls/zrui.h"
#include "support/fake_host.h"
#include "support/window_pixels.h"

namespace {

using namespace ZrtTest;

class SelectorDialog : public CDialog {
public:
    // Binds the members to the template's controls by id; until this has run they have no window
    // to work on.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, 9007, selector);
        DDX_Control(dx, 11007, lock);
    }
    CZrStockCombox2 selector;
    CZrImageButton2 lock;
};

class SelectorButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registered under the name the theme itself reports, so the two cannot drift apart.
        host->apiMgr->Put(theme->GetName(), Handle<ZI::ServiceInterfaceI>(theme));
        ASSERT_TRUE(dialog.Create(301));
    }

    Handle<FakeHost> host{new FakeHost};
    ScopedUiHost uiHost{host.Get()};
    Handle<FakeTheme> theme{new FakeTheme};
    SelectorDialog dialog;
};

TEST_F(SelectorButtonTest, SelectorListsTheThirdLevelAndKeepsTheTypedText)
{
    // Typed before the lists are filled, because refilling a combo box can easily lose the text;
    // it is checked again after the third level.
    dialog.selector.SetWindowText(L"rb27");
    dialog.selector.SetLevel1({{L"SHFE", L"上期所"}});
    dialog.selector.SetLevel2({{L"SHFE", {L"rb", L"cu"}}});
    // Both products' contracts go into one list, 2 + 1 = 3 entries, and sorting puts cu2702 first
    // although it was given last.
    dialog.selector.SetLevel3({{L"rb", {L"rb2701", L"rb2705"}}, {L"cu", {L"cu2702"}}});
    EXPECT_EQ(dialog.selector.GetCount(), 3);
    EXPECT_EQ(dialog.selector.GetLBText(0), L"cu2702");  // a sorted list
    EXPECT_EQ(dialog.selector.GetWindowText(), L"rb27");
    EXPECT_EQ(dialog.selector.GetLevel2().at(L"SHFE").size(), 2u);

    // The hot key matches the typed text without regard to case and takes over the list's
    // spelling. Text without a match, such as zz, is left as typed.
    dialog.selector.SetWindowText(L"RB2705");
    ZRUI_OnHotKey(&dialog.selector);
    EXPECT_EQ(dialog.selector.GetWindowText(), L"rb2705");
    dialog.selector.SetWindowText(L"zz");
    ZRUI_OnHotKey(&dialog.selector);
    EXPECT_EQ(dialog.selector.GetWindowText(), L"zz");

    dialog.selector.SetLevel3({});
    EXPECT_EQ(dialog.selector.GetCount(), 0);
}

TEST_F(SelectorButtonTest, ButtonsTakeTheirImageFromTheStore)
{
    // The store is keyed by group and name together, and an image is a set of named texts: the
    // glyph and its colours.
    theme->images[{L"系统公共", L"锁定按钮"}] = {{L"Glyph", L"锁"}, {L"Face", L"0xD8DCE2"}, {L"Text", L"0x202020"}};
    EXPECT_TRUE(dialog.lock.SetImage(L"系统公共", L"锁定按钮", 3, 0));
    ZRUI_InitBtnWithImage2_Ex(&dialog.lock, L"系统公共", L"锁定按钮", 3, 0);
    EXPECT_EQ(dialog.lock.ImageName(), L"锁定按钮");
    EXPECT_EQ(dialog.lock.ImageStates(), 3);
    EXPECT_FALSE(dialog.lock.SetImage(L"系统公共", L"解锁按钮", 3, 0));  // not in the store: drawn plain
    dialog.lock.SetBtnBKColor(RGB(243, 244, 246));
    EXPECT_EQ(dialog.lock.GetBtnBKColor(), RGB(243, 244, 246));
    ZRUI_InitBtnWithImage2(nullptr, L"系统公共", L"直角按钮", 1);  // no button, no harm
    ::RedrawWindow(dialog.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The button's own procedure draws its face at once, in the system's look and
// without the glyph, when it is pressed, released, focused or enabled; the
// image button shows only its own drawing.
TEST_F(SelectorButtonTest, AButtonShowsOnlyItsOwnDrawing)
{
    theme->images[{L"系统公共", L"锁定按钮"}] = {{L"Glyph", L"锁"}, {L"Face", L"0xD8DCE2"}, {L"Text", L"0x202020"}};
    ZRUI_InitBtnWithImage2_Ex(&dialog.lock, L"系统公共", L"锁定按钮", 3, 0);
    // Shows the dialog without activating it, so the first row is what gives the button the focus.
    dialog.ShowWindow(SW_SHOWNA);
    HWND button = dialog.lock.m_hWnd;
    int width = 0, height = 0;
    ZrtTest::ShownPixels(button, width, height);  // painted before each change
    const struct {
        const char* what;
        std::function<void()> act;
    } kCases[] = {
        {"focused", [&] { ::SetFocus(button); }},
        {"pressed", [&] { ::SendMessageW(button, BM_SETSTATE, TRUE, 0); }},
        {"released", [&] { ::SendMessageW(button, BM_SETSTATE, FALSE, 0); }},
        {"clicked", [&] { ::SendMessageW(button, BM_CLICK, 0, 0); }},
        {"focus lost", [&] { ::SetFocus(dialog.selector.m_hWnd); }},
        {"disabled", [&] { dialog.lock.EnableWindow(FALSE); }},
        {"enabled", [&] { dialog.lock.EnableWindow(TRUE); }},
        {"a text", [&] { dialog.lock.SetWindowText(L"锁"); }},
    };
    // The rows build on one another: the release needs the press before it, losing the focus needs
    // the first row, and enabling needs the disabled state. They cannot be reordered freely.
    for (const auto& c : kCases) {
        c.act();
        // Read straight after the change, since a later repaint would cover a face drawn directly
        // on the screen.
        const std::vector<uint32_t> shown = ZrtTest::ShownPixels(button, width, height);
        EXPECT_EQ(shown, ZrtTest::ClientPixels(button, width, height)) << c.what;
    }
}

}  // namespace
