#include "off_screen_bitmaps.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace ZrAfxOffScreen {
namespace {

struct Kept {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ madeWith;  // the bitmap the DC was made with, selected back before it goes
    int width, height;
    int madeState;  // SaveDC's level of the state as made
};

// A paint inside a paint (a control's off-screen part inside its window's)
// takes a second one; more than a few are never in use at once.
constexpr size_t kMostKept = 4;

// Sizes are rounded up, so a window that grows by a few pixels reuses its
// bitmap.
constexpr int kStep = 64;

std::mutex g_lock;
std::vector<Kept> g_free;
std::vector<Kept> g_taken;

int RoundedUp(int pixels)
{
    return (std::max(1, pixels) + kStep - 1) / kStep * kStep;
}

HBITMAP MakeBitmap(int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    // A bitmap in the process's own memory: under Wine a bitmap compatible
    // with a window's DC lives in the X server, and each one made, drawn and
    // copied is a round trip there.
    return ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

bool Make(int width, int height, Kept& kept)
{
    kept = {nullptr, MakeBitmap(width, height), nullptr, width, height, 0};
    if (kept.bitmap == nullptr)
        return false;
    kept.dc = ::CreateCompatibleDC(nullptr);
    if (kept.dc == nullptr) {
        ::DeleteObject(kept.bitmap);
        return false;
    }
    kept.madeWith = ::SelectObject(kept.dc, kept.bitmap);
    kept.madeState = ::SaveDC(kept.dc);
    return true;
}

void Delete(const Kept& kept)
{
    ::RestoreDC(kept.dc, kept.madeState);
    ::SelectObject(kept.dc, kept.madeWith);
    ::DeleteDC(kept.dc);
    ::DeleteObject(kept.bitmap);
}

}  // namespace

HDC Take(int width, int height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    std::lock_guard<std::mutex> hold(g_lock);
    // The smallest kept one that is big enough, of those the last given back
    // (its pages the most likely still in the caches).
    auto best = g_free.end();
    for (auto k = g_free.begin(); k != g_free.end(); ++k) {
        if (k->width >= width && k->height >= height &&
            (best == g_free.end() || k->width * k->height <= best->width * best->height))
            best = k;
    }
    Kept kept;
    if (best != g_free.end()) {
        kept = *best;
        g_free.erase(best);
    } else if (!Make(RoundedUp(width), RoundedUp(height), kept)) {
        return nullptr;
    }
    g_taken.push_back(kept);
    return kept.dc;
}

void Give(HDC dc)
{
    if (dc == nullptr)
        return;
    std::lock_guard<std::mutex> hold(g_lock);
    auto taken = std::find_if(g_taken.begin(), g_taken.end(), [&](const Kept& k) { return k.dc == dc; });
    if (taken == g_taken.end()) {
        ::DeleteDC(dc);  // not one of ours
        return;
    }
    Kept kept = *taken;
    g_taken.erase(taken);
    // The state as made, and saved again for the next caller.
    ::RestoreDC(kept.dc, kept.madeState);
    kept.madeState = ::SaveDC(kept.dc);
    g_free.push_back(kept);
    if (g_free.size() > kMostKept) {
        // The smallest goes: the big ones cost the most to make again.
        auto smallest = std::min_element(g_free.begin(), g_free.end(), [](const Kept& a, const Kept& b) {
            return a.width * a.height < b.width * b.height;
        });
        Delete(*smallest);
        g_free.erase(smallest);
    }
}

}  // namespace ZrAfxOffScreen
