// zrt-terminal: boots the simulated terminal, shows its window, loads the
// modules named on the command line and runs the message loop the way the
// real host does, or runs a scenario through it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "afx/afx.h"
#include "main_window.h"
#include "module_loader.h"
#include "terminal/host.h"
#include "terminal/persistence.h"
#include "terminal_session.h"

struct TerminalOptions {
    std::vector<std::wstring> modules;
    std::wstring script;      // run this scenario, then exit
    std::wstring screenshot;  // save the screen here before exiting
    std::wstring model;       // the model file to load and save (a person's run: %APPDATA%\zrt-terminal\model.json)
    unsigned seed = 1;
};

// Reads the command line; false with a message for a bad one.
bool ParseTerminalOptions(const std::vector<std::wstring>& args, TerminalOptions& options, std::wstring& error);

class CTerminalApp : public CWinApp {
public:
    // The process's exit code.
    int Main(const TerminalOptions& options);

private:
    bool Boot(const TerminalOptions& options);
    void Shutdown();
    // What the host does with every message of its loop; false on WM_QUIT.
    bool DispatchOne(MSG& msg);
    // Handles every message waiting, as the loop would.
    void Pump();
    int RunScript(const std::wstring& path);
    // Loads the model file; a person's first run starts with the default hot keys.
    void LoadModel(const TerminalOptions& options);
    // The host's own dialogs and the menu, for a person's run.
    void ConnectPersonalUi();
    bool ShowLogin(const Json::Value& params);
    void ExecuteHostInstruction(const std::wstring& name, const Json::Value& params);
    // Ctrl+X: keyboard order mode on or off.
    void ToggleKeyboardOrderMode();
    // The panel goes beside the lists (unless it has a place of its own) and,
    // in a person's terminal, follows the contract selected in the market list.
    void PlacePanel(HWND panel);
    void SaveModel();

    std::unique_ptr<TerminalSession> m_session;
    Zenro::Utility::Handle<Zenro::Terminal::TerminalHost> m_host;
    std::unique_ptr<CMainWindow> m_window;
    std::unique_ptr<Zenro::Terminal::ModelFile> m_modelFile;
    bool m_scripted = false;
    // The key-down the loop is handling, for the orders it sends.
    bool m_inKeyDown = false;
    LARGE_INTEGER m_keyDownAt = {};
};
