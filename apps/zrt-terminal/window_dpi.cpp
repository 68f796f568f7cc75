/*
 * Finds user32's DPI functions by name at run time and falls back to older calls where they are
 * absent or fail. The rest turns Win32 rectangles into the ScreenRect that the placement code
 * uses.
 */
#include "window_dpi.h"

namespace {

// Looked up at run time: the program runs on systems without them, and the
// import library may not name them.
template <class Function>
Function User32Function(const char* name)
{
    // GetModuleHandleW adds no reference, so there is nothing to free. A missing function comes
    // back as null, which callers must test before calling.
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    return user32 == nullptr ? nullptr
                             : reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(user32, name)));
}

}  // namespace

void EnableDpiAwareness()
{
    using SetContext = BOOL(WINAPI*)(HANDLE);
    using SetAware = BOOL(WINAPI*)();
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, then _PER_MONITOR_AWARE.
    if (const auto set = User32Function<SetContext>("SetProcessDpiAwarenessContext")) {
        if (set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))) ||
            set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3))))
            return;
        // ERROR_ACCESS_DENIED: the manifest or an earlier call set it.
        if (::GetLastError() == ERROR_ACCESS_DENIED)
            return;
    }
    if (const auto set = User32Function<SetAware>("SetProcessDPIAware"))
        set();
}

int WindowDpi(HWND window)
{
    using GetForWindow = UINT(WINAPI*)(HWND);
    if (const auto get = User32Function<GetForWindow>("GetDpiForWindow")) {
        // A null window, or a 0 from the system for an invalid one, falls through to the screen's
        // value below.
        const UINT dpi = window != nullptr ? get(window) : 0;
        if (dpi != 0)
            return static_cast<int>(dpi);
    }
    HDC screen = ::GetDC(nullptr);
    // 96 is the Windows value for 100 % scaling, used when the screen cannot be asked, so callers
    // can divide by the result.
    const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr)
        ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

ScreenRect WorkAreaNear(const RECT& rect)
{
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the size is set first; on failure the caller gets a default
    // ScreenRect.
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfoW(::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info))
        return {};
    return ToScreenRect(info.rcWork);
}

ScreenRect ToScreenRect(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}
