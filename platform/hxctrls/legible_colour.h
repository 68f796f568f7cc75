// Colours a reader can tell apart at a glance: the contrast of two colours
// and the first of some text colours that reads on a background. Plain values,
// no window (colours as 0x00BBGGRR).
#pragma once

#include <cstdint>
#include <initializer_list>

// From 1 (the same) to 21 (black on white).
double ContrastRatio(uint32_t a, uint32_t b);
// The first candidate with a contrast of at least 4.5 on background; black or
// white, whichever reads better, when none has.
uint32_t LegibleTextColour(uint32_t background, std::initializer_list<uint32_t> candidates);
