// What a window draws, read back as pixels for tests that check what a person
// would see.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace ZrtTest {

// A window's client area as it draws itself (WM_PRINTCLIENT), one 0x00BBGGRR value per pixel.
inline std::vector<uint32_t> ClientPixels(HWND window, int& width, int& height)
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
    ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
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

}  // namespace ZrtTest
