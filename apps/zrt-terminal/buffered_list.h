// A list view painted off the screen: the rows are drawn into one memory
// bitmap and put on the screen with one BitBlt, and the background is not
// erased first, so a row drawn again does not flicker and costs one pass.
#pragma once

#include <windows.h>

// Installs the painting on list (a list view); it stays until the list goes.
void PaintOffScreen(HWND list);
