#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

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

// Off-screen bitmaps are kept from one drawing to the next: one inside
// another gets a bitmap of its own, and a bigger area after a smaller one
// gets all of its pixels.
TEST(MemoryDC, OneInsideAnotherAndOneBiggerThanTheLastDrawTheirOwn)
{
    Target target;
    const RECT outer = {0, 0, 40, 30}, inner = {5, 5, 15, 15};
    {
        CMemoryDC dc(target.dc, outer);
        dc.FillSolidRect(outer, RGB(200, 0, 0));
        {
            CMemoryDC nested(dc.m_hDC, inner);
            nested.FillSolidRect(inner, RGB(0, 0, 200));
        }
    }
    EXPECT_EQ(target.At(10, 10), 0x0000C8u);
    EXPECT_EQ(target.At(20, 20), 0xC80000u) << "the inner drawing took the outer one's bitmap";
    // The second reaches past the target's top left, so its bottom right
    // corner is far into its bitmap.
    for (const RECT& area : {RECT{0, 0, 3, 2}, RECT{-200, -150, 40, 30}}) {
        CMemoryDC dc(target.dc, area);
        dc.FillSolidRect(area, RGB(0, 120, 0));
    }
    EXPECT_EQ(target.At(39, 29), 0x007800u) << "the bigger area was cut to the last one's size";
}

// The memory DCs are kept too: what one drawing leaves set on its DC (a clip,
// an origin, a brush, a colour) does not reach the next.
TEST(MemoryDC, WhatADrawingLeavesSetDoesNotReachTheNext)
{
    Target target;
    const RECT area = {0, 0, 40, 30};
    HBRUSH blue = ::CreateSolidBrush(RGB(0, 0, 200));
    HDC first = nullptr;
    {
        CMemoryDC dc(target.dc, area);
        first = dc.m_hDC;
        ::IntersectClipRect(dc.m_hDC, 0, 0, 4, 4);
        ::SetViewportOrgEx(dc.m_hDC, 7, 7, nullptr);
        ::SelectObject(dc.m_hDC, blue);
        ::SetBkColor(dc.m_hDC, RGB(0, 200, 0));
        dc.FillSolidRect(area, RGB(200, 0, 0));
    }
    {
        CMemoryDC dc(target.dc, area);
        ASSERT_EQ(dc.m_hDC, first) << "a DC made for every drawing";
        EXPECT_EQ(::GetBkColor(dc.m_hDC), ::GetBkColor(target.dc)) << "the last drawing's background colour";
        ::PatBlt(dc.m_hDC, 0, 0, 40, 30, PATCOPY);  // with the DC's own brush
    }
    ::DeleteObject(blue);
    EXPECT_EQ(target.At(39, 29), 0xFFFFFFu) << "the last drawing's clip, origin or brush";
    EXPECT_EQ(target.At(0, 0), 0xFFFFFFu);
}

// A window that paints its whole client in one colour through CPaintDC; it
// reads what the screen shows of it half way, and can say that it paints
// all of itself.
class FilledWnd : public CWnd {
public:
    explicit FilledWnd(COLORREF colour, bool whole = false) : m_colour(colour), m_whole(whole) {}
    const MessageMap* GetMessageMap() const override { return &kMessageMap; }
    static const MessageMap kMessageMap;
    COLORREF shownWhilePainting = CLR_INVALID;
    int paints = 0;
    int framePaints = 0;

private:
    void OnPaint()
    {
        ++paints;
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(client, m_colour);
        HDC shown = ::GetDC(m_hWnd);
        shownWhilePainting = ::GetPixel(shown, 2, 2);
        ::ReleaseDC(m_hWnd, shown);
    }
    LRESULT OnEraseBackground(WPARAM, LPARAM) { return TRUE; }
    LRESULT OnNcPaint(WPARAM, LPARAM)
    {
        ++framePaints;
        return Default();
    }
    LRESULT OnPaintsWholeClient(WPARAM, LPARAM) { return m_whole ? TRUE : FALSE; }
    COLORREF m_colour;
    bool m_whole;
    static const MessageEntry<FilledWnd> kMessages[];
};
const MessageEntry<FilledWnd> FilledWnd::kMessages[] = {
    OnMessage(WM_PAINT, &FilledWnd::OnPaint),
    OnMessage(WM_ERASEBKGND, &FilledWnd::OnEraseBackground),
    OnMessage(WM_NCPAINT, &FilledWnd::OnNcPaint),
    OnMessage(AfxPaintsWholeClientMessage(), &FilledWnd::OnPaintsWholeClient),
};
const MessageMap FilledWnd::kMessageMap = MakeMessageMap(FilledWnd::kMessages, &CWnd::kMessageMap);

COLORREF Shown(HWND window, int x, int y)
{
    HDC dc = ::GetDC(window);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return colour;
}

void PaintNow(HWND window, UINT children)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | children);
}

