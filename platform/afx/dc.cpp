#include "dc.h"

#include <algorithm>

#include "off_screen_bitmaps.h"
#include "permanent_children.h"
#include "wnd.h"

namespace {

// A memory DC standing in for target's area: a kept one, its origin at the
// area's corner, with the target's font, colours and background mode; the
// target itself when none can be had, drawn on directly.
HDC BeginOffScreen(HDC target, const RECT& area)
{
    HDC dc = ZrAfxOffScreen::Take(area.right - area.left, area.bottom - area.top);
    if (dc == nullptr)
        return target;
    ::SetWindowOrgEx(dc, area.left, area.top, nullptr);
    ::SelectObject(dc, ::GetCurrentObject(target, OBJ_FONT));
    ::SetTextColor(dc, ::GetTextColor(target));
    ::SetBkColor(dc, ::GetBkColor(target));
    ::SetBkMode(dc, ::GetBkMode(target));
    return dc;
}

// What was drawn on dc reaches target's area in one BitBlt; dc goes back.
void EndOffScreen(HDC target, const RECT& area, HDC dc)
{
    if (dc == target)
        return;
    ::BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc, area.left, area.top,
             SRCCOPY);
    ZrAfxOffScreen::Give(dc);
}

// A window that paints all of its client itself and has no frame: its paint
// needs no erase and no frame drawn, and it shows no caret.
bool PaintsWholeClientAlone(HWND hwnd)
{
    RECT window = {};
    RECT client = {};
    ::GetWindowRect(hwnd, &window);
    ::GetClientRect(hwnd, &client);
    return window.right - window.left == client.right && window.bottom - window.top == client.bottom &&
           ::SendMessageW(hwnd, AfxPaintsWholeClientMessage(), 0, 0) != 0;
}

}  // namespace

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
    const ScopedBrush brush(::CreateSolidBrush(colour));
    const ScopedPen pen(::CreatePen(PS_SOLID, 1, colour));
    const ScopedSelectObject brushSelected(m_hDC, brush.Get());
    const ScopedSelectObject penSelected(m_hDC, pen.Get());
    ::RoundRect(m_hDC, rect.left, rect.top, rect.right, rect.bottom, corner.x, corner.y);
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
    if (PaintsWholeClientAlone(m_hWnd)) {
        // BeginPaint would hide and show the caret, look for a frame to draw
        // and offer an erase: under Wine four round trips a window where
        // validating the client and taking its DC are two. The paint covers
        // the whole client, so it needs no clip to what was invalid.
        ::ValidateRect(m_hWnd, nullptr);
        m_ps.hdc = ::GetDC(m_hWnd);
        ::GetClientRect(m_hWnd, &m_ps.rcPaint);
        m_validatedOnly = true;
        m_hDC = BeginOffScreen(m_ps.hdc, m_ps.rcPaint);
        return;
    }
    HDC target = ::BeginPaint(m_hWnd, &m_ps);
    // Only a dialog holds such children; a control has none.
    const bool dialog = ::GetClassLongPtrW(m_hWnd, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG);
    if (dialog && (::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_CLIPCHILDREN) == 0) {
        // The child's own style, not IsWindowVisible: the dialog being painted
        // is shown, and asking for a window's parents is a round trip.
        POINT origin = {0, 0};
        ::ClientToScreen(m_hWnd, &origin);
        for (HWND child : AfxPermanentChildren(m_hWnd)) {
            if ((::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) == 0 ||
                ::SendMessageW(child, AfxPaintsWholeClientMessage(), 0, 0) == 0)
                continue;
            RECT r = {};
            ::GetWindowRect(child, &r);
            ::ExcludeClipRect(target, r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y);
        }
    }
    m_hDC = BeginOffScreen(target, m_ps.rcPaint);
}

CPaintDC::~CPaintDC()
{
    EndOffScreen(m_ps.hdc, m_ps.rcPaint, m_hDC);
    if (m_validatedOnly)
        ::ReleaseDC(m_hWnd, m_ps.hdc);
    else
        ::EndPaint(m_hWnd, &m_ps);
}

CMemoryDC::CMemoryDC(HDC target, const RECT& area) : m_target(target), m_area(area)
{
    m_hDC = BeginOffScreen(target, area);
}

CMemoryDC::~CMemoryDC()
{
    EndOffScreen(m_target, m_area, m_hDC);
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd)
{
    m_hDC = ::GetDC(m_hWnd);
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, m_hDC);
}
