// Start-up, the loop and shutdown of the terminal program.
#include "terminal_app.h"

#include <iostream>

#include "frame_loop.h"
#include "keys/key_names.h"
#include "keys/key_state.h"
#include "keys/typing_keys.h"
#include "program_resources.h"
#include "screenshot.h"
#include "terminal/scenario.h"
#include "util/json_read.h"
#include "util/number_text.h"
#include "util/text_codec.h"
#include "window_dpi.h"
#include "window_driver.h"

using Zenro::Keys::CurrentModifierMask;
using Zenro::Keys::IsHostKey;
using Zenro::Keys::kModifierCtrl;
using Zenro::Utility::JsonText;
using Zenro::Utility::ReadLeadingInteger;
using Zenro::Utility::WideToUtf8;

namespace {

// The exit codes beyond a scenario's own: the last save failed, so the model
// is not kept; another terminal holds the folder and the trader chose not to run.
constexpr int kExitNotSaved = 3;
constexpr int kExitFolderInUse = 4;

// The caption's and the taskbar's icon: the program's own, at the sizes the
// system draws them. A program without it (a test's) keeps the default.
void ShowProgramIcon(HWND window)
{
    const struct {
        WPARAM which;
        int width;
        int height;
    } kSizes[] = {
        {ICON_BIG, SM_CXICON, SM_CYICON},
        {ICON_SMALL, SM_CXSMICON, SM_CYSMICON},
    };
    for (const auto& size : kSizes) {
        HANDLE icon = ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_TERMINAL), IMAGE_ICON,
                                   ::GetSystemMetrics(size.width), ::GetSystemMetrics(size.height), LR_SHARED);
        if (icon != nullptr)
            ::SendMessageW(window, WM_SETICON, size.which, reinterpret_cast<LPARAM>(icon));
    }
}

}  // namespace

void CTerminalApp::Report(const std::wstring& text)
{
    std::cerr << WideToUtf8(text) << std::endl;
}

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
            long long number = 0;
            ReadLeadingInteger(seed, number);
            options.seed = static_cast<unsigned>(number);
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
    ShowProgramIcon(m_window->m_hWnd);
    m_window->Follow(*m_host);
    m_window->SetClientMoved(
        [this](const ScreenRect& before, const ScreenRect& after) { FollowMainWindow(before, after); });
    m_pMainWnd = m_window.get();
    model.mainWindow = m_window->m_hWnd;
    // The face that draws the Chinese texts: on a machine that shows boxes it
    // says why.
    Json::Value font(Json::objectValue);
    font["face"] = JsonText(AfxGetUiFontChoice().face);
    font["chinese"] = AfxGetUiFontChoice().chinese;
    model.journal.Write("font", font);
    m_latency.Watch(model.exchange,
                    [this](long long order, double milliseconds) { m_window->SetLatency(order, milliseconds); });
    m_window->SetLiveMarket(!m_scripted);
    if (!m_scripted)
        ConnectPersonalUi();
    m_window->ShowWindow(m_window->ShowCommand());
    TellSaveFailure();

    for (const std::wstring& path : options.modules) {
        std::wstring error;
        if (!m_session->AddModule(path, error))
            Report(error);
    }
    // The host tells its modules its main window once they run.
    m_session->SetMainWindow(m_window->m_hWnd);
    m_window->ShowStartHints(!m_session->Modules().empty());
    return true;
}

bool CTerminalApp::DispatchOne(MSG& msg)
{
    if (msg.message == WM_QUIT)
        return false;
    // Orders this key-down sends are timed from here to the exchange's answer.
    const LatencyProbe::Handling timing(m_latency, msg);
    if (m_session->OfferToModules(msg))
        return true;
    // The host's own hot key switches keyboard order mode. The modifiers are
    // read only for a key that is the host's with Ctrl: under Wine each read
    // is a round trip.
    const auto key = static_cast<uint32_t>(msg.wParam);
    if (msg.message == WM_KEYDOWN && IsHostKey(key, kModifierCtrl) && IsHostKey(key, CurrentModifierMask())) {
        ToggleKeyboardOrderMode();
        return true;
    }
    if (!PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return true;
}

void CTerminalApp::Shutdown()
{
    if (m_session)
        m_session->StopModules();
    if (m_host) {
        m_latency.Stop(m_host->GetModel().exchange);
        m_host->GetModel().hostDialogs.clear();
    }
    if (m_window && m_window->m_hWnd != nullptr)
        m_window->DestroyWindow();
    m_host.Reset();
    m_session.reset();
}

int CTerminalApp::Main(const TerminalOptions& options)
{
    // Before the first window: the windows are laid out for their monitor.
    EnableDpiAwareness();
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
    if (m_window && m_window->m_hWnd != nullptr)
        m_window->KeepPlace();
    if (m_modelFile && !m_notSaving)
        SaveModel(true);
    Shutdown();
    if (code == 0 && !m_saveFailure.empty() && !m_notSaving)
        code = kExitNotSaved;
    return code;
}
