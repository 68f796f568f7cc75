// The panel's inputs stay drawn where the panel paints itself again with its
// background erased: after Enter in an input, after a message box gives the
// panel back its activation, and after the parameter dialog closes; and what
// shows the panel through itself shows it.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "panel_fixture.h"

namespace {

// The paint messages sent while a hook is set: a window painted at once
// (UpdateWindow, RDW_UPDATENOW) is sent WM_PAINT; one painted when the loop
// comes round is not.
int g_paintsSent = 0;
LRESULT CALLBACK CountPaints(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(lParam)->message == WM_PAINT)
        ++g_paintsSent;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

class InputRepaintTest : public PanelTest {
protected:
    // The colours the panel's window shows over an item's rectangle: one for
    // an item painted over by the panel's background.
    size_t ColoursShownOver(HWND item)
    {
        RECT rect;
        ::GetWindowRect(item, &rect);
        ::MapWindowPoints(nullptr, panel->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        std::set<COLORREF> colours;
        HDC dc = ::GetDC(panel->m_hWnd);
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) colours.insert(::GetPixel(dc, x, y));
        ::ReleaseDC(panel->m_hWnd, dc);
        return colours.size();
    }
    void Settle()
    {
        Pump();
        ::Sleep(50);
        Pump();
    }
    void ExpectInputsDrawn(const char* after)
    {
        const struct {
            const char* name;
            HWND input;
        } kInputs[] = {
            {"数量", Api().QuantityInput().m_hWnd},
            {"价格", Api().PriceInput().m_hWnd},
            {"超价", Api().OverPriceInput().m_hWnd},
        };
        for (const auto& i : kInputs) EXPECT_GT(ColoursShownOver(i.input), 1u) << i.name << " after " << after;
    }
};

TEST_F(InputRepaintTest, TheInputsStayDrawnWhenThePanelRepaintsItself)
{
    OpenPanel();
    panel->ChangeContractByText(L"rb2701");
    panel->ShowWindow(SW_SHOWNA);
    Settle();
    ExpectInputsDrawn("showing");
    HWND quantityEdit = ::GetDlgItem(Api().QuantityInput().m_hWnd, IDC_QUANTITY_EDIT);
    const struct {
        const char* name;
        std::function<void()> act;
    } kCases[] = {
        {"Enter in an input",
         [&] {
             MSG msg = {quantityEdit, WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
             panel->PreTansMsg(&msg);
         }},
        {"a message box", [&] { ::SendMessageW(panel->m_hWnd, WM_ACTIVATE, WA_ACTIVE, 0); }},
        {"the parameter dialog", [&] { ::SendMessageW(Item(IDC_SETTINGS_BUTTON), BM_CLICK, 0, 0); }},
    };
    for (const auto& c : kCases) {
        panel->SetEditMode(1);
        ::SetFocus(quantityEdit);
        Settle();
        c.act();
        Settle();
        ExpectInputsDrawn(c.name);
    }
}

// The figure frame and the contract selector's disabled edit show the panel's
// background through themselves; the panel clips its other children, so these
// two must neither show black nor lose what they draw when it repaints.
TEST_F(InputRepaintTest, TheFrameAndTheSelectorShowThePanelThroughThem)
{
    OpenPanel();
    panel->ChangeContractByText(L"rb2701");
    panel->ShowWindow(SW_SHOWNA);
    Settle();
    const auto clientRectOf = [this](HWND item) {
        RECT rect;
        ::GetWindowRect(item, &rect);
        ::MapWindowPoints(nullptr, panel->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    const auto pixelAt = [this](int x, int y) {
        HDC dc = ::GetDC(panel->m_hWnd);
        const COLORREF colour = ::GetPixel(dc, x, y);
        ::ReleaseDC(panel->m_hWnd, dc);
        return colour;
    };
    HWND selectorEdit = Api().ContractSelector().GetEditHwnd();
    ASSERT_NE(selectorEdit, nullptr);
    const RECT frame = clientRectOf(Item(IDC_FIGURE_FRAME));
    const RECT edit = clientRectOf(selectorEdit);
    const RECT hotKey = Api().HotKeySegment();
    const struct {
        const char* name;
        std::function<void()> act;
    } kCases[] = {
        {"showing", [] {}},
        {"its activation", [&] { ::SendMessageW(panel->m_hWnd, WM_ACTIVATE, WA_ACTIVE, 0); }},
        {"a click on the mode indicator",
         [&] {
             ::SendMessageW(panel->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                            MAKELPARAM((hotKey.left + hotKey.right) / 2, (hotKey.top + hotKey.bottom) / 2));
         }},
    };
    for (const auto& c : kCases) {
        c.act();
        Settle();
        // The panel's own background, between the over-price input and the frame.
        const COLORREF background = pixelAt(frame.left + 10, frame.top - 2);
        EXPECT_EQ(pixelAt(frame.left + 4, frame.top + 4), background) << "inside the frame after " << c.name;
        EXPECT_EQ(pixelAt(edit.right - 3, (edit.top + edit.bottom) / 2), background)
            << "the selector past its text after " << c.name;
        EXPECT_GT(ColoursShownOver(selectorEdit), 1u) << "the selector's text after " << c.name;
    }
}

// The operation log paints its rows and the space below them in one piece:
// after the panel is repainted whole, the newest line shows and nothing of the
// box is left unpainted.
TEST_F(InputRepaintTest, TheOperationLogPaintsItsRowsAndTheSpaceBelow)
{
    OpenPanel();
    panel->ShowWindow(SW_SHOWNA);
    panel->AddOperationLog(L"设置超1价");
    Settle();
    panel->InvalidateWithChildren();
    Settle();
    HWND box = Api().OperationLog().m_hWnd;
    RECT row = {};
    ASSERT_NE(::SendMessageW(box, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)), LB_ERR);
    RECT client = {};
    ::GetClientRect(box, &client);
    HDC dc = ::GetDC(box);
    std::set<COLORREF> rowColours;
    for (int y = row.top; y < row.bottom; ++y)
        for (int x = row.left; x < row.right; ++x) rowColours.insert(::GetPixel(dc, x, y));
    const COLORREF rowBackground = ::GetPixel(dc, row.right - 2, (row.top + row.bottom) / 2);
    const COLORREF below = ::GetPixel(dc, client.left + 3, client.bottom - 3);
    ::ReleaseDC(box, dc);
    EXPECT_GT(rowColours.size(), 1u) << "the line's text";
    EXPECT_EQ(below, rowBackground) << "the space below the line";
}

// A quote updates the panel's figures at once; they are painted when the loop
// comes round, not while the quote is handled.
TEST_F(InputRepaintTest, AQuoteShowsAtOnceAndPaintsWithTheLoop)
{
    OpenPanel();
    panel->ChangeContractByText(L"rb2701");
    panel->ShowWindow(SW_SHOWNA);
    Settle();
    g_paintsSent = 0;
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, CountPaints, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    Run(R"(quote rb2701 {"last":3600,"bid":3599,"ask":3601,"preSettle":3480})");
    ::UnhookWindowsHookEx(hook);
    EXPECT_EQ(Api().BidLabel().GetLineText(1), L"3599");
    EXPECT_EQ(g_paintsSent, 0);
    EXPECT_TRUE(::GetUpdateRect(Api().BidLabel().m_hWnd, nullptr, FALSE)) << "the bid waits for the loop";
}

}  // namespace
