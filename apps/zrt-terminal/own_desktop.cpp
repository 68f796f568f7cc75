#include "own_desktop.h"

#include <windows.h>

#include "util/format.h"

using Zenro::Utility::FormatString;

namespace {

bool UnderWine()
{
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Wine gives a desktop named here a window of the size written beside its
// name, and the terminal's windows live inside it: without one they would be
// windows of the display itself, beside every other program's, and there a
// scripted run takes more than twice as long.
constexpr wchar_t kDesktopSizes[] = L"Software\\Wine\\Explorer\\Desktops";

}  // namespace

bool EnterDesktopOfItsOwn(std::wstring& error)
{
    if (!UnderWine())
        return true;
    // The process's id alone may come again while the desktop of an earlier
    // process that had it is still closing.
    const std::wstring name = FormatString(L"zrt-script-%lu-%llu", ::GetCurrentProcessId(), ::GetTickCount64());
    const std::wstring size = FormatString(L"%dx%d", ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    const LSTATUS written = ::RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopSizes, name.c_str(), REG_SZ, size.c_str(),
                                              static_cast<DWORD>((size.size() + 1) * sizeof(wchar_t)));
    if (written != ERROR_SUCCESS) {
        error = FormatString(L"cannot give the desktop %s its size (error %ld)", name.c_str(), written);
        return false;
    }
    HDESK desktop = ::CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    const bool entered = desktop != nullptr && ::SetThreadDesktop(desktop);
    const DWORD why = ::GetLastError();
    // Asking for the desktop's window starts the process that draws the
    // desktop and waits for it, and that process has read the size by then:
    // the value is not left behind in the prefix.
    if (entered)
        ::GetDesktopWindow();
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopSizes, name.c_str());
    if (!entered) {
        if (desktop != nullptr)
            ::CloseDesktop(desktop);
        error = FormatString(L"cannot run on a desktop of its own, %s (error %lu)", name.c_str(), why);
        return false;
    }
    return true;
}
