// Saves what the screen shows as a PNG file.
#pragma once

#include <string>

// false when the screen could not be read or the file not written.
bool SaveScreenshot(const std::wstring& path);
