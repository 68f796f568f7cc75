// The terminal's modal dialogs, from templates in the program's resources: one
// dialog procedure for all of them, which hands each message to the dialog's
// object and keeps what a handler throws from unwinding through user32.
#pragma once

#include <windows.h>

#include <string>

#include "terminal/journal.h"

class TerminalDialog {
public:
    TerminalDialog(const TerminalDialog&) = delete;
    TerminalDialog& operator=(const TerminalDialog&) = delete;

protected:
    // name: how the journal names the dialog when a handler fails.
    TerminalDialog(Zenro::Terminal::Journal& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
    virtual ~TerminalDialog() = default;

    // Runs the dialog of the template modally over owner; answers what
    // EndDialog was given, or -1 when the dialog could not be made.
    INT_PTR RunModal(HWND owner, int templateId);

    // A dialog procedure's answer to one message (FALSE: the dialog manager's
    // own handling). WM_INITDIALOG comes here too, with Window() set.
    virtual INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    HWND Window() const { return m_dialog; }
    // The dots per inch the dialog is laid out for.
    int Dpi() const { return m_dpi; }

private:
    static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    // A handler's failure journalled as the host's, answered as the dialog
    // manager answers a message the procedure leaves to it.
    INT_PTR Failed(UINT message, const char* what);
    // Moved onto a monitor of other dots per inch: the lists' columns scale
    // and the dialog takes the place it is offered; the dialog manager scales
    // the dialog's own font and items where the system does that.
    void FollowDpi(WPARAM wParam, LPARAM lParam);

    Zenro::Terminal::Journal& m_journal;
    std::string m_name;
    HWND m_dialog = nullptr;
    int m_dpi = 96;
};
