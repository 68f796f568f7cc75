// The state the application object holds for the rest of the module: the
// keyboard order mode and the one shortcut manager.
#pragma once

#include <memory>

class CMngShortcut;

struct AppState {
    AppState();
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    bool keyboardOrderMode = false;
    // Created when the component starts, deleted at clean-up; null before,
    // after, and when creation failed.
    std::unique_ptr<CMngShortcut> shortcutManager;
    // Switches keyboard order mode off: the panel's close button asks for it.
    void (*closeKeyboardOrderMode)() = nullptr;
};

// The module's one instance.
AppState& GetAppState();
