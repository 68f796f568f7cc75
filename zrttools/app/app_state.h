// The state the application object holds for the rest of the module: the
// keyboard order mode and the one shortcut manager.
#pragma once

class CMngShortcut;

struct AppState {
    bool keyboardOrderMode = false;
    // Owned; created when the component starts, deleted at clean-up.
    CMngShortcut* shortcutManager = nullptr;
    // Switches keyboard order mode off: the panel's close button asks for it.
    void (*closeKeyboardOrderMode)() = nullptr;
};

// The module's one instance.
AppState& GetAppState();
