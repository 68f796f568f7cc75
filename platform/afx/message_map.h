// Message maps as data: each window class has a table of entries (message,
// notification code, control id, member handler), chained to its base's.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>

class CWnd;

// One class's table, erased to a dispatch function over its entries.
struct MessageMap {
    const MessageMap* base;
    bool (*dispatch)(const void* entries, size_t count, CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT& result);
    const void* entries;
    size_t count;
};

// The id of an entry that takes a message from any control.
inline constexpr UINT kAnyControl = 0xFFFFFFFFu;

template <class T>
struct MessageEntry {
    UINT message;  // the window message; WM_COMMAND and WM_NOTIFY match on code and id too
    UINT code;
    UINT id;
    std::function<LRESULT(T&, WPARAM, LPARAM)> handler;
};

namespace afx_detail {

template <class T>
bool Dispatch(const void* entries, size_t count, CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const auto* table = static_cast<const MessageEntry<T>*>(entries);
    for (size_t i = 0; i < count; ++i) {
        const MessageEntry<T>& entry = table[i];
        if (entry.message != message)
            continue;
        if (entry.id == kAnyControl) {
            result = entry.handler(static_cast<T&>(wnd), wParam, lParam);
            return true;
        }
        if (message == WM_COMMAND && (LOWORD(wParam) != entry.id || HIWORD(wParam) != entry.code))
            continue;
        if (message == WM_NOTIFY) {
            const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header == nullptr || header->idFrom != entry.id || header->code != entry.code)
                continue;
        }
        result = entry.handler(static_cast<T&>(wnd), wParam, lParam);
        return true;
    }
    return false;
}

}  // namespace afx_detail

template <class T, size_t N>
MessageMap MakeMessageMap(const MessageEntry<T> (&entries)[N], const MessageMap* base)
{
    return MessageMap{base, &afx_detail::Dispatch<T>, entries, N};
}

// A message whose handler takes the parameters and answers the result. For
// WM_COMMAND and WM_NOTIFY the entry takes every control's.
template <class T>
MessageEntry<T> OnMessage(UINT message, LRESULT (T::*handler)(WPARAM, LPARAM))
{
    return {message, 0, kAnyControl, [handler](T& self, WPARAM w, LPARAM l) { return (self.*handler)(w, l); }};
}

// A message whose handler needs nothing; the result is 0.
template <class T>
MessageEntry<T> OnMessage(UINT message, void (T::*handler)())
{
    return {message, 0, kAnyControl, [handler](T& self, WPARAM, LPARAM) -> LRESULT {
                (self.*handler)();
                return 0;
            }};
}

// A button click or menu command from control or item id.
template <class T>
MessageEntry<T> OnCommand(UINT id, void (T::*handler)())
{
    return {WM_COMMAND, 0, id, [handler](T& self, WPARAM, LPARAM) -> LRESULT {
                (self.*handler)();
                return 0;
            }};
}

// A control notification carried by WM_COMMAND (CBN_SELCHANGE, STN_DBLCLK, ...).
template <class T>
MessageEntry<T> OnNotify(UINT id, UINT code, void (T::*handler)())
{
    return {WM_COMMAND, code, id, [handler](T& self, WPARAM, LPARAM) -> LRESULT {
                (self.*handler)();
                return 0;
            }};
}

// A control notification carried by WM_NOTIFY (NM_SETFOCUS, ...).
template <class T>
MessageEntry<T> OnNotify(UINT id, UINT code, void (T::*handler)(NMHDR*, LRESULT*))
{
    return {WM_NOTIFY, code, id, [handler](T& self, WPARAM, LPARAM l) -> LRESULT {
                LRESULT result = 0;
                (self.*handler)(reinterpret_cast<NMHDR*>(l), &result);
                return result;
            }};
}
