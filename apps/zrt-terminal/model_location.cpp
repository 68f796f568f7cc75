/*
 * Picks the path of the model file, makes the folder it lies in and lays claim to that folder
 * through a named mutex. MakeModelFolder and ModelFolderLock::Acquire both take the path of the
 * file, such as DefaultModelPath gives, and work on its parent folder. The mutex is never waited
 * on: the claim is that its name exists.
 */
#include "model_location.h"

#include <shlobj.h>

#include <algorithm>
#include <cwctype>
#include <system_error>

std::filesystem::path DefaultModelPath(std::wstring& error)
{
    std::filesystem::path base;
    wchar_t value[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"ZRT_TERMINAL_APPDATA", value, MAX_PATH);
    // The call gives 0 for a variable that is unset or empty, and the size needed, MAX_PATH or
    // more, for a value that does not fit. Both cases go on to the shell's folder.
    if (length > 0 && length < MAX_PATH) {
        base = value;
    } else if (SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT,
                                            value))) {
        base = value;
    } else {
        error = L"找不到应用程序数据文件夹";
        return {};
    }
    return base / L"zrt-terminal" / L"model.json";
}

bool MakeModelFolder(const std::filesystem::path& modelFile, std::wstring& error)
{
    const std::filesystem::path folder = modelFile.parent_path();
    if (folder.empty())
        return true;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        error = L"无法创建文件夹 " + folder.wstring();
        return false;
    }
    return true;
}

ModelFolderLock::~ModelFolderLock()
{
    if (m_mutex != nullptr)
        ::CloseHandle(m_mutex);
}

bool ModelFolderLock::Acquire(const std::filesystem::path& modelFile)
{
    // One name for one folder however the path is spelt: full, without a
    // trailing separator, case folded (the file system ignores case).
    std::error_code ec;
    std::wstring folder = std::filesystem::absolute(modelFile, ec).parent_path().lexically_normal().wstring();
    if (ec)
        folder = modelFile.parent_path().wstring();
    while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    std::transform(folder.begin(), folder.end(), folder.begin(),
                   [](wchar_t c) { return c == L'\\' || c == L'/' ? L'|' : static_cast<wchar_t>(std::towlower(c)); });
    const std::wstring name = L"Local\\zrt-terminal-model:" + folder;
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name.c_str());
    if (mutex == nullptr)
        return true;  // no claim can be laid; saving goes on as before
    // When the name is taken the call still succeeds and opens the other terminal's mutex. Kept
    // open, this handle would prolong that claim.
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        return false;
    }
    m_mutex = mutex;
    return true;
}
