// Windows side of the helpers that ask the operating system.
#include <windows.h>
#include <rpc.h>

#include "util/format.h"

namespace Zenro {
namespace Utility {

std::string WideToAnsi(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int length = static_cast<int>(text.size());
    // With no buffer this call only measures. The length is passed explicitly, so needed counts no
    // terminating null and a null inside the text is converted like any other character.
    const int needed = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return std::string();
    std::string out(static_cast<size_t>(needed), '\0');
    const int written = WideCharToMultiByte(CP_ACP, 0, text.data(), length, out.data(), needed, nullptr, nullptr);
    if (written <= 0)
        return std::string();
    out.resize(static_cast<size_t>(written));
    return out;
}

std::wstring NewUuidString()
{
    UUID uuid;
    // RPC_S_UUID_LOCAL_ONLY counts as a failure here too, so the caller gets an empty string for
    // it.
    if (UuidCreate(&uuid) != RPC_S_OK)
        return std::wstring();
    RPC_WSTR text = nullptr;
    if (UuidToStringW(&uuid, &text) != RPC_S_OK || text == nullptr)
        return std::wstring();
    std::wstring result(reinterpret_cast<const wchar_t*>(text));
    // The RPC runtime allocated the text, so it must be freed by its own call, and only after
    // result has copied it.
    RpcStringFreeW(&text);
    return result;
}

}  // namespace Utility
}  // namespace Zenro
