/*
 * Shows the modal login form and changes the caller's LoginForm only when accept takes what was
 * entered. RunLoginDialog keeps the dialog on its stack; OnInit fills the items from the caller's
 * form, and OnLogin reads them into a fresh one and passes it to accept. An error text keeps the
 * dialog open for another try, while an empty one copies the form back and closes it.
 */
#include "login_dialog.h"

#include <string>

#include "dialog_items.h"
#include "login_dialog_ids.h"
#include "terminal_dialog.h"

#include "afx/afx.h"

namespace {

using Zenro::Terminal::LoginForm;

class LoginDialog : public TerminalDialog {
public:
    LoginDialog(Zenro::Terminal::Journal& journal, LoginForm& form,
                const std::function<std::wstring(const LoginForm&)>& accept)
        : TerminalDialog(journal, "登录"), m_form(form), m_accept(accept)
    {
    }

    // Results other than IDOK, cancel included, count as no login.
    bool Run(HWND owner) { return RunModal(owner, IDD_LOGIN) == IDOK; }

private:
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == WM_INITDIALOG) {
            OnInit();
            return TRUE;  // the focus goes to the account, the first input
        }
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            OnLogin();
            return TRUE;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(Window(), IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }

    void OnInit()
    {
        HWND dialog = Window();
        ::SetDlgItemTextW(dialog, IDC_LOGIN_ACCOUNT, m_form.account.c_str());
        ::SetDlgItemTextW(dialog, IDC_LOGIN_FUNDS, m_form.funds.c_str());
        // A kind other than 0 selects futures: a form that arrives with kind 2 and is accepted
        // unchanged goes back with kind 1.
        HWND kind = ::GetDlgItem(dialog, IDC_LOGIN_KIND);
        // Item 0 is securities, item 1 futures: the index is the kind.
        ::SendMessageW(kind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"证券"));
        ::SendMessageW(kind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"期货"));
        ::SendMessageW(kind, CB_SETCURSEL, m_form.kind == 0 ? 0 : 1, 0);
        ::SetForegroundWindow(dialog);
    }

    void OnLogin()
    {
        HWND dialog = Window();
        // Read into a local form, so a refused try followed by cancel leaves the caller's values
        // as they were.
        LoginForm form;
        form.account = ItemText(dialog, IDC_LOGIN_ACCOUNT);
        form.funds = ItemText(dialog, IDC_LOGIN_FUNDS);
        form.kind = static_cast<int>(::SendDlgItemMessageW(dialog, IDC_LOGIN_KIND, CB_GETCURSEL, 0, 0));
        const std::wstring problem = m_accept(form);
        if (!problem.empty()) {
            AfxUiMessageBox(dialog, problem, L"登录", MB_OK | MB_ICONWARNING);
            return;
        }
        m_form = form;
        ::EndDialog(dialog, IDOK);
    }

    LoginForm& m_form;
    // Held by reference, not copied: the caller's function must live until Run returns, which the
    // modal call in RunLoginDialog ensures.
    const std::function<std::wstring(const LoginForm&)>& m_accept;
};

}  // namespace

bool RunLoginDialog(HWND owner, Zenro::Terminal::Journal& journal, LoginForm& form,
                    const std::function<std::wstring(const LoginForm&)>& accept)
{
    LoginDialog dialog(journal, form, accept);
    return dialog.Run(owner);
}
