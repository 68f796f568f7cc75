// The module's application object: keyboard interception, the opening and
// closing of keyboard order mode, and what the panel asks of its owner.
#pragma once

#include <windows.h>

#include <memory>

#include "afx/win_app.h"
#include "host/content_window_interfaces.h"
#include "panel/panel_owner.h"

class CDlgShortcutTrade;

class CZRTToolsApp : public CWinApp, public PanelOwner {
public:
    CZRTToolsApp();
    ~CZRTToolsApp() override;

    int ExitInstance() override;
    // TRUE when the message was consumed and the host must not dispatch it.
    BOOL PreTranslateMessage(MSG* msg) override;

    // Deletes the shortcut manager and lets go of the panel. Harmless twice.
    // While the panel is inside a handler (a question of its own may be open)
    // both wait until it has returned.
    void CleanUp();
    bool OpenKeyboardOrderMode(HWND owner);
    // Waits, as CleanUp does, while the panel is inside a handler.
    void CloseKeyboardOrderMode() override;
    void BroadcastShortcutSwitch(bool on);
    // Makes the shortcut manager unless there is one: the component's start.
    void CreateShortcutManager();

    CMngShortcut* ShortcutManager() override { return m_shortcutManager.get(); }
    bool IsKeyboardOrderModeOn() const override { return m_keyboardOrderMode; }

    // The panel's content window while keyboard order mode is on.
    Zenro::Utility::Handle<Zenro::Interface::ContentWindowI> m_panelWindow;

private:
    CDlgShortcutTrade* PanelDialog() const;
    // Whether the panel must not go now: the application object is calling
    // into it, or one of its windows' handlers runs further up the stack.
    bool PanelBusy() const;
    // Carries out a close or clean-up that had to wait, once the panel is free.
    void RunDeferred();
    void DoCleanUp();
    void DoCloseKeyboardOrderMode();

    // A call of the application object into the panel, for its duration.
    class PanelCall {
    public:
        explicit PanelCall(CZRTToolsApp& app) : m_app(app) { ++m_app.m_panelCalls; }
        ~PanelCall();
        PanelCall(const PanelCall&) = delete;
        PanelCall& operator=(const PanelCall&) = delete;

    private:
        CZRTToolsApp& m_app;
    };

    bool m_keyboardOrderMode = false;
    // Created when the component starts, deleted at clean-up; null before,
    // after, and when creation failed.
    std::unique_ptr<CMngShortcut> m_shortcutManager;
    int m_panelCalls = 0;
    bool m_closePending = false;
    bool m_cleanUpPending = false;
};

CZRTToolsApp& TheApp();
