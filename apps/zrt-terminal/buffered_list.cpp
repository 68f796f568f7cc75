#include "buffered_list.h"

#include <commctrl.h>

#include "afx/gdi_objects.h"

namespace {

// The list and its header get a window procedure of their own in front of
// the control's, their state in GWLP_USERDATA (which the common controls
// leave to the application). SetWindowSubclass would do the same, but it
// finds its chain through a window property for every message, and under
// Wine each read of a property is a round trip to the Wine server: the list
// sends its header a dozen messages a paint, which took a row's paint from
// 0.1 ms to 0.8 ms.
template <class State>
struct Hook {
    WNDPROC control = nullptr;  // the control's own procedure
    State state;
};

template <class State>
Hook<State>& HookOf(HWND window)
{
    return *reinterpret_cast<Hook<State>*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

template <class State>
void InstallHook(HWND window, WNDPROC procedure)
{
    auto* hook = new Hook<State>();
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(hook));
    hook->control =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

// Hands the message on to the control; the last message also removes the hook.
template <class State>
LRESULT PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Hook<State>& hook = HookOf<State>(window);
    const WNDPROC control = hook.control;
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(control));
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete &hook;
    }
    return ::CallWindowProcW(control, window, message, wParam, lParam);
}

// The bitmap a list paints into, kept while the list keeps its size: making
// one of a list's size for every paint costs more than the paint.
struct Buffer {
    ScopedBitmapDC drawing;
    SIZE size = {};

    HDC Memory() const { return drawing.Get(); }
    void Free() { drawing = ScopedBitmapDC(); }
    HDC For(HDC screen, SIZE wanted)
    {
        if (Memory() != nullptr && wanted.cx <= size.cx && wanted.cy <= size.cy)
            return Memory();
        Free();
        drawing = ScopedBitmapDC(screen, ::CreateCompatibleBitmap(screen, wanted.cx, wanted.cy));
        size = wanted;
        return Memory();
    }
};

void Paint(HWND list, Buffer& buffer)
{
    PAINTSTRUCT paint;
    HDC screen = ::BeginPaint(list, &paint);
    RECT client;
    ::GetClientRect(list, &client);
    const RECT& r = paint.rcPaint;
    if (!::IsRectEmpty(&r) && client.right > 0 && client.bottom > 0) {
        HDC memory = buffer.For(screen, {client.right, client.bottom});
        // Only the part to paint: the list draws the rows its clip box meets,
        // so a row drawn again costs that row, not the whole list.
        const int saved = ::SaveDC(memory);
        ::IntersectClipRect(memory, r.left, r.top, r.right, r.bottom);
        // The list erases its own background into the bitmap, once.
        ::SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
        ::RestoreDC(memory, saved);
        // The header is a window of its own that paints itself.
        HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
        RECT headerRect;
        if (header != nullptr && ::IsWindowVisible(header) && ::GetWindowRect(header, &headerRect)) {
            ::MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&headerRect), 2);
            ::ExcludeClipRect(screen, headerRect.left, headerRect.top, headerRect.right, headerRect.bottom);
        }
        ::BitBlt(screen, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, r.left, r.top, SRCCOPY);
    }
    ::EndPaint(list, &paint);
}

LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    Buffer& buffer = HookOf<Buffer>(list).state;
    switch (message) {
        case WM_ERASEBKGND: return 1;  // the paint erases into the bitmap
        case WM_PAINT:
            // WM_PAINT with a DC of its own is a request to draw there, as the list does it.
            if (wParam != 0)
                break;
            Paint(list, buffer);
            return 0;
        default: break;
    }
    return PassOn<Buffer>(list, message, wParam, lParam);
}

// A header's paint costs milliseconds under Wine however little it shows, and
// a list paints its header with itself: the header's picture is kept and put
// back until a message that may change it (an item, a width, the font, the
// size, the mouse on it) comes. Messages that only read or paint keep it.
struct HeaderPicture {
    Buffer buffer;
    bool valid = false;
};

bool KeepsPicture(UINT message)
{
    switch (message) {
        case WM_PAINT:
        case WM_ERASEBKGND:
        case WM_NCPAINT:
        case WM_PRINTCLIENT:
        case WM_GETFONT:
        case WM_NCHITTEST:
        case WM_SETCURSOR:
        case WM_GETDLGCODE:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
        case HDM_GETITEMCOUNT:
        case HDM_GETITEMRECT:
        case HDM_GETITEMW:
        case HDM_GETITEMA:
        case HDM_GETORDERARRAY:
        case HDM_ORDERTOINDEX:
        case HDM_GETIMAGELIST:
        case HDM_GETUNICODEFORMAT:
        case HDM_HITTEST: return true;
        default: return false;
    }
}

void PaintHeader(HWND header, HeaderPicture& picture)
{
    PAINTSTRUCT paint;
    HDC screen = ::BeginPaint(header, &paint);
    RECT client;
    ::GetClientRect(header, &client);
    const SIZE size = {client.right, client.bottom};
    if (picture.valid && (size.cx != picture.buffer.size.cx || size.cy != picture.buffer.size.cy))
        picture.valid = false;
    if (size.cx > 0 && size.cy > 0) {
        if (!picture.valid) {
            picture.buffer.Free();
            HDC memory = picture.buffer.For(screen, size);
            ::SendMessageW(header, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
            picture.valid = true;
        }
        const RECT& r = paint.rcPaint;
        ::BitBlt(screen, r.left, r.top, r.right - r.left, r.bottom - r.top, picture.buffer.Memory(), r.left, r.top,
                 SRCCOPY);
    }
    ::EndPaint(header, &paint);
}

LRESULT CALLBACK HeaderProc(HWND header, UINT message, WPARAM wParam, LPARAM lParam)
{
    HeaderPicture& picture = HookOf<HeaderPicture>(header).state;
    if (!KeepsPicture(message))
        picture.valid = false;
    switch (message) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT:
            if (wParam != 0)
                break;
            PaintHeader(header, picture);
            return 0;
        default: break;
    }
    return PassOn<HeaderPicture>(header, message, wParam, lParam);
}

}  // namespace

void PaintOffScreen(HWND list)
{
    InstallHook<Buffer>(list, ListProc);
    if (HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0)))
        InstallHook<HeaderPicture>(header, HeaderProc);
}
