/*
 * Starts the running executable again with one argument, waits up to 30 seconds and returns the
 * child's exit code.
 */
#include "win/child_process.h"

#include <windows.h>

int RunChildProcess(const std::wstring& argument)
{
    wchar_t path[MAX_PATH] = {};
    if (GetModuleFileNameW(nullptr, path, MAX_PATH) == 0)
        return -1;
    // The quotes keep a path with spaces in one piece. CreateProcessW may write into this buffer,
    // so it cannot be a constant.
    std::wstring commandLine = L"\"" + std::wstring(path) + L"\" " + argument;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(path, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, 30000);
    DWORD code = static_cast<DWORD>(-1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
