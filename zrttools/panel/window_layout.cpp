/*
 * Works out the panel's geometry from its arguments alone, keeping no state between calls. A saved
 * text is parsed into a place, the place is turned into a rectangle for the main window as it is
 * now, and that rectangle is fitted into the area the caller's callback returns. Separately, a
 * SectionLayout gives the natural and least heights, and from these the cut each box takes and the
 * final place of each item. Both halves rest on the slots being those remembered with the two
 * sections shown, since shifts and heights are measured from them.
 */
#include "panel/window_layout.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "res/panel_ids.h"
#include "util/format.h"
#include "util/number_text.h"

using Zenro::Utility::FormatString;
using Zenro::Utility::NumberRead;
using Zenro::Utility::ReadLeadingInteger;

namespace {

// The items of the two sections in the order their slots correspond.
constexpr int kListItems[] = {IDC_LIST_CAPTION, IDC_SETTINGS_BUTTON, IDC_HIDE_LIST_BUTTON, IDC_SHORTCUT_LIST};
// SectionSlots pairs entry i here with entry i of kListItems in a loop of 4, so the two arrays and
// that limit must change together.
constexpr int kLogItems[] = {IDC_LOG_CAPTION, IDC_CLEAR_LOG_BUTTON, IDC_HIDE_LOG_BUTTON, IDC_OPERATION_LOG};

// The most a sane panel is wide or high; a saved rectangle beyond it is junk.
constexpr int64_t kLargestSide = 1 << 20;

bool FitsInt(int64_t value)
{
    return value >= INT_MIN && value <= INT_MAX;
}

// count integers separated by commas from the start of rest; rest is left
// after the last.
bool ReadIntegers(std::wstring_view& rest, int* values, int count)
{
    // On failure rest may have moved on and earlier values may be set: "1,2,x" stores 1 and 2 and
    // leaves "x". Text after the last number is no failure, which lets the caller look for ";"
    // there.
    for (int i = 0; i < count; ++i) {
        long long value = 0;
        const NumberRead read = ReadLeadingInteger(rest, value);
        if (read.length == 0 || read.outOfRange || !FitsInt(value))
            return false;
        values[i] = static_cast<int>(value);
        rest.remove_prefix(read.length);
        if (i + 1 < count) {
            if (rest.empty() || rest[0] != L',')
                return false;
            rest.remove_prefix(1);
        }
    }
    return true;
}

int SlotHeight(const SectionLayout& layout, int id)
{
    // A slot that was not remembered counts as height 0, so Spare finds nothing to take from it.
    const auto slot = layout.slots.find(id);
    return slot == layout.slots.end() ? 0 : static_cast<int>(slot->second.Height());
}

// What a section adds to the panel's height: its items and the gap.
int SectionShare(const SectionLayout& layout, int caption, int box)
{
    const auto top = layout.slots.find(caption);
    const auto bottom = layout.slots.find(box);
    if (top == layout.slots.end() || bottom == layout.slots.end())
        return 0;
    return bottom->second.bottom - top->second.top + layout.gap;
}

}  // namespace

std::wstring FormatKeyOrderPos(const PanelRect& rect, const PanelRect& mainClient)
{
    std::wstring text = FormatString(L"%d,%d,%d,%d", rect.left, rect.top, rect.right, rect.bottom);
    // Measured between right edges, so the offset holds when the panel's width changes: a panel
    // ending at 1500 beside a client area ending at 1520 is saved as -20. The subtraction is in 64
    // bits because two ints can differ by more than an int holds.
    const int64_t x = static_cast<int64_t>(rect.right) - mainClient.right;
    const int64_t y = static_cast<int64_t>(rect.top) - mainClient.top;
    if (!mainClient.IsEmpty() && FitsInt(x) && FitsInt(y))
        text += FormatString(L";%d,%d", static_cast<int>(x), static_cast<int>(y));
    return text;
}

bool ParseKeyOrderPos(const std::wstring& text, PanelRect& rect)
{
    SavedPanelPlace place;
    if (!ParseKeyOrderPos(text, place))
        return false;
    rect = place.rect;
    return true;
}

bool ParseKeyOrderPos(const std::wstring& text, SavedPanelPlace& place)
{
    std::wstring_view rest = text;
    int values[4] = {};
    if (!ReadIntegers(rest, values, 4))
        return false;
    // Reset after the four numbers have been read: a failed parse leaves the caller's place as it
    // was, and a successful one clears any offset it held before.
    place = SavedPanelPlace();
    place.rect = {values[0], values[1], values[2], values[3]};
    // An offset that does not read leaves the screen position alone.
    int offset[2] = {};
    if (!rest.empty() && rest[0] == L';') {
        rest.remove_prefix(1);
        // Read into a local array, so that text such as ";5" with its second number missing puts
        // no half offset into place.
        if (ReadIntegers(rest, offset, 2)) {
            place.besideMain = true;
            place.fromMainX = offset[0];
            place.fromMainY = offset[1];
        }
    }
    return true;
}

