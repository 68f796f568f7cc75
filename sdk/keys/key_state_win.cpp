#include "keys/key_state.h"

#include "keys/key_names.h"

namespace Zenro {
namespace Keys {

uint16_t CurrentModifierMask()
{
    // One read of the whole state rather than one per key: where reading the
    // key state is a round trip to a server (Wine), each read costs about as
    // much as the rest of a key's handling.
    BYTE state[256] = {};
    if (!GetKeyboardState(state))
        return 0;
    uint16_t mask = 0;
    if (state[VK_CONTROL] & 0x80)
        mask |= kModifierCtrl;
    if (state[VK_SHIFT] & 0x80)
        mask |= kModifierShift;
    if (state[VK_MENU] & 0x80)
        mask |= kModifierAlt;
    return mask;
}

uint32_t ComboKeyFromMessage(const MSG& msg)
{
    return MakeComboKey(static_cast<uint32_t>(msg.wParam & 0xFFFF), CurrentModifierMask());
}

}  // namespace Keys
}  // namespace Zenro
