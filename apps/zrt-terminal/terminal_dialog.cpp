/*
 * Runs modal dialogs through one window procedure, which finds the C++ object in the dialog's
 * DWLP_USER slot and hands it each message through the virtual OnMessage. RunModal passes the
 * object as the creation parameter, WM_INITDIALOG stores it and WM_NCDESTROY clears it. A change
 * of dots per inch is applied before the object sees the message. An exception from either step
 * becomes a journal line and a default answer.
 */
#include "terminal_dialog.h"

#include <exception>

#include <json/value.h>

#include <commctrl.h>

#include "afx/afx.h"
#include "window_dpi.h"

namespace {

constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED

}  // namespace

INT_PTR TerminalDialog::RunModal(HWND owner, int templateId)
{
    return AfxDialogBoxWithUiFont(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), owner, Procedure,
                                  reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK TerminalDialog::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<TerminalDialog*>(lParam)->m_dialog = dialog;
        reinterpret_cast<TerminalDialog*>(lParam)->m_dpi = WindowDpi(dialog);
    }
    // Messages before WM_INITDIALOG (WM_SETFONT) find no object yet.
    auto* self = reinterpret_cast<TerminalDialog*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    if (self == nullptr)
        return FALSE;
    // Only the slot is cleared: self still points to the object, so OnMessage receives this
    // message too, and anything later finds null and gets FALSE.
    if (message == WM_NCDESTROY)
        ::SetWindowLongPtrW(dialog, DWLP_USER, 0);
    try {
        if (message == kDpiChanged)
            self->FollowDpi(wParam, lParam);
        return self->OnMessage(message, wParam, lParam);
    } catch (const std::exception& e) {
        return self->Failed(message, e.what());
    } catch (...) {
        return self->Failed(message, "an exception that is not a std::exception");
    }
}

void TerminalDialog::FollowDpi(WPARAM wParam, LPARAM lParam)
{
    const int dpi = HIWORD(wParam);
    // An unchanged value stops here, so the columns are not scaled twice for one change.
    if (dpi <= 0 || dpi == m_dpi)
        return;
    for (HWND child = ::GetWindow(m_dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[64] = {};
        ::GetClassNameW(child, name, 64);
        if (std::wstring(name) != WC_LISTVIEWW)
            continue;
        const auto header = reinterpret_cast<HWND>(::SendMessageW(child, LVM_GETHEADER, 0, 0));
        const int columns = header == nullptr ? 0 : static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
        for (int c = 0; c < columns; ++c) {
            // A column 100 wide going from 96 to 144 dots per inch becomes 100 * 144 / 96 = 150.
            // m_dpi is the divisor, so it must keep the old value until the last list is done.
            const int width = static_cast<int>(::SendMessageW(child, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
            ::SendMessageW(child, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c),
                           MAKELPARAM(::MulDiv(width, dpi, m_dpi), 0));
        }
    }
    m_dpi = dpi;
    if (const auto* offered = reinterpret_cast<const RECT*>(lParam))
        ::SetWindowPos(m_dialog, nullptr, offered->left, offered->top, offered->right - offered->left,
                       offered->bottom - offered->top, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR TerminalDialog::Failed(UINT message, const char* what)
{
    // Building the line allocates memory and writing it may fail, so the report needs its own
    // guard.
    try {
        Json::Value line(Json::objectValue);
        line["routine"] = "host";
        line["text"] = "dialog " + m_name + ": message " + std::to_string(message) + ": a handler failed: " + what;
        m_journal.Write("log", line);
    } catch (...) {
        // Nothing may leave a dialog procedure, not even a failure to say so.
    }
    // Left to the dialog manager, WM_INITDIALOG sets the focus: TRUE.
    return message == WM_INITDIALOG ? TRUE : FALSE;
}
