#include "modal_responder.h"

#include "ui_menu.h"
#include "ui_message_box.h"
#include "wnd.h"

namespace {

CWin32Responder g_win32;
IModalResponder* g_responder = nullptr;

std::vector<std::wstring> MenuItemTexts(HMENU menu)
{
    std::vector<std::wstring> items;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 255;
        ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        items.push_back((info.fType & MFT_SEPARATOR) ? std::wstring(L"-") : std::wstring(text));
    }
    return items;
}

bool IsAutoRepeatedKey(const MSG& msg)
{
    const bool key = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN || msg.message == WM_CHAR ||
                     msg.message == WM_SYSCHAR;
    return key && (msg.lParam & (1 << 30)) != 0;
}

// Sees every message of a dialog's own loop, the message box's too.
LRESULT CALLBACK DropRepeatsInDialogs(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && msg != nullptr && IsAutoRepeatedKey(*msg))
        return TRUE;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The auto-repeats of keys held before the question, waiting in the queue.
void DropQueuedRepeats()
{
    MSG msg;
    std::vector<MSG> others;
    while (::PeekMessageW(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        if (!IsAutoRepeatedKey(msg))
            others.push_back(msg);
    }
    // Whatever else was typed keeps its place, after the question.
    for (const MSG& other : others) ::PostMessageW(other.hwnd, other.message, other.wParam, other.lParam);
}

}  // namespace

int CWin32Responder::MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style)
{
    // A key held from before the question never answers it: Enter, Space or Y
    // held down would press a button of the box with their auto-repeats. A
    // new press (bit 30 clear) still does.
    DropQueuedRepeats();
    HHOOK hook = ::SetWindowsHookExW(WH_MSGFILTER, &DropRepeatsInDialogs, nullptr, ::GetCurrentThreadId());
    const int answer = AfxUiMessageBox(owner, text, caption, style);
    if (hook != nullptr)
        ::UnhookWindowsHookEx(hook);
    return answer;
}

UINT CWin32Responder::TrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner)
{
    // The owner draws the items with the UI font when it is one of ours.
    if (CWnd::FromHandlePermanent(owner) != nullptr)
        AfxUseUiFontInMenu(menu);
    return static_cast<UINT>(::TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr));
}

int CScriptedResponder::NextAnswer(int fallback)
{
    if (m_answers.empty())
        return fallback;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

int CScriptedResponder::MessageBox(HWND, const std::wstring& text, const std::wstring& caption, UINT style)
{
    // An unanswered question is declined rather than left hanging.
    const int answer = NextAnswer(IDCANCEL);
    m_questions.push_back({"msgbox", text, caption, style, {}, answer});
    return answer;
}

UINT CScriptedResponder::TrackPopupMenu(HMENU menu, UINT flags, int, int, HWND)
{
    const int answer = NextAnswer(0);
    m_questions.push_back({"menu", std::wstring(), std::wstring(), flags, MenuItemTexts(menu), answer});
    return static_cast<UINT>(answer);
}

IModalResponder* AfxSetModalResponder(IModalResponder* responder)
{
    IModalResponder* previous = g_responder;
    g_responder = responder;
    return previous;
}

IModalResponder* AfxGetModalResponder()
{
    return g_responder != nullptr ? g_responder : &g_win32;
}

int AfxMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style)
{
    return AfxGetModalResponder()->MessageBox(owner, text, caption, style);
}
