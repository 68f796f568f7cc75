// A scenario run through the terminal's loop.
#include "terminal_app.h"

#include <iostream>

#include "terminal/scenario_runner.h"
#include "util/text_codec.h"
#include "window_driver.h"

using Zenro::Utility::WideToUtf8;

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
    WindowDriver driver(
        *m_host, [this] { Pump(); }, m_window.get());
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
