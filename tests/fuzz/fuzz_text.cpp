// Text read from outside: the UTF-8 codec, list splitting, theme colours,
// saved positions, descriptor fields and number texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "panel/option_chain.h"
#include "panel/order_request.h"
#include "panel/theme_colour.h"
#include "panel/window_layout.h"
#include "util/format.h"
#include "util/text_codec.h"

using Zenro::Utility::SplitQuoted;
using Zenro::Utility::StringToDouble;
using Zenro::Utility::Utf8ToWide;
using Zenro::Utility::WideToUtf8;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::wstring text = Utf8ToWide(bytes);
    // Decoding what was encoded gives the same text back.
    if (Utf8ToWide(WideToUtf8(text)) != text)
        std::abort();

    std::vector<std::wstring> tokens;
    SplitQuoted(text, L",", tokens);
    for (const std::wstring& token : tokens) {
        if (token.empty())
            std::abort();
    }
    ParseThemeColor({{L"Color", text}}, L"Color");
    PanelRect rect;
    ParseKeyOrderPos(text, rect);
    for (int n = 0; n < 5; ++n) GetDelimitedField(text, n, L'|', 128);
    if (IsNumericText(text))
        IsTickMultiple(StringToDouble(text), 0.2);
    LeadingInt(text);
    return 0;
}
