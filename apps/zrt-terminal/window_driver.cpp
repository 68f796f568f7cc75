#include "window_driver.h"

#include <commctrl.h>

#include <cstdio>

#include "afx/gdi_objects.h"
#include "key_input.h"
#include "keys/typing_keys.h"
#include "main_window.h"
#include "main_window_state.h"
#include "mode_indicator_colours.h"
#include "panel_ids.h"
#include "util/format.h"
#include "util/json_read.h"
#include "util/number_text.h"
#include "window_dpi.h"

using Zenro::Keys::IsModifierKey;
using Zenro::Utility::JsonText;
using Zenro::Utility::TextToInt;

namespace {

namespace ZI = Zenro::Interface;
using Zenro::Utility::Handle;

constexpr COLORREF kIndicatorOrange = ModeIndicatorColours::kOrange;

BOOL CALLBACK FindPanelProc(HWND hwnd, LPARAM found)
{
    if (::GetDlgItem(hwnd, IDC_OPERATION_LOG) != nullptr && ::GetDlgItem(hwnd, IDC_CONTRACT_SELECTOR) != nullptr) {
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

bool HasStyle(HWND hwnd, LONG style)
{
    return (::GetWindowLongW(hwnd, GWL_STYLE) & style) == style;
}

// A panel item by id: a child of the panel, or an inner part of one (the
// inputs' edits).
HWND FindItem(HWND panel, int id)
{
    if (HWND child = ::GetDlgItem(panel, id))
        return child;
    for (HWND child = ::GetWindow(panel, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (HWND inner = ::GetDlgItem(child, id))
            return inner;
    }
    return nullptr;
}

Json::Value ColourText(COLORREF colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

// The two parts of a colour label as it draws them, asked through the
// label's registered message (the label lives in another module, so no cast
// can reach it); null for a window that is no colour label.
Json::Value ColourLabelParts(HWND hwnd)
{
    static const UINT kPartMessage = ::RegisterWindowMessageW(L"ZrColorStatic.Part");
    constexpr size_t kCapacity = 512;
    Json::Value parts(Json::arrayValue);
    for (WPARAM part = 0; part < 2; ++part) {
        const LRESULT colour = ::SendMessageW(hwnd, kPartMessage, part, 0);
        if (static_cast<DWORD>(colour) == 0xFFFFFFFFu)
            return Json::Value();
        // A window that does not know the message answers 0 too, but leaves
        // the buffer alone; a label always writes at least the terminating NUL.
        wchar_t text[kCapacity];
        text[0] = 0xFFFF;
        text[kCapacity - 1] = 0;
        ::SendMessageW(hwnd, kPartMessage, part, reinterpret_cast<LPARAM>(text));
        if (text[0] == 0xFFFF)
            return Json::Value();
        Json::Value entry(Json::objectValue);
        entry["text"] = JsonText(text);
        entry["colour"] = ColourText(static_cast<COLORREF>(colour));
        parts.append(entry);
    }
    return parts;
}

Json::Value ItemOf(HWND hwnd)
{
    Json::Value item(Json::objectValue);
    item["id"] = ::GetDlgCtrlID(hwnd);
    item["text"] = JsonText(WindowText(hwnd));
    item["enabled"] = ::IsWindowEnabled(hwnd) != FALSE;
    // The item's own style: IsWindowVisible is false for every item of a
    // hidden panel, which would say nothing about the item.
    item["visible"] = HasStyle(hwnd, WS_VISIBLE);
    // Where it is on the screen, so a picture of the screen can be read at it.
    RECT r = {};
    ::GetWindowRect(hwnd, &r);
    Json::Value rect(Json::arrayValue);
    for (LONG v : {r.left, r.top, r.right, r.bottom}) rect.append(static_cast<int>(v));
    item["rect"] = rect;
    if (ClassName(hwnd) == L"Static") {
        Json::Value parts = ColourLabelParts(hwnd);
        if (!parts.isNull())
            item["parts"] = parts;
    }
    return item;
}

// Which segment of the mode indicator is drawn orange, read from the panel's
// pixels in the rectangle of its hidden indicator item: "hotkey" on the left,
// "edit" on the right, "unknown" when the panel shows no indicator (hidden,
// or minimised to its bar).
const char* IndicatorState(HWND panel)
{
    HWND indicator = ::GetDlgItem(panel, IDC_MODE_INDICATOR);
    if (indicator == nullptr || !::IsWindowVisible(panel) || ::IsIconic(panel))
        return "unknown";
    RECT area = {}, client = {};
    ::GetWindowRect(indicator, &area);
    ::MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&area), 2);
    ::GetClientRect(panel, &client);
    if (area.right - area.left < 10 || area.left < client.left || area.top < client.top || area.right > client.right ||
        area.bottom > client.bottom)
        return "unknown";
    ::UpdateWindow(panel);
    const ScopedGetDC dc(panel);
    // A few pixels inside each end, at mid-height: the segments' background,
    // clear of the rounded corners and of the captions' glyphs.
    const int y = (area.top + area.bottom) / 2;
    const bool left = ::GetPixel(dc, area.left + 3, y) == kIndicatorOrange;
    const bool right = ::GetPixel(dc, area.right - 4, y) == kIndicatorOrange;
    if (left != right)
        return left ? "hotkey" : "edit";
    return "unknown";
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

// The widths of the window's own icons, big then small, as its caption and the
// taskbar draw them; an icon not set reads 0.
Json::Value IconWidths(HWND hwnd)
{
    Json::Value widths(Json::arrayValue);
    for (WPARAM which : {ICON_BIG, ICON_SMALL}) {
        const auto icon = reinterpret_cast<HICON>(::SendMessageW(hwnd, WM_GETICON, which, 0));
        ICONINFO info = {};
        int width = 0;
        if (icon != nullptr && ::GetIconInfo(icon, &info)) {
            const ScopedBitmap colour(info.hbmColor), mask(info.hbmMask);
            BITMAP bitmap = {};
            if (::GetObjectW(info.hbmMask, sizeof(bitmap), &bitmap) != 0)
                width = bitmap.bmWidth;
        }
        widths.append(width);
    }
    return widths;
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
    else if (c.name == "dblclick")
        ok = DoubleClick(first, error);
    else if (c.name == "focus")
        ok = Focus(first, error);
    else if (c.name == "move")
        ok = MoveMain(c.args, error);
    else if (c.name == "dpi")
        ok = ChangeDpi(c.args.size() > 1 ? TextToInt(c.args[1]) : 0, error);
    else if (c.name == "show" && first == L"main")
        ok = ShowMain(c.args.size() > 1 && c.args[1] == L"view", error);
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
    if (m_window != nullptr && FindPanel() != nullptr)
        m_window->KeyboardOrderOpened();
    return true;
}

bool WindowDriver::Select(const std::wstring& text, std::wstring& error)
{
    HWND panel = FindPanel();
    if (panel == nullptr) {
        error = L"no keyboard order panel is open";
        return false;
    }
    HWND selector = ::GetDlgItem(panel, IDC_CONTRACT_SELECTOR);
    ::SetWindowTextW(selector, text.c_str());
    ::SendMessageW(panel, WM_COMMAND, MAKEWPARAM(IDC_CONTRACT_SELECTOR, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(selector));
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

void WindowDriver::PressKey(HWND target, unsigned virtualKey, unsigned mask, int repeats)
{
    // Bit 29 of the key data (Alt down) stays clear, as it always has here: with
    // it a lone Alt's key-up would start the default window procedure's menu
    // loop, which nobody in a scenario can end.
    const bool alt = (mask & 1) != 0;
    SetModifiers(mask);
    ::PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, KeyParam(virtualKey, KeyEvent::Down));
    m_pump();
    for (int i = 0; i < repeats; ++i) {
        ::PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, KeyParam(virtualKey, KeyEvent::Repeat));
        m_pump();
    }
    // A modifier pressed alone is up by the time its key-up arrives.
    if (IsModifierKey(virtualKey))
        SetModifiers(0);
    ::PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, virtualKey, KeyParam(virtualKey, KeyEvent::Up));
    m_pump();
    SetModifiers(0);
}

bool WindowDriver::Key(const std::wstring& name, std::wstring& error)
{
    unsigned mask = 0, virtualKey = 0;
    if (!ParseKeyName(name, mask, virtualKey)) {
        error = L"key: unknown key name " + name;
        return false;
    }
    PressKey(KeyTarget(), virtualKey, mask, 0);
    return true;
}

bool WindowDriver::Hold(const std::wstring& name, const std::wstring& repeatText, std::wstring& error)
{
    unsigned mask = 0, virtualKey = 0;
    if (!ParseKeyName(name, mask, virtualKey)) {
        error = L"hold: unknown key name " + name;
        return false;
    }
    const long repeats = TextToInt(repeatText);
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
    PressKey(KeyTarget(), virtualKey, mask, static_cast<int>(repeats));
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
            PressKey(target, vk, 0, 0);
        } else {
            ::PostMessageW(target, WM_CHAR, ch, 1);
            m_pump();
        }
    }
    return true;
}

HWND WindowDriver::PanelControl(const wchar_t* command, const std::wstring& id, HWND& panel, int& controlId,
                                std::wstring& error)
{
    panel = FindPanel();
    if (panel == nullptr) {
        error = L"no keyboard order panel is open";
        return nullptr;
    }
    controlId = TextToInt(id);
    HWND control = ::GetDlgItem(panel, controlId);
    if (control == nullptr)
        error = std::wstring(command) + L": the panel has no control " + id;
    return control;
}

bool WindowDriver::Click(const std::wstring& id, std::wstring& error)
{
    HWND panel = nullptr;
    int controlId = 0;
    HWND control = PanelControl(L"click", id, panel, controlId, error);
    if (control == nullptr)
        return false;
    if (ClassName(control) == L"Button")
        ::SendMessageW(control, BM_CLICK, 0, 0);
    else
        ::SendMessageW(panel, WM_COMMAND, MAKEWPARAM(controlId, STN_CLICKED), reinterpret_cast<LPARAM>(control));
    return true;
}

bool WindowDriver::DoubleClick(const std::wstring& id, std::wstring& error)
{
    HWND panel = nullptr;
    int controlId = 0;
    HWND control = PanelControl(L"dblclick", id, panel, controlId, error);
    if (control == nullptr)
        return false;
    // Only a static made with SS_NOTIFY tells its parent of a double-click.
    if (ClassName(control) != L"Static" || !HasStyle(control, SS_NOTIFY)) {
        error = L"dblclick: control " + id + L" is no static that notifies";
        return false;
    }
    ::SendMessageW(panel, WM_COMMAND, MAKEWPARAM(controlId, STN_DBLCLK), reinterpret_cast<LPARAM>(control));
    return true;
}

bool WindowDriver::Focus(const std::wstring& target, std::wstring& error)
{
    HWND window = nullptr;
    if (target == L"main") {
        window = m_host.GetModel().mainWindow;
        if (window == nullptr) {
            error = L"focus: the terminal has no main window";
            return false;
        }
    } else {
        HWND panel = FindPanel();
        if (panel == nullptr) {
            error = L"no keyboard order panel is open";
            return false;
        }
        window = FindItem(panel, TextToInt(target));
        if (window == nullptr) {
            error = L"focus: the panel has no control " + target;
            return false;
        }
    }
    // Nobody can put the focus into a disabled item (Wine refuses it too).
    for (HWND w = window; w != nullptr && (::GetWindowLongW(w, GWL_STYLE) & WS_CHILD) != 0; w = ::GetParent(w)) {
        if (!::IsWindowEnabled(w)) {
            error = L"focus: control " + target + L" is disabled";
            return false;
        }
    }
    ::SetFocus(window);
    // A combo box hands the focus on to its edit.
    HWND focus = ::GetFocus();
    if (focus != window && !::IsChild(window, focus)) {
        error = L"focus: " + target + L" did not take the focus";
        return false;
    }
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
    // Whether the panel itself is on the screen; its items' own "visible"
    // says whether each would show with it.
    line["visible"] = ::IsWindowVisible(panel) != FALSE;
    // Its window on the screen, and the work area of its monitor.
    RECT rect = {};
    ::GetWindowRect(panel, &rect);
    const ScreenRect work = WorkAreaNear(rect);
    Json::Value numbers(Json::arrayValue), workNumbers(Json::arrayValue);
    for (LONG v : {rect.left, rect.top, rect.right, rect.bottom}) numbers.append(static_cast<int>(v));
    for (int v : {work.left, work.top, work.right, work.bottom}) workNumbers.append(v);
    line["rect"] = numbers;
    line["work"] = workNumbers;
    // The panel enables its contract selector exactly in edit mode.
    line["editMode"] = ::IsWindowEnabled(::GetDlgItem(panel, IDC_CONTRACT_SELECTOR)) != FALSE ? 1 : 0;
    line["indicator"] = IndicatorState(panel);
    Json::Value items(Json::arrayValue);
    for (HWND child = ::GetWindow(panel, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const int id = ::GetDlgCtrlID(child);
        if (id <= 0 || id == 0xFFFF)
            continue;
        items.append(ItemOf(child));
        // The inputs' edits stand beside their containers; a combo box's own
        // edit is the selector's text, already shown.
        if (ClassName(child) == L"ComboBox")
            continue;
        for (HWND inner = ::GetWindow(child, GW_CHILD); inner != nullptr; inner = ::GetWindow(inner, GW_HWNDNEXT)) {
            if (ClassName(inner) == L"Edit" && ::GetDlgCtrlID(inner) > 0)
                items.append(ItemOf(inner));
        }
    }
    line["items"] = items;
    HWND focus = ::GetFocus();
    line["focus"] = focus != nullptr ? ::GetDlgCtrlID(focus) : 0;
    line["shortcuts"] = ListItems(::GetDlgItem(panel, IDC_SHORTCUT_LIST));
    line["log"] = ListItems(::GetDlgItem(panel, IDC_OPERATION_LOG));
    m_host.GetJournal().Write("panel", line);
}

bool WindowDriver::MoveMain(const std::vector<std::wstring>& args, std::wstring& error)
{
    if (m_window == nullptr || m_window->m_hWnd == nullptr || args.size() < 5) {
        error = L"move: the terminal has no main window";
        return false;
    }
    // As a drag of the window's caption or edge leaves it: the window hears
    // its new place and size.
    const int left = TextToInt(args[1]), top = TextToInt(args[2]), width = TextToInt(args[3]),
              height = TextToInt(args[4]);
    if (width <= 0 || height <= 0) {
        error = L"move: the width and the height must be above 0";
        return false;
    }
    // A maximised window dragged comes back to its own size first.
    if (::IsZoomed(m_window->m_hWnd))
        ::ShowWindow(m_window->m_hWnd, SW_RESTORE);
    ::SetWindowPos(m_window->m_hWnd, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(m_window->m_hWnd, WM_EXITSIZEMOVE, 0, 0);
    return true;
}

bool WindowDriver::ChangeDpi(int dpi, std::wstring& error)
{
    if (m_window == nullptr || m_window->m_hWnd == nullptr) {
        error = L"dpi: the terminal has no main window";
        return false;
    }
    if (dpi < 48 || dpi > 960) {
        error = L"dpi: expected dots per inch from 48 to 960";
        return false;
    }
    // What the system sends a window dragged onto a monitor of other dots
    // per inch: the new value and a rectangle of the size scaled to it.
    RECT rect = {};
    ::GetWindowRect(m_window->m_hWnd, &rect);
    const int before = m_window->Dpi();
    rect.right = rect.left + ::MulDiv(rect.right - rect.left, dpi, before);
    rect.bottom = rect.top + ::MulDiv(rect.bottom - rect.top, dpi, before);
    ::SendMessageW(m_window->m_hWnd, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&rect));
    return true;
}

bool WindowDriver::ShowMain(bool rowsInView, std::wstring& error)
{
    if (m_window == nullptr || m_window->m_hWnd == nullptr) {
        error = L"show: the terminal has no main window";
        return false;
    }
    // What the next frame would draw, drawn now: the line does not depend on
    // how long the commands before it took.
    m_window->ShowChanges();
    Json::Value line = MainWindowState(*m_window, rowsInView);
    line["icons"] = IconWidths(m_window->m_hWnd);
    m_host.GetJournal().Write("main", line);
    return true;
}
