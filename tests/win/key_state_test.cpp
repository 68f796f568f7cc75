/*
 * Sets a keyboard state of its own choosing, then checks the modifier mask and the combo value
 * read from it. The state outlasts a test, so each test ends with the modifiers released.
 */
#include <gtest/gtest.h>

#include "keys/key_state.h"

using Zenro::Keys::ComboKeyFromMessage;
using Zenro::Keys::CurrentModifierMask;

namespace {

void SetModifiers(bool ctrl, bool shift, bool alt, bool rightVariant = false)
{
    BYTE state[256] = {};
    // 0x80 marks a key as down. The left or right key and the general one are set together, as a
    // real press does.
    if (ctrl)
        state[rightVariant ? VK_RCONTROL : VK_LCONTROL] = state[VK_CONTROL] = 0x80;
    if (shift)
        state[rightVariant ? VK_RSHIFT : VK_LSHIFT] = state[VK_SHIFT] = 0x80;
    if (alt)
        state[rightVariant ? VK_RMENU : VK_LMENU] = state[VK_MENU] = 0x80;
    ASSERT_TRUE(SetKeyboardState(state));
}

TEST(KeyState, MaskFollowsTheLiveKeyboardState)
{
    // Alt counts 1, Ctrl 2 and Shift 4, on either side of the keyboard.
    const struct {
        bool ctrl, shift, alt, right;
        uint16_t mask;
    } kCases[] = {
        {false, false, false, false, 0}, {true, false, false, false, 2}, {false, true, false, true, 4},
        {false, false, true, false, 1},  {true, true, false, false, 6},  {true, true, true, true, 7},
    };
    for (const auto& c : kCases) {
        SetModifiers(c.ctrl, c.shift, c.alt, c.right);
        EXPECT_EQ(CurrentModifierMask(), c.mask) << c.ctrl << c.shift << c.alt;
    }
    SetModifiers(false, false, false);
}

TEST(KeyState, ComboOfAKeyMessage)
{
    SetModifiers(true, true, false);
    MSG msg = {};
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F5;
    // The key is in the high word, the mask in the low: VK_F5 is 0x74, Ctrl and Shift make 6.
    EXPECT_EQ(ComboKeyFromMessage(msg), 0x00740006u);
    SetModifiers(false, false, false);
    EXPECT_EQ(ComboKeyFromMessage(msg), 0x00740000u);
}

}  // namespace
