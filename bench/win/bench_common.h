// What the Windows benchmarks share: the clock, medians, the table's rows and
// running scenario lines against the terminal.
#pragma once

#include <functional>
#include <string>

#include "terminal/host.h"

namespace WinBench {

// Seconds, from the performance counter.
double Now();
// The median over batches of the time one call takes, in nanoseconds.
double MedianNs(const std::function<void()>& call, int callsPerBatch, int batches = 15);
// ns as "812 ns", "45.2 µs" or "17.3 ms".
std::string Time(double ns);
// One row of the table: path, time, baseline, result, goal, met.
void Row(const char* path, double ns, const char* baseline, double baselineNs, const std::string& result,
         const char* goal, bool met);
// Runs scenario lines; a line that fails ends the benchmark.
void RunLines(Zenro::Terminal::TerminalHost& host, const std::string& lines);
// Dispatches what the thread's queue holds, paint included.
void Pump();
// Whether the heap checks (GlobalFlag) are on for this process.
bool HeapChecksOn();

}  // namespace WinBench
