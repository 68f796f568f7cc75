#include "login_dialog.h"

#include <cstdint>
#include <vector>

#include "afx/afx.h"

namespace {

using Zenro::Terminal::LoginForm;

constexpr int kAccountId = 101;
constexpr int kKindId = 102;
constexpr int kFundsId = 103;

// A dialog template built in memory: DLGTEMPLATE, its menu, class, title and
// font, then one DLGITEMTEMPLATE per control, each on a DWORD boundary.
class DialogTemplate {
public:
    DialogTemplate(const wchar_t* title, short width, short height)
    {
        DLGTEMPLATE head = {};
        head.style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        head.cx = width;
        head.cy = height;
        Add(&head, sizeof(head));
        Word(0);  // no menu
        Word(0);  // the standard dialog class
        Text(title);
        Word(9);
        Text(AfxGetUiFontChoice().face.c_str());
    }
    void Control(DWORD style, short x, short y, short cx, short cy, int id, WORD cls, const wchar_t* text)
    {
        Align();
        DLGITEMTEMPLATE item = {};
        item.style = style | WS_CHILD | WS_VISIBLE;
        item.x = x;
        item.y = y;
        item.cx = cx;
        item.cy = cy;
        item.id = static_cast<WORD>(id);
        Add(&item, sizeof(item));
        Word(0xFFFF);
        Word(cls);
        Text(text);
        Word(0);  // no creation data
        ++reinterpret_cast<DLGTEMPLATE*>(m_bytes.data())->cdit;
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_bytes.data()); }

private:
    void Add(const void* data, size_t size)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), p, p + size);
    }
    void Word(WORD w) { Add(&w, sizeof(w)); }
    void Text(const wchar_t* text)
    {
        do Word(static_cast<WORD>(*text));
        while (*text++ != L'\0');
    }
    void Align()
    {
        while (m_bytes.size() % 4 != 0) m_bytes.push_back(0);
    }
    // The allocator's blocks are aligned well beyond the DWORD the dialog
    // manager needs.
    std::vector<uint8_t> m_bytes;
};

constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082, kComboBox = 0x0085;

struct LoginState {
    LoginForm* form;
    const std::function<std::wstring(const LoginForm&)>* accept;
};

std::wstring ItemText(HWND dialog, int id)
{
    const int length = ::GetWindowTextLengthW(::GetDlgItem(dialog, id));
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::GetDlgItemTextW(dialog, id, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

INT_PTR CALLBACK LoginProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<LoginState*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            state = reinterpret_cast<LoginState*>(lParam);
            ::SetDlgItemTextW(dialog, kAccountId, state->form->account.c_str());
            ::SetDlgItemTextW(dialog, kFundsId, state->form->funds.c_str());
            HWND kind = ::GetDlgItem(dialog, kKindId);
            // Item 0 is securities, item 1 futures: the index is the kind.
            ::SendMessageW(kind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"证券"));
            ::SendMessageW(kind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"期货"));
            ::SendMessageW(kind, CB_SETCURSEL, state->form->kind == 0 ? 0 : 1, 0);
            ::SetForegroundWindow(dialog);
            return TRUE;  // the focus goes to the account, the first input
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                LoginForm form;
                form.account = ItemText(dialog, kAccountId);
                form.funds = ItemText(dialog, kFundsId);
                form.kind = static_cast<int>(::SendDlgItemMessageW(dialog, kKindId, CB_GETCURSEL, 0, 0));
                const std::wstring problem = (*state->accept)(form);
                if (!problem.empty()) {
                    AfxUiMessageBox(dialog, problem, L"登录", MB_OK | MB_ICONWARNING);
                    return TRUE;
                }
                *state->form = form;
                ::EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                ::EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            break;
        default: break;
    }
    return FALSE;
}

}  // namespace

bool RunLoginDialog(HWND owner, LoginForm& form, const std::function<std::wstring(const LoginForm&)>& accept)
{
    DialogTemplate t(L"登录", 186, 96);
    t.Control(SS_RIGHT, 8, 12, 40, 10, -1, kStatic, L"账号");
    t.Control(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 54, 10, 120, 14, kAccountId, kEdit, L"");
    t.Control(SS_RIGHT, 8, 32, 40, 10, -1, kStatic, L"类型");
    t.Control(WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 54, 30, 120, 60, kKindId, kComboBox, L"");
    t.Control(SS_RIGHT, 8, 52, 40, 10, -1, kStatic, L"资金");
    t.Control(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 54, 50, 120, 14, kFundsId, kEdit, L"");
    t.Control(WS_TABSTOP | BS_DEFPUSHBUTTON, 54, 74, 56, 15, IDOK, kButton, L"登录");
    t.Control(WS_TABSTOP | BS_PUSHBUTTON, 118, 74, 56, 15, IDCANCEL, kButton, L"取消");
    LoginState state{&form, &accept};
    return ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), t.Get(), owner, &LoginProc,
                                     reinterpret_cast<LPARAM>(&state)) == IDOK;
}
