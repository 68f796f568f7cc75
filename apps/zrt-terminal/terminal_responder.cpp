/*
 * Answers message boxes and popup menus from the model's queue in a scenario, or through the real
 * Win32 responder for a person, and journals each question with its answer. The line is written
 * once the answer is known, so a real dialog enters the journal only after it closes.
 */
#include "terminal_responder.h"

#include "util/json_read.h"

using Zenro::Utility::JsonText;

namespace {

Json::Value MenuItems(HMENU menu)
{
    Json::Value items(Json::arrayValue);
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_ID | MIIM_STATE;
        info.dwTypeData = text;
        // One less than the buffer, so a text of full length still ends in a zero; longer texts
        // are cut.
        info.cch = 255;
        ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        if (info.fType & MFT_SEPARATOR) {
            // Separators keep their place, so an index in the journalled array is also the item's
            // position in the menu.
            items.append("-");
            continue;
        }
        Json::Value item(Json::objectValue);
        item["id"] = static_cast<int>(info.wID);
        item["text"] = JsonText(text);
        item["checked"] = (info.fState & MFS_CHECKED) != 0;
        items.append(item);
    }
    return items;
}

}  // namespace

int TerminalResponder::ScriptedAnswer(int fallback, bool& unanswered)
{
    int answer = 0;
    unanswered = !m_model.PopAnswer(answer);
    // The flag tells a queued answer from the fallback when both are the same number, such as a
    // queued 0 for a menu.
    return unanswered ? fallback : answer;
}

int TerminalResponder::MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style)
{
    bool unanswered = false;
    const int answer =
        m_scripted ? ScriptedAnswer(IDCANCEL, unanswered) : m_win32.MessageBox(owner, text, caption, style);
    Json::Value line(Json::objectValue);
    line["text"] = JsonText(text);
    line["caption"] = JsonText(caption);
    line["style"] = static_cast<int>(style);
    line["answer"] = answer;
    if (unanswered)
        line["unanswered"] = true;
    m_model.journal.Write("msgbox", line);
    return answer;
}

UINT TerminalResponder::TrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner)
{
    bool unanswered = false;
    const int answer =
        m_scripted ? ScriptedAnswer(0, unanswered) : static_cast<int>(m_win32.TrackPopupMenu(menu, flags, x, y, owner));
    Json::Value line(Json::objectValue);
    line["items"] = MenuItems(menu);
    line["answer"] = answer;
    if (unanswered)
        line["unanswered"] = true;
    m_model.journal.Write("menu", line);
    return static_cast<UINT>(answer);
}
