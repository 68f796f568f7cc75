// Where the terminal's window and the keyboard order panel beside its lists
// go, without a window: the window's kept place checked against the screen,
// the sizes scaled with the dots per inch, and the panel following the window
// as it moves and resizes.
#pragma once

#include <json/value.h>

#include <map>
#include <string>
#include <vector>

struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const ScreenRect& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

// Pixels at 96 dots per inch, at dpi.
int ScaleToDpi(int pixels, int dpi);

// The rectangle within the work area: no larger than it, no smaller than the
// least size (unless the area itself is smaller), moved onto it.
ScreenRect FitWindow(const ScreenRect& rect, const ScreenRect& work, int leastWidth, int leastHeight);

// The terminal window's place as it is kept in the model's settings (record
// kMainWindowRecord): the window's rectangle, whether it was maximised, the
// dots per inch it was laid out at, and each list's column widths.
inline constexpr const wchar_t* kMainWindowRecord = L"终端窗口";
struct MainWindowPlace {
    ScreenRect rect;
    bool maximised = false;
    int dpi = 96;
    std::map<std::string, std::vector<int>> columns;  // "market", "orders", "positions"
};
Json::Value PlaceRecord(const MainWindowPlace& place);
// false for a record that is not one (absent, of other types, sizes that are
// no sizes); columns that are not widths are left out.
bool ReadPlaceRecord(const Json::Value& record, MainWindowPlace& place);
// The place laid out again at dpi: the window's size and the columns scale,
// its top left stays.
MainWindowPlace PlaceAtDpi(const MainWindowPlace& place, int dpi);

// The column beside the lists that the keyboard order panel is docked in,
// at the right of the client area, the client's whole height: the panel's
// width and a margin either side of it; the panel's least and natural
// heights, as it answers them.
struct PanelColumn {
    int width = 0;  // the panel's
    int margin = 0;
    int least = 0, natural = 0;
    int Total() const { return width + 2 * margin; }
};
// Whether the panel stands in the column of the client area.
bool InColumn(const ScreenRect& panel, const ScreenRect& client, const PanelColumn& column);
// Where the panel goes in the column: at its top, as high as the column is,
// from least up to natural.
ScreenRect DockedPanel(const ScreenRect& client, const PanelColumn& column);
// The panel's rectangle after the main window's client area changed from
// before to after. Docked in the column it stays docked there, taking the
// height there is; anywhere else it keeps its distance from the edges of the
// client area it is nearer, so the minimised bar stays at the bottom.
ScreenRect FollowClient(const ScreenRect& panel, const ScreenRect& before, const ScreenRect& after,
                        const PanelColumn& column);
