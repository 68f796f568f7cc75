// A desktop of its own for a scripted run under Wine. A scenario's keys go to
// the window with the focus, and the focus follows the desktop's foreground:
// on the display's shared desktop any other program that brings a window to
// the front (another test run beside this one) takes the focus from the panel
// between two keys. On a desktop of its own only the terminal's windows can.
#pragma once

#include <string>

// Moves the calling thread, before it has made any window or queue, to a new
// desktop the size of the screen, which Wine shows as a desktop window of its
// own. Outside Wine it does nothing: on Windows a desktop that is not the
// input desktop is never drawn, and a person's desktop is left as it is.
// false, with why, when the desktop cannot be had.
bool EnterDesktopOfItsOwn(std::wstring& error);
