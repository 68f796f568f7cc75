// Text read from outside: the UTF-8 codec, list splitting, theme colours,
// saved positions, descriptor fields, number texts and the number readers.
#include <cmath>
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
#include "util/number_text.h"
#include "util/text_codec.h"

using Zenro::Utility::FormatDouble;
using Zenro::Utility::ReadLeadingDouble;
using Zenro::Utility::ReadLeadingInteger;
using Zenro::Utility::ReadWholeDouble;
using Zenro::Utility::SplitQuoted;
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
    // A saved place, wherever it lands, comes out within the screen it is fitted into.
    SavedPanelPlace place;
    if (ParseKeyOrderPos(text, place) && SavedRectNow(place, {8, 50, 1028, 760}, rect)) {
        const PanelRect fitted = FitInto(rect, 100, {0, 0, 1024, 768});
        if (fitted.left < 0 || fitted.top < 0 || fitted.top > 668 || fitted.Height() < 100)
            std::abort();
    }
    for (int n = 0; n < 5; ++n) GetDelimitedField(text, n, L'|', 128);
    if (IsNumericText(text)) {
        IsOnTickGrid(text, 0.2, 1);
        IsOnTickGrid(text, 1e-12, 12);
    }
    IsPriceText(text);
    IsLotsText(text);
    LeadingInt(text);
    // A number read is read within the text, and what is written of it reads
    // back to the same double.
    double real = 0.0;
    long long whole = 0;
    if (ReadLeadingDouble(text, real).length > text.size() || ReadLeadingInteger(text, whole).length > text.size())
        std::abort();
    if (std::isfinite(real)) {
        const std::string written = FormatDouble(real, 'g', 17);
        double back = 0.0;
        if (!ReadWholeDouble(Utf8ToWide(written), back) || back != real)
            std::abort();
    }
    return 0;
}
