// Where a person's terminal keeps its model between runs, and the claim one
// terminal lays on that folder while it runs.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

// "%APPDATA%\zrt-terminal\model.json". The environment variable
// ZRT_TERMINAL_APPDATA, when set, stands in for the application-data folder
// (a test's empty one). Empty with the reason when there is no such folder.
std::filesystem::path DefaultModelPath(std::wstring& error);

// Makes the folder that holds the model file; false with the reason when it
// is not there and cannot be made.
bool MakeModelFolder(const std::filesystem::path& modelFile, std::wstring& error);

// A named mutex per model folder: two terminals saving into one folder would
// overwrite each other's models, the last to save winning. The claim ends with
// the object or the process, however the process ends.
class ModelFolderLock {
public:
    ModelFolderLock() = default;
    ~ModelFolderLock();
    ModelFolderLock(const ModelFolderLock&) = delete;
    ModelFolderLock& operator=(const ModelFolderLock&) = delete;

    // false when another terminal holds the folder of modelFile.
    bool Acquire(const std::filesystem::path& modelFile);

private:
    HANDLE m_mutex = nullptr;
};
