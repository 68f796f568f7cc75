// The library's own record of the windows attached to objects, read by the
// library itself (not exported).
#pragma once

#include <windows.h>

#include <vector>

// The child windows of parent that are attached to objects, in no order.
// Only such a window can answer the library's own messages, and listing them
// from the record costs no round trip to the window system, where walking a
// window's children costs one a child under Wine.
std::vector<HWND> AfxPermanentChildren(HWND parent);

// Whether any window is still attached to an object of the library.
bool AfxHasPermanentWindows();
