#include "terminal_dialog.h"

#include <exception>

#include <json/value.h>

#include "afx/afx.h"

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
    }
    // Messages before WM_INITDIALOG (WM_SETFONT) find no object yet.
    auto* self = reinterpret_cast<TerminalDialog*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    if (self == nullptr)
        return FALSE;
    if (message == WM_NCDESTROY)
        ::SetWindowLongPtrW(dialog, DWLP_USER, 0);
    try {
        return self->OnMessage(message, wParam, lParam);
    } catch (const std::exception& e) {
        return self->Failed(message, e.what());
    } catch (...) {
        return self->Failed(message, "an exception that is not a std::exception");
    }
}

INT_PTR TerminalDialog::Failed(UINT message, const char* what)
{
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
