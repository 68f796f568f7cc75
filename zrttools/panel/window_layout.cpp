#include "panel/window_layout.h"

#include <algorithm>
#include <climits>

#include "res/panel_ids.h"
#include "util/format.h"
#include "util/number_text.h"

using Zenro::Utility::FormatString;
using Zenro::Utility::NumberRead;
using Zenro::Utility::ReadLeadingInteger;

namespace {

// The items of the two sections in the order their slots correspond.
constexpr int kListItems[] = {IDC_LIST_CAPTION, IDC_SETTINGS_BUTTON, IDC_HIDE_LIST_BUTTON, IDC_SHORTCUT_LIST};
constexpr int kLogItems[] = {IDC_LOG_CAPTION, IDC_CLEAR_LOG_BUTTON, IDC_HIDE_LOG_BUTTON, IDC_OPERATION_LOG};

}  // namespace

std::wstring FormatKeyOrderPos(const PanelRect& rect)
{
    return FormatString(L"%d,%d,%d,%d", rect.left, rect.top, rect.right, rect.bottom);
}

bool ParseKeyOrderPos(const std::wstring& text, PanelRect& rect)
{
    int values[4] = {};
    std::wstring_view rest = text;
    for (int i = 0; i < 4; ++i) {
        long long value = 0;
        const NumberRead read = ReadLeadingInteger(rest, value);
        if (read.length == 0 || read.outOfRange || value < INT_MIN || value > INT_MAX)
            return false;
        values[i] = static_cast<int>(value);
        rest.remove_prefix(read.length);
        if (i < 3) {
            if (rest.empty() || rest[0] != L',')
                return false;
            rest.remove_prefix(1);
        }
    }
    rect = {values[0], values[1], values[2], values[3]};
    return true;
}

bool IsUsablePosition(const PanelRect& rect, int titleHeight, const ScreenPart& screenPart)
{
    if (!screenPart || rect.Width() < kUsableTitleWidth || rect.Width() > INT_MAX || rect.Height() < titleHeight ||
        rect.Height() > INT_MAX)
        return false;
    // The size fits an int, so the title strip's bottom cannot overflow.
    const PanelRect shown = screenPart({rect.left, rect.top, rect.right, rect.top + titleHeight});
    return shown.Height() >= titleHeight && shown.Width() >= kUsableTitleWidth;
}

PanelRect RestoredRect(const std::wstring& saved, const PanelRect& defaultRect, int titleHeight,
                       const ScreenPart& screenPart)
{
    PanelRect parsed;
    if (saved.empty() || !ParseKeyOrderPos(saved, parsed) || parsed.Width() != defaultRect.Width() ||
        parsed.Height() != defaultRect.Height())
        return defaultRect;
    return IsUsablePosition(parsed, titleHeight, screenPart) ? parsed : defaultRect;
}

PanelRect UnminimisedRect(const std::wstring& saved, const PanelRect& previous, int titleHeight,
                          const ScreenPart& screenPart)
{
    PanelRect parsed;
    if (saved.empty() || !ParseKeyOrderPos(saved, parsed))
        return previous;
    return IsUsablePosition(parsed, titleHeight, screenPart) ? parsed : previous;
}

int ScaledGap(int dotsPerInch)
{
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
    slots[IDC_MARGIN_LABEL] = shown == 2 ? IDC_MARGIN_LABEL : shown == 1 ? kLogItems[0] : kListItems[0];
    slots[IDC_TUTORIAL_BUTTON] = shown == 2   ? IDC_TUTORIAL_BUTTON
                                 : shown == 1 ? IDC_LOG_SLOT_MARKER
                                              : IDC_LIST_SLOT_MARKER;
    return slots;
}
