// What the panel needs of the one that opens it: the shortcut manager, whether
// keyboard order mode is on, and the close of that mode. The panel is handed
// its owner when it is made and keeps no other way to it.
#pragma once

class CMngShortcut;

class PanelOwner {
public:
    virtual ~PanelOwner() = default;

    // Null before the component has started and after clean-up.
    virtual CMngShortcut* ShortcutManager() = 0;
    virtual bool IsKeyboardOrderModeOn() const = 0;
    // The close button's request. Asked from inside the panel's own handler,
    // so the owner may carry it out only once that handler has returned.
    virtual void CloseKeyboardOrderMode() = 0;
};
