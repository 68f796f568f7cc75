// Bitmaps to draw off screen on, kept from one paint to the next: a bitmap
// made for a paint starts in memory the process has not touched yet, and
// under Wine the first write to each of its pages costs more than the paint
// itself (a dialog's whole client, 0.85 ms of its 1.5).
#pragma once

#include <windows.h>

namespace ZrAfxOffScreen {

// A bitmap of at least width x height pixels, 32 bits each, top row first, for
// the caller alone until it gives it back. What it shows is left over from
// its last use: the caller draws all of the area it copies. Null when none
// can be made.
HBITMAP Take(int width, int height);

// The bitmap back, selected into no DC: kept for the next Take, or deleted
// when enough are kept.
void Give(HBITMAP bitmap);

}  // namespace ZrAfxOffScreen
