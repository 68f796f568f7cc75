// Scenario files: whatever a file holds, the parser answers commands or an error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "terminal/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<Zenro::Terminal::ScenarioCommand> commands;
    Zenro::Terminal::ScenarioError error;
    Zenro::Terminal::ParseScenario(std::string(reinterpret_cast<const char*>(data), size), "fuzz", commands, error);
    return 0;
}
