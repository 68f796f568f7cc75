// Native side of the helpers that ask the operating system.
#include <uuid/uuid.h>

#include "util/format.h"
#include "util/text_codec.h"

namespace Zenro {
namespace Utility {

std::string WideToAnsi(const std::wstring& text)
{
    // The system code page of a Linux process is UTF-8.
    return WideToUtf8(text);
}

std::wstring NewUuidString()
{
    uuid_t uuid;
    uuid_generate(uuid);
    char text[37] = {};
    uuid_unparse_lower(uuid, text);
    return std::wstring(text, text + 36);
}

}  // namespace Utility
}  // namespace Zenro
