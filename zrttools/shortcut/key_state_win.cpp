#include "shortcut/key_state.h"

#include "shortcut/key_names.h"

namespace {

bool IsDown(int virtualKey)
{
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

}  // namespace

uint16_t CurrentModifierMask()
{
    uint16_t mask = 0;
    if (IsDown(VK_CONTROL))
        mask |= kModifierCtrl;
    if (IsDown(VK_SHIFT))
        mask |= kModifierShift;
    if (IsDown(VK_MENU))
        mask |= kModifierAlt;
    return mask;
}

uint32_t ComboKeyFromMessage(const MSG& msg)
{
    return MakeComboKey(static_cast<uint32_t>(msg.wParam & 0xFFFF), CurrentModifierMask());
}
