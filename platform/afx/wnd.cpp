#include "wnd.h"

#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "module_state.h"
#include "permanent_children.h"
#include "ui_menu.h"

namespace {

// Windows attached to objects, and wrappers made for other windows on request.
std::unordered_map<HWND, CWnd*> g_permanent;
std::unordered_map<HWND, std::unique_ptr<CWnd>> g_temporary;

// The message each attached window is processing, innermost last, for Default().
struct CurrentMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<CurrentMessage> g_messages;

AfxWindowFailureHook g_failureHook;

void ReportFailure(HWND hwnd, UINT message, const std::string& what)
{
    // The report must not throw into the window system either.
    try {
        if (g_failureHook) {
            g_failureHook(hwnd, message, what);
            return;
        }
        const std::string line = "ZrAfx: a handler of message " + std::to_string(message) + " failed: " + what + "\n";
        ::OutputDebugStringA(line.c_str());
    } catch (...) {
    }
}

// A wrapper's window can vanish unnoticed, since only subclassed windows report WM_NCDESTROY here.
void PruneTemporaries()
{
    for (auto it = g_temporary.begin(); it != g_temporary.end();) {
        if (!::IsWindow(it->first))
            it = g_temporary.erase(it);
        else
            ++it;
    }
}

}  // namespace

const MessageMap CWnd::kMessageMap = {nullptr, nullptr, nullptr, 0};

CWnd::~CWnd()
{
    // True only for an attached object; a temporary wrapper holds a handle but was never in
    // g_permanent, and leaves the window alone.
    if (m_hWnd != nullptr && g_permanent.count(m_hWnd) != 0 && g_permanent[m_hWnd] == this)
        UnsubclassWindow();
}

std::vector<HWND> AfxPermanentChildren(HWND parent)
{
    std::vector<HWND> children;
    for (const auto& [hwnd, wnd] : g_permanent)
        if ((::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0 && ::GetParent(hwnd) == parent)
            children.push_back(hwnd);
    return children;
}

bool AfxHasPermanentWindows()
{
    return !g_permanent.empty();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    auto it = g_permanent.find(hwnd);
    return it == g_permanent.end() ? nullptr : it->second;
}

// A temporary wrapper belongs to g_temporary and dies when its window is attached or the wrapper
// is pruned, so don't keep the pointer.
CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (hwnd == nullptr)
        return nullptr;
    if (CWnd* wnd = FromHandlePermanent(hwnd))
        return wnd;
    auto it = g_temporary.find(hwnd);
    if (it != g_temporary.end())
        return it->second.get();
    if (g_temporary.size() > 64)
        PruneTemporaries();
    auto wrapper = std::make_unique<CWnd>();
    wrapper->m_hWnd = hwnd;
    CWnd* raw = wrapper.get();
    g_temporary.emplace(hwnd, std::move(wrapper));
    return raw;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (hwnd == nullptr || m_hWnd != nullptr || !::IsWindow(hwnd) || FromHandlePermanent(hwnd) != nullptr)
        return FALSE;
    m_hWnd = hwnd;
    g_permanent[hwnd] = this;
    g_temporary.erase(hwnd);
    m_moduleState = AfxGetModuleState();
    m_superProc =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    return TRUE;
}

