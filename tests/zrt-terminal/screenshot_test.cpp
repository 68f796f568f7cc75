// The screenshots the terminal writes: PNG files any reader decodes, to the
// pixel, and deflated to a small part of the pixels' size.
#include "screenshot.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// PNG stores its integers most significant byte first, so 00 00 01 4D reads as 333. Each byte is
// widened before the shift, as a top byte of 0x80 or more would otherwise land in an int's sign
// bit. The caller makes sure that four bytes are there.
uint32_t BigEndian(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

// A PNG file read as a reader reads it: the signature, chunks whose checksums
// hold, an 8-bit RGB header, the image data inflated and unfiltered.
struct Decoded {
    // Set only at the end of Decode; after an early return it stays false, error holds the reason
    // and the other fields may be partly filled.
    bool ok = false;
    std::string error;
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;  // rows top first
    // The types in file order, each added once its checksum has held.
    std::vector<std::string> chunks;
};

// The neighbour closest to a + b - c, with ties going to a, then b. For a = 10, b = 20, c = 12 the
// estimate is 18, the distances are 8, 2 and 6, and b is taken. The sums need int, since the
// estimate runs from -255 to 510.
uint8_t Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Stops at the first rule the file breaks. The chunks are walked first, then their order and the
// header are checked, and only then are the sizes from the header used to inflate and unfilter the
// rows.
Decoded Decode(const std::vector<uint8_t>& file)
{
    Decoded out;
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(std::begin(kSignature), std::end(kSignature), file.begin())) {
        out.error = "no PNG signature";
        return out;
    }
    std::vector<uint8_t> idat;
    uint8_t depth = 0, colourType = 0, interlace = 0;
    for (size_t pos = 8; pos < file.size();) {
        // Length, type and checksum take 12 bytes even in an empty chunk. Testing this first keeps
        // the subtraction in the next check from wrapping below zero.
        if (file.size() - pos < 12) {
            out.error = "a chunk cut short";
            return out;
        }
        const uint32_t length = BigEndian(&file[pos]);
        if (file.size() - pos - 12 < length) {
            out.error = "a chunk longer than the file";
            return out;
        }
        const std::string type(file.begin() + static_cast<long>(pos) + 4, file.begin() + static_cast<long>(pos) + 8);
        const uint8_t* data = &file[pos + 8];
        // The checksum covers the type and the data but not the length field, hence the start at
        // pos + 4 and the four extra bytes.
        const uint32_t crc = static_cast<uint32_t>(crc32(0, &file[pos + 4], length + 4));
        if (crc != BigEndian(data + length)) {
            out.error = "the checksum of " + type + " does not hold";
            return out;
        }
        out.chunks.push_back(type);
        // A header of any other length leaves depth at 0 and is turned down by the format check
        // after the loop.
        if (type == "IHDR" && length == 13) {
            out.width = BigEndian(data);
            out.height = BigEndian(data + 4);
            depth = data[8];
            colourType = data[9];
            interlace = data[12];
        } else if (type == "IDAT") {
            // The image is one zlib stream that may be split over several chunks, so the pieces
            // are joined before inflating.
            idat.insert(idat.end(), data, data + length);
        }
        pos += 12 + length;
    }
    if (out.chunks.empty() || out.chunks.front() != "IHDR" || out.chunks.back() != "IEND") {
        out.error = "not IHDR first and IEND last";
        return out;
    }
    if (depth != 8 || colourType != 2 || interlace != 0) {
        out.error = "not 8-bit RGB without interlacing";
        return out;
    }
    const size_t stride = static_cast<size_t>(out.width) * 3;
    // Each row carries a filter byte ahead of its pixels: 640 x 480 makes 1921 * 480 = 922080
    // bytes.
    std::vector<uint8_t> raw((stride + 1) * out.height);
    uLongf size = static_cast<uLongf>(raw.size());
    // uncompress takes the buffer's size and hands back the bytes written. Too long a stream fails
    // by its result, but too short a one still returns Z_OK, so the size is compared as well.
    if (uncompress(raw.data(), &size, idat.data(), static_cast<uLong>(idat.size())) != Z_OK || size != raw.size()) {
        out.error = "the image data does not inflate to the image's size";
        return out;
    }
    out.rgb.resize(stride * out.height);
    for (size_t y = 0; y < out.height; ++y) {
        const uint8_t filter = raw[y * (stride + 1)];
        const uint8_t* in = &raw[y * (stride + 1) + 1];
        uint8_t* row = &out.rgb[y * stride];
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // The neighbours come from rows already unfiltered, not from the raw data; three bytes
            // back is the same channel of the pixel to the left. Outside the image they count as
            // 0.
            const int a = i >= 3 ? row[i - 3] : 0;
            const int b = up != nullptr ? up[i] : 0;
            const int c = up != nullptr && i >= 3 ? up[i - 3] : 0;
            // Real predictions lie in 0 to 255, which leaves -1 free to mark an unknown filter.
            const int predicted = filter == 0   ? 0
                                  : filter == 1 ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                  : filter == 4 ? Paeth(a, b, c)
                                                : -1;
            if (predicted < 0) {
                out.error = "row " + std::to_string(y) + " has no filter " + std::to_string(filter);
                return out;
            }
            // The sum wraps modulo 256, as PNG filters require: 250 + 10 gives 4.
            row[i] = static_cast<uint8_t>(in[i] + predicted);
        }
    }
    out.ok = true;
    return out;
}

