// What the keyboard order panel shows after the steps a trader takes, read
// back as pixels: each step goes through the terminal's loop and is painted
// as the loop paints it, never repainted whole, as on a trader's screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "hxctrls/legible_colour.h"
#include "integration_fixture.h"
#include "main_window.h"
#include "panel_ids.h"
#include "support/list_cells.h"
#include "support/window_pixels.h"
#include "terminal/scenario_runner.h"
#include "util/text_codec.h"
#include "window_driver.h"

using Zenro::Utility::WideToUtf8;

namespace {

using namespace ZrtTest;

// The terminal's theme: the panel's background (its title strip), and the
// face the title buttons draw their glyphs on.
constexpr uint32_t kPanelBackground = RGB(0x2B, 0x2F, 0x36);
constexpr uint32_t kButtonFace = RGB(0xD8, 0xDC, 0xE2);

bool IsReddish(uint32_t p)
{
    return GetRValue(p) > 150 && GetGValue(p) < 100 && GetBValue(p) < 100;
}

class PanelPaintTest : public IntegrationTest {
protected:
    void Pump()
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!tools->PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
    }
    // Scenario lines through the window driver, then the loop paints what
    // they left to paint.
    void Step(const std::string& lines)
    {
        std::vector<Zenro::Terminal::ScenarioCommand> commands;
        Zenro::Terminal::ScenarioError error;
        ASSERT_TRUE(Zenro::Terminal::ParseScenario(lines, "paint", commands, error)) << error.Text();
        WindowDriver driver(*host, [this] { Pump(); });
        Zenro::Terminal::ScenarioRunner runner(*host, [&driver](const Zenro::Terminal::ScenarioCommand& c,
                                                                std::wstring& e) { return driver.Execute(c, e); });
        std::wstring why;
        for (const auto& command : commands) ASSERT_TRUE(runner.Execute(command, why)) << WideToUtf8(why);
        Shown();
    }
    // A click on the left half of the mode indicator, as the mouse posts it.
    void ClickHotKeySegment()
    {
        const CRect area = ClientRectOf(IDC_MODE_INDICATOR);
        ::PostMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(area.left + 6, (area.top + area.bottom) / 2));
        Shown();
    }
    // The panel open on rb2701 with five lines in its operation log; Ctrl+3
    // activates the quantity (edit mode).
    void OpenWithFiveLogLines()
    {
        Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1}
