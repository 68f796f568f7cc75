// focus_holder.exe own|shared READY TAKEN: a window at the front with the
// focus in its edit, on a desktop of its own or on the display's shared one.
// It sets the event READY once it holds the focus, and once another program
// has set TAKEN exits 0 when the edit kept the focus and 1 when it lost it;
// 2 when it found no desktop of its own, 3 when it never held the focus.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <iostream>

#include "own_desktop.h"
#include "util/text_codec.h"

using Zenro::Utility::WideToUtf8;

namespace {

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Pumps until ready() or a generous deadline; ready()'s last answer.
template <typename Ready>
bool PumpUntil(Ready ready, HANDLE wake)
{
    const ULONGLONG deadline = ::GetTickCount64() + 20000;
    for (;;) {
        Pump();
        if (ready())
            return true;
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline)
            return ready();
        const DWORD wait = static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 50));
        ::MsgWaitForMultipleObjects(wake != nullptr ? 1 : 0, &wake, FALSE, wait, QS_ALLINPUT);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    if (std::strcmp(argv[1], "own") == 0) {
        std::wstring error;
        if (!EnterDesktopOfItsOwn(error)) {
            std::cerr << WideToUtf8(error) << std::endl;
            return 2;
        }
    }
    HANDLE ready = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
    HANDLE taken = ::OpenEventA(SYNCHRONIZE, FALSE, argv[3]);
    if (ready == nullptr || taken == nullptr)
        return 2;
    HWND window = ::CreateWindowExW(0, L"Static", L"focus holder", WS_POPUP | WS_VISIBLE, 40, 40, 300, 120, nullptr,
                                    nullptr, nullptr, nullptr);
    HWND edit = ::CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 200, 24, window, nullptr,
                                  nullptr, nullptr);
    // Another program beside the test may hold the front now: it is taken
    // back until this window is there with the edit focused.
    const bool held = PumpUntil(
        [&] {
            if (::GetForegroundWindow() != window)
                ::SetForegroundWindow(window);
            if (::GetFocus() != edit)
                ::SetFocus(edit);
            return ::GetForegroundWindow() == window && ::GetFocus() == edit;
        },
        nullptr);
    if (!held)
        return 3;
    ::SetEvent(ready);
    if (!PumpUntil([&] { return ::WaitForSingleObject(taken, 0) == WAIT_OBJECT_0; }, taken))
        return 3;
    // What taking the foreground told this thread was sent before the event.
    Pump();
    return ::GetFocus() == edit ? 0 : 1;
}
