#include "modal_responder.h"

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

}  // namespace

int CWin32Responder::MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style)
{
    return ::MessageBoxW(owner, text.c_str(), caption.c_str(), style);
}

UINT CWin32Responder::TrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner)
{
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

void AfxSetModalResponder(IModalResponder* responder)
{
    g_responder = responder;
}

IModalResponder* AfxGetModalResponder()
{
    return g_responder != nullptr ? g_responder : &g_win32;
}

int AfxMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style)
{
    return AfxGetModalResponder()->MessageBox(owner, text, caption, style);
}