quote rb2701 {"last":3500,"bid":3499,"ask":3501,"preSettle":3480}
config 公共参数键盘下单设置 {"下单快捷键":[{"控制键":0,"快捷键":114,"动作":6},{"控制键":0,"快捷键":118,"动作":7,"增减下单数量":2},{"控制键":2,"快捷键":51,"动作":3}]})");
        instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
        panel = WindowDriver::FindPanel();
        ASSERT_NE(panel, nullptr);
        Step("select rb2701\nkey F3\nkey F3\nkey F7\nkey F7\nkey F3");
    }
    // The panel's client as the screen shows it, once the loop has painted.
    std::vector<uint32_t> Shown()
    {
        Pump();
        return ShownPixels(panel, width, height);
    }
    // The same after the panel and every item in it are painted afresh.
    std::vector<uint32_t> Repainted()
    {
        ::RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return Shown();
    }
    uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) const
    {
        return pixels[static_cast<size_t>(y) * width + x];
    }
    // The shown items a client point lies in, by id.
    std::string ItemsAt(int x, int y) const
    {
        std::string ids;
        POINT p{x, y};
        ::ClientToScreen(panel, &p);
        for (HWND child = ::GetWindow(panel, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            RECT r;
            ::GetWindowRect(child, &r);
            if (::IsWindowVisible(child) && ::PtInRect(&r, p))
                ids += std::to_string(::GetDlgCtrlID(child)) + " ";
        }
        return ids.empty() ? "the panel itself " : ids;
    }
    // Where the screen does not show what a repaint of everything shows, by
    // item, with the pixels that differ; empty when it does.
    std::string StaleParts()
    {
        const std::vector<uint32_t> shown = Shown();
        const int shownWidth = width, shownHeight = height;
        const std::vector<uint32_t> repainted = Repainted();
        if (shownWidth != width || shownHeight != height)
            return "the panel's size";
        std::map<std::string, int> differing;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (At(shown, x, y) != At(repainted, x, y))
                    ++differing[ItemsAt(x, y)];
        std::string where;
        for (const auto& d : differing) where += d.first + "(" + std::to_string(d.second) + " px) ";
        return where;
    }
    CRect ClientRectOf(int id) const
    {
        CRect rect;
        ::GetWindowRect(::GetDlgItem(panel, id), &rect);
        ::MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    HWND panel = nullptr;
    int width = 0, height = 0;
};

// Each story starts from a panel painted whole; once the loop has painted
// what its steps left, the screen shows what a repaint would: no item keeps
// pixels of another, none is left half drawn or drawn in the system's look.
TEST_F(PanelPaintTest, AfterEachStoryTheScreenShowsWhatARepaintShows)
{
    OpenWithFiveLogLines();
    EXPECT_EQ(StaleParts(), "") << "opening";
    const struct {
        const char* story;
        std::function<void()> steps;
    } kStories[] = {
        {"the list hidden and shown again from the menu",
         [&] {
             Step("answer 32771\nclick 11043");
             Step("answer 32771\nclick 11043");
         }},
        {"the log hidden and shown again from the menu",
         [&] {
             Step("answer 32773\nclick 11043");
             Step("answer 32773\nclick 11043");
         }},
        {"the list hidden by its button, the log by its own, both shown from the menu",
         [&] {
             Step("click 17016");
             Step("click 17018");
             Step("answer 32773\nclick 11043");
             Step("answer 32771\nclick 11043");
         }},
        {"the menu opened and dismissed", [&] { Step("click 11043"); }},
        {"minimised and restored",
         [&] {
             Step("click 11044");
             Step("click 11044");
         }},
        {"edit mode entered by a key and left by a click",
         [&] {
             Step("key Ctrl+3");
             ClickHotKeySegment();
         }},
    };
    for (const auto& s : kStories) {
        Repainted();
        s.steps();
        EXPECT_EQ(StaleParts(), "") << s.story;
    }
}

// The log box keeps the height the layout gives it however its section is
// moved or the panel resized; a list box would cut itself down to whole rows.
TEST_F(PanelPaintTest, TheLogKeepsItsHeightWhereverItsSectionGoes)
{
    OpenWithFiveLogLines();
    const int startHeight = ClientRectOf(IDC_OPERATION_LOG).Height();
    const int listSlotTop = ClientRectOf(IDC_SHORTCUT_LIST).top;
    ASSERT_GT(startHeight, 0);
    const struct {
        const char* story;
        std::function<void()> steps;
        bool inTheListsSlot;
    } kStories[] = {
        {"the list hidden from the menu", [&] { Step("answer 32771\nclick 11043"); }, true},
        {"the list shown again", [&] { Step("answer 32771\nclick 11043"); }, false},
        {"minimised and restored",
         [&] {
             Step("click 11044");
             Step("click 11044");
         },
         false},
        {"the list and the log hidden, the log shown alone",
         [&] {
             Step("click 17016");
             Step("click 17018");
             Step("answer 32773\nclick 11043");
         },
         true},
        {"minimised and restored with the log alone",
         [&] {
             Step("click 11044");
             Step("click 11044");
         },
         true},
    };
    for (const auto& s : kStories) {
        s.steps();
        const CRect log = ClientRectOf(IDC_OPERATION_LOG);
        EXPECT_EQ(log.Height(), startHeight) << s.story;
        EXPECT_EQ(log.top == listSlotTop, s.inTheListsSlot) << s.story;
    }
}

// A row for each of the 26 actions, each key with one modifier: the list
// shows every row whole, one under another, and needs no scroll bar across;
// the rows below the list's height are reached by scrolling down.
TEST_F(PanelPaintTest, TheHotKeyListShowsEveryRowWholeOneUnderAnother)
{
    std::string rows;
    for (int action = 1; action <= 26; ++action) {
        const int mask = action <= 12 ? 2 : action <= 24 ? 1 : 4;
        const int key = action <= 24 ? 0x70 + (action - 1) % 12 : 0x7A + action - 25;
        if (!rows.empty())
            rows += ",";
        rows += "{\"控制键\":" + std::to_string(mask) + ",\"快捷键\":" + std::to_string(key) +
                ",\"动作\":" + std::to_string(action) + ",\"买卖\":49,\"开平\":48,\"增减下单数量\":2}";
    }
    Run("login {\"EAccountID\":{\"67\":\"8\",\"AccountID\":\"F1\"},\"kind\":1}\n"
        "config 公共参数键盘下单设置 {\"下单快捷键\":[" +
        rows + "]}");
    instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
    panel = WindowDriver::FindPanel();
    ASSERT_NE(panel, nullptr);
    Shown();
    HWND list = ::GetDlgItem(panel, IDC_SHORTCUT_LIST);
    ASSERT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 26);
    RECT client = {};
    ::GetClientRect(list, &client);
    SCROLLINFO across = {};
    across.cbSize = sizeof(across);
    across.fMask = SIF_ALL;
    const bool scrollsAcross = (::GetWindowLongPtrW(list, GWL_STYLE) & WS_HSCROLL) != 0 &&
                               ::GetScrollInfo(list, SB_HORZ, &across) && across.nMax >= static_cast<int>(across.nPage);
    EXPECT_FALSE(scrollsAcross) << "the list needs a scroll bar across";
    const auto labelOf = [list](int row) {
        RECT label = {LVIR_LABEL, 0, 0, 0};
        ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&label));
        return label;
    };
    const RECT first = labelOf(0);
    for (int row = 0; row < 26; ++row) {
        const std::wstring text = ZrtTest::ListCellText(list, row, 0);
        const RECT label = labelOf(row);
        const int textWidth =
            static_cast<int>(::SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
        const std::string what = "row " + std::to_string(row) + " " + WideToUtf8(text);
        EXPECT_EQ(label.left, first.left) << what << ": not under the first row";
        EXPECT_EQ(label.top, first.top + row * (first.bottom - first.top)) << what << ": not under the row before";
        EXPECT_GT(label.right - label.left, textWidth) << what << ": cut";
        EXPECT_LE(label.right, client.right) << what << ": past the list's right edge";
    }
    ::SendMessageW(list, LVM_ENSUREVISIBLE, 25, FALSE);
    const RECT last = labelOf(25);
    EXPECT_EQ(last.left, first.left) << "the last row is reached by scrolling across";
    EXPECT_GE(last.top, client.top);
    EXPECT_LE(last.bottom, client.bottom) << "the last row is not brought into view";
}

