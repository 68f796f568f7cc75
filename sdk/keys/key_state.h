// The Windows edge of key combinations: the live modifier state.
#pragma once

#include <windows.h>

#include <cstdint>

namespace Zenro {
namespace Keys {

// 1 Alt, 2 Ctrl, 4 Shift from the high bit of each key's state (the thread's
// state, as GetKeyState answers it), read once; left and right keys are not
// told apart.
uint16_t CurrentModifierMask();

// The combination of a key message: its virtual key with the live modifiers.
uint32_t ComboKeyFromMessage(const MSG& msg);

}  // namespace Keys
}  // namespace Zenro
