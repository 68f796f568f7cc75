// Memory DCs with bitmaps to draw off screen on, kept from one paint to the
// next: a bitmap made for a paint starts in memory the process has not
// touched yet, and under Wine the first write to each of its pages costs more
// than the paint itself (a dialog's whole client, 0.85 ms of its 1.5); making
// the memory DC costs a round trip to the X server (0.07 ms), which every
// child of a dialog painted off screen would pay.
#pragma once

#include <windows.h>

namespace ZrAfxOffScreen {

// A memory DC with a bitmap of at least width x height pixels selected, 32
// bits each, top row first, for the caller alone until it gives it back. The
// DC's state is as it was made (its default objects, no clip, the origin at
// the bitmap's top left); what the bitmap shows is left over from its last
// use: the caller draws all of the area it copies. Null when none can be made.
HDC Take(int width, int height);

// The DC back, in whatever state the caller left it (its state is put back
// as it was made): kept for the next Take, or deleted when enough are kept.
void Give(HDC dc);

}  // namespace ZrAfxOffScreen
