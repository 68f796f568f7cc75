// The terminal's loop paints once a frame, however many messages come.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "afx/afx.h"
#include "frame_loop.h"

namespace {

constexpr UINT kChange = WM_APP + 1;
// One run lasts 400 / 16 = 25 frames.
constexpr double kRunMilliseconds = 400.0, kFrame = 16.0;

double Now()
{
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// A window that stands for a quote's display: every change invalidates it;
// a change that keeps the queue full posts the next itself.
struct Display {
    // The counters need no lock: the feeding thread only posts messages, and the window procedure
    // that counts them runs on the test's thread.
    HWND hwnd = nullptr;
    int paints = 0, changes = 0;
    // Windows hands out WM_PAINT only when no other message is waiting, so a queue that is never
    // empty would keep a plain message loop from painting at all.
    bool flood = false;
    double end = 0.0;
};

LRESULT CALLBACK DisplayProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null for the messages sent during window creation, before the pointer is stored; those go to
    // the default handling.
    auto* display = reinterpret_cast<Display*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // BeginPaint validates the window. Without it WM_PAINT would come again and again, and the
    // paint count would mean nothing.
    if (display != nullptr && message == WM_PAINT) {
        PAINTSTRUCT paint;
        ::BeginPaint(hwnd, &paint);
        ::EndPaint(hwnd, &paint);
        ++display->paints;
        return 0;
    }
    if (display != nullptr && message == kChange) {
        ++display->changes;
        ::InvalidateRect(hwnd, nullptr, FALSE);
        // The run ends from inside a change, so it needs changes to keep coming until the end time
        // has passed.
        if (Now() >= display->end)
            ::PostQuitMessage(0);
        else if (display->flood)
            ::PostMessageW(hwnd, kChange, 0, 0);
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(FrameLoop, PaintsOnceAFrameWhateverTheRateOfChanges)
{
    const wchar_t* cls = L"FrameLoopTestDisplay";
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DisplayProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = cls;
    ::RegisterClassW(&wc);
    // Changes posted from another thread every millisecond, the queue empty in
    // between; and changes that keep the queue full.
    for (const bool flood : {false, true}) {
        Display display;
        display.flood = flood;
        display.hwnd = ::CreateWindowExW(0, cls, L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                         ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(display.hwnd, nullptr);
        ::SetWindowLongPtrW(display.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&display));
        ::UpdateWindow(display.hwnd);
        const double start = Now();
        display.end = start + kRunMilliseconds;
        // In the flood run this starts false and the thread ends at once; the single change posted
        // below then keeps itself going.
        std::atomic<bool> feeding{!flood};
        std::thread feed([&] {
            while (feeding) {
                ::PostMessageW(display.hwnd, kChange, 0, 0);
                ::Sleep(1);
            }
        });
        if (flood)
            ::PostMessageW(display.hwnd, kChange, 0, 0);
        // UpdateWindow has already painted once, outside the loop; only the loop's own paints are
        // to count.
        display.paints = 0;
        FrameLoop loop(kFrame);
        MSG msg;
        while (loop.Next(msg)) ::DispatchMessageW(&msg);
        const double ran = Now() - start;
        feeding = false;
        // The thread uses the window handle and locals of this pass, so it must end before the
        // window is destroyed. The queue is then emptied, so that nothing left over reaches the
        // next pass.
        feed.join();
        ::DestroyWindow(display.hwnd);
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);

        // With 25 frames, more than 50 changes must have come, and between 12 and 27 paints are
        // accepted. The margin allows for a paint at either end and for a slow machine.
        const int frames = static_cast<int>(ran / kFrame);
        EXPECT_GT(display.changes, 2 * frames) << "flood " << flood << ": the feed did not outrun the frames";
        EXPECT_LE(display.paints, frames + 2) << "flood " << flood << ": more than a paint a frame";
        EXPECT_GE(display.paints, frames / 2) << "flood " << flood << ": the changes kept the window from painting";
    }
}

}  // namespace
