/*
 * Computes window and panel rectangles from the values passed in and keeps no state between calls.
 * A MainWindowPlace goes out to JSON through PlaceRecord and comes back through ReadPlaceRecord,
 * which checks types and ranges before handing anything over. Both DPI functions share one
 * rounding helper, while FitWindow and the docked branch of FollowClient share one that keeps a
 * span inside its bounds. FollowClient asks InColumn about the old client area to choose between
 * docked and free movement.
 */
#include "window_place.h"

#include <algorithm>
#include <climits>

namespace {

// No window is larger, and no list's column wider, than this.
constexpr int kLargestSide = 1 << 16;

// Leaves out untouched on failure, so a caller's default survives. The range test runs on 64 bits,
// before the cast could cut a large number down to a plausible int.
bool ReadInt(const Json::Value& value, int least, int most, int& out)
{
    if (!value.isIntegral() || !value.isInt64())
        return false;
    const Json::Int64 v = value.asInt64();
    if (v < least || v > most)
        return false;
    out = static_cast<int>(v);
    return true;
}

int Scaled(int pixels, int to, int from)
{
    // Avoids dividing by zero; the pixels then come back unscaled and unclamped.
    if (from <= 0)
        return pixels;
    // Adding half the divisor rounds to nearest: 101 pixels from 96 to 144 give (14544 + 48) / 96
    // = 152, where plain division gives 151. The product is 64-bit so that it cannot overflow.
    const long long scaled = (static_cast<long long>(pixels) * to + from / 2) / from;
    return static_cast<int>(std::clamp<long long>(scaled, 0, kLargestSide));
}

// The top or left of a span of length within [from, to): moved onto it,
// from's side when it does not fit.
int Within(int start, int length, int from, int to)
{
    return std::max(from, std::min(start, to - length));
}

}  // namespace

int ScaleToDpi(int pixels, int dpi)
{
    return Scaled(pixels, dpi, 96);
}

ScreenRect FitWindow(const ScreenRect& rect, const ScreenRect& work, int leastWidth, int leastHeight)
{
    // With no usable work area the rectangle is returned as it came, without the least sizes
    // applied.
    if (work.IsEmpty())
        return rect;
    // The least width is itself capped by the work area, so the result never exceeds the area and
    // Within can always fit it.
    const int width = std::max(std::min(rect.Width(), work.Width()), std::min(leastWidth, work.Width()));
    const int height = std::max(std::min(rect.Height(), work.Height()), std::min(leastHeight, work.Height()));
    const int left = Within(rect.left, width, work.left, work.right);
    const int top = Within(rect.top, height, work.top, work.bottom);
    return {left, top, left + width, top + height};
}

Json::Value PlaceRecord(const MainWindowPlace& place)
{
    Json::Value record(Json::objectValue);
    Json::Value rect(Json::arrayValue);
    for (int v : {place.rect.left, place.rect.top, place.rect.right, place.rect.bottom}) rect.append(v);
    record["rect"] = rect;
    record["maximised"] = place.maximised;
    record["dpi"] = place.dpi;
    Json::Value columns(Json::objectValue);
    for (const auto& list : place.columns) {
        Json::Value widths(Json::arrayValue);
        for (int width : list.second) widths.append(width);
        columns[list.first] = widths;
    }
    record["columns"] = columns;
    return record;
}

bool ReadPlaceRecord(const Json::Value& record, MainWindowPlace& place)
{
    if (!record.isObject())
        return false;
    const Json::Value& rect = record["rect"];
    int sides[4] = {};
    if (!rect.isArray() || rect.size() != 4)
        return false;
    for (Json::ArrayIndex i = 0; i < 4; ++i)
        if (!ReadInt(rect[i], -kLargestSide, kLargestSide, sides[i]))
            return false;
    // Filled separately and assigned only at the end, so a rejected record leaves the caller's
    // place as it was.
    MainWindowPlace read;
    read.rect = {sides[0], sides[1], sides[2], sides[3]};
    if (read.rect.IsEmpty())
        return false;
    const Json::Value& maximised = record["maximised"];
    read.maximised = maximised.isBool() && maximised.asBool();
    if (!ReadInt(record["dpi"], 24, 2400, read.dpi))
        read.dpi = 96;
    const Json::Value& columns = record["columns"];
    if (columns.isObject()) {
        for (const std::string& name : columns.getMemberNames()) {
            const Json::Value& widths = columns[name];
            if (!widths.isArray())
                continue;
            std::vector<int> list;
            for (const Json::Value& width : widths) {
                int w = 0;
                if (!ReadInt(width, 1, kLargestSide, w)) {
                    // One bad width drops the whole list, since the widths after it would
                    // otherwise shift to the wrong columns.
                    list.clear();
                    break;
                }
                list.push_back(w);
            }
            if (!list.empty())
                read.columns[name] = list;
        }
    }
    place = read;
    return true;
}

MainWindowPlace PlaceAtDpi(const MainWindowPlace& place, int dpi)
{
    if (dpi == place.dpi || dpi <= 0)
        return place;
    MainWindowPlace scaled = place;
    scaled.dpi = dpi;
    scaled.rect.right = place.rect.left + Scaled(place.rect.Width(), dpi, place.dpi);
    scaled.rect.bottom = place.rect.top + Scaled(place.rect.Height(), dpi, place.dpi);
    for (auto& list : scaled.columns)
        for (int& width : list.second) width = Scaled(width, dpi, place.dpi);
    return scaled;
}

bool InColumn(const ScreenRect& panel, const ScreenRect& client, const PanelColumn& column)
{
    // Only the panel's top left corner counts. With client.right 1000, width 300 and margin 10,
    // any left from 680 up to 999 is in the column.
    return client.Contains(panel.left, panel.top) && panel.left >= client.right - column.Total();
}

ScreenRect DockedPanel(const ScreenRect& client, const PanelColumn& column)
{
    const int left = client.right - column.margin - column.width;
    // The least height wins over the client's: with least 200 and a client 150 high, the panel
    // reaches 50 below it.
    const int height = std::max(column.least, std::min(column.natural, client.Height()));
    return {left, client.top, left + column.width, client.top + height};
}

ScreenRect FollowClient(const ScreenRect& panel, const ScreenRect& before, const ScreenRect& after,
                        const PanelColumn& column)
{
    if (InColumn(panel, before, column)) {
        // Docked: at the same distance from the top right, as high as the
        // column now lets it be, and within it.
        const int width = panel.Width();
        const int left = Within(panel.left + (after.right - before.right), width, after.right - column.Total(),
                                after.right - column.margin);
        int top = panel.top + (after.top - before.top);
        const int height = std::max(column.least, std::min(column.natural, after.bottom - top));
        // Moves the panel up only when the least height does not fit below top: bottom 500, top
        // 400 and least 200 give top 300.
        top = std::max(after.top, std::min(top, after.bottom - height));
        return {left, top, left + width, top + height};
    }
    // Compares doubled centres, which avoids halving; a tie counts as nearer the right.
    const bool nearerRight = panel.left + panel.right >= before.left + before.right;
    const bool nearerBottom = panel.top + panel.bottom >= before.top + before.bottom;
    const int dx = nearerRight ? after.right - before.right : after.left - before.left;
    const int dy = nearerBottom ? after.bottom - before.bottom : after.top - before.top;
    return {panel.left + dx, panel.top + dy, panel.right + dx, panel.bottom + dy};
}
