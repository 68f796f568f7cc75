/*
 * Tests the label controls on a real dialog made from template 300, and the message box helper
 * through a scripted responder. The label tests set texts and colours, then judge the result by
 * getters, by pixels read back, or by whether Windows holds an update region. That last check
 * works only on a shown window whose region was cleared just before the change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "hxctrls/color_static.h"
#include "hxctrls/legible_colour.h"
#include "hxctrls/zrui.h"
#include "support/window_pixels.h"

namespace {

// Binds both labels to the template's controls during Create, so the members have no window, and
// can't be tested, before Create succeeds.
class LabelDialog : public CDialog {
public:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, 9038, bid);
        DDX_Control(dx, 9118, caption);
    }
    CZrColorStatic bid;
    CZrStatic caption;
};

TEST(ColorStatic, TwoColouredPartsOverTheResourceText)
{
    LabelDialog dialog;
    ASSERT_TRUE(dialog.Create(300));
    EXPECT_EQ(dialog.bid.GetShownText(), L"买：");  // the caption is the resource text until set
    dialog.bid.SetLineText(0, L"买 ");
    dialog.bid.SetLineText(1, L"3499.0");
    dialog.bid.SetColorText(1, RGB(204, 36, 34));
    // There are two parts, 0 and 1; a text for part 2 must leave the shown text as the two joined.
    dialog.bid.SetLineText(2, L"ignored");
    dialog.bid.SetAlignText(0);
    dialog.bid.SetTextBKColor(RGB(240, 240, 240));
    EXPECT_EQ(dialog.bid.GetShownText(), L"买 3499.0");
    EXPECT_EQ(dialog.bid.GetColorText(1), RGB(204, 36, 34));
    EXPECT_EQ(dialog.bid.GetColorText(0), RGB(0, 0, 0));
    dialog.caption.SetBackColor(RGB(1, 2, 3));
    dialog.caption.SetTextColor(RGB(255, 255, 255));
    EXPECT_EQ(dialog.caption.GetBackColor(), RGB(1, 2, 3));
    // Both paint through their own handlers.
    dialog.UpdateWindow();
    ::RedrawWindow(dialog.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

TEST(ColorStatic, DrawsEachPartInItsColourOverItsBackground)
{
    LabelDialog dialog;
    ASSERT_TRUE(dialog.Create(300));
    dialog.bid.SetLineText(0, L"买 ");
    dialog.bid.SetLineText(1, L"3499");
    dialog.bid.SetColorText(1, RGB(204, 36, 34));
    dialog.bid.SetTextBKColor(RGB(240, 240, 240));
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = ZrtTest::ClientPixels(dialog.bid.m_hWnd, width, height);
    ASSERT_GT(width, 10);
    int dark = 0, red = 0;
    // A pixel holds red in its low byte, then green. The value's RGB(204, 36, 34) counts as red
    // because 204 > 36 + 80; black text isn't red but contrasts strongly with the 240 grey, so it
    // counts as dark. The background itself is neither.
    for (uint32_t p : pixels) {
        const int r = p & 0xFF, g = (p >> 8) & 0xFF;
        red += r > g + 80 ? 1 : 0;
        dark += ContrastRatio(p, RGB(240, 240, 240)) >= 4.5 && r <= g + 80 ? 1 : 0;
    }
    EXPECT_GE(dark, 6);  // the caption in black
    EXPECT_GE(red, 6);   // the value in its red
    // A pixel at mid height, two columns from the right edge, lies beyond the short text and must
    // show plain background.
    EXPECT_EQ(pixels[static_cast<size_t>(height / 2) * width + width - 2], RGB(240, 240, 240));
}

TEST(ColorStatic, RepaintsOnlyWhatChanged)
{
    LabelDialog dialog;
    ASSERT_TRUE(dialog.Create(300));
    dialog.ShowWindow(SW_SHOWNA);  // a hidden window keeps no update region
    dialog.bid.SetLineText(1, L"3499.0");
    dialog.bid.SetColorText(1, RGB(204, 36, 34));
    dialog.bid.SetTextBKColor(RGB(240, 240, 240));
    dialog.caption.SetTextColor(RGB(9, 9, 9));
    // With a null rectangle and FALSE the call only asks whether an update region exists; it
    // neither erases nor validates.
    auto invalid = [](CWnd& label) { return ::GetUpdateRect(label.m_hWnd, nullptr, FALSE) != FALSE; };
    // The cases share one dialog and run in order. The first three repeat values set above; the
    // caption case repaints although the text looks the same, because part 0 had not been set
    // until then.
    const struct {
        const char* what;
        std::function<void()> set;
        bool repaints;
    } kCases[] = {
        {"the same text", [&] { dialog.bid.SetLineText(1, L"3499.0"); }, false},
        {"the same colour", [&] { dialog.bid.SetColorText(1, RGB(204, 36, 34)); }, false},
        {"the same background", [&] { dialog.bid.SetTextBKColor(RGB(240, 240, 240)); }, false},
        {"the first caption, equal to the resource text", [&] { dialog.bid.SetLineText(0, L"买："); }, true},
        {"a new text", [&] { dialog.bid.SetLineText(1, L"3500.0"); }, true},
        {"a new colour", [&] { dialog.bid.SetColorText(1, RGB(0, 125, 0)); }, true},
        {"a new alignment", [&] { dialog.bid.SetAlignText(2); }, true},
    };
    for (const auto& c : kCases) {
        ::ValidateRect(dialog.bid.m_hWnd, nullptr);
        c.set();
        EXPECT_EQ(invalid(dialog.bid), c.repaints) << c.what;
    }
    ::ValidateRect(dialog.caption.m_hWnd, nullptr);
    // This is the colour set before the loop, so nothing may be invalidated; the next one differs
    // by one step and must be.
    dialog.caption.SetTextColor(RGB(9, 9, 9));
    EXPECT_FALSE(invalid(dialog.caption));
    dialog.caption.SetTextColor(RGB(8, 8, 8));
    EXPECT_TRUE(invalid(dialog.caption));
}

// The static's own procedure draws a new text or enabled state at once, in the
// dialog's control colours; a label shows only its own drawing, and a text set
// again unchanged leaves nothing to repaint.
TEST(ColorStatic, ALabelShowsOnlyItsOwnDrawing)
{
    LabelDialog dialog;
    ASSERT_TRUE(dialog.Create(300));
    dialog.ShowWindow(SW_SHOWNA);
    dialog.caption.SetBackColor(RGB(43, 47, 54));
    dialog.caption.SetTextColor(RGB(255, 255, 255));
    int width = 0, height = 0;
    ZrtTest::ShownPixels(dialog.caption.m_hWnd, width, height);  // painted before each change
    const struct {
        const char* what;
        std::function<void()> act;
    } kCases[] = {
        {"a new text", [&] { dialog.caption.SetWindowText(L"合约代码"); }},
        {"disabled", [&] { dialog.caption.EnableWindow(FALSE); }},
        {"enabled", [&] { dialog.caption.EnableWindow(TRUE); }},
    };
    for (const auto& c : kCases) {
        c.act();
        const std::vector<uint32_t> shown = ZrtTest::ShownPixels(dialog.caption.m_hWnd, width, height);
        EXPECT_EQ(shown, ZrtTest::ClientPixels(dialog.caption.m_hWnd, width, height)) << c.what;
    }
    ::ValidateRect(dialog.caption.m_hWnd, nullptr);
    // The first case already set this text, and disabling and enabling did not change it.
    dialog.caption.SetWindowText(L"合约代码");
    EXPECT_FALSE(::GetUpdateRect(dialog.caption.m_hWnd, nullptr, FALSE)) << "the same text";
}

TEST(ColorStatic, AnswersItsPartsToAnyCaller)
{
    LabelDialog dialog;
    ASSERT_TRUE(dialog.Create(300));
    // Registering the same string gives the same message number everywhere, so a caller needs only
    // the name and the window handle.
    const UINT message = ::RegisterWindowMessageW(L"ZrColorStatic.Part");
    HWND label = dialog.bid.m_hWnd;
    dialog.bid.SetColorText(0, RGB(1, 2, 3));
    dialog.bid.SetLineText(1, std::wstring(600, L'9'));
    dialog.bid.SetColorText(1, RGB(204, 36, 34));
    // The message takes the part in wParam. With a zero lParam it answers the colour, with a
    // buffer it copies the text and answers the length, and an unknown part gives -1 both ways.
    const struct {
        WPARAM part;
        LRESULT colour, length;
        std::wstring text;  // what the buffer holds afterwards
    } kCases[] = {
        {0, RGB(1, 2, 3), 2, L"买："},                        // the resource text until the caption is set
        {1, RGB(204, 36, 34), 511, std::wstring(511, L'9')},  // truncated to the buffer
        {2, -1, -1, L"untouched"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(::SendMessageW(label, message, c.part, 0), c.colour) << c.part;
        // No size travels with the message, so the buffer must have the 512 characters the label
        // assumes: of 600 digits, 511 and the terminator fit.
        std::vector<wchar_t> buffer(512, 0);
        // The marker shows whether the buffer was written. It also proves the terminator: without
        // one, the two-character answer would be followed by the rest of the marker.
        std::wstring(L"untouched").copy(buffer.data(), 9);
        EXPECT_EQ(::SendMessageW(label, message, c.part, reinterpret_cast<LPARAM>(buffer.data())), c.length) << c.part;
        EXPECT_EQ(std::wstring(buffer.data()), c.text) << c.part;
    }
}

TEST(Zrui, MessageBoxGoesThroughTheResponder)
{
    // Declared outside the inner block so that the recorded questions can still be read after the
    // scope object is gone.
    CScriptedResponder responder;
    {
        ScopedModalResponder scoped(&responder);
        responder.QueueAnswer(IDYES);
        // The queued IDYES has the value 6 and must come back as the answer.
        EXPECT_EQ(ZRUI_MsgBox(nullptr, L"是否撤销合约（rb2701）最近一笔未成交委托？", L"提示", 0, 0x40024), 6);
    }
    ASSERT_EQ(responder.Questions().size(), 1u);
    EXPECT_EQ(responder.Questions()[0].caption, L"提示");
}

}  // namespace
