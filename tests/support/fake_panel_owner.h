// The panel's owner as the application object is to it: it holds the shortcut
// manager and the mode, and a close request switches the mode off and is
// counted.
#pragma once

#include <memory>

#include "panel/panel_owner.h"
#include "shortcut/cmng_shortcut.h"

class FakePanelOwner : public PanelOwner {
public:
    CMngShortcut* ShortcutManager() override { return shortcutManager.get(); }
    bool IsKeyboardOrderModeOn() const override { return keyboardOrderMode; }
    void CloseKeyboardOrderMode() override
    {
        ++closeRequests;
        keyboardOrderMode = false;
    }

    std::unique_ptr<CMngShortcut> shortcutManager = std::make_unique<CMngShortcut>();
    bool keyboardOrderMode = false;
    int closeRequests = 0;
};
