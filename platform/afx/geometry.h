// Points, sizes and rectangles over the Win32 structures.
#pragma once

#include <windows.h>

// Adds no data and no virtual functions to POINT, so a CPoint can be passed wherever Win32 takes a
// POINT.
class CPoint : public POINT {
public:
    CPoint() { x = y = 0; }
    CPoint(int px, int py) { x = px, y = py; }
    CPoint(POINT p) { x = p.x, y = p.y; }
    // Mouse coordinates are signed 16-bit halves: 0x0010FFFB gives x = -5 and y = 16, where x
    // would be 65531 without the cast to short.
    explicit CPoint(LPARAM lParam) { x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam)); }
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
};

class CSize : public SIZE {
public:
    CSize() { cx = cy = 0; }
    CSize(int w, int h) { cx = w, cy = h; }
    CSize(SIZE s) { cx = s.cx, cy = s.cy; }
};

class CRect : public RECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
    CRect(const RECT& r) { left = r.left, top = r.top, right = r.right, bottom = r.bottom; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Inverted edges count as empty too.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Right and bottom lie outside: from 0 to 10, 9 is in and 10 is out.
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
    // Nothing stops the edges from crossing: 0 to 10 deflated by 6 gives 6 to 4, Width() -2, which
    // IsRectEmpty reports as empty.
    void DeflateRect(int dx, int dy) { left += dx, top += dy, right -= dx, bottom -= dy; }
    void OffsetRect(int dx, int dy) { left += dx, top += dy, right += dx, bottom += dy; }
    bool operator==(const CRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};
