// The one UTF-8 <-> wide codec. jsoncpp holds UTF-8; the module's text is
// std::wstring (UTF-16 on Windows, UTF-32 natively).
#pragma once

#include <string>
#include <string_view>

namespace Zenro {
namespace Utility {

// Invalid or truncated UTF-8 becomes U+FFFD, one per maximal bad subpart, so
// nothing valid around it is lost.
std::wstring Utf8ToWide(std::string_view utf8);

// Unpaired surrogates (or, natively, values outside Unicode) become U+FFFD.
std::string WideToUtf8(std::wstring_view wide);

}  // namespace Utility
}  // namespace Zenro
