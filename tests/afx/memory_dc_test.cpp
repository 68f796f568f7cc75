#include <gtest/gtest.h>

#include <cstdint>

#include "afx/afx.h"

namespace {

// A 40x30 white target whose pixels the test reads directly.
class Target {
public:
    Target()
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        HDC screen = ::GetDC(nullptr);
        dc = ::CreateCompatibleDC(screen);
        bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        ::ReleaseDC(nullptr, screen);
        old = ::SelectObject(dc, bitmap);
        RECT all = {0, 0, kWidth, kHeight};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    ~Target()
    {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    uint32_t At(int x, int y)
    {
        ::GdiFlush();
        return bits[y * kWidth + x] & 0xFFFFFF;  // 0x00RRGGBB
    }
    static constexpr int kWidth = 40, kHeight = 30;
    HDC dc = nullptr;

private:
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    uint32_t* bits = nullptr;
};

TEST(MemoryDC, DrawsOffScreenAndReachesItsAreaInOneCopy)
{
    Target target;
    const RECT area = {10, 5, 30, 25};
    {
        CMemoryDC dc(target.dc, area);
        dc.FillSolidRect(area, RGB(200, 0, 0));
        RECT inner = {12, 7, 14, 9};
        dc.FillSolidRect(inner, RGB(0, 0, 200));
        EXPECT_EQ(target.At(15, 10), 0xFFFFFFu);  // nothing shows while it draws
    }
    EXPECT_EQ(target.At(15, 10), 0xC80000u);  // in the target's own coordinates
    EXPECT_EQ(target.At(12, 7), 0x0000C8u);
    EXPECT_EQ(target.At(29, 24), 0xC80000u);
    EXPECT_EQ(target.At(9, 10), 0xFFFFFFu);  // outside the area, untouched
    EXPECT_EQ(target.At(15, 25), 0xFFFFFFu);
}

}  // namespace
