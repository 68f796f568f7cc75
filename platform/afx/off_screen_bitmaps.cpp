#include "off_screen_bitmaps.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "gdi_objects.h"

namespace ZrAfxOffScreen {
namespace {

struct Kept {
    ScopedBitmapDC drawing;  // deleted with its bitmap when it goes
    int width = 0, height = 0;
    int madeState = 0;  // SaveDC's level of the state as made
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
    kept.drawing = ScopedBitmapDC(nullptr, MakeBitmap(width, height));
    if (kept.drawing.Get() == nullptr)
        return false;
    kept.width = width;
    kept.height = height;
    kept.madeState = ::SaveDC(kept.drawing.Get());
    return true;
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
        kept = std::move(*best);
        g_free.erase(best);
    } else if (!Make(RoundedUp(width), RoundedUp(height), kept)) {
        return nullptr;
    }
    HDC dc = kept.drawing.Get();
    g_taken.push_back(std::move(kept));
    return dc;
}

void Give(HDC dc)
{
    if (dc == nullptr)
        return;
    std::lock_guard<std::mutex> hold(g_lock);
    auto taken = std::find_if(g_taken.begin(), g_taken.end(), [&](const Kept& k) { return k.drawing.Get() == dc; });
    if (taken == g_taken.end()) {
        ::DeleteDC(dc);  // not one of ours
        return;
    }
    Kept kept = std::move(*taken);
    g_taken.erase(taken);
    // The state as made, and saved again for the next caller.
    ::RestoreDC(dc, kept.madeState);
    kept.madeState = ::SaveDC(dc);
    g_free.push_back(std::move(kept));
    if (g_free.size() > kMostKept) {
        // The smallest goes: the big ones cost the most to make again.
        auto smallest = std::min_element(g_free.begin(), g_free.end(), [](const Kept& a, const Kept& b) {
            return a.width * a.height < b.width * b.height;
        });
        g_free.erase(smallest);
    }
}

}  // namespace ZrAfxOffScreen
