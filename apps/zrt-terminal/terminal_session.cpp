/*
 * Ties one host to its modal responder, the control library and the loaded modules for the life of
 * a session. The constructor installs process-wide hooks that lead back to the host, and the
 * destructor takes them down in a fixed order around the host's shutdown. In between, AddModule
 * loads and starts components, and OfferToModules shows their tools services each message of the
 * loop. Control handlers and modules report through the host's journal.
 */
#include "terminal_session.h"

#include <exception>
#include <string>
#include <vector>

#include "afx/afx.h"
#include "host/host_messages.h"
#include "host/service_names.h"
#include "hxctrls/host_access.h"
#include "shell_watch.h"
#include "util/json_read.h"

using Zenro::Utility::JsonText;

TerminalSession::TerminalSession(const Options& options)
{
    Zenro::Terminal::HostOptions hostOptions;
    hostOptions.seed = options.seed;
    m_host = Zenro::Terminal::TerminalHost::Create(hostOptions);
    if (options.journal != nullptr)
        m_host->GetJournal().SetStream(options.journal);
    m_responder = std::make_unique<TerminalResponder>(m_host->GetModel(), options.scripted);
    AfxSetModalResponder(m_responder.get());
    ZRUI_SetHost(m_host.Get());
    // The hooks below capture a plain pointer and so do not keep the host alive; the destructor
    // removes them before it shuts the host down.
    Zenro::Terminal::TerminalHost* host = m_host.Get();
    ZRUI_SetJournal([host](const std::string& ev, const ZruiJournalMembers& members) {
        std::vector<Zenro::Terminal::Journal::Member> line;
        line.reserve(members.size());
        for (const ZruiJournalMember& m : members) line.push_back({m.name, m.value});
        host->GetJournal().Write(ev, std::move(line));
    });
    // Links open in a browser only for a person; a scenario reads the journal.
    SetShellWatch(&m_host->GetJournal(), !options.scripted);
    // A window handler's failure is the host's to report.
    AfxSetWindowFailureHook([host](HWND, UINT message, const std::string& what) {
        Json::Value line(Json::objectValue);
        line["routine"] = "host";
        line["message"] = static_cast<Json::UInt>(message);
        line["text"] = "window message " + std::to_string(message) + ": a handler failed: " + what;
        host->GetJournal().Write("log", line);
    });
}

TerminalSession::~TerminalSession()
{
    // The modules stop first, while the responder and the journal hooks are still in place for
    // whatever a component asks or reports as it stops.
    StopModules();
    AfxSetModalResponder(nullptr);
    AfxSetWindowFailureHook(nullptr);
    ZRUI_SetJournal(nullptr);
    // The host lets go of what the modules gave it (their windows, handlers
    // and services) while the control library still reaches it, and before
    // their code goes: an object released after its module is unloaded has no
    // code to run.
    m_host->Shutdown();
    ZRUI_SetHost(nullptr);
    for (LoadedModule& module : m_modules) UnloadModule(module);
    m_modules.clear();
    SetShellWatch(nullptr, false);
}

bool TerminalSession::AddModule(const std::wstring& path, std::wstring& error)
{
    // A module that fails to load never enters m_modules, so only loaded ones are stopped and
    // unloaded later.
    LoadedModule module = LoadModule(path, m_host.Get());
    if (!module.ok()) {
        error = module.error;
        Json::Value line(Json::objectValue);
        line["routine"] = "host";
        line["text"] = JsonText(error);
        m_host->GetJournal().Write("log", line);
        return false;
    }
    const bool started = module.component->Start();
    // Kept either way: it is stopped and unloaded with the others.
    m_modules.push_back(std::move(module));
    // Looked up even after a failed start, because the component may have registered its service
    // before it failed.
    m_tools = ToolsServices();
    if (!started)
        error = path + L": the component did not start";
    return started;
}

void TerminalSession::SetMainWindow(HWND window)
{
    // Set before the message goes out, so a receiver that looks in the model already finds the
    // window. Narrowing the handle to int keeps its value, as Windows handles have only 32
    // significant bits even in a 64-bit process.
    m_host->GetModel().mainWindow = window;
    m_host->Normal().Send(Zenro::Kernel::MSG_MAIN_WINDOW,
                          Json::Value(static_cast<int>(reinterpret_cast<intptr_t>(window))), nullptr);
}

std::vector<Zenro::Utility::Handle<Zenro::Interface::ZRTI>> TerminalSession::ToolsServices() const
{
    std::vector<Zenro::Utility::Handle<Zenro::Interface::ZRTI>> tools;
    Zenro::Utility::Handle<Zenro::Interface::ZRTI> service(
        m_host->Api().GetService(Zenro::ServiceName::kZenroTools, 1));
    if (!service.IsEmpty())
        tools.push_back(service);
    return tools;
}

bool TerminalSession::OfferToModules(MSG& msg)
{
    // The first service to take the message ends the search; one that throws a std::exception is
    // journalled and the next is still asked.
    for (const auto& tools : m_tools) {
        try {
            if (tools->PreTranslateMessage(&msg))
                return true;
        } catch (const std::exception& e) {
            Json::Value line(Json::objectValue);
            line["routine"] = "host";
            line["text"] = std::string("the tools service's message filter failed: ") + e.what();
            m_host->GetJournal().Write("log", line);
        }
    }
    return false;
}

void TerminalSession::StopModules()
{
    if (m_stopped)
        return;
    // Set before any component is stopped, so a call made from within Stop, or the destructor's
    // later one, returns at once.
    m_stopped = true;
    // These handles point into module code, so they are let go well before the modules are
    // unloaded.
    m_tools.clear();
    for (LoadedModule& module : m_modules)
        if (!module.component.IsEmpty())
            module.component->Stop();
}
