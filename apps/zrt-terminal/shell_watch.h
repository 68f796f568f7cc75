// The links a module opens: its import of shell32.dll!ShellExecuteW is pointed
// at the terminal, which journals each call as a "shell" line and opens the
// link only when a person drives the terminal.
#pragma once

#include <windows.h>

#include "terminal/journal.h"

// Where the calls go from now on: journal (null: nowhere), and whether the
// real ShellExecuteW runs after the line is written. Without it a call answers
// as a successful one (a value above 32) and opens nothing.
void SetShellWatch(Zenro::Terminal::Journal* journal, bool open);

// Points the module's import-address-table entry for shell32.dll!ShellExecuteW
// at the watch. false when the module imports no such function or its headers
// do not read as an image.
bool WatchShellExecute(HMODULE module);
