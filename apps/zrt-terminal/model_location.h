// Where a person's terminal keeps its model between runs.
#pragma once

#include <filesystem>
#include <string>

// "%APPDATA%\zrt-terminal\model.json", the folder created when missing. The
// environment variable ZRT_TERMINAL_APPDATA, when set, stands in for the
// application-data folder (a test's empty one). Empty with the reason when
// there is no such folder and none can be made.
std::filesystem::path DefaultModelPath(std::wstring& error);
