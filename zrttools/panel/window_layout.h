// The panel's window management without a window: the saved position text,
// the scaled gap, which slot each item of the lower sections takes, how the
// sections give up height when the panel is lower than it would be, and how
// the panel is fitted into the part of the screen it may take.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

struct PanelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    // In 64 bits: a saved rectangle may hold any two ints.
    int64_t Width() const { return static_cast<int64_t>(right) - left; }
    int64_t Height() const { return static_cast<int64_t>(bottom) - top; }
    bool IsEmpty() const { return Width() <= 0 || Height() <= 0; }
    bool operator==(const PanelRect& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

// The saved position: the window rectangle on the screen, "left,top,right,
// bottom", then, when the host's main window was there, where the panel's top
// right corner lay from the top right corner of the main window's client
// area, ";x,y": the panel docked beside the main window's lists stays there
// when either is another size. A reader of the four numbers alone still reads
// where the panel was.
struct SavedPanelPlace {
    PanelRect rect;
    bool besideMain = false;
    int fromMainX = 0, fromMainY = 0;
};
// mainClient: the main window's client area on the screen; empty without one.
std::wstring FormatKeyOrderPos(const PanelRect& rect, const PanelRect& mainClient = PanelRect());
// false unless the text holds four numbers, each within an int.
bool ParseKeyOrderPos(const std::wstring& text, PanelRect& rect);
// As above, and the offset from the main window when the text has one; a
// text of the four numbers alone is the screen position it always was.
bool ParseKeyOrderPos(const std::wstring& text, SavedPanelPlace& place);
// Where a saved place puts a panel's window of width by height now: beside
// the main window's client area as it is now when the place was kept beside
// it (its top right corner), else where it was on the screen (its top left).
// false for a size that is no panel's or a place that leaves an int.
bool SavedRectAt(const SavedPanelPlace& place, const PanelRect& mainClient, int64_t width, int64_t height,
                 PanelRect& rect);
// The same at the size it was saved with.
bool SavedRectNow(const SavedPanelPlace& place, const PanelRect& mainClient, PanelRect& rect);

// The part of the screen a panel's window at rect must lie in: the work area
// of its monitor, and the main window's client area too while the panel
// stands in it.
using FitArea = std::function<PanelRect(const PanelRect&)>;
// The rectangle cut to the area's height (never below leastHeight) and moved
// into the area; wider than the area, it keeps its left on the area's left.
PanelRect FitInto(const PanelRect& rect, int leastHeight, const PanelRect& area);
// The heights the panel's window can take with the sections shown.
struct PanelHeights {
    int natural = 0;  // every box with its rows as laid out
    int least = 0;    // each box with its fewest rows
};
// At start-up: the panel at its default size where the saved position puts
// it, fitted into its area; the default rectangle fitted when nothing that
// reads was saved. The panel's size may have changed since (another dots per
// inch, a panel kept lower than its sections): the place is kept.
PanelRect RestoredRect(const std::wstring& saved, const PanelRect& defaultRect, const PanelHeights& heights,
                       const PanelRect& mainClient, const FitArea& area);
// A panel narrower than this could hardly be seen or dragged.
inline constexpr int kLeastPanelWidth = 100;
// After a minimise: the saved rectangle at whatever size at least that wide,
// when it parses, fitted; else where the panel was, fitted.
PanelRect UnminimisedRect(const std::wstring& saved, const PanelRect& previous, const PanelHeights& heights,
                          const PanelRect& mainClient, const FitArea& area);

// 6 pixels at 96 dots per inch, scaled and truncated.
int ScaledGap(int dotsPerInch);

// For each item of the two sections, the margin label and the tutorial button,
// the item whose remembered slot it takes, by the sections shown. Items of a
// hidden section are absent.
std::map<int, int> SectionSlots(bool listShown, bool logShown);

// The lower sections laid out for a client area of a given height. The slots
// are remembered with both sections shown at the natural height.
struct SectionLayout {
    std::map<int, PanelRect> slots;  // client coordinates, by item id
    bool listShown = true, logShown = true;
    int defaultClientHeight = 0;  // the client's height when the slots were remembered
    int gap = 0;                  // ScaledGap: a section's share beyond its own height
    int leastListBox = 0, leastLogBox = 0;
};
// The client heights that show every box as laid out, and each with its least.
PanelHeights ClientHeights(const SectionLayout& layout);
// Where each item of SectionSlots goes for a client area of clientHeight: its
// slot, with the height the boxes give up taken out. The log gives up rows
// first, then the shortcut list, each down to its least; the sections keep
// their order. Taller than natural, the log takes the rest.
std::map<int, PanelRect> SectionPlaces(const SectionLayout& layout, int clientHeight);
