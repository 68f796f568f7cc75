// Which texts of the tutorial link setting the panel hands to the shell.
#pragma once

#include <string>

// An http or https address (the scheme in any case) with something after it,
// and nothing the shell or a browser's command line could read as more than
// one argument: no blanks, quotes or control characters. Anything else (a
// path, a program, another scheme) is not opened, so the setting cannot start
// a program.
bool IsOpenableTutorialLink(const std::wstring& link);
