// Saves what the screen shows as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// false when the screen could not be read or the file not written.
bool SaveScreenshot(const std::wstring& path);

// A PNG file of width x height pixels, 8-bit RGB, deflated. The pixels are as
// a 32-bit top-down DIB section holds them: blue, green, red and a byte
// unused, rows top first with no gap. Empty when zlib fails.
std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* pixels);
