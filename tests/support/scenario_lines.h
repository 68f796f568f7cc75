// Runs scenario lines against a simulated terminal, failing the test on a bad line.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/host.h"
#include "terminal/scenario_runner.h"

namespace ZrtTest {

inline void RunScenarioLines(Zenro::Terminal::TerminalHost& host, const std::string& lines)
{
    std::vector<Zenro::Terminal::ScenarioCommand> commands;
    Zenro::Terminal::ScenarioError error;
    ASSERT_TRUE(Zenro::Terminal::ParseScenario(lines, "test", commands, error)) << error.Text();
    Zenro::Terminal::ScenarioRunner runner(host);
    ASSERT_TRUE(runner.Run(commands, error)) << error.Text();
}

}  // namespace ZrtTest
