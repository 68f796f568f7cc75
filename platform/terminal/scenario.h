// Scenario files: one command a line, '#' starts a comment, JSON inline.
// The parser knows every command and the shape of its arguments; the runner
// (scenario_runner.h) carries them out.
#pragma once

#include <json/value.h>

#include <string>
#include <vector>

namespace Zenro {
namespace Terminal {

struct ScenarioCommand {
    std::string file;
    int line = 0;
    std::string name;
    // The word, number and rest-of-line arguments in order, as texts.
    std::vector<std::wstring> args;
    // The inline JSON argument; null when the command has none.
    Json::Value json;
    bool hasJson = false;
};

struct ScenarioError {
    std::string file;
    int line = 0;
    std::string message;
    // "file:line: message".
    std::string Text() const;
};

// Commands that need the terminal program's windows.
bool IsWindowCommand(const std::string& name);

// Parses the whole text; on the first bad line answers false with error set
// and commands holding the lines before it.
bool ParseScenario(const std::string& text, const std::string& file, std::vector<ScenarioCommand>& commands,
                   ScenarioError& error);
bool ParseScenarioFile(const std::string& path, std::vector<ScenarioCommand>& commands, ScenarioError& error);

}  // namespace Terminal
}  // namespace Zenro
