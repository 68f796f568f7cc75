// zrt-terminal: boots the simulated terminal, shows its window, loads the
// modules named on the command line and runs the message loop the way the
// real host does, or runs a scenario through it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "afx/afx.h"
#include "latency_probe.h"
#include "main_window.h"
#include "model_location.h"
#include "module_loader.h"
#include "terminal/host.h"
#include "terminal/persistence.h"
#include "terminal/scenario.h"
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
    // Start-up, the loop and shutdown (terminal_app.cpp).
    static void Report(const std::wstring& text);  // on standard error
    bool Boot(const TerminalOptions& options);
    void Shutdown();
    // What the host does with every message of its loop; false on WM_QUIT.
    bool DispatchOne(MSG& msg);
    // A scenario's run (terminal_script.cpp). Handles every message waiting,
    // as the loop would.
    void Pump();
    // Runs the scenario's commands from m_scriptStart on.
    int RunScript();
    // Queues the answers the scenario gives first; false when one is not an answer.
    bool QueueStartAnswers();
    // The model file (terminal_model_file.cpp). Loads it; a person's first
    // run starts with the default hot keys, whether or not anything can be
    // kept. false when the trader chose not to run beside another terminal on
    // the same folder.
    bool LoadModel(const TerminalOptions& options);
    // A person's run (terminal_personal_ui.cpp): the host's own dialogs and
    // the menu.
    void ConnectPersonalUi();
    bool ShowLogin(const Json::Value& params);
    void ExecuteHostInstruction(const std::wstring& name, const Json::Value& params);
    // Ctrl+X: keyboard order mode on or off.
    void ToggleKeyboardOrderMode();
    // The panel goes beside the lists (unless it has a place of its own) and,
    // in a person's terminal, follows the contract selected in the market list.
    void PlacePanel(HWND panel);
    // The panel's width and heights, and the margin of the window's column.
    PanelColumn PanelColumnOf(HWND panel) const;
    // The main window's client area moved: the panel goes with it.
    void FollowMainWindow(const ScreenRect& before, const ScreenRect& after);
    // Saves the model (only when it changed, unless always); a failure is
    // told to the trader, a success after failures clears what was told.
    bool SaveModel(bool always = false);
    // Saves at once when the settings were written since the last look: the
    // parameter dialog's 确定, the panel's position, a module's record.
    void SaveWrittenSettings();
    void SaveFailed(const std::wstring& why);
    void SaveSucceeded();
    // The first failure in a message box, then the window's status line
    // until a save succeeds.
    void TellSaveFailure();

    std::unique_ptr<TerminalSession> m_session;
    Zenro::Utility::Handle<Zenro::Terminal::TerminalHost> m_host;
    std::unique_ptr<CMainWindow> m_window;
    std::unique_ptr<Zenro::Terminal::ModelFile> m_modelFile;
    bool m_scripted = false;
    std::vector<Zenro::Terminal::ScenarioCommand> m_script;
    size_t m_scriptStart = 0;
    ModelFolderLock m_folderLock;
    // The trader chose to run beside another terminal on the same folder.
    bool m_notSaving = false;
    bool m_refusedFolder = false;
    bool m_exiting = false;
    // Why the last save failed; empty while saves succeed.
    std::wstring m_saveFailure;
    bool m_failureTold = false;
    unsigned long long m_settingsRevision = 0;
    // Times the orders a key-down sends (延迟).
    LatencyProbe m_latency;
};
