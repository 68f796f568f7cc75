// The module's application object: keyboard interception and the opening
// and closing of keyboard order mode.
#pragma once

#include <windows.h>

#include "afx/win_app.h"
#include "host/content_window.h"

class CDlgShortcutTrade;

class CZRTToolsApp : public CWinApp {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;
    // TRUE when the message was consumed and the host must not dispatch it.
    BOOL PreTranslateMessage(MSG* msg) override;

    // Deletes the shortcut manager and lets go of the panel. Harmless twice.
    void CleanUp();
    bool OpenKeyboardOrderMode(HWND owner);
    void CloseKeyboardOrderMode();
    void BroadcastShortcutSwitch(bool on);

    // The panel's content window while keyboard order mode is on.
    Zenro::Utility::Handle<Zenro::Interface::ContentWindowI> m_panelWindow;

private:
    CDlgShortcutTrade* PanelDialog() const;
};

CZRTToolsApp& TheApp();
