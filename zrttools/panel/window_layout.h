// The panel's window management without a window: the saved position text,
// the scaled gap, and which slot each item of the lower sections takes.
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
};

// "left,top,right,bottom".
std::wstring FormatKeyOrderPos(const PanelRect& rect);
// false unless the text holds four numbers, each within an int.
bool ParseKeyOrderPos(const std::wstring& text, PanelRect& rect);
// The part of a rectangle (screen coordinates) that shows on the screen it
// shows most on; an empty rectangle when it shows on none.
using ScreenPart = std::function<PanelRect(const PanelRect&)>;
// A panel must show enough of its title strip to be seen and dragged: the
// strip's whole height, over this width at least.
inline constexpr int kUsableTitleWidth = 100;
// Whether rect's title strip of titleHeight pixels shows that much on a screen.
bool IsUsablePosition(const PanelRect& rect, int titleHeight, const ScreenPart& screenPart);
// At start-up: the saved rectangle when it parses, has the default's size and
// a usable position; else the default. A panel off every screen would keep
// its hot keys live where no one sees it.
PanelRect RestoredRect(const std::wstring& saved, const PanelRect& defaultRect, int titleHeight,
                       const ScreenPart& screenPart);
// After a minimise: the saved rectangle at whatever size, when that size can
// hold the title strip and the position is usable; else where the panel was.
PanelRect UnminimisedRect(const std::wstring& saved, const PanelRect& previous, int titleHeight,
                          const ScreenPart& screenPart);

// 6 pixels at 96 dots per inch, scaled and truncated.
int ScaledGap(int dotsPerInch);

// For each item of the two sections, the margin label and the tutorial button,
// the item whose remembered slot it takes, by the sections shown. Items of a
// hidden section are absent.
std::map<int, int> SectionSlots(bool listShown, bool logShown);
