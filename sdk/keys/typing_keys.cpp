/*
 * Classifies virtual keys by their values and the given mask alone, without reading any keyboard
 * state.
 */
#include "keys/typing_keys.h"

namespace Zenro {
namespace Keys {

namespace {

constexpr uint32_t kShift = 0x10, kControl = 0x11, kMenu = 0x12;

}  // namespace

bool IsTypingKey(uint32_t vk)
{
    // The range from 0x61 overlaps the number pad digits and adds the pad's operators (0x6A to
    // 0x6F) and F1 to F11 (0x70 to 0x7A).
    return (vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5A) || (vk >= 0x60 && vk <= 0x69) ||
           (vk >= 0x61 && vk <= 0x7A) || vk == 0x2E || vk == 0x6E;
}

bool IsModifierKey(uint32_t vk)
{
    return vk == kControl || vk == kShift || vk == kMenu;
}

bool IsHostKey(uint32_t vk, uint16_t mask)
{
    // Just the Ctrl bit is tested, so mask 6, Ctrl with Shift, matches too.
    return vk == 'X' && (mask & 2) != 0;
}

}  // namespace Keys
}  // namespace Zenro
