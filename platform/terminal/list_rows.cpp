#include "list_rows.h"

#include <cmath>

#include "util/format.h"
#include "util/number_text.h"
#include "util/price_type_names.h"

using Zenro::Utility::FormatDouble;
using Zenro::Utility::FormatString;
using Zenro::Utility::GetHedgeFlagName;
using Zenro::Utility::IntToString;
using Zenro::Utility::ReadWholeDouble;

namespace Zenro {
namespace Terminal {

namespace {

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::wstring Price(const Contract& c, int32_t raw)
{
    return raw == 0 ? std::wstring(L"--") : PriceText(&c, c.FromRaw(raw));
}

// An order refused before its price was read has none of its own: it shows
// the price it was sent with, or "--" when it was sent with a price type only.
std::wstring OrderPrice(const Order& o, const Contract* c)
{
    if (o.market)
        return L"市价";
    if (o.price != 0.0)
        return PriceText(c, o.price);
    double sent = 0.0;
    if (!o.priceText.empty() && ReadWholeDouble(o.priceText, sent) && std::isfinite(sent) && sent != 0.0)
        return PriceText(c, sent);
    return o.priceText.empty() ? std::wstring(L"--") : o.priceText;
}

}  // namespace

std::wstring PriceText(const Contract* c, double price)
{
    // A price read from its text, or a raw price over the divisor, reads back
    // exactly from the contract's decimals.
    for (int decimals = c == nullptr ? 0 : c->decimals; decimals <= 17; ++decimals) {
        const std::string text = FormatDouble(price, 'f', decimals);
        double back = 0.0;
        if (ReadWholeDouble(Wide(text), back) && back == price)
            return Wide(text);
    }
    return Wide(FormatDouble(price, 'g', 17));
}

std::wstring MarketCell(const Contract& c, int column)
{
    switch (column) {
        case 0: return c.code;
        case 1: return c.name;
        case 2: return Price(c, c.quote.last);
        case 3: return Price(c, c.quote.bid1);
        case 4: return Price(c, c.quote.ask1);
        default: return Price(c, c.quote.preSettle);
    }
}

std::wstring OrderCell(const Order& o, int column, const Contract* c)
{
    switch (column) {
        case 0: return FormatString(L"%08lld", o.number);
        case 1: return o.code;
        case 2: return o.direction == L'0' ? L"买" : L"卖";
        case 3: return o.closing ? L"平" : L"开";
        case 4: return OrderPrice(o, c);
        case 5: return IntToString(o.quantity);
        case 6: return IntToString(o.filled);
        case 7: return o.status.Text();
        case 8: return o.latencyMs ? Wide(FormatDouble(*o.latencyMs, 'f', 1)) : std::wstring();
        default: return o.message;
    }
}

std::wstring PositionCell(const Position& p, int column, const Contract* c)
{
    switch (column) {
        case 0: return p.code;
        case 1: return p.direction == L'0' ? L"多" : L"空";
        case 2: {
            // A flag the terminal has no name for shows as it is kept.
            const std::wstring name = GetHedgeFlagName(p.hedge);
            return name.empty() ? std::wstring(1, p.hedge) : name;
        }
        case 3: return IntToString(p.quantity);
        case 4: return IntToString(p.Available());
        // The average of fills at several prices is rounded to the decimals
        // the contract's prices have.
        default: return Wide(FormatDouble(p.average, 'f', c == nullptr ? 2 : c->decimals));
    }
}

}  // namespace Terminal
}  // namespace Zenro
