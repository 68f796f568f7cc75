#include <windows.h>

#include "keys/key_state.h"
#include "shortcut/cmng_shortcut.h"

using Zenro::Keys::CurrentModifierMask;

int32_t CMngShortcut::GetCommand(const MSG* msg, Json::Value& option)
{
    if (msg == nullptr)
        return 0;
    return GetCommandForKey(static_cast<uint16_t>(msg->wParam & 0xFFFF), CurrentModifierMask(), option);
}
