// Windows side of the file replacement: CreateFileW with CREATE_NEW,
// FlushFileBuffers and MoveFileExW.
#include <windows.h>

#include <algorithm>

#include "terminal/file_replace.h"
#include "util/format.h"

using Zenro::Utility::NewUuidString;

namespace Zenro {
namespace Terminal {

namespace fs = std::filesystem;

namespace {

// "\\?\C:\x" as "C:\x", "\\?\UNC\server\share" as "\\server\share".
std::wstring WithoutLongPrefix(const std::wstring& path)
{
    if (path.rfind(L"\\\\?\\UNC\\", 0) == 0)
        return L"\\\\" + path.substr(8);
    if (path.rfind(L"\\\\?\\", 0) == 0)
        return path.substr(4);
    return path;
}

}  // namespace

std::wstring PathText(const fs::path& path)
{
    return WithoutLongPrefix(path.wstring());
}

namespace {

std::wstring SystemText(DWORD code)
{
    wchar_t* text = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring out = length > 0 ? std::wstring(text, length) : L"error " + std::to_wstring(code);
    if (text != nullptr)
        ::LocalFree(text);
    while (!out.empty() && (out.back() == L'\n' || out.back() == L'\r' || out.back() == L'.')) out.pop_back();
    return out;
}

// The file a save replaces: the file the path opens, wherever links lead, or
// the path itself when nothing is there yet.
bool ResolveTarget(const fs::path& path, fs::path& target, std::wstring& error)
{
    target = path;
    const HANDLE file = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        wchar_t finalPath[32768];
        const DWORD length =
            ::GetFinalPathNameByHandleW(file, finalPath, 32768, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        ::CloseHandle(file);
        // The long form ("\\?\Z:\...") is kept: it holds paths of any length.
        if (length > 0 && length < 32768)
            target = std::wstring(finalPath, length);
        return true;
    }
    if (::GetLastError() != ERROR_FILE_NOT_FOUND)
        return true;  // the write says what is wrong
    // A link to nothing opens as nothing. Windows shows the link itself; Wine
    // shows no name at all, and only creating the file finds the name taken.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    bool link = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (!link) {
        const HANDLE probe = ::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (probe != INVALID_HANDLE_VALUE)
            ::CloseHandle(probe);
        else
            link = ::GetLastError() == ERROR_FILE_EXISTS || ::GetLastError() == ERROR_ALREADY_EXISTS;
    }
    if (link) {
        error = PathText(path) + L" 是指向不存在之处的链接，不经由它写入";
        return false;
    }
    return true;
}

bool WriteAll(HANDLE file, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, text.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

}  // namespace

bool ReplaceFileAtomically(const fs::path& path, const std::string& text, std::wstring& error)
{
    fs::path target;
    if (!ResolveTarget(path, target, error))
        return false;
    fs::path temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 3 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = target;
        temporary += L"." + NewUuidString() + L".tmp";
        file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (file == INVALID_HANDLE_VALUE) {
        error = L"无法写入 " + PathText(temporary) + L"：" + SystemText(::GetLastError());
        return false;
    }
    const bool written = WriteAll(file, text) && ::FlushFileBuffers(file);
    const DWORD writeError = ::GetLastError();
    if (!::CloseHandle(file) || !written) {
        ::DeleteFileW(temporary.c_str());
        error = L"写入 " + PathText(temporary) + L" 失败：" + SystemText(writeError);
        return false;
    }
    if (!::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD moveError = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        error = L"无法替换 " + PathText(target) + L"：" + SystemText(moveError);
        return false;
    }
    return true;
}

}  // namespace Terminal
}  // namespace Zenro
