/*
 * Draws filled shapes and measures text with GDI, and ties the getting and giving back of a
 * window's device context to an object's lifetime. The fill functions leave the context's colours
 * and selected objects as they found them.
 */
#include "dc.h"

#include "wnd.h"

void CDC::FillSolidRect(const RECT& rect, COLORREF colour)
{
    // An opaque text call without text fills the rectangle with the background colour, so no brush
    // is needed.
    const COLORREF old = ::SetBkColor(m_hDC, colour);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::RoundRect(const RECT& rect, POINT corner, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    // The old objects are kept because a brush or pen must be out of the context before it is
    // deleted.
    HGDIOBJ oldBrush = ::SelectObject(m_hDC, brush);
    HGDIOBJ oldPen = ::SelectObject(m_hDC, pen);
    ::RoundRect(m_hDC, rect.left, rect.top, rect.right, rect.bottom, corner.x, corner.y);
    ::SelectObject(m_hDC, oldPen);
    ::SelectObject(m_hDC, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}

CSize CDC::GetTextExtent(const std::wstring& text) const
{
    SIZE size = {};
    ::GetTextExtentPoint32W(m_hDC, text.c_str(), static_cast<int>(text.size()), &size);
    return CSize(size);
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd)
{
    // BeginPaint also validates the update region, so use this class only while handling WM_PAINT.
    m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd)
{
    m_hDC = ::GetDC(m_hWnd);
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, m_hDC);
}
