// Device contexts for painting with GDI.
#pragma once

#include <windows.h>

#include <string>

#include "afx_export.h"
#include "gdi_objects.h"
#include "geometry.h"

class CWnd;

// A solid brush its owner made, deleted with the owner: a control that paints
// with its own colours must not leave a GDI object behind per window.
class ZRAFX_API CSolidBrush {
public:
    // The brush of colour, made on first use.
    HBRUSH Get(COLORREF colour)
    {
        if (!m_brush)
            m_brush.Reset(::CreateSolidBrush(colour));
        return m_brush.Get();
    }
    // Deletes the brush; the next Get makes a new one.
    void Reset() { m_brush.Reset(); }

private:
    ScopedBrush m_brush;
};

class ZRAFX_API CDC {
public:
    CDC() = default;
    explicit CDC(HDC hdc) : m_hDC(hdc) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() = default;

    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }

    void FillSolidRect(const RECT& rect, COLORREF colour);
    void FillRect(const RECT& rect, HBRUSH brush) { ::FillRect(m_hDC, &rect, brush); }
    // Filled with a solid brush of colour, outlined in the same colour.
    void RoundRect(const RECT& rect, POINT corner, COLORREF colour);
    COLORREF SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
    COLORREF SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    int DrawText(const std::wstring& text, RECT& rect, UINT format)
    {
        return ::DrawTextW(m_hDC, text.c_str(), static_cast<int>(text.size()), &rect, format);
    }
    CSize GetTextExtent(const std::wstring& text) const;
    void MoveTo(int x, int y) { ::MoveToEx(m_hDC, x, y, nullptr); }
    void LineTo(int x, int y) { ::LineTo(m_hDC, x, y); }
};

// A window's paint, drawn off screen: what is drawn on it reaches the window
// in one BitBlt when it goes, so a repaint never shows its steps (m_ps.hdc is
// the window's own DC). A dialog that does not clip its children still never
// paints over a child that paints all of itself (one that answers
// AfxPaintsWholeClientMessage): that child keeps what it shows.
class ZRAFX_API CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps = {};

private:
    HWND m_hWnd;
    bool m_validatedOnly = false;
};

// Sent to a child before its parent paints: nonzero when the child paints its
// whole client itself, erasing nothing (so its parent need not paint there).
ZRAFX_API UINT AfxPaintsWholeClientMessage();

// Drawing off screen: everything drawn on it reaches the target in one BitBlt
// when it goes, so a repaint never shows its steps. It starts with the
// target's font, colours and background mode.
class ZRAFX_API CMemoryDC : public CDC {
public:
    CMemoryDC(HDC target, const RECT& area);
    ~CMemoryDC() override;

private:
    HDC m_target;
    RECT m_area;
};

// Answers a window's WM_PRINTCLIENT with its own paint: paint draws the client
// area off screen, and it reaches the DC the message brings in one BitBlt.
template <typename Paint>
LRESULT PrintClientOffScreen(HWND window, WPARAM printDc, Paint&& paint)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    CMemoryDC dc(reinterpret_cast<HDC>(printDc), client);
    paint(dc);
    return 0;
}

class ZRAFX_API CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

private:
    HWND m_hWnd;
};