bool SavedRectAt(const SavedPanelPlace& place, const PanelRect& mainClient, int64_t width, int64_t height,
                 PanelRect& rect)
{
    // Also turns away a saved rectangle with its sides swapped, whose width or height comes out
    // negative.
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
        return false;
    int64_t left = place.rect.left, top = place.rect.top;
    if (place.besideMain && !mainClient.IsEmpty()) {
        // With an offset of -20, a width of 300 and the client area now ending at 1920, left is
        // 1600 and the right edge 1900, again 20 short of it.
        left = static_cast<int64_t>(mainClient.right) + place.fromMainX - width;
        top = static_cast<int64_t>(mainClient.top) + place.fromMainY;
    }
    // rect is written only after this test; RestoredRect relies on that to keep its default when
    // the place does not work out.
    if (!FitsInt(left) || !FitsInt(top) || !FitsInt(left + width) || !FitsInt(top + height))
        return false;
    rect = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + width),
            static_cast<int>(top + height)};
    return true;
}

bool SavedRectNow(const SavedPanelPlace& place, const PanelRect& mainClient, PanelRect& rect)
{
    return SavedRectAt(place, mainClient, place.rect.Width(), place.rect.Height(), rect);
}

PanelRect FitInto(const PanelRect& rect, int leastHeight, const PanelRect& area)
{
    if (area.IsEmpty())
        return rect;
    int64_t width = std::max<int64_t>(rect.Width(), 0);
    int64_t height = std::min(std::max<int64_t>(rect.Height(), 0), area.Height());
    // Applied after the cut to the area, so the least height wins: 700 in an area of 500 with a
    // least of 550 becomes 550 and hangs out 50 at the bottom.
    height = std::max<int64_t>(height, leastHeight);
    int64_t left = rect.left, top = rect.top;
    // The lower bound comes last, here and for top, so a rectangle too large for the area lines up
    // with its left and top instead of its right and bottom.
    left = std::max<int64_t>(std::min<int64_t>(left, area.right - width), area.left);
    top = std::max<int64_t>(std::min<int64_t>(top, area.bottom - height), area.top);
    // Within an area on the screen, so every side fits an int unless the
    // rectangle itself was wider than any screen.
    width = std::min<int64_t>(width, INT_MAX - left);
    height = std::min<int64_t>(height, INT_MAX - top);
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + width),
            static_cast<int>(top + height)};
}

PanelRect RestoredRect(const std::wstring& saved, const PanelRect& defaultRect, const PanelHeights& heights,
                       const PanelRect& mainClient, const FitArea& area)
{
    // Stays the default unless SavedRectAt succeeds, which is why its result can be ignored below.
    // The rectangle in now serves just to test the saved size.
    PanelRect rect = defaultRect;
    SavedPanelPlace place;
    PanelRect now;
    // A saved rectangle that is no rectangle tells no place either.
    if (!saved.empty() && ParseKeyOrderPos(saved, place) && SavedRectNow(place, mainClient, now))
        SavedRectAt(place, mainClient, defaultRect.Width(), defaultRect.Height(), rect);
    // The area is asked for at the rectangle's new position, as the answer may depend on where it
    // lies; without a callback nothing is fitted.
    return area ? FitInto(rect, heights.least, area(rect)) : rect;
}

PanelRect UnminimisedRect(const std::wstring& saved, const PanelRect& previous, const PanelHeights& heights,
                          const PanelRect& mainClient, const FitArea& area)
{
    PanelRect rect = previous;
    SavedPanelPlace place;
    PanelRect now;
    if (!saved.empty() && ParseKeyOrderPos(saved, place) && SavedRectNow(place, mainClient, now) &&
        now.Width() >= kLeastPanelWidth)
        rect = now;
    return area ? FitInto(rect, heights.least, area(rect)) : rect;
}

int ScaledGap(int dotsPerInch)
{
    // Multiplied before dividing: 120 dots per inch give 720 / 96 = 7, where dividing first would
    // lose the scaling and give 6.
    return 6 * dotsPerInch / 96;
}

