#include "panel/window_layout.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cwchar>

#include "util/format.h"

namespace {

// The items of the two sections in the order their slots correspond.
constexpr int kListItems[] = {9034, 17015, 17016, 11120};
constexpr int kLogItems[] = {9035, 17017, 17018, 11121};
constexpr int kMarginLabel = 9037;
constexpr int kTutorialButton = 3417;
constexpr int kLogMarker = 3418;
constexpr int kListMarker = 3419;

}  // namespace

std::wstring FormatKeyOrderPos(const PanelRect& rect)
{
    return FormatString(L"%d,%d,%d,%d", rect.left, rect.top, rect.right, rect.bottom);
}

bool ParseKeyOrderPos(const std::wstring& text, PanelRect& rect)
{
    int values[4] = {};
    const wchar_t* p = text.c_str();
    for (int i = 0; i < 4; ++i) {
        wchar_t* end = nullptr;
        errno = 0;
        const long long value = std::wcstoll(p, &end, 10);
        if (end == p || errno == ERANGE || value < INT_MIN || value > INT_MAX)
            return false;
        values[i] = static_cast<int>(value);
        p = end;
        if (i < 3) {
            if (*p != L',')
                return false;
            ++p;
        }
    }
    rect = {values[0], values[1], values[2], values[3]};
    return true;
}

PanelRect RestoredRect(const std::wstring& saved, const PanelRect& defaultRect, int titleHeight,
                       const OnScreen& onScreen)
{
    PanelRect parsed;
    if (saved.empty() || !ParseKeyOrderPos(saved, parsed) || parsed.Width() != defaultRect.Width() ||
        parsed.Height() != defaultRect.Height())
        return defaultRect;
    // The size is the default's, so the title strip's bottom cannot overflow.
    const PanelRect title{parsed.left, parsed.top, parsed.right,
                          parsed.top + static_cast<int>(std::min<int64_t>(titleHeight, parsed.Height()))};
    return onScreen && onScreen(title) ? parsed : defaultRect;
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
    slots[kMarginLabel] = shown == 2 ? kMarginLabel : shown == 1 ? kLogItems[0] : kListItems[0];
    slots[kTutorialButton] = shown == 2 ? kTutorialButton : shown == 1 ? kLogMarker : kListMarker;
    return slots;
}