// The lock beside 合约 shows a padlock, not a word (开 reads as 开仓): a
// solid body under a shackle whose two legs reach the body when it is
// locked, one leg when it is open; each click shows the other.
TEST_F(PanelPaintTest, TheLockButtonShowsAPadlockOpenOrClosed)
{
    OpenWithFiveLogLines();
    // How many legs of ink stand just above the body; -1 without a body (at
    // least three rows of ink across, its keyhole aside).
    const auto legsAboveTheBody = [this] {
        const std::vector<uint32_t> pixels = Shown();
        const CRect button = ClientRectOf(IDC_LOCK_BUTTON);
        const auto ink = [&](int x, int y) {
            const uint32_t p = At(pixels, x, y);
            return GetRValue(p) < 90 && GetGValue(p) < 90 && GetBValue(p) < 90;
        };
        const auto solid = [&](int y) {
            int first = -1, last = -1, count = 0;
            for (int x = button.left; x < button.right; ++x)
                if (ink(x, y)) {
                    first = first < 0 ? x : first;
                    last = x;
                    ++count;
                }
            return count >= 8 && last - first + 1 - count <= 3;
        };
        int bodyTop = -1, bodyRows = 0;
        for (int y = button.top; y < button.bottom && bodyRows < 3; ++y) {
            bodyRows = solid(y) ? bodyRows + 1 : 0;
            if (bodyRows == 1)
                bodyTop = y;
        }
        if (bodyRows < 3)
            return -1;
        int legs = 0;
        for (int x = button.left; x < button.right; ++x)
            legs += ink(x, bodyTop - 2) && !ink(x - 1, bodyTop - 2) ? 1 : 0;
        return legs;
    };
    const struct {
        const char* after;
        const char* lines;
        int legs;
    } kCases[] = {
        {"the first paint", "", 1},
        {"a click locks", "click 11007", 2},
        {"a click unlocks", "click 11007", 1},
        {"minimised and restored while locked", "click 11007\nclick 11044\nclick 11044", 2},
    };
    for (const auto& c : kCases) {
        Step(c.lines);
        EXPECT_EQ(legsAboveTheBody(), c.legs) << c.after;
    }
}

