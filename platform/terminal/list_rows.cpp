#include "list_rows.h"

#include "util/format.h"

using Zenro::Utility::DoubleToString;
using Zenro::Utility::FormatString;
using Zenro::Utility::IntToString;

namespace Zenro {
namespace Terminal {

namespace {

std::wstring Price(const Contract& c, int32_t raw)
{
    return raw == 0 ? std::wstring(L"--") : DoubleToString(c.decimals, c.FromRaw(raw));
}

// An order refused before its price was read has none of its own: it shows
// the price it was sent with, or "--" when it was sent with a price type only.
std::wstring OrderPrice(const Order& o)
{
    if (o.market)
        return L"市价";
    if (o.price != 0.0)
        return DoubleToString(-1, o.price);
    return o.priceText.empty() ? std::wstring(L"--") : o.priceText;
}

}  // namespace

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

std::wstring OrderCell(const Order& o, int column)
{
    switch (column) {
        case 0: return FormatString(L"%08lld", o.number);
        case 1: return o.code;
        case 2: return o.direction == L'0' ? L"买" : L"卖";
        case 3: return o.closing ? L"平" : L"开";
        case 4: return OrderPrice(o);
        case 5: return IntToString(o.quantity);
        case 6: return IntToString(o.filled);
        case 7: return o.status.Text();
        case 8: return o.latencyMs ? DoubleToString(1, *o.latencyMs) : std::wstring();
        default: return o.message;
    }
}

std::wstring PositionCell(const Position& p, int column)
{
    switch (column) {
        case 0: return p.code;
        case 1: return p.direction == L'0' ? L"多" : L"空";
        case 2: return std::wstring(1, p.hedge);
        case 3: return IntToString(p.quantity);
        case 4: return IntToString(p.Available());
        default: return DoubleToString(2, p.average);
    }
}

}  // namespace Terminal
}  // namespace Zenro
