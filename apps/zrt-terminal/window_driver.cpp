#include "window_driver.h"

#include <commctrl.h>

#include <cwchar>

#include "key_input.h"
#include "util/format.h"
#include "util/json_read.h"

namespace {

namespace ZI = Zenro::Interface;
using Zenro::Utility::Handle;

constexpr int kSelectorId = 9007;
constexpr int kShortcutListId = 11120;
constexpr int kOperationLogId = 11121;

BOOL CALLBACK FindPanelProc(HWND hwnd, LPARAM found)
{
    if (::GetDlgItem(hwnd, kOperationLogId) != nullptr && ::GetDlgItem(hwnd, kSelectorId) != nullptr) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

std::wstring WindowText(HWND hwnd)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(hwnd, text, 511);
    return text;
}

std::wstring ClassName(HWND hwnd)
{
    wchar_t name[64] = {};
    ::GetClassNameW(hwnd, name, 63);
    return name;
}

void SetModifiers(unsigned mask)
{
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    const BYTE down = 0x80;
    state[VK_MENU] = state[VK_LMENU] = (mask & 1) ? down : 0;
    state[VK_CONTROL] = state[VK_LCONTROL] = (mask & 2) ? down : 0;
    state[VK_SHIFT] = state[VK_LSHIFT] = (mask & 4) ? down : 0;
    ::SetKeyboardState(state);
}

constexpr int kMaxRepeats = 1000;

// A key-down of a key that was up, an auto-repeated key-down of a held key
// (bit 30: it was down already), or the key-up (bits 30 and 31).
enum class KeyEvent { Down, Repeat, Up };

LPARAM KeyParam(unsigned virtualKey, KeyEvent event)
{
    const UINT scan = ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    LPARAM l = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
    if (event != KeyEvent::Down)
        l |= static_cast<LPARAM>(1) << 30;
    if (event == KeyEvent::Up)
        l |= static_cast<LPARAM>(1) << 31;
    return l;
}

Json::Value ListItems(HWND hwnd)
{
    Json::Value items(Json::arrayValue);
    if (hwnd == nullptr)
        return items;
    if (ClassName(hwnd) == L"ListBox") {
        const int count = static_cast<int>(::SendMessageW(hwnd, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t text[512] = {};
            if (::SendMessageW(hwnd, LB_GETTEXTLEN, i, 0) < 511)
                ::SendMessageW(hwnd, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            items.append(JsonText(text));
        }
        return items;
    }
    const int count = static_cast<int>(::SendMessageW(hwnd, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[512] = {};
        LVITEMW item = {};
        item.pszText = text;
        item.cchTextMax = 511;
        ::SendMessageW(hwnd, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
        items.append(JsonText(text));
    }
    return items;
}

}  // namespace

HWND WindowDriver::FindPanel()
{
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindPanelProc, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool WindowDriver::Execute(const Zenro::Terminal::ScenarioCommand& c, std::wstring& error)
{
    const std::wstring first = c.args.empty() ? std::wstring() : c.args[0];
    bool ok = false;
    if (c.name == "instruct")
        ok = Instruct(c, error);
    else if (c.name == "select")
        ok = Select(first, error);
    else if (c.name == "key")
        ok = Key(first, error);
    else if (c.name == "hold")
        ok = Hold(first, c.args.size() > 1 ? c.args[1] : std::wstring(), error);
    else if (c.name == "type")
        ok = Type(first, error);
    else if (c.name == "click")
        ok = Click(first, error);
    else if (c.name == "show") {
        Show();
        ok = true;
    } else {
        error = L"the terminal program does not know this window command";
    }
    m_pump();
    return ok;
}

bool WindowDriver::Instruct(const Zenro::Terminal::ScenarioCommand& c, std::wstring& error)
{
    Handle<ZI::InstructSvcI> instructions(m_host.Api().GetService(Zenro::ServiceName::kInstruct, 1));
    if (instructions.IsEmpty()) {
        error = L"the terminal has no instruction service";
        return false;
    }
    instructions->Execute(c.args.empty() ? std::wstring() : c.args[0], c.hasJson ? c.json : Json::Value(),
                          Json::Value());
    return true;
}

bool WindowDriver::Select(const std::wstring& text, std::wstring& error)
{
    HWND panel = FindPanel();
    if (panel == nullptr) {
        error = L"no keyboard order panel is open";
        return false;
    }
    HWND selector = ::GetDlgItem(panel, kSelectorId);
    ::SetWindowTextW(selector, text.c_str());
    ::SendMessageW(panel, WM_COMMAND, MAKEWPARAM(kSelectorId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(selector));
    return true;
}

HWND WindowDriver::KeyTarget() const
{
    if (HWND focus = ::GetFocus())
        return focus;
    if (HWND panel = FindPanel())
        return panel;
    return m_host.GetModel().mainWindow;
}

void WindowDriver::PressKey(HWND target, unsigned virtualKey, bool alt, int repeats)
{
    ::PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, KeyParam(virtualKey, KeyEvent::Down));
    m_pump();
    for (int i = 0; i < repeats; ++i) {
        ::PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, KeyParam(virtualKey, KeyEvent::Repeat));
        m_pump();
    }
    ::PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, virtualKey, KeyParam(virtualKey, KeyEvent::Up));
    m_pump();
}

bool WindowDriver::Key(const std::wstring& name, std::wstring& error)
{
    unsigned mask = 0, virtualKey = 0;
    if (!ParseKeyName(name, mask, virtualKey)) {
        error = L"key: unknown key name " + name;
        return false;
    }
    SetModifiers(mask);
    PressKey(KeyTarget(), virtualKey, (mask & 1) != 0, 0);
    SetModifiers(0);
    return true;
}

bool WindowDriver::Hold(const std::wstring& name, const std::wstring& repeatText, std::wstring& error)
{
    unsigned mask = 0, virtualKey = 0;
    if (!ParseKeyName(name, mask, virtualKey)) {
        error = L"hold: unknown key name " + name;
        return false;
    }
    const long repeats = std::wcstol(repeatText.c_str(), nullptr, 10);
    if (repeats < 0 || repeats > kMaxRepeats) {
        error = L"hold: from 0 to 1000 repeated key-downs";
        return false;
    }
    // The journal brackets the hold, so what it caused can be told apart from
    // what the keys before and after it did.
    Json::Value line(Json::objectValue);
    line["key"] = JsonText(name);
    line["repeats"] = static_cast<int>(repeats);
    m_host.GetJournal().Write("hold", line);
    SetModifiers(mask);
    PressKey(KeyTarget(), virtualKey, (mask & 1) != 0, static_cast<int>(repeats));
    SetModifiers(0);
    line.removeMember("repeats");
    m_host.GetJournal().Write("release", line);
    return true;
}

bool WindowDriver::Type(const std::wstring& text, std::wstring& error)
{
    HWND target = KeyTarget();
    if (target == nullptr) {
        error = L"type: no window has the focus";
        return false;
    }
    for (wchar_t ch : text) {
        // Keys a keyboard has go down and up, so the loop sees them as a
        // person's typing; anything else arrives as a character.
        const SHORT scan = ::VkKeyScanW(ch);
        const unsigned vk = static_cast<unsigned>(scan & 0xFF);
        if (scan != -1 && ((scan >> 8) & 0xFF) == 0 && vk != 0) {
            SetModifiers(0);
            PressKey(target, vk, false, 0);
        } else {
            ::PostMessageW(target, WM_CHAR, ch, 1);
            m_pump();
        }
    }
    return true;
}

bool WindowDriver::Click(const std::wstring& id, std::wstring& error)
{
    HWND panel = FindPanel();
    if (panel == nullptr) {
        error = L"no keyboard order panel is open";
        return false;
    }
    const int controlId = static_cast<int>(std::wcstol(id.c_str(), nullptr, 10));
    HWND control = ::GetDlgItem(panel, controlId);
    if (control == nullptr) {
        error = L"click: the panel has no control " + id;
        return false;
    }
    if (ClassName(control) == L"Button")
        ::SendMessageW(control, BM_CLICK, 0, 0);
    else
        ::SendMessageW(panel, WM_COMMAND, MAKEWPARAM(controlId, STN_CLICKED), reinterpret_cast<LPARAM>(control));
    return true;
}

void WindowDriver::Show()
{
    Json::Value line(Json::objectValue);
    HWND panel = FindPanel();
    line["open"] = panel != nullptr;
    if (panel == nullptr) {
        m_host.GetJournal().Write("panel", line);
        return;
    }
    line["visible"] = ::IsWindowVisible(panel) != FALSE;
    // The panel enables its contract selector exactly in edit mode.
    line["editMode"] = ::IsWindowEnabled(::GetDlgItem(panel, kSelectorId)) != FALSE ? 1 : 0;
    Json::Value items(Json::arrayValue);
    for (HWND child = ::GetWindow(panel, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const int id = ::GetDlgCtrlID(child);
        if (id == kShortcutListId || id == kOperationLogId || id <= 0 || id == 0xFFFF)
            continue;
        Json::Value item(Json::objectValue);
        item["id"] = id;
        item["text"] = JsonText(WindowText(child));
        item["enabled"] = ::IsWindowEnabled(child) != FALSE;
        item["visible"] = ::IsWindowVisible(child) != FALSE;
        items.append(item);
    }
    line["items"] = items;
    HWND focus = ::GetFocus();
    line["focus"] = focus != nullptr ? ::GetDlgCtrlID(focus) : 0;
    line["shortcuts"] = ListItems(::GetDlgItem(panel, kShortcutListId));
    line["log"] = ListItems(::GetDlgItem(panel, kOperationLogId));
    m_host.GetJournal().Write("panel", line);
}
