#include "terminal_app.h"

#include <cwchar>
#include <exception>
#include <iostream>

#include "frame_loop.h"
#include "help_window.h"
#include "host/instruction_names.h"
#include "host/setting_names.h"
#include "login_dialog.h"
#include "model_location.h"
#include "screenshot.h"
#include "settings_dialog.h"
#include "terminal/first_run.h"
#include "terminal/login.h"
#include "terminal/scenario_runner.h"
#include "util/json_read.h"
#include "util/text_codec.h"
#include "window_driver.h"

namespace {

namespace ZI = Zenro::Interface;
using Zenro::Utility::Handle;

// The exit codes beyond a scenario's own: the last save failed, so the model
// is not kept; another terminal holds the folder and the trader chose not to run.
constexpr int kExitNotSaved = 3;
constexpr int kExitFolderInUse = 4;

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
    m_scripted = !options.script.empty();
    Zenro::Terminal::Model& model = m_host->GetModel();
    if (m_scripted && !QueueStartAnswers())
        return false;
    if (!LoadModel(options)) {
        m_refusedFolder = true;
        return false;
    }

    m_window = std::make_unique<CMainWindow>(model);
    if (!m_window->Create()) {
        Report(L"cannot create the terminal's window");
        return false;
    }
    m_window->Follow(*m_host);
    m_pMainWnd = m_window.get();
    model.mainWindow = m_window->m_hWnd;
    // The face that draws the Chinese texts: on a machine that shows boxes it
    // says why.
    Json::Value font(Json::objectValue);
    font["face"] = JsonText(AfxGetUiFontChoice().face);
    font["chinese"] = AfxGetUiFontChoice().chinese;
    model.journal.Write("font", font);
    model.exchange.SetAnswerObserver([this](const Json::Value& answer) {
        if (!m_inKeyDown || GetJsonInt(answer, L"ErrorCode", -1) != 0)
            return;
        LARGE_INTEGER now, frequency;
        ::QueryPerformanceCounter(&now);
        ::QueryPerformanceFrequency(&frequency);
        const double ms =
            1000.0 * static_cast<double>(now.QuadPart - m_keyDownAt.QuadPart) / static_cast<double>(frequency.QuadPart);
        m_window->SetLatency(std::wcstoll(GetJsonString(answer, L"159", L"").c_str(), nullptr, 10), ms);
    });
    m_window->SetLiveMarket(!m_scripted);
    if (!m_scripted)
        ConnectPersonalUi();
    m_window->ShowWindow(SW_SHOW);
    TellSaveFailure();

    for (const std::wstring& path : options.modules) {
        std::wstring error;
        if (!m_session->AddModule(path, error))
            Report(error);
    }
    // The host tells its modules its main window once they run.
    m_session->SetMainWindow(m_window->m_hWnd);
    return true;
}

bool CTerminalApp::LoadModel(const TerminalOptions& options)
{
    Zenro::Terminal::Model& model = m_host->GetModel();
    std::filesystem::path path = std::filesystem::path(options.model);
    std::wstring unusable;
    // A scenario starts from an empty model unless it names one, so it plays
    // the same every time.
    if (path.empty() && !m_scripted)
        path = DefaultModelPath(unusable);
    if (!path.empty() && !MakeModelFolder(path, unusable))
        path.clear();
    if (path.empty()) {
        // Nothing can be kept, yet a first run still trades with the default keys.
        if (!m_scripted)
            Zenro::Terminal::WriteFirstRunSettings(model);
        if (!unusable.empty())
            SaveFailed(unusable);
        return true;
    }
    if (!m_folderLock.Acquire(path)) {
        const std::wstring folder = path.parent_path().wstring();
        const int answer = m_session->Responder().MessageBox(
            nullptr,
            L"The folder " + folder +
                L" is in use by another terminal: both saving there, each would overwrite the other's model.\n"
                L"Yes runs this terminal without saving anything; No quits.",
            L"zrt-terminal", MB_YESNO | MB_ICONWARNING);
        if (answer != IDYES) {
            Report(L"the folder " + folder + L" is in use by another terminal; not started");
            return false;
        }
        m_notSaving = true;
        m_failureTold = true;
        SaveFailed(L"the folder " + folder + L" is in use by another terminal");
    }
    m_modelFile = std::make_unique<Zenro::Terminal::ModelFile>(path);
    std::wstring error;
    const auto loaded = m_modelFile->Load(model, error);
    if (loaded == Zenro::Terminal::ModelFile::LoadResult::Damaged) {
        Report(error);
        // A person does not read standard error.
        if (!m_scripted)
            AfxUiMessageBox(nullptr, error, L"zrt-terminal", MB_OK | MB_ICONWARNING);
        m_failureTold = true;
        SaveFailed(L"the model file " + path.wstring() + L" is damaged and left as it was");
    }
    if (loaded == Zenro::Terminal::ModelFile::LoadResult::Missing && !m_scripted)
        Zenro::Terminal::WriteFirstRunSettings(model);
    m_settingsRevision = model.settings.Revision();
    return true;
}

