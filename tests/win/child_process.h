// Runs this test executable again as a child with one argument and answers its
// exit code (or -1 when it could not be started).
#pragma once

#include <string>

int RunChildProcess(const std::wstring& argument);
