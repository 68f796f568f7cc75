// What the keyboard interception does with a key-down, decided from plain
// facts, without a window: which key-downs are looked up as hot keys, and
// what happens to one that is.
#pragma once

#include <cstdint>

#include "keys/typing_keys.h"

struct HotKeyFacts {
    int32_t command = 0;       // the table's answer, 0 for none
    bool repeat = false;       // bit 30: the key was down already
    bool held = false;         // the key-held latch
    bool panelWindow = false;  // the panel's content window exists
    bool panelOpen = false;    // and its dialog has its window
    int editMode = 0;          // the panel's mode, when it is open
};

enum class HotKeyRoute {
    NotAHotKey,  // no command, or no panel to take it: on as any other message
    TakeRepeat,  // an auto-repeat of a once-per-press action the panel would take: taken, nothing fires
    PassRepeat,  // the same for a key edit mode passes on, or without a panel window: on to the host
    Dispatch,    // a new press, or a step's repeat: to the panel's dispatcher
    Held,        // the latch is set: on as any other message
};

// Only a new press fires an action that is not a step; an auto-repeat belongs
// to the press that fired already.
HotKeyRoute RouteHotKey(const HotKeyFacts& facts);
