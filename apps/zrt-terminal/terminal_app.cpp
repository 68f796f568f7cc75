#include "terminal_app.h"

#include <cwchar>
#include <exception>
#include <iostream>

#include "screenshot.h"
#include "settings_dialog.h"
#include "terminal/scenario_runner.h"
#include "util/json_read.h"
#include "util/text_codec.h"
#include "window_driver.h"

namespace {

namespace ZI = Zenro::Interface;
using Zenro::Utility::Handle;


void Report(const std::wstring& text)
{
    std::cerr << WideToUtf8(text) << std::endl;
}

}  // namespace

bool ParseTerminalOptions(const std::vector<std::wstring>& args, TerminalOptions& options, std::wstring& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::wstring& a = args[i];
        auto value = [&](std::wstring& out) {
            if (i + 1 >= args.size()) {
                error = a + L" needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == L"--script") {
            if (!value(options.script))
                return false;
        } else if (a == L"--screenshot") {
            if (!value(options.screenshot))
                return false;
        } else if (a == L"--model") {
            if (!value(options.model))
                return false;
        } else if (a == L"--seed") {
            std::wstring seed;
            if (!value(seed))
                return false;
            options.seed = static_cast<unsigned>(std::wcstoul(seed.c_str(), nullptr, 10));
        } else if (a.rfind(L"--", 0) == 0) {
            error = L"unknown option " + a;
            return false;
        } else {
            options.modules.push_back(a);
        }
    }
    if (options.modules.empty())
        options.modules.push_back(L"ZRTTools.dll");
    return true;
}

bool CTerminalApp::Boot(const TerminalOptions& options)
{
    TerminalSession::Options sessionOptions;
    sessionOptions.seed = options.seed;
    sessionOptions.scripted = !options.script.empty();
    sessionOptions.journal = &std::cout;
    m_session = std::make_unique<TerminalSession>(sessionOptions);
    m_host = m_session->HostHandle();
    Zenro::Terminal::Model& model = m_host->GetModel();
    if (!options.model.empty()) {
        m_modelFile = std::make_unique<Zenro::Terminal::ModelFile>(std::filesystem::path(options.model));
        std::wstring error;
        if (m_modelFile->Load(model, error) == Zenro::Terminal::ModelFile::LoadResult::Damaged)
            Report(error);
    }

    m_window = std::make_unique<CMainWindow>(model);
    if (!m_window->Create()) {
        Report(L"cannot create the terminal's window");
        return false;
    }
    m_pMainWnd = m_window.get();
    model.mainWindow = m_window->m_hWnd;
    m_window->SetLiveMarket(options.script.empty());
    m_window->ShowWindow(SW_SHOW);

    for (const std::wstring& path : options.modules) {
        std::wstring error;
        if (!m_session->AddModule(path, error))
            Report(error);
    }
    // The host tells its modules its main window once they run.
    m_session->SetMainWindow(m_window->m_hWnd);
    FindToolsServices();
    return true;
}

void CTerminalApp::FindToolsServices()
{
    m_tools = m_session->ToolsServices();
}

bool CTerminalApp::DispatchOne(MSG& msg)
{
    if (msg.message == WM_QUIT)
        return false;
    for (const auto& tools : m_tools) {
        // A module's failure ends at the host's boundary, journalled as the
        // message centres journal theirs; the message goes on as if untaken.
        try {
            if (tools->PreTranslateMessage(&msg))
                return true;
        } catch (const std::exception& e) {
            Json::Value line(Json::objectValue);
            line["routine"] = "host";
            line["text"] = std::string("the tools service's message filter failed: ") + e.what();
            m_host->GetModel().journal.Write("log", line);
        }
    }
    // The host's own hot key: Ctrl+X switches keyboard order mode.
    if (msg.message == WM_KEYDOWN && msg.wParam == 'X' && (::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        Handle<ZI::InstructSvcI> instructions(m_host->Api().GetService(Zenro::ServiceName::kInstruct, 1));
        if (!instructions.IsEmpty())
            instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
        return true;
    }
    if (!PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return true;
}

void CTerminalApp::Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!DispatchOne(msg)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
    }
    // The window follows the model on its timer, not here: a scenario pumps
    // several times for every key it presses.
}

int CTerminalApp::RunScript(const std::wstring& path)
{
    std::vector<Zenro::Terminal::ScenarioCommand> commands;
    Zenro::Terminal::ScenarioError error;
    if (!Zenro::Terminal::ParseScenarioFile(WideToUtf8(path), commands, error)) {
        std::cerr << error.Text() << std::endl;
        return 2;
    }
    WindowDriver driver(*m_host, [this] { Pump(); });
    Zenro::Terminal::ScenarioRunner runner(*m_host, [&driver](const Zenro::Terminal::ScenarioCommand& c,
                                                              std::wstring& why) { return driver.Execute(c, why); });
    for (const Zenro::Terminal::ScenarioCommand& command : commands) {
        std::wstring why;
        const bool ok = runner.Execute(command, why);
        Pump();
        if (!ok) {
            std::cerr << command.file << ":" << command.line << ": " << WideToUtf8(why) << std::endl;
            return 1;
        }
    }
    return 0;
}

void CTerminalApp::Shutdown()
{
    if (m_session)
        m_session->StopModules();
    m_tools.clear();
    if (m_window && m_window->m_hWnd != nullptr)
        m_window->DestroyWindow();
    m_host.Reset();
    m_session.reset();
}

int CTerminalApp::Main(const TerminalOptions& options)
{
    if (!Boot(options)) {
        Shutdown();
        return 1;
    }
    int code = 0;
    if (!options.script.empty()) {
        code = RunScript(options.script);
        Pump();
        // Paint everything now, and let Wine put it on the screen, which it
        // does while it processes messages.
        if (m_window) {
            m_window->Refresh();
            ::RedrawWindow(m_window->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
        if (HWND panel = WindowDriver::FindPanel())
            ::RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        ::Sleep(200);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchOne(msg);
        if (!options.screenshot.empty() && !SaveScreenshot(options.screenshot))
            Report(L"cannot save the screenshot " + options.screenshot);
    } else {
        // A person's terminal shows its own dialogs for the host's instructions.
        m_host->GetModel().hostDialogs[L"OpenParaConfig"] = [this](const Json::Value& params) {
            return ShowSettingsDialog(m_window->m_hWnd, m_host->GetModel(), params);
        };
        MSG msg;
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (!DispatchOne(msg))
                break;
        }
    }
    if (m_modelFile) {
        std::wstring error;
        if (!m_modelFile->Save(m_host->GetModel(), error))
            Report(error);
    }
    Shutdown();
    return code;
}
