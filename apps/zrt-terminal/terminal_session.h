// One session of the simulated terminal with its modules: the host, the modal
// responder and the control library connected to it, the modules loaded and
// started, and, when the session ends, the shutdown in the order the host
// needs. The terminal program, the integration tests and the benchmarks all
// start and stop the terminal through it.
#pragma once

#include <windows.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "module_loader.h"
#include "terminal/host.h"
#include "terminal_responder.h"

class TerminalSession {
public:
    struct Options {
        unsigned seed = 1;
        // Scripted: questions take the queued answers and links are only
        // journalled; otherwise real dialogs, and links open in a browser.
        bool scripted = true;
        std::ostream* journal = nullptr;
    };
    explicit TerminalSession(const Options& options);
    // Stops the modules, lets the host release what they gave it while the
    // control library can still reach it, and only then unloads their code.
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    Zenro::Terminal::TerminalHost& Host() { return *m_host; }
    Zenro::Utility::Handle<Zenro::Terminal::TerminalHost> HostHandle() const { return m_host; }
    TerminalResponder& Responder() { return *m_responder; }

    // Loads and starts a module; false with what went wrong. A module that
    // does not load is journalled as the host's failure.
    bool AddModule(const std::wstring& path, std::wstring& error);
    const std::vector<LoadedModule>& Modules() const { return m_modules; }
    // The host's main window, told to the modules (message 10000014).
    void SetMainWindow(HWND window);
    // The tools services the modules registered, in their order.
    std::vector<Zenro::Utility::Handle<Zenro::Interface::ZRTI>> ToolsServices() const;
    // Offers a message of the host's loop to the modules' tools services, as
    // the terminal's loop does before it dispatches; true when one took it. A
    // module's failure ends here, journalled as the host's, and the message
    // goes on as if untaken.
    bool OfferToModules(MSG& msg);
    // Stops the modules now; the destructor then only finishes the shutdown.
    void StopModules();

private:
    Zenro::Utility::Handle<Zenro::Terminal::TerminalHost> m_host;
    std::unique_ptr<TerminalResponder> m_responder;
    std::vector<LoadedModule> m_modules;
    // The tools services, found again whenever a module starts.
    std::vector<Zenro::Utility::Handle<Zenro::Interface::ZRTI>> m_tools;
    bool m_stopped = false;
};
