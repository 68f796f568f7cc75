// Typing into the order-entry inputs: what a character costs once the input
// has taken thousands of key presses, against the first characters typed.
#include <windows.h>

#include <cstdio>
#include <string>

#include "afx/afx.h"
#include "bench_common.h"
#include "hxctrls/spin_edit.h"

namespace {

using namespace WinBench;

// Types count characters at the end of the edit, as the keyboard would, and
// answers the time per character with the painting it causes.
double TypeAtEnd(HWND edit, int count)
{
    const double start = Now();
    for (int i = 0; i < count; ++i) {
        ::SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1);
        ::SendMessageW(edit, WM_CHAR, L'1' + i % 9, 1);
        ::UpdateWindow(::GetParent(edit));
        Pump();
    }
    return (Now() - start) * 1e9 / count;
}

void BenchTyping(const char* name, CZrHSpinEditBase& input)
{
    constexpr int kPresses = 4000, kSample = 50;
    HWND edit = input.Edit().m_hWnd;
    ::SetWindowTextW(edit, L"");
    const double first = TypeAtEnd(edit, kSample);
    TypeAtEnd(edit, kPresses - 2 * kSample);
    const double last = TypeAtEnd(edit, kSample);
    const long held = static_cast<long>(::SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0));
    const std::string path = std::string("a character typed into the ") + name + " after 4,000 presses";
    Row(path.c_str(), last, "the first 50", first,
        "holds " + std::to_string(held) + " characters, " + std::to_string(last / first).substr(0, 4) + " times",
        "within 1.5 times", last < 1.5 * first);
}

}  // namespace

int main()
{
    HWND parentWindow = ::CreateWindowExW(0, AfxRegisterWndClass(0), L"inputs", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                          400, 200, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    CWnd parent;
    parent.Attach(parentWindow);
    CZrAmountHSpinEdit quantity;
    quantity.Create(L"", WS_VISIBLE, CRect(10, 10, 200, 30), &parent, 11071, 11072);
    CZrPriceHSpinEdit price;
    price.Create(L"", WS_VISIBLE, CRect(10, 40, 200, 60), &parent, 17221, 17222);

    std::printf("| path (under Wine) | time | baseline | result | goal | |\n|---|---|---|---|---|---|\n");
    BenchTyping("quantity input", quantity);
    BenchTyping("price input", price);

    quantity.DestroyWindow();
    price.DestroyWindow();
    parent.Detach();
    ::DestroyWindow(parentWindow);
    return 0;
}
