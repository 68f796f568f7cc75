// What a window draws, read back as pixels for tests that check what a person
// would see.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "afx/gdi_objects.h"

namespace ZrtTest {

// A width x height picture that draw fills through a memory DC, one 0x00BBGGRR
// value per pixel.
inline std::vector<uint32_t> DrawnPixels(int width, int height, const std::function<void(HDC)>& draw)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const ScopedGetDC screen(nullptr);
    const ScopedBitmapDC dc(screen, ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    draw(dc.Get());
    ::GdiFlush();
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t bgr = static_cast<const uint32_t*>(bits)[i];  // 0x00RRGGBB in the DIB
        pixels[i] = ((bgr >> 16) & 0xFF) | (bgr & 0xFF00) | ((bgr & 0xFF) << 16);
    }
    return pixels;
}

// A window's client area as it draws itself (WM_PRINTCLIENT).
inline std::vector<uint32_t> ClientPixels(HWND window, int& width, int& height)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    width = client.right, height = client.bottom;
    return DrawnPixels(width, height, [window](HDC dc) {
        ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    });
}

// A window's client area as its top-level window shows it, after every
// window in it has painted what was invalid: what its own paint, the system
// control's and its parents' left there.
inline std::vector<uint32_t> ShownPixels(HWND window, int& width, int& height)
{
    ::UpdateWindow(::GetAncestor(window, GA_ROOT));
    ::RedrawWindow(::GetAncestor(window, GA_ROOT), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT client = {};
    ::GetClientRect(window, &client);
    width = client.right, height = client.bottom;
    return DrawnPixels(width, height, [window, width, height](HDC dc) {
        ::BitBlt(dc, 0, 0, width, height, ScopedGetDC(window), 0, 0, SRCCOPY);
    });
}

}  // namespace ZrtTest
