// A scripted run's desktop of its own: the focus stays in the panel's input
// when another program brings a window to the front, as another test run on
// the same display does. The focus is held by focus_holder.exe, a process of
// its own, as the terminal is.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "util/format.h"

using Zenro::Utility::FormatString;

namespace {

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Pumps this thread's messages until handle is signalled or a generous
// deadline passes; whether it was signalled.
bool PumpUntilSignalled(HANDLE handle)
{
    const ULONGLONG deadline = ::GetTickCount64() + 30000;
    for (;;) {
        Pump();
        if (::WaitForSingleObject(handle, 0) == WAIT_OBJECT_0)
            return true;
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline)
            return false;
        ::MsgWaitForMultipleObjects(1, &handle, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 50)),
                                    QS_ALLINPUT);
    }
}

std::wstring HolderPath()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"focus_holder.exe";
}

}  // namespace

TEST(OwnDesktopTest, AnotherProgramAtTheFrontTakesTheFocusOnlyOnTheSharedDesktop)
{
    const struct {
        const wchar_t* desktop;
        int exitCode;  // 0: the focus kept, 1: taken
        const char* where;
    } kCases[] = {{L"shared", 1, "on the shared desktop"}, {L"own", 0, "on a desktop of its own"}};
    for (const auto& c : kCases) {
        const std::wstring ready = FormatString(L"zrt-focus-ready-%lu-%s", ::GetCurrentProcessId(), c.desktop);
        const std::wstring taken = FormatString(L"zrt-focus-taken-%lu-%s", ::GetCurrentProcessId(), c.desktop);
        HANDLE readyEvent = ::CreateEventW(nullptr, TRUE, FALSE, ready.c_str());
        HANDLE takenEvent = ::CreateEventW(nullptr, TRUE, FALSE, taken.c_str());
        std::wstring commandLine = L"focus_holder.exe " + std::wstring(c.desktop) + L" " + ready + L" " + taken;
        const std::wstring path = HolderPath();
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process = {};
        ASSERT_TRUE(::CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                     &startup, &process))
            << "cannot start the focus holder (error " << ::GetLastError() << ")";
        EXPECT_TRUE(PumpUntilSignalled(readyEvent)) << c.where << ": the holder never held the focus";
        // The other program: a window brought to the front.
        HWND front = ::CreateWindowExW(0, L"Static", L"front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 80, 80, 300, 120,
                                       nullptr, nullptr, nullptr, nullptr);
        EXPECT_TRUE(::SetForegroundWindow(front)) << c.where;
        Pump();
        ::SetEvent(takenEvent);
        EXPECT_TRUE(PumpUntilSignalled(process.hProcess)) << c.where << ": the holder did not end";
        DWORD code = 99;
        ::GetExitCodeProcess(process.hProcess, &code);
        ::DestroyWindow(front);
        Pump();
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        ::CloseHandle(readyEvent);
        ::CloseHandle(takenEvent);
        EXPECT_EQ(static_cast<int>(code), c.exitCode)
            << c.where << " (0: the focus kept, 1: taken, 2: no desktop of its own, 3: never focused)";
    }
}