std::map<int, int> SectionSlots(bool listShown, bool logShown)
{
    std::map<int, int> slots;
    const int shown = (listShown ? 1 : 0) + (logShown ? 1 : 0);
    for (int i = 0; i < 4; ++i) {
        if (listShown)
            slots[kListItems[i]] = kListItems[i];
        // The log alone moves up into the list's slots.
        if (logShown)
            slots[kLogItems[i]] = listShown ? kLogItems[i] : kListItems[i];
    }
    // One section alone fills the list's slots, whichever it is, so the label follows at the log
    // caption's slot; with none it moves up to the list caption's.
    slots[IDC_MARGIN_LABEL] = shown == 2 ? IDC_MARGIN_LABEL : shown == 1 ? kLogItems[0] : kListItems[0];
    slots[IDC_TUTORIAL_BUTTON] = shown == 2   ? IDC_TUTORIAL_BUTTON
                                 : shown == 1 ? IDC_LOG_SLOT_MARKER
                                              : IDC_LIST_SLOT_MARKER;
    return slots;
}

namespace {

// What each shown box gives up (below 0: takes) for a client of clientHeight.
struct BoxCuts {
    int list = 0, log = 0;
};

// The box slot the log takes: the list's when it stands alone.
int LogBoxSlot(const SectionLayout& layout)
{
    return layout.listShown ? IDC_OPERATION_LOG : IDC_SHORTCUT_LIST;
}

int Spare(int boxHeight, int least)
{
    // A box of 120 with a least of 40 can give 80; one already below its least gives 0, not a
    // negative amount that would make it grow.
    return std::max(0, boxHeight - std::max(0, least));
}

BoxCuts CutsFor(const SectionLayout& layout, int clientHeight)
{
    BoxCuts cuts;
    const int deficit = ClientHeights(layout).natural - clientHeight;
    // Taller than natural: the negative cut makes the log grow, 20 spare pixels giving -20. With
    // the log hidden both cuts stay 0 and the list keeps its height.
    if (deficit < 0) {
        if (layout.logShown)
            cuts.log = deficit;
        return cuts;
    }
    if (layout.logShown)
        cuts.log = std::min(deficit, Spare(SlotHeight(layout, LogBoxSlot(layout)), layout.leastLogBox));
    // The list covers what the log could not: of a deficit of 120 with 80 to spare in the log, 40
    // is asked of it. Any deficit beyond both is left uncut.
    if (layout.listShown)
        cuts.list = std::min(deficit - cuts.log, Spare(SlotHeight(layout, IDC_SHORTCUT_LIST), layout.leastListBox));
    return cuts;
}

}  // namespace

PanelHeights ClientHeights(const SectionLayout& layout)
{
    PanelHeights heights;
    heights.natural = layout.defaultClientHeight;
    if (!layout.listShown)
        heights.natural -= SectionShare(layout, IDC_LIST_CAPTION, IDC_SHORTCUT_LIST);
    if (!layout.logShown)
        heights.natural -= SectionShare(layout, IDC_LOG_CAPTION, IDC_OPERATION_LOG);
    // Takes off the same Spare amounts that limit the cuts in CutsFor; if the two differed, a
    // panel at its least height would not hold its sections.
    heights.least = heights.natural;
    if (layout.logShown)
        heights.least -= Spare(SlotHeight(layout, LogBoxSlot(layout)), layout.leastLogBox);
    if (layout.listShown)
        heights.least -= Spare(SlotHeight(layout, IDC_SHORTCUT_LIST), layout.leastListBox);
    return heights;
}

std::map<int, PanelRect> SectionPlaces(const SectionLayout& layout, int clientHeight)
{
    const BoxCuts cuts = CutsFor(layout, clientHeight);
    struct Band {
        int box;         // the item in the band
        PanelRect slot;  // where the band lies among the slots
        int cut;
    };
    std::vector<Band> bands;
    // The count test guards at(), which throws for a slot that was not remembered.
    if (layout.listShown && layout.slots.count(IDC_SHORTCUT_LIST) != 0)
        bands.push_back({IDC_SHORTCUT_LIST, layout.slots.at(IDC_SHORTCUT_LIST), cuts.list});
    if (layout.logShown && layout.slots.count(LogBoxSlot(layout)) != 0)
        bands.push_back({IDC_OPERATION_LOG, layout.slots.at(LogBoxSlot(layout)), cuts.log});
    std::map<int, PanelRect> places;
    for (const auto& target : SectionSlots(layout.listShown, layout.logShown)) {
        const auto slot = layout.slots.find(target.second);
        if (slot == layout.slots.end())
            continue;
        PanelRect place = slot->second;
        int shift = 0;
        // Bands are compared by remembered slots, not shifted places, so the order of items does
        // not matter. With cuts of 30 (list) and 80 (log), the log box's top rises 30 and its
        // bottom 110, as does whatever lies below it.
        for (const Band& band : bands) {
            if (band.box == target.first)
                place.bottom -= band.cut;
            else if (band.slot.bottom <= slot->second.top)
                shift += band.cut;
        }
        place.top -= shift;
        place.bottom -= shift;
        places[target.first] = place;
    }
    return places;
}
