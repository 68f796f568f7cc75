// The colours of the mode indicator the panel paints: an orange frame, the
// active mode's segment orange with white text, the other white with orange
// text. Whatever reads the indicator off the screen reads these.
#pragma once

#include <windows.h>

namespace ModeIndicatorColours {

constexpr COLORREF kOrange = RGB(255, 128, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

}  // namespace ModeIndicatorColours
