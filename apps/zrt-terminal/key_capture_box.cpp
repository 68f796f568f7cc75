/*
 * Records the key pressed in a box as a modifier mask and virtual key instead of letting it type.
 * The subclass procedure writes straight into the caller's KeyCapture, where a virtualKey of 0
 * means nothing has been taken yet. Each further non-modifier key replaces the last, and
 * KeyBoxText words the result for display.
 */
#include "key_capture_box.h"

#include <commctrl.h>

#include "keys/key_names.h"
#include "keys/key_state.h"
#include "keys/typing_keys.h"
#include "util/format.h"

using Zenro::Keys::AppendModifierText;
using Zenro::Keys::CurrentModifierMask;
using Zenro::Keys::IsModifierKey;
using Zenro::Keys::KeyText;
using Zenro::Utility::FormatString;

std::wstring KeyBoxText(unsigned mask, unsigned virtualKey)
{
    const std::wstring text = KeyText(mask, virtualKey);
    return text.empty() ? FormatString(L"键码 %d（列表中不显示名称）", static_cast<int>(virtualKey)) : text;
}

namespace {

constexpr UINT_PTR kKeyCaptureId = 1;

LRESULT CALLBACK KeyCaptureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    auto* capture = reinterpret_cast<KeyCapture*>(data);
    switch (message) {
        case WM_GETDLGCODE:
            // The dialog manager passes the message it asks about in lParam; answering 0 for Tab
            // and Esc leaves them to the dialog. Enter is claimed like other keys, so it is
            // captured instead of pressing the default button.
            if (lParam != 0 && (wParam == VK_TAB || wParam == VK_ESCAPE))
                return 0;
            return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            const unsigned virtualKey = static_cast<unsigned>(wParam & 0xFFFF);
            const unsigned mask = CurrentModifierMask();
            if (IsModifierKey(virtualKey)) {
                // While only modifiers are down the box shows them, as a hint.
                std::wstring held;
                AppendModifierText(held, mask);
                // Once a key is taken, pressing Ctrl for another try leaves it on show until the
                // next full key replaces it.
                if (capture->virtualKey == 0)
                    ::SetWindowTextW(window, held.c_str());
                return 0;
            }
            capture->mask = mask;
            capture->virtualKey = virtualKey;
            ::SetWindowTextW(window, KeyBoxText(mask, virtualKey).c_str());
            return 0;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (capture->virtualKey == 0)
                ::SetWindowTextW(window, L"");
            return 0;
        // Nothing types into the box, and Alt and F10 open no menu.
        case WM_CHAR:
        case WM_SYSCHAR:
        case WM_DEADCHAR:
        case WM_SYSDEADCHAR: return 0;
        // Breaks instead of returning, so the procedures further down still get the window's last
        // message.
        case WM_NCDESTROY: ::RemoveWindowSubclass(window, KeyCaptureProc, kKeyCaptureId); break;
        default: break;
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

void CaptureKeysIn(HWND box, KeyCapture& capture)
{
    ::SetWindowSubclass(box, KeyCaptureProc, kKeyCaptureId, reinterpret_cast<DWORD_PTR>(&capture));
}
