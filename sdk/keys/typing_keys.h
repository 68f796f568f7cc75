// The keys that type rather than trigger a hot key, and the terminal's own
// key, decided from a virtual key and a modifier mask.
#pragma once

#include <cstdint>

namespace Zenro {
namespace Keys {

// Keys that type into an edit control rather than trigger a hot key: digits,
// letters, Delete, the number pad's digits and its operator keys (* + - . /
// and the separator), and F1 to F11.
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

}  // namespace Keys
}  // namespace Zenro
