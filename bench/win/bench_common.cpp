/*
 * Times calls, prints the results as table rows and drives the simulated terminal for the Windows
 * benchmarks. MedianNs takes its readings from Now and returns nanoseconds, the unit Row expects
 * and formats through Time. RunLines and Pump put the terminal into the wanted state and empty its
 * message queue, while HeapChecksOn reports a registry setting of the running program.
 */
#include "bench_common.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "terminal/scenario_runner.h"

namespace WinBench {

double Now()
{
    // Initialised on the first call only, so later readings cost a single counter query.
    static const double frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / frequency;
}

// Both counts must be at least 1: one is a divisor, and the other keeps the indexed vector from
// being empty.
double MedianNs(const std::function<void()>& call, int callsPerBatch, int batches)
{
    std::vector<double> perCall;
    for (int b = 0; b < batches; ++b) {
        const double start = Now();
        for (int i = 0; i < callsPerBatch; ++i) call();
        // Seconds per batch become nanoseconds per call: 1000 calls in 0.002 s give 2000.
        perCall.push_back((Now() - start) * 1e9 / callsPerBatch);
    }
    std::sort(perCall.begin(), perCall.end());
    // An even number of batches yields the upper middle value, not an average: of 4 sorted
    // results, the third.
    return perCall[perCall.size() / 2];
}

std::string Time(double ns)
{
    char text[32];
    // The unit follows the size: 9000 prints as "9000 ns", 12340 as "12.3 µs" and 2500000 as "2.5
    // ms".
    if (ns < 1e4)
        std::snprintf(text, sizeof text, "%.0f ns", ns);
    else if (ns < 1e6)
        std::snprintf(text, sizeof text, "%.1f µs", ns / 1e3);
    else
        std::snprintf(text, sizeof text, "%.1f ms", ns / 1e6);
    return text;
}

void Row(const char* path, double ns, const char* baseline, double baselineNs, const std::string& result,
         const char* goal, bool met)
{
    std::printf("| %s | %s | %s: %s | %s | %s | %s |\n", path, Time(ns).c_str(), baseline, Time(baselineNs).c_str(),
                result.c_str(), goal, met ? "met" : "NOT MET");
    std::fflush(stdout);
}

void RunLines(Zenro::Terminal::TerminalHost& host, const std::string& lines)
{
    std::vector<Zenro::Terminal::ScenarioCommand> commands;
    Zenro::Terminal::ScenarioError error;
    Zenro::Terminal::ScenarioRunner runner(host);
    // Nothing runs unless all the lines parse. Either failure ends the whole process with code 2,
    // without destroying the caller's locals.
    if (!Zenro::Terminal::ParseScenario(lines, "bench", commands, error) || !runner.Run(commands, error)) {
        std::fprintf(stderr, "%s\n", error.Text().c_str());
        std::exit(2);
    }
}

void Pump()
{
    // Returns once the queue is empty instead of waiting. Without TranslateMessage, posted
    // key-downs produce no WM_CHAR here.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
}

bool HeapChecksOn()
{
    // What the image's options say (scripts/heap-checks writes GlobalFlag there).
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    const wchar_t* name = wcsrchr(path, L'\\') != nullptr ? wcsrchr(path, L'\\') + 1 : path;
    const std::wstring key =
        std::wstring(L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options\\") + name;
    wchar_t text[32] = {};
    DWORD size = sizeof text;
    DWORD number = 0;
    DWORD numberSize = sizeof number;
    // The value may be stored as a number or as text, so the string form is tried when the DWORD
    // read fails. Base 0 lets the text be hexadecimal, such as "0x70"; any one of the three masked
    // bits is enough.
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"GlobalFlag", RRF_RT_REG_DWORD, nullptr, &number,
                       &numberSize) == ERROR_SUCCESS)
        return (number & 0x70) != 0;
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"GlobalFlag", RRF_RT_REG_SZ, nullptr, text, &size) ==
        ERROR_SUCCESS)
        return (wcstoul(text, nullptr, 0) & 0x70) != 0;
    return false;
}

}  // namespace WinBench
