// What a window draws, read back as pixels for tests that check what a person
// would see.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace ZrtTest {

namespace Detail {

// The client area read into a top-down 32-bit bitmap by draw(dc), one
// 0x00BBGGRR value per pixel.
template <typename Draw>
std::vector<uint32_t> ReadPixels(HWND window, int& width, int& height, Draw draw)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    width = client.right, height = client.bottom;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    draw(dc);
    ::GdiFlush();
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t bgr = static_cast<const uint32_t*>(bits)[i];  // 0x00RRGGBB in the DIB
        pixels[i] = ((bgr >> 16) & 0xFF) | (bgr & 0xFF00) | ((bgr & 0xFF) << 16);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

}  // namespace Detail

// A window's client area as it draws itself (WM_PRINTCLIENT).
inline std::vector<uint32_t> ClientPixels(HWND window, int& width, int& height)
{
    return Detail::ReadPixels(window, width, height, [window](HDC dc) {
        ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    });
}

// A shown window's client area as the screen has it after the window and its
// children painted through the message loop's own WM_PAINT.
inline std::vector<uint32_t> ScreenPixels(HWND window, int& width, int& height)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return Detail::ReadPixels(window, width, height, [window, &width, &height](HDC dc) {
        HDC screen = ::GetDC(window);
        ::BitBlt(dc, 0, 0, width, height, screen, 0, 0, SRCCOPY);
        ::ReleaseDC(window, screen);
    });
}

}  // namespace ZrtTest