// Pixels as a DIB section holds them, made from a colour per pixel.
template <class Colour>
std::vector<uint8_t> Pixels(int width, int height, Colour colour)
{
    // Rows run top first without padding, four bytes a pixel in the order blue, green, red,
    // unused.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colour(x, y);
            uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
            p[3] = 0xAB;  // the unused byte: never written out
        }
    return pixels;
}

TEST(Screenshot, EncodesEveryPixelDeflated)
{
    // A window's look: a face, a frame, text-like stripes; a gradient; noise,
    // which no deflating shrinks; and the smallest and thinnest images.
    const auto face = [](int x, int y) -> COLORREF {
        if (x < 2 || y < 2 || x > 637 || y > 477)
            return RGB(0x0B, 0x17, 0x2A);
        if (y > 40 && y < 60 && x % 7 < 3)
            return RGB(0, 0, 0);
        return x > 400 && y > 300 ? RGB(0xCC, 0x24, 0x22) : RGB(0xF0, 0xF0, 0xF0);
    };
    const auto gradient = [](int x, int y) -> COLORREF { return RGB(x & 0xFF, y & 0xFF, (x + y) & 0xFF); };
    // Computed from the coordinates alone, so the comparison below gets the same colour again; the
    // mask clears the top byte, which RGB() leaves zero too.
    const auto noise = [](int x, int y) -> COLORREF {
        uint32_t h = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        return h & 0xFFFFFF;
    };
    const struct {
        const char* name;
        int width, height;
        // A plain function pointer: the lambdas capture nothing, and the unary + converts them.
        COLORREF (*colour)(int, int);
        // For the window 0.02 allows 18432 of 921600 bytes. The tiny images get shares above 1
        // because signature, chunk fields and header outweigh their few pixels.
        double largestShare;  // of the pixels' bytes, width * height * 3
    } kCases[] = {
        {"window", 640, 480, +face, 0.02},     {"gradient", 300, 200, +gradient, 1.0}, {"noise", 123, 77, +noise, 1.1},
        {"one pixel", 1, 1, +gradient, 100.0}, {"one column", 1, 333, +gradient, 2.0},
    };
    for (const auto& c : kCases) {
        const std::vector<uint8_t> pixels = Pixels(c.width, c.height, c.colour);
        const std::vector<uint8_t> png = EncodePng(c.width, c.height, pixels.data());
        const Decoded decoded = Decode(png);
        ASSERT_TRUE(decoded.ok) << c.name << ": " << decoded.error;
        EXPECT_EQ(decoded.width, static_cast<uint32_t>(c.width)) << c.name;
        EXPECT_EQ(decoded.height, static_cast<uint32_t>(c.height)) << c.name;
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const COLORREF expected = c.colour(x, y);
                const uint8_t* got = &decoded.rgb[(static_cast<size_t>(y) * c.width + x) * 3];
                // Every mismatch is counted, but only the first three are printed.
                if (RGB(got[0], got[1], got[2]) != expected && ++wrong <= 3)
                    ADD_FAILURE() << c.name << ": pixel " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0) << c.name;
        EXPECT_LE(static_cast<double>(png.size()), c.largestShare * c.width * c.height * 3)
            << c.name << ": " << png.size() << " bytes";
    }
}

// The screen as the terminal saves it (--screenshot): the screen's size, and a
// small part of its pixels' bytes however many windows it shows.
TEST(Screenshot, SavesTheScreenAsASmallPng)
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    // The process id keeps test runs at the same time from sharing a file.
    const std::wstring path =
        std::wstring(folder) + L"zrt-screenshot-" + std::to_wstring(::GetCurrentProcessId()) + L".png";
    ASSERT_TRUE(SaveScreenshot(path));
    std::ifstream in(path.c_str(), std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed first, as an open handle can keep Windows from deleting the file; deleted before the
    // checks, so a failed one leaves nothing behind.
    in.close();
    ::DeleteFileW(path.c_str());
    const Decoded decoded = Decode(file);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(decoded.width, static_cast<uint32_t>(width));
    EXPECT_EQ(decoded.height, static_cast<uint32_t>(height));
    // On a 1920 x 1080 screen the file must stay under 622080 bytes.
    EXPECT_LT(file.size(), static_cast<size_t>(width) * height * 3 / 10) << file.size() << " bytes";
}

}  // namespace
