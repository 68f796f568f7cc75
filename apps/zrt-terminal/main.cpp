// zrt-terminal.exe [MODULE.dll ...] [--script FILE] [--screenshot FILE.png] [--model FILE] [--seed N]
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>

#include "own_desktop.h"
#include "terminal_app.h"
#include "util/text_codec.h"

using Zenro::Utility::WideToUtf8;

namespace {

// The handle Windows gave the process for one of its standard streams, or
// nullptr: a window program has one only when its starter gave it one.
HANDLE StandardHandle(DWORD which)
{
    HANDLE handle = ::GetStdHandle(which);
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // A window program's C runtime, too, connects stdout to the standard
    // output handle its starter gave (a redirection, a pipe), and the journal
    // goes there; started from Explorer it has none, and the journal is lost.
    // The journal is UTF-8 bytes: no newline translation. (A descriptor that
    // is not open is no argument for the runtime's calls.)
    if (StandardHandle(STD_OUTPUT_HANDLE) != nullptr)
        _setmode(_fileno(stdout), _O_BINARY);
    int count = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::wstring> args;
    for (int i = 1; i < count; ++i) args.emplace_back(argv[i]);
    ::LocalFree(argv);

    TerminalOptions options;
    std::wstring error;
    if (!ParseTerminalOptions(args, options, error)) {
        const std::wstring usage =
            L"usage: zrt-terminal [MODULE.dll ...] [--script FILE] "
            L"[--screenshot FILE.png] [--model FILE] [--seed N]";
        // A shortcut with a wrong argument has nowhere else to say so.
        if (StandardHandle(STD_ERROR_HANDLE) == nullptr)
            ::MessageBoxW(nullptr, (error + L"\n\n" + usage).c_str(), L"zrt-terminal", MB_OK | MB_ICONERROR);
        std::cerr << WideToUtf8(error) << "\n" << WideToUtf8(usage) << std::endl;
        return 2;
    }
    // A scenario's keys go to the focus, which no other program may move.
    if (!options.script.empty() && !EnterDesktopOfItsOwn(error)) {
        std::cerr << WideToUtf8(error) << std::endl;
        return 1;
    }
    CTerminalApp app;
    return app.Main(options);
}
