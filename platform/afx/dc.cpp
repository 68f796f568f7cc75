#include "dc.h"

#include <algorithm>

#include "wnd.h"

void CDC::FillSolidRect(const RECT& rect, COLORREF colour)
{
    const COLORREF old = ::SetBkColor(m_hDC, colour);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::RoundRect(const RECT& rect, POINT corner, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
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

UINT AfxPaintsWholeClientMessage()
{
    static const UINT message = ::RegisterWindowMessageW(L"ZrAfx.PaintsWholeClient");
    return message;
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd)
{
    HDC target = ::BeginPaint(m_hWnd, &m_ps);
    // Only a dialog holds such children; a control has none, and asking the
    // window system for a window's children costs a round trip a child.
    const bool dialog = ::GetClassLongPtrW(m_hWnd, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG);
    if (dialog && (::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_CLIPCHILDREN) == 0) {
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(child) || ::SendMessageW(child, AfxPaintsWholeClientMessage(), 0, 0) == 0)
                continue;
            RECT r = {};
            ::GetWindowRect(child, &r);
            ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
            ::ExcludeClipRect(target, r.left, r.top, r.right, r.bottom);
        }
    }
    const RECT& area = m_ps.rcPaint;
    m_hDC = ::CreateCompatibleDC(target);
    m_bitmap = ::CreateCompatibleBitmap(target, std::max<int>(1, area.right - area.left),
                                        std::max<int>(1, area.bottom - area.top));
    m_oldBitmap = ::SelectObject(m_hDC, m_bitmap);
    ::SetWindowOrgEx(m_hDC, area.left, area.top, nullptr);
    ::SelectObject(m_hDC, ::GetCurrentObject(target, OBJ_FONT));
    ::SetTextColor(m_hDC, ::GetTextColor(target));
    ::SetBkColor(m_hDC, ::GetBkColor(target));
    ::SetBkMode(m_hDC, ::GetBkMode(target));
}

CPaintDC::~CPaintDC()
{
    const RECT& area = m_ps.rcPaint;
    ::BitBlt(m_ps.hdc, area.left, area.top, area.right - area.left, area.bottom - area.top, m_hDC, area.left, area.top,
             SRCCOPY);
    ::SelectObject(m_hDC, m_oldBitmap);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_hDC);
    ::EndPaint(m_hWnd, &m_ps);
}

CMemoryDC::CMemoryDC(HDC target, const RECT& area) : m_target(target), m_area(area)
{
    const int width = std::max<int>(1, area.right - area.left), height = std::max<int>(1, area.bottom - area.top);
    m_hDC = ::CreateCompatibleDC(target);
    m_bitmap = ::CreateCompatibleBitmap(target, width, height);
    m_oldBitmap = ::SelectObject(m_hDC, m_bitmap);
    ::SetWindowOrgEx(m_hDC, area.left, area.top, nullptr);
    ::SelectObject(m_hDC, ::GetCurrentObject(target, OBJ_FONT));
    ::SetTextColor(m_hDC, ::GetTextColor(target));
    ::SetBkColor(m_hDC, ::GetBkColor(target));
    ::SetBkMode(m_hDC, ::GetBkMode(target));
}

CMemoryDC::~CMemoryDC()
{
    ::BitBlt(m_target, m_area.left, m_area.top, m_area.right - m_area.left, m_area.bottom - m_area.top, m_hDC,
             m_area.left, m_area.top, SRCCOPY);
    ::SelectObject(m_hDC, m_oldBitmap);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_hDC);
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd)
{
    m_hDC = ::GetDC(m_hWnd);
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, m_hDC);
}