// Leaves the window procedure alone: m_superProc stays null and messages do not reach the maps.
BOOL CWnd::Attach(HWND hwnd)
{
    if (hwnd == nullptr || m_hWnd != nullptr || FromHandlePermanent(hwnd) != nullptr)
        return FALSE;
    m_hWnd = hwnd;
    g_permanent[hwnd] = this;
    g_temporary.erase(hwnd);
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id)
{
    if (m_hWnd != nullptr)
        return FALSE;
    const bool child = (style & WS_CHILD) != 0;
    // Messages sent during creation, WM_CREATE among them, go to the class's own procedure,
    // because the object is attached only afterwards.
    HWND hwnd = ::CreateWindowExW(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, parent != nullptr ? parent->m_hWnd : nullptr,
                                  child ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    return hwnd != nullptr && SubclassWindow(hwnd);
}

const wchar_t* AfxRegisterWndClass(UINT style, HCURSOR cursor, HBRUSH background)
{
    static std::unordered_map<std::wstring, std::wstring> registered;
    // The name encodes the arguments, so equal requests share a class: style 3, no cursor and
    // brush 6 give "ZrAfx:3:0:6".
    const std::wstring name = L"ZrAfx:" + std::to_wstring(style) + L":" +
                              std::to_wstring(reinterpret_cast<UINT_PTR>(cursor)) + L":" +
                              std::to_wstring(reinterpret_cast<UINT_PTR>(background));
    auto it = registered.find(name);
    if (it != registered.end())
        return it->second.c_str();
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = style;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = cursor != nullptr ? cursor : ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name.c_str();
    ::RegisterClassExW(&wc);
    // Map nodes do not move, so the pointer stays valid as more classes are added.
    return registered.emplace(name, name).first->second.c_str();
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (parent == nullptr)
        return FALSE;
    return SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow()
{
    HWND hwnd = m_hWnd;
    if (hwnd == nullptr)
        return nullptr;
    if (m_superProc != nullptr && ::IsWindow(hwnd))
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superProc));
    g_permanent.erase(hwnd);
    m_superProc = nullptr;
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

const MessageMap* CWnd::GetMessageMap() const
{
    return &kMessageMap;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT value = 0;
    for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
        if (map->dispatch != nullptr &&
            map->dispatch(map->entries, map->count, *this, message, wParam, lParam, value)) {
            if (result != nullptr)
                *result = value;
            return TRUE;
        }
    }
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if ((message == WM_MEASUREITEM || message == WM_DRAWITEM) && AfxHandleUiMenuMessage(message, lParam))
        return TRUE;
    if (OnWndMsg(message, wParam, lParam, &result))
        return result;
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The saved value may be a special handle rather than a callable address, so it goes through
    // CallWindowProcW.
    if (m_superProc != nullptr)
        return ::CallWindowProcW(m_superProc, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Searches from the innermost message: if A's handler sends a message to B, A's Default()
    // skips B's entry and still finds its own.
    for (auto it = g_messages.rbegin(); it != g_messages.rend(); ++it) {
        if (it->hwnd == m_hWnd)
            return DefWindowProc(it->message, it->wParam, it->lParam);
    }
    return 0;
}

std::wstring CWnd::GetWindowText() const
{
    const int length = ::GetWindowTextLengthW(m_hWnd);
    // One extra character for the terminator, which resize drops: "abc" needs 4 and ends as 3.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(m_hWnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::ClientToScreen(LPRECT rect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::PostNcDestroy()
{
}

bool AfxIsInsideHandlerOf(HWND window)
{
    if (window == nullptr)
        return false;
    // Outer messages count too, as do those of descendants.
    for (const CurrentMessage& m : g_messages)
        if (m.hwnd == window || ::IsChild(window, m.hwnd))
            return true;
    return false;
}

void AfxSetWindowFailureHook(AfxWindowFailureHook hook)
{
    g_failureHook = std::move(hook);
}

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (wnd == nullptr)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    CModuleStateScope scope(wnd->m_moduleState != nullptr ? wnd->m_moduleState : AfxGetModuleState());
    LRESULT result = 0;
    {
        // Popped however the handler leaves, by an exception too.
        struct MessageOnStack {
            explicit MessageOnStack(const CurrentMessage& m) { g_messages.push_back(m); }
            ~MessageOnStack() { g_messages.pop_back(); }
        } onStack({hwnd, message, wParam, lParam});
        std::string failure;
        try {
            result = wnd->WindowProc(message, wParam, lParam);
        } catch (const std::exception& e) {
            failure = e.what()[0] != 0 ? e.what() : "an exception";
        } catch (...) {
            failure = "an exception of an unknown type";
        }
        if (!failure.empty()) {
            ReportFailure(hwnd, message, failure);
            // Answered as Default() would, by the object when it is still there.
            result = CWnd::FromHandlePermanent(hwnd) == wnd ? wnd->DefWindowProc(message, wParam, lParam)
                                                            : ::DefWindowProcW(hwnd, message, wParam, lParam);
        }
    }
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hwnd) == wnd) {
        wnd->UnsubclassWindow();
        wnd->PostNcDestroy();
    }
    return result;
}