// In the terminal's own window, the panel beside the lists where the terminal
// puts it: minimised, its bar covers neither a list nor the status line, and
// restored the panel is back where it was.
TEST_F(PanelPaintTest, TheMinimisedBarCoversNoListAndNotTheStatusLine)
{
    CMainWindow window(host->GetModel());
    ASSERT_TRUE(window.Create());
    window.ShowWindow(SW_SHOW);
    session->SetMainWindow(window.m_hWnd);
    Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1})");
    instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
    panel = WindowDriver::FindPanel();
    ASSERT_NE(panel, nullptr);
    // Docked as the terminal docks it: the lists make room for the panel.
    RECT start = {};
    ::GetWindowRect(panel, &start);
    PanelColumn column = window.Column();
    column.width = start.right - start.left;
    column.least = column.natural = start.bottom - start.top;
    window.SetPanelColumn(column);
    const ScreenRect place = DockedPanel(window.ClientOnScreen(), column);
    ::SetWindowPos(panel, nullptr, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    Shown();
    RECT open = {};
    ::GetWindowRect(panel, &open);
    const auto overlaps = [this](HWND other) {
        RECT bar = {}, shown = {}, common = {};
        ::GetWindowRect(panel, &bar);
        ::GetWindowRect(other, &shown);
        return ::IntersectRect(&common, &bar, &shown) != FALSE;
    };
    for (int round = 0; round < 2; ++round) {
        Step("click 11044");
        RECT bar = {};
        ::GetWindowRect(panel, &bar);
        ASSERT_LT(bar.bottom - bar.top, open.bottom - open.top) << "not minimised";
        const struct {
            HWND window;
            const char* what;
        } kShown[] = {{window.MarketList(), "the market list"},
                      {window.OrderList(), "the order list"},
                      {window.PositionList(), "the position list"},
                      {window.StatusBar(), "the status line"}};
        for (const auto& w : kShown)
            EXPECT_FALSE(overlaps(w.window)) << "round " << round << ": the bar covers " << w.what;
        Step("click 11044");
        RECT restored = {};
        ::GetWindowRect(panel, &restored);
        EXPECT_TRUE(::EqualRect(&restored, &open)) << "round " << round << ": restored elsewhere";
    }
    session->StopModules();
    window.DestroyWindow();
    // The window ends the loop as it goes; the next test's loop must not see that.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

// The title hint is drawn in its theme colour, white on the title strip,
// from the first paint on: not in the red of the panel's control colours,
// which reads at about 3:1 there, and without a box of the edit-state
// background around it once edit mode is left.
TEST_F(PanelPaintTest, TheTitleHintIsWhiteOnTheTitleStripAtEveryPaint)
{
    OpenWithFiveLogLines();
    const struct {
        const char* after;
        std::function<void()> steps;
    } kCases[] = {
        {"the first paint", [] {}},
        {"its text set by an activation key, in edit mode", [&] { Step("key Ctrl+3"); }},
        {"edit mode left by a click", [&] { ClickHotKeySegment(); }},
        {"the panel's activation",
         [&] {
             ::SendMessageW(panel, WM_ACTIVATE, WA_CLICKACTIVE, 0);
             Shown();
         }},
    };
    for (const auto& c : kCases) {
        c.steps();
        const std::vector<uint32_t> pixels = Shown();
        const CRect hint = ClientRectOf(IDC_TITLE_HINT);
        int white = 0, red = 0, other = 0;
        for (int y = hint.top; y < hint.bottom; ++y) {
            for (int x = hint.left; x < hint.right; ++x) {
                const uint32_t p = At(pixels, x, y);
                if (p == RGB(255, 255, 255))
                    ++white;
                else if (IsReddish(p))
                    ++red;
                // Text edges blend white into the strip: greys only.
                else if (p != kPanelBackground &&
                         !(GetRValue(p) >= GetRValue(kPanelBackground) && GetGValue(p) >= GetGValue(kPanelBackground) &&
                           GetBValue(p) >= GetBValue(kPanelBackground) && GetBValue(p) - GetRValue(p) <= 0x0B))
                    ++other;
            }
        }
        EXPECT_GT(white, 30) << "the hint's text after " << c.after;
        EXPECT_EQ(red, 0) << c.after;
        EXPECT_EQ(other, 0) << "no box or other colour behind the hint after " << c.after;
        EXPECT_GE(ContrastRatio(RGB(255, 255, 255), At(pixels, hint.right - 2, hint.top + 1)), 7.0) << c.after;
    }
    // Whatever would draw it with the panel's control colours draws it the same.
    HDC dc = ::CreateCompatibleDC(nullptr);
    ::SendMessageW(panel, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(::GetDlgItem(panel, IDC_TITLE_HINT)));
    EXPECT_EQ(::GetTextColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(::GetBkColor(dc), kPanelBackground);
    ::DeleteDC(dc);
}

// The menu button shows its glyph after its menu, dismissed or answered, and
// while the panel is minimised (greyed, the button disabled) and after.
TEST_F(PanelPaintTest, TheMenuButtonKeepsItsGlyph)
{
    OpenWithFiveLogLines();
    // The glyph's pixels on the button's face, clear of its rounded edge: the
    // text colour, or a blend of it into the face; none without the face.
    const auto glyphPixels = [this] {
        const std::vector<uint32_t> pixels = Shown();
        CRect face = ClientRectOf(IDC_MENU_BUTTON);
        face.DeflateRect(3, 3);
        if (At(pixels, face.left, face.top) != kButtonFace ||
            At(pixels, face.right - 1, face.bottom - 1) != kButtonFace)
            return 0;
        int count = 0;
        for (int y = face.top; y < face.bottom; ++y)
            for (int x = face.left; x < face.right; ++x) count += At(pixels, x, y) != kButtonFace ? 1 : 0;
        return count;
    };
    EXPECT_GT(glyphPixels(), 5) << "the first paint";
    const struct {
        const char* after;
        const char* lines;
    } kCases[] = {
        {"its menu dismissed", "click 11043"},
        {"its menu answered", "answer 32771\nclick 11043\nanswer 32771\nclick 11043"},
        {"minimising", "click 11044"},
        {"restoring", "click 11044"},
    };
    for (const auto& c : kCases) {
        Step(c.lines);
        EXPECT_GT(glyphPixels(), 5) << c.after;
    }
}

// The panel's Chinese texts reach the screen as glyphs, not as the boxes a
// face draws for characters it lacks: each item that shows its window text
// shows it otherwise than with those characters put as one that no face has.
TEST_F(PanelPaintTest, ItsChineseTextsAreDrawnAsGlyphs)
{
    OpenWithFiveLogLines();
    // The item's part of the screen, with text in its place.
    const auto shownWith = [this](HWND item, const std::wstring& text) {
        ::SetWindowTextW(item, text.c_str());
        ::InvalidateRect(item, nullptr, TRUE);
        const std::vector<uint32_t> pixels = Shown();
        CRect area;
        ::GetWindowRect(item, &area);
        ::MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&area), 2);
        std::vector<uint32_t> part;
        for (int y = std::max(0, int(area.top)); y < std::min(height, int(area.bottom)); ++y)
            for (int x = std::max(0, int(area.left)); x < std::min(width, int(area.right)); ++x)
                part.push_back(At(pixels, x, y));
        return part;
    };
    std::string checked;
    for (HWND item = ::GetWindow(panel, GW_CHILD); item != nullptr; item = ::GetWindow(item, GW_HWNDNEXT)) {
        wchar_t buffer[256] = {};
        ::GetWindowTextW(item, buffer, 256);
        const std::wstring text = buffer;
        std::wstring unknown = text;
        std::replace_if(
            unknown.begin(), unknown.end(), [](wchar_t c) { return c >= 0x80; }, L'\xE000');
        if (!::IsWindowVisible(item) || unknown == text)
            continue;
        const std::vector<uint32_t> shown = shownWith(item, text), empty = shownWith(item, L""),
                                    boxes = shownWith(item, unknown);
        shownWith(item, text);
        // A label that draws texts of its own keeps its pixels without one.
        if (shown == empty)
            continue;
        EXPECT_TRUE(shown != boxes) << ::GetDlgCtrlID(item) << " " << WideToUtf8(text) << ": drawn as boxes";
        checked += WideToUtf8(text) + " ";
    }
    // The captions and the buttons.
    for (const char* text : {"合约", "数量", "价格", "超价", "设置", "清空", "键盘下单操作日志"})
        EXPECT_NE(checked.find(text), std::string::npos) << text << " is not among those read: " << checked;
}

}  // namespace
