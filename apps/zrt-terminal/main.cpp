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

int main()
{
    // The journal is UTF-8 bytes; no newline translation.
    _setmode(_fileno(stdout), _O_BINARY);
    int count = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::wstring> args;
    for (int i = 1; i < count; ++i) args.emplace_back(argv[i]);
    ::LocalFree(argv);

    TerminalOptions options;
    std::wstring error;
    if (!ParseTerminalOptions(args, options, error)) {
        std::cerr << WideToUtf8(error) << "\nusage: zrt-terminal [MODULE.dll ...] [--script FILE] "
                  << "[--screenshot FILE.png] [--model FILE] [--seed N]" << std::endl;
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