void CTerminalApp::ConnectPersonalUi()
{
    Zenro::Terminal::Model& model = m_host->GetModel();
    model.hostDialogs[kShowLoginInstruct] = [this](const Json::Value& params) { return ShowLogin(params); };
    model.hostDialogs[kOpenParaConfigInstruct] = [this](const Json::Value& params) {
        const bool confirmed = ShowSettingsDialog(m_window->m_hWnd, m_host->GetModel(), params);
        // 确定 is kept at once: a crash right after it loses nothing.
        if (confirmed)
            SaveWrittenSettings();
        return confirmed;
    };
    CMainWindow::Commands commands;
    Json::Value mainLogin(Json::objectValue);
    mainLogin["MainLogin"] = "1";
    commands.login = [this, mainLogin] { ExecuteHostInstruction(kShowLoginInstruct, mainLogin); };
    commands.logout = [this] {
        m_host->GetModel().exchange.Logout(Json::Value());
        SaveModel();
    };
    Json::Value page(Json::objectValue);
    page["MainTab"] = 1003;
    page["SubTab"] = 4;
    commands.settings = [this, page] { ExecuteHostInstruction(kOpenParaConfigInstruct, page); };
    commands.help = [this] {
        ShowHotKeyHelp(m_window->m_hWnd, m_host->GetModel().settings.Record(kShortcutSettingsName));
    };
    m_window->SetCommands(commands);
    m_window->SetIdle([this] { SaveModel(); });
}

bool CTerminalApp::ShowLogin(const Json::Value& params)
{
    Zenro::Terminal::Model& model = m_host->GetModel();
    Zenro::Terminal::LoginForm form = Zenro::Terminal::FormFor(model);
    const bool done =
        RunLoginDialog(m_window->m_hWnd, model.journal, form, [&](const Zenro::Terminal::LoginForm& filled) {
            std::wstring error;
            return Zenro::Terminal::LogIn(model, filled, params, error) ? std::wstring() : error;
        });
    m_window->Refresh();
    if (done)
        SaveModel();
    return done;
}

void CTerminalApp::ExecuteHostInstruction(const std::wstring& name, const Json::Value& params)
{
    Handle<ZI::InstructSvcI> instructions(m_host->Api().GetService(Zenro::ServiceName::kInstruct, 1));
    if (!instructions.IsEmpty())
        instructions->Execute(name, params, Json::Value());
}

void CTerminalApp::ToggleKeyboardOrderMode()
{
    const HWND before = WindowDriver::FindPanel();
    const bool wasShown = before != nullptr && ::IsWindowVisible(before);
    ExecuteHostInstruction(kOpenShortcutTradeInstruct, Json::Value());
    const HWND panel = WindowDriver::FindPanel();
    if (!wasShown && panel != nullptr && ::IsWindowVisible(panel))
        PlacePanel(panel);
}

