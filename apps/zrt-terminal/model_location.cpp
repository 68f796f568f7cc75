/*
 * Builds the path of the model file below an application-data folder, and answers an empty path
 * when a step fails.
 */
#include "model_location.h"

#include <windows.h>

#include <shlobj.h>

#include <system_error>

std::filesystem::path DefaultModelPath(std::wstring& error)
{
    std::filesystem::path base;
    wchar_t value[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"ZRT_TERMINAL_APPDATA", value, MAX_PATH);
    // An unset or empty variable gives 0 and one too long for the buffer at least MAX_PATH; both
    // fall through.
    if (length > 0 && length < MAX_PATH) {
        base = value;
    } else if (SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT,
                                            value))) {
        base = value;
    } else {
        error = L"the application-data folder is unknown; the model is not kept";
        return {};
    }
    const std::filesystem::path folder = base / L"zrt-terminal";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that already exists sets no error, so later runs pass here too.
    if (ec) {
        error = L"cannot make the folder " + folder.wstring() + L"; the model is not kept";
        return {};
    }
    return folder / L"model.json";
}
