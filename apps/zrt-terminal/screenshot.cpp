/*
 * Copies the screen into a 32-bit bitmap in memory and writes it out as a PNG file. SaveScreenshot
 * makes the bitmap top-down, which is the layout EncodePng reads; EncodePng deflates the rows with
 * zlib and wraps them in the chunks built by Chunk. The file is opened only once the whole image
 * is encoded, so a failed capture leaves an older file as it was.
 */
#include "screenshot.h"

#include <windows.h>

#include <zlib.h>

#include <cstdio>

#include "afx/gdi_objects.h"

namespace {

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    // PNG stores its integers highest byte first: a width of 1920 goes out as 00 00 07 80.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data)
{
    PutBigEndian(png, static_cast<uint32_t>(data.size()));
    // An index rather than a pointer, as the inserts may move the buffer. The length above counts
    // the data alone, while the checksum covers type and data, from here on.
    const size_t body = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBigEndian(png, static_cast<uint32_t>(crc32(0, png.data() + body, static_cast<uInt>(png.size() - body))));
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* pixels)
{
    // Every row unfiltered: a screen of flat colours and text deflates best
    // so, better than with any of PNG's predicting filters.
    const size_t rowBytes = static_cast<size_t>(width) * 3 + 1;
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * rowBytes);
    for (int y = 0; y < height; ++y) {
        // Each row begins with its filter type, 0 for none; hence the extra byte in rowBytes, 5761
        // for a row of 1920 pixels.
        raw.push_back(0);
        const uint8_t* p = pixels + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, p += 4) raw.insert(raw.end(), {p[2], p[1], p[0]});
    }
    // The best compression costs a screen some tens of milliseconds, once.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    // compressBound gives the worst case. compress2 takes size as the room available and sets it
    // to the bytes used, to which the buffer is then cut.
    std::vector<uint8_t> deflated(size);
    if (compress2(deflated.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    deflated.resize(size);

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", deflated);
    Chunk(png, "IEND", {});
    return png;
}

bool SaveScreenshot(const std::wstring& path)
{
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    if (width <= 0 || height <= 0)
        return false;
    const ScopedGetDC screen(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    // At four bytes a pixel a row needs no padding, so the rows follow each other without a gap,
    // as EncodePng expects.
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const ScopedBitmapDC memory(screen, ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (memory.Get() == nullptr || bits == nullptr)
        return false;
    if (!::BitBlt(memory.Get(), 0, 0, width, height, screen, 0, 0, SRCCOPY))
        return false;
    ::GdiFlush();  // the copy is in the bits before they are read
    const std::vector<uint8_t> png = EncodePng(width, height, static_cast<const uint8_t*>(bits));
    if (png.empty())
        return false;
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose comes first so that the file is closed after a short write too. It also flushes, so
    // its failure means data was lost.
    return std::fclose(file) == 0 && written;
}