TEST(PaintDC, APaintReachesTheWindowWhole)
{
    FilledWnd window(RGB(200, 0, 0));
    ASSERT_TRUE(window.CreateEx(WS_EX_TOPMOST,
                                AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH))),
                                L"paint", WS_POPUP, CRect(0, 0, 60, 40), nullptr, 0));
    ::ShowWindow(window.m_hWnd, SW_SHOWNA);
    HDC shown = ::GetDC(window.m_hWnd);
    ::FillRect(shown, CRect(0, 0, 60, 40), static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::ReleaseDC(window.m_hWnd, shown);
    PaintNow(window.m_hWnd, 0);
    EXPECT_EQ(window.shownWhilePainting, RGB(255, 255, 255));  // nothing shows while it draws
    EXPECT_EQ(Shown(window.m_hWnd, 2, 2), RGB(200, 0, 0));
    EXPECT_EQ(Shown(window.m_hWnd, 59, 39), RGB(200, 0, 0));
    window.DestroyWindow();
}

TEST(PaintDC, ADialogThatDoesNotClipPaintsNotOverAChildThatPaintsAllOfItself)
{
    const struct {
        bool whole;
        COLORREF shown;  // where the child is, after its parent alone repainted
        const char* what;
    } kCases[] = {{true, RGB(0, 160, 0), "a child that paints all of itself keeps its pixels"},
                  {false, RGB(0, 0, 200), "any other child is the parent's to paint over"}};
    for (const auto& c : kCases) {
        FilledWnd parent(RGB(0, 0, 200));
        ASSERT_TRUE(parent.CreateEx(WS_EX_TOPMOST, WC_DIALOG, L"parent", WS_POPUP, CRect(0, 0, 80, 60), nullptr, 0));
        ::ShowWindow(parent.m_hWnd, SW_SHOWNA);
        FilledWnd child(RGB(0, 160, 0), c.whole);
        ASSERT_TRUE(
            child.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(20, 20, 50, 40), &parent, 7));
        PaintNow(parent.m_hWnd, RDW_ALLCHILDREN);
        ASSERT_EQ(Shown(parent.m_hWnd, 30, 30), RGB(0, 160, 0)) << c.what;
        PaintNow(parent.m_hWnd, RDW_NOCHILDREN);
        EXPECT_EQ(Shown(parent.m_hWnd, 30, 30), c.shown) << c.what;
        EXPECT_EQ(Shown(parent.m_hWnd, 10, 10), RGB(0, 0, 200)) << c.what;
        parent.DestroyWindow();
    }
}

// What is queued, handled; a window that never stops asking to be painted
// ends it too, with its paints counted.
void Drain()
{
    MSG msg;
    for (int i = 0; i < 100 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) ::DispatchMessageW(&msg);
}

// Children that paint all of themselves and others, with a frame and
// without, asked for a whole repaint and for a corner of it: each paints
// once, what was asked for shows, nothing is left to paint after, and a frame
// still gets drawn.
TEST(PaintDC, EveryChildPaintsOnceWholeAndAFrameIsDrawn)
{
    const struct {
        bool whole;
        DWORD style;
        bool framed;
    } kCases[] = {{true, 0, false}, {true, WS_BORDER, true}, {false, 0, false}, {false, WS_BORDER, true}};
    const RECT corner = {0, 0, 4, 4};
    for (const auto& c : kCases) {
        for (const RECT* area : {static_cast<const RECT*>(nullptr), &corner}) {
            SCOPED_TRACE(testing::Message()
                         << "whole " << c.whole << ", framed " << c.framed << ", a corner " << (area != nullptr));
            FilledWnd parent(RGB(0, 0, 200));
            ASSERT_TRUE(
                parent.CreateEx(WS_EX_TOPMOST, WC_DIALOG, L"parent", WS_POPUP, CRect(0, 0, 80, 60), nullptr, 0));
            ::ShowWindow(parent.m_hWnd, SW_SHOWNA);
            FilledWnd child(RGB(0, 160, 0), c.whole);
            ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE | c.style,
                                       CRect(20, 20, 50, 40), &parent, 7));
            Drain();
            HDC dc = ::GetDC(child.m_hWnd);
            ::FillRect(dc, CRect(0, 0, 30, 20), static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
            ::ReleaseDC(child.m_hWnd, dc);
            child.paints = child.framePaints = 0;
            ::RedrawWindow(child.m_hWnd, area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
            Drain();
            EXPECT_EQ(child.paints, 1);
            EXPECT_FALSE(::GetUpdateRect(child.m_hWnd, nullptr, FALSE));
            if (c.framed) {
                EXPECT_GE(child.framePaints, 1);
            }
            CRect client;
            child.GetClientRect(&client);
            EXPECT_EQ(Shown(child.m_hWnd, 1, 1), RGB(0, 160, 0));
            if (area == nullptr) {
                EXPECT_EQ(Shown(child.m_hWnd, client.right - 1, client.bottom - 1), RGB(0, 160, 0));
            }
            parent.DestroyWindow();
        }
    }
}

}  // namespace