void CTerminalApp::PlacePanel(HWND panel)
{
    Zenro::Terminal::Model& model = m_host->GetModel();
    std::wstring saved;
    if (!model.settings.Text(kPanelPositionSetting, saved) || saved.empty()) {
        const POINT place = m_window->PanelPlace();
        ::SetWindowPos(panel, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // A scenario chooses its contract itself.
    if (m_scripted)
        return;
    const std::wstring contract = m_window->SelectedContract();
    std::wstring error;
    if (!contract.empty())
        model.LinkStock(contract, Json::Value(Json::objectValue), error);
}

bool CTerminalApp::SaveModel(bool always)
{
    if (!m_modelFile || m_notSaving)
        return !m_notSaving;
    std::wstring error;
    Zenro::Terminal::Model& model = m_host->GetModel();
    const bool saved = always ? m_modelFile->Save(model, error) : m_modelFile->SaveIfChanged(model, error);
    m_settingsRevision = model.settings.Revision();
    if (saved)
        SaveSucceeded();
    else
        SaveFailed(error);
    return saved;
}

void CTerminalApp::SaveWrittenSettings()
{
    if (m_modelFile && m_host->GetModel().settings.Revision() != m_settingsRevision)
        SaveModel();
}

void CTerminalApp::SaveFailed(const std::wstring& why)
{
    const bool changed = why != m_saveFailure;
    m_saveFailure = why;
    if (changed)
        Report(L"the model is not kept: " + why);
    TellSaveFailure();
}

void CTerminalApp::SaveSucceeded()
{
    if (m_saveFailure.empty())
        return;
    m_saveFailure.clear();
    m_failureTold = false;
    SetStatus(std::wstring());
}

void CTerminalApp::TellSaveFailure()
{
    // Before the window is made, the telling waits for it.
    if (m_saveFailure.empty() || !m_window || m_window->m_hWnd == nullptr || m_exiting)
        return;
    if (!m_failureTold) {
        m_failureTold = true;
        m_session->Responder().MessageBox(m_window->m_hWnd,
                                          L"The terminal cannot save its model: " + m_saveFailure +
                                              L".\nNothing is being kept. The hot keys and the session go on from "
                                              L"memory; what changes from now on is lost when the terminal closes.",
                                          L"zrt-terminal", MB_OK | MB_ICONWARNING);
    }
    SetStatus(L"Nothing is being kept: " + m_saveFailure);
}

void CTerminalApp::SetStatus(const std::wstring& text)
{
    if (!m_window || m_window->Status() == text)
        return;
    m_window->SetStatus(text);
    Json::Value line(Json::objectValue);
    line["text"] = JsonText(text);
    m_host->GetModel().journal.Write("status", line);
}

bool CTerminalApp::DispatchOne(MSG& msg)
{
    if (msg.message == WM_QUIT)
        return false;
    // Orders this key-down sends are timed from here to the exchange's answer.
    struct KeyDownScope {
        bool& flag;
        ~KeyDownScope() { flag = false; }
    } keyDown{m_inKeyDown};
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        ::QueryPerformanceCounter(&m_keyDownAt);
        m_inKeyDown = true;
    }
    if (m_session->OfferToModules(msg))
        return true;
    // The host's own hot key: Ctrl+X switches keyboard order mode.
    if (msg.message == WM_KEYDOWN && msg.wParam == 'X' && (::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        ToggleKeyboardOrderMode();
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
    SaveWrittenSettings();
    // The lists follow the host's notices at the next frame, not here: a
    // scenario pumps several times for every key it presses.
}

int CTerminalApp::RunScript()
{
    WindowDriver driver(*m_host, [this] { Pump(); });
    Zenro::Terminal::ScenarioRunner runner(*m_host, [&driver](const Zenro::Terminal::ScenarioCommand& c,
                                                              std::wstring& why) { return driver.Execute(c, why); });
    for (size_t i = m_scriptStart; i < m_script.size(); ++i) {
        const Zenro::Terminal::ScenarioCommand& command = m_script[i];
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

bool CTerminalApp::QueueStartAnswers()
{
    // The answers a scenario queues before anything else answer the questions
    // the terminal asks while it starts (another terminal on the model's folder).
    Zenro::Terminal::ScenarioRunner runner(*m_host);
    for (; m_scriptStart < m_script.size() && m_script[m_scriptStart].name == "answer"; ++m_scriptStart) {
        const Zenro::Terminal::ScenarioCommand& command = m_script[m_scriptStart];
        std::wstring why;
        if (!runner.Execute(command, why)) {
            std::cerr << command.file << ":" << command.line << ": " << WideToUtf8(why) << std::endl;
            return false;
        }
    }
    return true;
}

void CTerminalApp::Shutdown()
{
    if (m_session)
        m_session->StopModules();
    if (m_host) {
        m_host->GetModel().exchange.SetAnswerObserver(nullptr);
        m_host->GetModel().hostDialogs.clear();
    }
    if (m_window && m_window->m_hWnd != nullptr)
        m_window->DestroyWindow();
    m_host.Reset();
    m_session.reset();
}

int CTerminalApp::Main(const TerminalOptions& options)
{
    if (!options.script.empty()) {
        Zenro::Terminal::ScenarioError error;
        if (!Zenro::Terminal::ParseScenarioFile(WideToUtf8(options.script), m_script, error)) {
            std::cerr << error.Text() << std::endl;
            return 2;
        }
    }
    if (!Boot(options)) {
        Shutdown();
        return m_refusedFolder ? kExitFolderInUse : 1;
    }
    int code = 0;
    if (!options.script.empty()) {
        code = RunScript();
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
        // Paced by frames: a flood of quotes paints the windows once a frame.
        FrameLoop loop;
        MSG msg;
        while (loop.Next(msg)) {
            if (!DispatchOne(msg))
                break;
            SaveWrittenSettings();
        }
    }
    // The last save's failure is told by the exit code: the window is gone,
    // or about to go.
    m_exiting = true;
    if (m_modelFile && !m_notSaving)
        SaveModel(true);
    Shutdown();
    if (code == 0 && !m_saveFailure.empty() && !m_notSaving)
        code = kExitNotSaved;
    return code;
}
