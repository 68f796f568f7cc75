// Carries out scenario commands against a host: the model commands here, the
// window commands through the terminal program's handler.
#pragma once

#include <chrono>

#include <functional>
#include <string>
#include <vector>

#include "terminal/host.h"
#include "terminal/scenario.h"

namespace Zenro {
namespace Terminal {

// Runs one window command (instruct, select, key, hold, type, click, dblclick,
// focus, show); false with a reason when it could not.
using WindowCommandHandler = std::function<bool(const ScenarioCommand& command, std::wstring& error)>;

class ScenarioRunner {
public:
    explicit ScenarioRunner(TerminalHost& host, WindowCommandHandler windows = WindowCommandHandler())
        : m_host(host), m_windows(std::move(windows))
    {
    }

    // Stops at the first command that fails; error names its file and line.
    bool Run(const std::vector<ScenarioCommand>& commands, ScenarioError& error);
    bool Execute(const ScenarioCommand& command, std::wstring& error);

private:
    bool ExecuteModel(const ScenarioCommand& command, std::wstring& error);

    TerminalHost& m_host;
    WindowCommandHandler m_windows;
    std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
};

}  // namespace Terminal
}  // namespace Zenro
