#include <gtest/gtest.h>

#include "app/key_routing.h"

using Zenro::Keys::IsHostKey;
using Zenro::Keys::IsModifierKey;
using Zenro::Keys::IsTypingKey;
using Zenro::Keys::TypesIntoFocus;

namespace {

TEST(KeyRouting, WhichKeyDownsAreLookedUp)
{
    const struct {
        uint32_t vk;
        uint16_t mask;
        bool focusInEdit;
        bool modifier, host, types;
    } kCases[] = {
        {0x11, 2, false, true, false, false},  // Ctrl alone
        {0x12, 1, true, true, false, false},   // Alt alone
        {'X', 2, false, false, true, false},   // Ctrl+X is the host's
        {'X', 0, true, false, false, true},    // a bare X types into an edit
        {'X', 0, false, false, false, false},  // and is looked up elsewhere
        {'1', 2, true, false, false, false},   // Ctrl+1 is looked up even in an edit
        {0x60, 4, true, false, false, true},   // Shift does not stop typing
        {0x2E, 0, true, false, false, true},   // Delete
        {0x70, 0, true, false, false, true},   // F1 to F11 share the codes of 'a' to 'z'
        {0x7B, 0, true, false, false, false},  // F12 is no typing key
    };
    for (const auto& c : kCases) {
        int asked = 0;
        const auto focus = [&] {
            ++asked;
            return c.focusInEdit;
        };
        EXPECT_EQ(IsModifierKey(c.vk), c.modifier) << c.vk;
        EXPECT_EQ(IsHostKey(c.vk, c.mask), c.host) << c.vk;
        EXPECT_EQ(TypesIntoFocus(c.vk, c.mask, focus), c.types) << c.vk;
        // The focus is read only for a typing key without Ctrl or Alt.
        EXPECT_EQ(asked, IsTypingKey(c.vk) && (c.mask & 3) == 0 ? 1 : 0) << c.vk;
    }
}

TEST(KeyRouting, OnlyANewPressFiresAnActionThatIsNoStep)
{
    using R = HotKeyRoute;
    const struct {
        int32_t command;
        bool repeat, held, window, open;
        int editMode;
        HotKeyRoute route;
    } kCases[] = {
        {16, false, false, true, true, 0, R::Dispatch},
        {16, true, false, true, true, 0, R::TakeRepeat},  // a send's auto-repeat is taken, fires nothing
        {16, true, false, true, true, 1, R::PassRepeat},  // in edit mode it goes on to the input
        {3, true, false, true, true, 1, R::TakeRepeat},   // but a field activation acts in edit mode
        {1, true, false, true, true, 0, R::TakeRepeat},
        {2, false, false, true, true, 1, R::Dispatch},     // and a new press of one goes to the panel
        {16, false, false, true, true, 1, R::Dispatch},    // as every press does; the panel passes it on
        {16, true, false, true, false, 0, R::PassRepeat},  // no dialog window to take it
        {7, true, false, true, true, 0, R::Dispatch},      // a quantity step repeats while held
        {12, true, false, true, true, 0, R::Dispatch},     // so does a strike step
        {9, true, false, true, true, 0, R::TakeRepeat},    // the call/put switch does not
        {16, false, true, true, true, 0, R::Held},
        {0, false, false, true, true, 0, R::NotAHotKey},
        {16, false, false, false, false, 0, R::NotAHotKey},  // no panel
    };
    for (const auto& c : kCases) {
        HotKeyFacts facts;
        facts.command = c.command;
        facts.repeat = c.repeat;
        facts.held = c.held;
        facts.panelWindow = c.window;
        facts.panelOpen = c.open;
        facts.editMode = c.editMode;
        EXPECT_EQ(RouteHotKey(facts), c.route) << c.command << " repeat " << c.repeat << " edit " << c.editMode;
    }
}

}  // namespace
