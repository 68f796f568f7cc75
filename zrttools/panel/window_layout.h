// The panel's window management without a window: the saved position text,
// the scaled gap, and which slot each item of the lower sections takes.
#pragma once

#include <map>
#include <string>

struct PanelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// "left,top,right,bottom".
std::wstring FormatKeyOrderPos(const PanelRect& rect);
// false unless the text holds four numbers.
bool ParseKeyOrderPos(const std::wstring& text, PanelRect& rect);
// The saved rectangle when it parses and has the default's size, else the default.
PanelRect RestoredRect(const std::wstring& saved, const PanelRect& defaultRect);

// 6 pixels at 96 dots per inch, scaled and truncated.
int ScaledGap(int dotsPerInch);

// For each item of the two sections, the margin label and the tutorial button,
// the item whose remembered slot it takes, by the sections shown. Items of a
// hidden section are absent.
std::map<int, int> SectionSlots(bool listShown, bool logShown);
