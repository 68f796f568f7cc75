#include "buffered_list.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR kSubclassId = 0x5a52;  // any id unique to this subclass

void Paint(HWND list)
{
    PAINTSTRUCT paint;
    HDC screen = ::BeginPaint(list, &paint);
    RECT client;
    ::GetClientRect(list, &client);
    if (!::IsRectEmpty(&paint.rcPaint) && client.right > 0 && client.bottom > 0) {
        HDC memory = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
        HGDIOBJ previous = ::SelectObject(memory, bitmap);
        // The list erases its own background into the bitmap, once.
        ::SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
        // The header is a window of its own that paints itself.
        HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
        RECT headerRect;
        if (header != nullptr && ::IsWindowVisible(header) && ::GetWindowRect(header, &headerRect)) {
            ::MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&headerRect), 2);
            ::ExcludeClipRect(screen, headerRect.left, headerRect.top, headerRect.right, headerRect.bottom);
        }
        const RECT& r = paint.rcPaint;
        ::BitBlt(screen, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, r.left, r.top, SRCCOPY);
        ::SelectObject(memory, previous);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
    }
    ::EndPaint(list, &paint);
}

LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
        case WM_ERASEBKGND: return 1;  // the paint erases into the bitmap
        case WM_PAINT:
            // WM_PAINT with a DC of its own is a request to draw there, as the list does it.
            if (wParam != 0)
                break;
            Paint(list);
            return 0;
        case WM_NCDESTROY: ::RemoveWindowSubclass(list, ListProc, kSubclassId); break;
        default: break;
    }
    return ::DefSubclassProc(list, message, wParam, lParam);
}

}  // namespace

void PaintOffScreen(HWND list)
{
    ::SetWindowSubclass(list, ListProc, kSubclassId, 0);
}
