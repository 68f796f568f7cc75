// The dots per inch the terminal lays its windows out for, and the part of the
// screen they may take.
#pragma once

#include <windows.h>

#include "window_place.h"

// Asks the system to tell each window its monitor's dots per inch and to leave
// the scaling to the program (per monitor, version 2, where there is one; the
// system's dots per inch on older systems). A manifest that asked already, or
// a system without these calls, leaves it as it is.
void EnableDpiAwareness();
// The dots per inch the window is laid out for: its monitor's when the
// process is aware of monitors, the system's otherwise.
int WindowDpi(HWND window);
// The work area of the monitor nearest to the rectangle (screen coordinates).
ScreenRect WorkAreaNear(const RECT& rect);
ScreenRect ToScreenRect(const RECT& rect);
