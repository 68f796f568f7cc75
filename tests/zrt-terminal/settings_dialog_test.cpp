// The parameter dialog driven by messages, as a person's keys and clicks
// reach it: a key pressed in the key box with Ctrl and Shift held, 添加, 确定.
#include "settings_dialog.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <json/reader.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "settings_dialog_ids.h"
#include "support/fake_host.h"
#include "support/list_cells.h"
#include "util/text_codec.h"

using Zenro::Utility::WideToUtf8;

namespace {

namespace ZT = Zenro::Terminal;

Json::Value J(const std::string& text)
{
    return ZrtTest::ParseJson(text);
}

// Returns the list box's rows as UTF-8, in order. LB_GETTEXT takes no buffer size, so a row must
// stay below 512 characters. An error from LB_GETCOUNT is -1 and leaves the result empty.
std::vector<std::string> Lines(HWND listBox)
{
    std::vector<std::string> lines;
    const int count = static_cast<int>(::SendMessageW(listBox, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[512] = {};
        ::SendMessageW(listBox, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        lines.push_back(WideToUtf8(text));
    }
    return lines;
}

// What the test does once the dialog runs its modal loop.
std::function<void(HWND)> g_steps;

// ShowSettingsDialog does not return until the dialog closes, so the steps run from a thread timer
// that the modal loop itself dispatches. The timer is killed first, because steps that pump
// messages could otherwise start a second run. g_steps must be set before the timer, and its last
// step has to close the dialog.
void CALLBACK RunSteps(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    HWND dialog = ::FindWindowW(nullptr, L"参数设置");
    ASSERT_NE(dialog, nullptr);
    g_steps(dialog);
}

// Sends what a click on the button would send. SendMessage returns after the handler has finished,
// so the next step sees its effect.
void Command(HWND dialog, int id)
{
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// The key down in the box with the modifiers of mask held in the keyboard state.
void PressInKeyBox(HWND dialog, UINT virtualKey, bool ctrl, bool shift)
{
    // Sent messages do not change the keyboard state, so the modifiers are put into this thread's
    // state table, where 0x80 marks a key as down. The saved copy goes back afterwards, or Ctrl
    // and Shift would seem held in later steps and tests.
    BYTE saved[256] = {}, state[256] = {};
    ::GetKeyboardState(saved);
    ::GetKeyboardState(state);
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    state[VK_SHIFT] = shift ? 0x80 : 0;
    ::SetKeyboardState(state);
    HWND box = ::GetDlgItem(dialog, IDC_KEY);
    ::SendMessageW(box, WM_KEYDOWN, virtualKey, 1);
    ::SendMessageW(box, WM_KEYUP, virtualKey, 0xC0000001);
    ::SetKeyboardState(saved);
}

TEST(SettingsDialog, AddsACapturedKeyWarnsAndWritesTheRecordAsTheHostsDialog)
{
    Zenro::Utility::Handle<ZT::Model> model(new ZT::Model(1));
    model->settings.SetRecord(
        L"公共参数键盘下单设置",
        J(R"({"限制其他快捷键":true,"版本":2,"下单快捷键":[{"控制键":2,"快捷键":112,"动作":21,"备注":"x"},{"快捷键":116,"动作":17}]})"));
    std::vector<long> sent;
    model->SetMessenger([&sent](long id, const Json::Value&, bool) { sent.push_back(id); });

    std::vector<std::string> warningsBefore, warningsAfter;
    std::wstring added;
    g_steps = [&](HWND dialog) {
        HWND rows = ::GetDlgItem(dialog, IDC_ROWS);
        EXPECT_EQ(ZrtTest::ListCellText(rows, 0, 1), L"Ctrl+F1 一键平仓");
        warningsBefore = Lines(::GetDlgItem(dialog, IDC_WARNINGS));
        // The editor starts on the first row; the new key is bound to the same action.
        PressInKeyBox(dialog, VK_F1, true, false);
        Command(dialog, IDC_ROW_ADD);
        PressInKeyBox(dialog, VK_F3, true, true);
        Command(dialog, IDC_ROW_EDIT);
        added = ZrtTest::ListCellText(rows, 2, 1);
        warningsAfter = Lines(::GetDlgItem(dialog, IDC_WARNINGS));
        Command(dialog, IDOK);
    };
    ::SetTimer(nullptr, 0, 10, RunSteps);
    EXPECT_TRUE(ShowSettingsDialog(nullptr, *model, J(R"({"MainTab":1003,"SubTab":4})")));

    EXPECT_EQ(warningsBefore,
              (std::vector<std::string>{"第2行 F5：输入框有焦点时这个键输入到框中，只在没有输入框有焦点时生效"}));
    EXPECT_EQ(added, L"Ctrl+Shift+F3 一键平仓");
    EXPECT_EQ(warningsAfter,
              (std::vector<std::string>{"第2行 F5：输入框有焦点时这个键输入到框中，只在没有输入框有焦点时生效"}));
    // Only the changed record is written, with what the editor does not know kept.
    EXPECT_EQ(model->settings.Record(L"公共参数键盘下单设置"),
              J(R"({"限制其他快捷键":true,"版本":2,"下单快捷键":[{"控制键":2,"快捷键":112,"动作":21,"备注":"x"},
                   {"快捷键":116,"动作":17},{"控制键":6,"快捷键":114,"动作":21}]})"));
    EXPECT_FALSE(model->settings.HasRecord(L"下单设置"));
    EXPECT_EQ(sent, (std::vector<long>{58007105, 58007019}));
}

std::wstring Text(HWND dialog, int id)
{
    wchar_t text[256] = {};
    ::GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

// A key as the dialog's own loop gets it from the queue, where the dialog
// manager would take Enter for 确定 and Escape for 取消; character: the
// WM_CHAR the keyboard makes of it, 0 for none.
void PostKey(HWND window, UINT virtualKey, wchar_t character = 0)
{
    ::PostMessageW(window, WM_KEYDOWN, virtualKey, 1);
    if (character != 0)
        ::PostMessageW(window, WM_CHAR, character, 1);
    ::PostMessageW(window, WM_KEYUP, virtualKey, 0xC0000001);
}

// Steps run one at a time from the dialog's loop, each after every message
// posted before it: a timer comes after the posted messages.
// Steps the dialog's end left unrun are dropped with CancelLater.
std::vector<std::function<void()>> g_later;
UINT_PTR g_laterTimer = 0;

void CALLBACK RunLater(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    g_laterTimer = 0;
    std::function<void()> step = std::move(g_later.front());
    g_later.erase(g_later.begin());
    if (!g_later.empty())
        g_laterTimer = ::SetTimer(nullptr, 0, 10, RunLater);
    step();
}

void CancelLater()
{
    if (g_laterTimer != 0)
        ::KillTimer(nullptr, g_laterTimer);
    g_laterTimer = 0;
    g_later.clear();
}

std::vector<int> ColumnWidths(HWND list)
{
    std::vector<int> widths;
    const auto header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
    const int count = static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int c = 0; c < count; ++c)
        widths.push_back(static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0)));
    return widths;
}

TEST(SettingsDialog, ItsListFollowsTheDotsPerInchAndAMoveToAnotherMonitor)
{
    Zenro::Utility::Handle<ZT::Model> model(new ZT::Model(1));
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    std::vector<int> atStart, moved;
    RECT offered = {}, taken = {};
    g_steps = [&](HWND dialog) {
        HWND rows = ::GetDlgItem(dialog, IDC_ROWS);
        atStart = ColumnWidths(rows);
        // What the system sends when the dialog is dragged onto a monitor at
        // twice the dots per inch.
        ::GetWindowRect(dialog, &offered);
        offered.right = offered.left + 2 * (offered.right - offered.left);
        offered.bottom = offered.top + 2 * (offered.bottom - offered.top);
        ::SendMessageW(dialog, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(2 * dpi, 2 * dpi),
                       reinterpret_cast<LPARAM>(&offered));
        moved = ColumnWidths(rows);
        ::GetWindowRect(dialog, &taken);
        Command(dialog, IDCANCEL);
    };
    ::SetTimer(nullptr, 0, 10, RunSteps);
    ShowSettingsDialog(nullptr, *model, J(R"({"MainTab":1003,"SubTab":4})"));
    // 行, 快捷键 and 说明 at 36, 290 and 120 pixels at 96 dots per inch.
    EXPECT_EQ(atStart, (std::vector<int>{::MulDiv(36, dpi, 96), ::MulDiv(290, dpi, 96), ::MulDiv(120, dpi, 96)}));
    ASSERT_EQ(moved.size(), atStart.size());
    for (size_t c = 0; c < moved.size(); ++c) EXPECT_EQ(moved[c], 2 * atStart[c]) << "column " << c;
    EXPECT_EQ(taken.right - taken.left, offered.right - offered.left);
}

TEST(SettingsDialog, TheKeyBoxTakesEnterAndArrowsAndLeavesEscapeToTheDialog)
{
    const struct {
        UINT virtualKey;
        wchar_t character;
        const wchar_t* shown;
    } kCases[] = {{VK_RETURN, L'\r', L"回车"}, {VK_UP, 0, L"向上键"}, {'A', L'a', L"A"}};
    for (const auto& c : kCases) {
        Zenro::Utility::Handle<ZT::Model> model(new ZT::Model(1));
        std::wstring shown;
        bool openAfterKey = false, openAfterEscape = false;
        HWND dialog = nullptr, box = nullptr;
        g_steps = [&](HWND d) {
            dialog = d;
            box = ::GetDlgItem(dialog, IDC_KEY);
            ::SetFocus(box);
            PostKey(box, c.virtualKey, c.character);
            g_later = {[&] {
                           shown = Text(dialog, IDC_KEY);
                           openAfterKey = ::IsWindowVisible(dialog) != FALSE;
                           PostKey(box, VK_ESCAPE);
                       },
                       // Runs only when Escape left the dialog open.
                       [&] {
                           openAfterEscape = true;
                           Command(dialog, IDCANCEL);
                       }};
            g_laterTimer = ::SetTimer(nullptr, 0, 10, RunLater);
        };
        ::SetTimer(nullptr, 0, 10, RunSteps);
        EXPECT_FALSE(ShowSettingsDialog(nullptr, *model, J(R"({"MainTab":1003,"SubTab":4})")));
        CancelLater();
        EXPECT_EQ(shown, c.shown) << c.virtualKey;
        EXPECT_TRUE(openAfterKey) << c.virtualKey;
        EXPECT_FALSE(openAfterEscape) << c.virtualKey;
    }
}

TEST(SettingsDialog, WarnsAboutADuplicateAndCancelWritesNothing)
{
    Zenro::Utility::Handle<ZT::Model> model(new ZT::Model(1));
    std::vector<long> sent;
    model->SetMessenger([&sent](long id, const Json::Value&, bool) { sent.push_back(id); });
    std::vector<std::string> warnings;
    // The same key is added twice to an empty table. The warning counts rows from 1 and names the
    // later one, row 2, as the one that takes effect.
    g_steps = [&](HWND dialog) {
        PressInKeyBox(dialog, VK_F2, true, false);
        Command(dialog, IDC_ROW_ADD);
        Command(dialog, IDC_ROW_ADD);
        warnings = Lines(::GetDlgItem(dialog, IDC_WARNINGS));
        // Cancel must drop both rows: the call returns false, no record appears and no message
        // goes out.
        Command(dialog, IDCANCEL);
    };
    ::SetTimer(nullptr, 0, 10, RunSteps);
    EXPECT_FALSE(ShowSettingsDialog(nullptr, *model, J(R"({"MainTab":1003,"SubTab":4})")));
    EXPECT_EQ(warnings, (std::vector<std::string>{"Ctrl+F2 设置了2次（第1、2行），按下时第2行生效"}));
    EXPECT_FALSE(model->settings.HasRecord(L"公共参数键盘下单设置"));
    EXPECT_TRUE(sent.empty());
}

TEST(SettingsDialog, AnOverridingRowIsMarkedAndSaidAtOnceAndItsWarningComesFirst)
{
    Zenro::Utility::Handle<ZT::Model> model(new ZT::Model(1));
    // Five rows that type into a focused input, then Ctrl+X: six warnings.
    model->settings.SetRecord(L"公共参数键盘下单设置", J(R"({"下单快捷键":[{"控制键":2,"快捷键":112,"动作":21},
        {"快捷键":116,"动作":21},{"快捷键":117,"动作":22},{"快捷键":118,"动作":23},{"快捷键":119,"动作":17},
        {"快捷键":120,"动作":18},{"控制键":2,"快捷键":88,"动作":19}]})"));
    std::wstring noteBefore, noteAdded, noteMoved, mark, caption;
    std::vector<std::string> warnings;
    bool allWarningsShown = false;
    g_steps = [&](HWND dialog) {
        noteBefore = Text(dialog, IDC_ROW_NOTE);
        PressInKeyBox(dialog, VK_F1, true, false);
        Command(dialog, IDC_ROW_ADD);
        noteAdded = Text(dialog, IDC_ROW_NOTE);
        mark = ZrtTest::ListCellText(::GetDlgItem(dialog, IDC_ROWS), 0, 2);
        caption = Text(dialog, IDC_WARNINGS_CAPTION);
        HWND box = ::GetDlgItem(dialog, IDC_WARNINGS);
        warnings = Lines(box);
        RECT client;
        ::GetClientRect(box, &client);
        const LRESULT lineHeight = ::SendMessageW(box, LB_GETITEMHEIGHT, 0, 0);
        allWarningsShown = lineHeight > 0 && lineHeight * static_cast<LRESULT>(warnings.size()) <= client.bottom;
        Command(dialog, IDC_ROW_UP);
        noteMoved = Text(dialog, IDC_ROW_NOTE);
        Command(dialog, IDCANCEL);
    };
    ::SetTimer(nullptr, 0, 10, RunSteps);
    EXPECT_FALSE(ShowSettingsDialog(nullptr, *model, J(R"({"MainTab":1003,"SubTab":4})")));
    EXPECT_EQ(noteBefore, L"");
    EXPECT_EQ(noteAdded, L"第8行覆盖了第1行的 Ctrl+F1：按下时第8行生效");
    EXPECT_EQ(mark, L"被第8行覆盖");
    EXPECT_EQ(caption, L"提示：7 条，前 2 条改变按键的作用（只是提醒，仍按列表保存）");
    ASSERT_EQ(warnings.size(), 7u);
    EXPECT_EQ(warnings[0], "第7行 Ctrl+X：终端用这个键开启和关闭键盘下单，它不会到达键盘下单");
    EXPECT_EQ(warnings[1], "Ctrl+F1 设置了2次（第1、8行），按下时第8行生效");
    EXPECT_TRUE(allWarningsShown);
    EXPECT_EQ(noteMoved, L"");  // a note about the row added, not about the list after a move
}

