// What the keyboard interception does with a key-down, decided from plain
// facts, without a window: which key-downs are looked up as hot keys, and
// what happens to one that is.
#pragma once

#include <cstdint>

// Keys that type into an edit control rather than trigger a hot key: digits,
// letters, the number pad's digits, Delete and the number pad's point.
bool IsTypingKey(uint32_t virtualKey);

// A modifier pressed alone (Ctrl, Shift, Alt): never a hot key.
bool IsModifierKey(uint32_t virtualKey);
// Ctrl+X, the host's own key for keyboard order mode. mask: 1 Alt, 2 Ctrl, 4 Shift.
bool IsHostKey(uint32_t virtualKey, uint16_t mask);

// A typing key without Ctrl or Alt while an edit-like control has the focus
// types there. focusIsTextInput is asked only when it matters: it costs a
// read of the window system's focus.
template <class FocusIsTextInput>
bool TypesIntoFocus(uint32_t virtualKey, uint16_t mask, FocusIsTextInput focusIsTextInput)
{
    constexpr uint16_t kCtrlOrAlt = 2 | 1;
    return (mask & kCtrlOrAlt) == 0 && IsTypingKey(virtualKey) && focusIsTextInput();
}

struct HotKeyFacts {
    int32_t command = 0;       // the table's answer, 0 for none
    bool repeat = false;       // bit 30: the key was down already
    bool held = false;         // the key-held latch
    bool panelWindow = false;  // the panel's content window exists
    bool panelOpen = false;    // and its dialog has its window
    int editMode = 0;          // the panel's mode, when it is open
};

enum class HotKeyRoute {
    NotAHotKey,     // no command, or no panel to take it: on as any other message
    TakeRepeat,     // an auto-repeat of a once-per-press action in hot-key mode: taken, nothing fires
    PassRepeat,     // the same in edit mode, or without a panel window: on to the host
    Dispatch,       // a new press, or a step's repeat: to the panel's dispatcher
    Held,           // the latch is set: on as any other message
};

// Only a new press fires an action that is not a step; an auto-repeat belongs
// to the press that fired already.
HotKeyRoute RouteHotKey(const HotKeyFacts& facts);
