// The panel's inputs stay drawn where the panel paints itself again with its
// background erased: after Enter in an input, after a message box gives the
// panel back its activation, and after the parameter dialog closes.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "panel_fixture.h"

namespace {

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
    HWND quantityEdit = ::GetDlgItem(Api().QuantityInput().m_hWnd, CDlgShortcutTrade::kQuantityEdit);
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
        {"the parameter dialog", [&] { ::SendMessageW(Item(CDlgShortcutTrade::kSettingsButton), BM_CLICK, 0, 0); }},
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

}  // namespace