// SubTab 1 has to open the order entry page, with its controls shown and the key table hidden. OK
// then merges both limits into the stored record and leaves the rb2701 quantity in place.
TEST(SettingsDialog, OrderEntryPageWritesTheLimits)
{
    Zenro::Utility::Handle<ZT::Model> model(new ZT::Model(1));
    model->settings.SetRecord(L"下单设置", J(R"({"下单前检查":true,"期货":{"合约默认数量":{"rb2701":2}}})"));
    bool onOrderPage = false;
    g_steps = [&](HWND dialog) {
        // The items' own styles: the dialog may not be on the screen yet.
        onOrderPage = (::GetWindowLongW(::GetDlgItem(dialog, IDC_MAX_LOTS), GWL_STYLE) & WS_VISIBLE) != 0 &&
                      (::GetWindowLongW(::GetDlgItem(dialog, IDC_ROWS), GWL_STYLE) & WS_VISIBLE) == 0;
        ::SetDlgItemTextW(dialog, IDC_MAX_LOTS, L"5");
        ::SetDlgItemTextW(dialog, IDC_MAX_VALUE, L"100000.5");
        Command(dialog, IDOK);
    };
    ::SetTimer(nullptr, 0, 10, RunSteps);
    EXPECT_TRUE(ShowSettingsDialog(nullptr, *model, J(R"({"MainTab":1003,"SubTab":1})")));
    EXPECT_TRUE(onOrderPage);
    const Json::Value written = model->settings.Record(L"下单设置");
    EXPECT_EQ(written["单笔最大手数"].asInt(), 5);
    EXPECT_EQ(written["单笔最大金额"].asDouble(), 100000.5);
    EXPECT_EQ(written["期货"]["合约默认数量"], J(R"({"rb2701":2})"));
    // Limits() must give the new value at once, without the model being built again.
    EXPECT_EQ(model->settings.Limits().maxLots, 5);
    // The other records were left as they were: none.
    EXPECT_FALSE(model->settings.HasRecord(L"公共参数下单设置"));
    EXPECT_FALSE(model->settings.HasRecord(L"公共参数键盘下单设置"));
}

