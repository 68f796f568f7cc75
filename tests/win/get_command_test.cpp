/*
 * Feeds key messages to the shortcut manager while the thread's keyboard state is set by hand, so
 * one F1 press resolves to different commands. Rows are configured before the manager loads them.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "shortcut/cmng_shortcut.h"
#include "support/shortcut_fixture.h"

namespace {

using namespace ZrtTest;

void HoldModifiers(bool ctrl, bool alt)
{
    BYTE state[256] = {};
    if (ctrl)
        state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
    if (alt)
        state[VK_MENU] = state[VK_LMENU] = 0x80;
    ASSERT_TRUE(SetKeyboardState(state));
}

using GetCommandTest = ShortcutTest;

TEST_F(GetCommandTest, KeyMessageResolvesUnderTheLiveModifiers)
{
    // Key 112 is VK_F1 in both rows; modifier 2 is Ctrl and 0 is none. Alt matches neither row,
    // hence command 0.
    ConfigureRows(R"([{"控制键":2,"快捷键":112,"动作":16},{"控制键":0,"快捷键":112,"动作":21}])");
    CMngShortcut manager;
    manager.LoadShortcuts();
    MSG msg = {};
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F1;
    const struct {
        bool ctrl, alt;
        int32_t command;
    } kCases[] = {{true, false, 16}, {false, false, 21}, {false, true, 0}};
    for (const auto& c : kCases) {
        HoldModifiers(c.ctrl, c.alt);
        Json::Value option;
        EXPECT_EQ(manager.GetCommand(&msg, option), c.command) << c.ctrl << c.alt;
    }
    HoldModifiers(false, false);
    // The last call had Alt alone: the logged 1 is its modifier mask, not the returned 0.
    EXPECT_EQ(log->lines.back().b, L"CMngShortcut::GetCommand,wKey=112,wCommand=1");
}

}  // namespace
