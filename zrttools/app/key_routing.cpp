/*
 * Sorts a key-down by checks in a fixed order: no command or panel window first, then the repeat,
 * and only then the latch.
 */
#include "app/key_routing.h"

#include "keys/action_ids.h"

using Zenro::Keys::ActsInEditMode;
using Zenro::Keys::RepeatsWhileHeld;

HotKeyRoute RouteHotKey(const HotKeyFacts& facts)
{
    if (facts.command <= 0 || !facts.panelWindow)
        return HotKeyRoute::NotAHotKey;
    if (facts.repeat && !RepeatsWhileHeld(facts.command)) {
        // In edit mode 0 an open panel takes the repeat whatever the command.
        const bool panelTakes = facts.panelOpen && (facts.editMode == 0 || ActsInEditMode(facts.command));
        return panelTakes ? HotKeyRoute::TakeRepeat : HotKeyRoute::PassRepeat;
    }
    return facts.held ? HotKeyRoute::Held : HotKeyRoute::Dispatch;
}