bool Shown(HWND dialog, int id)
{
    // The item's own style: the dialog may not be on the screen yet.
    return (::GetWindowLongW(::GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

// The tab of the page as a person clicks it: the tab control itself changes
// the page and tells the dialog.
void ClickTab(HWND dialog, int page)
{
    HWND tabs = ::GetDlgItem(dialog, IDC_PAGES);
    RECT r = {};
    ::SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(tabs, WM_LBUTTONUP, 0, at);
}

TEST(SettingsDialog, EachPageShowsOnlyItsOwnItemsAndItsTabBringsItBack)
{
    const int kKeyboardItems[] = {IDC_ROWS, IDC_ROW_ADD, IDC_WARNINGS, IDC_KEY, IDC_ACTION};
    const int kOrderItems[] = {IDC_CHECK_BEFORE_ORDER, IDC_OVER_PRICE, IDC_KEYBOARD_QUANTITIES, IDC_MAX_LOTS};
    const struct {
        const char* params;
        int tab;  // clicked once the dialog is up, -1 for none
        bool keyboard;
    } kCases[] = {
        {R"({"MainTab":1003,"SubTab":4})", -1, true}, {R"({"MainTab":1003,"SubTab":1})", -1, false},
        {R"({"MainTab":1003,"SubTab":9})", -1, true},  // a page the terminal has not: the first
        {R"({"MainTab":1003,"SubTab":4})", 1, false}, {R"({"MainTab":1003,"SubTab":1})", 0, true},
    };
    for (const auto& c : kCases) {
        Zenro::Utility::Handle<ZT::Model> model(new ZT::Model(1));
        std::vector<int> wrong;
        g_steps = [&](HWND dialog) {
            if (c.tab >= 0)
                ClickTab(dialog, c.tab);
            for (int id : kKeyboardItems)
                if (Shown(dialog, id) != c.keyboard)
                    wrong.push_back(id);
            for (int id : kOrderItems)
                if (Shown(dialog, id) == c.keyboard)
                    wrong.push_back(id);
            Command(dialog, IDCANCEL);
        };
        ::SetTimer(nullptr, 0, 10, RunSteps);
        ShowSettingsDialog(nullptr, *model, J(c.params));
        EXPECT_TRUE(wrong.empty()) << c.params << " tab " << c.tab << ": item " << (wrong.empty() ? 0 : wrong[0])
                                   << " shown on the wrong page";
    }
}

TEST(SettingsDialog, OKWithoutAChangeShowsEveryFigureExactlyAndWritesNothing)
{
    const struct {
        const char* orderSettings;
        const char* panelBase;
        const wchar_t* maxValueShown;
        const wchar_t* overPriceShown;
        const wchar_t* maxLotsShown;
    } kCases[] = {
        {R"({"单笔最大金额":1234567,"单笔最大手数":1000000000,"价格输入模式":3,"期货":{"默认数量":7}})",
         R"({"超价跳数":1000,"默认价格类型":"6","默认投保标志":"3"})", L"1234567", L"1000", L"1000000000"},
        // A record without the lots shows their default, and keeps without it.
        {R"({"单笔最大金额":0.1,"期货":{"一键价格类型":"5"}})", R"({"默认价格类型":"","默认投保标志":"9"})", L"0.1",
         L"1", L"500"},
        // Beyond what the page would take if typed: left as it was.
        {R"({"单笔最大金额":123456789.123,"价格输入模式":500,"单笔最大手数":0})", R"({"超价跳数":-4})",
         L"123456789.123", L"-4", L"0"},
    };
    for (const auto& c : kCases) {
        for (const char* page : {R"({"MainTab":1003,"SubTab":1})", R"({"MainTab":1003,"SubTab":4})"}) {
            Zenro::Utility::Handle<ZT::Model> model(new ZT::Model(1));
            model->settings.SetRecord(L"下单设置", J(c.orderSettings));
            model->settings.SetRecord(L"公共参数下单设置", J(c.panelBase));
            model->settings.SetRecord(L"公共参数键盘下单数量设置", J(R"({"键盘数量":"1,5","快捷数量":""})"));
            model->settings.SetRecord(L"公共参数键盘下单设置",
                                      J(R"({"下单快捷键":[{"控制键":2,"快捷键":112,"动作":21}]})"));
            std::vector<long> sent;
            model->SetMessenger([&sent](long id, const Json::Value&, bool) { sent.push_back(id); });
            wchar_t shown[64] = {}, overPrice[64] = {}, quantities[64] = {}, lots[64] = {}, hint[256] = {};
            g_steps = [&](HWND dialog) {
                ::GetDlgItemTextW(dialog, IDC_MAX_VALUE, shown, 64);
                ::GetDlgItemTextW(dialog, IDC_MAX_LOTS, lots, 64);
                ::GetDlgItemTextW(dialog, IDC_LIMITS_HINT, hint, 256);
                ::GetDlgItemTextW(dialog, IDC_OVER_PRICE, overPrice, 64);
                ::GetDlgItemTextW(dialog, IDC_KEYBOARD_QUANTITIES, quantities, 64);
                Command(dialog, IDOK);
            };
            ::SetTimer(nullptr, 0, 10, RunSteps);
            EXPECT_TRUE(ShowSettingsDialog(nullptr, *model, J(page)));
            EXPECT_EQ(std::wstring(shown), c.maxValueShown) << c.orderSettings;
            EXPECT_EQ(std::wstring(lots), c.maxLotsShown) << c.orderSettings;
            EXPECT_EQ(std::wstring(hint).rfind(L"单笔最大手数未设置时为 500 手，0 为不限制。", 0), 0u);
            // Read from the records the panel and the control library read.
            EXPECT_EQ(std::wstring(overPrice), c.overPriceShown) << c.panelBase;
            EXPECT_EQ(std::wstring(quantities), L"1,5");
            EXPECT_TRUE(sent.empty()) << c.orderSettings << " " << page;
            EXPECT_EQ(model->settings.Record(L"下单设置"), J(c.orderSettings));
            EXPECT_EQ(model->settings.Record(L"公共参数下单设置"), J(c.panelBase));
        }
    }
}

}  // namespace
