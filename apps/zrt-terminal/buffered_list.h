// A list view painted off the screen: the rows are drawn into a memory bitmap
// and put on the screen with one BitBlt, and the background is not erased
// first, so a row drawn again does not flicker and costs one pass. Its header
// keeps its last picture and paints again only after a change to it.
#pragma once

#include <windows.h>

// Installs the painting on list (a list view) and its header; it stays until
// the list goes.
void PaintOffScreen(HWND list);
