#include "legible_colour.h"

#include <algorithm>
#include <cmath>

namespace {

double Channel(uint32_t value)
{
    const double s = static_cast<double>(value & 0xFF) / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double Luminance(uint32_t colour)
{
    return 0.2126 * Channel(colour) + 0.7152 * Channel(colour >> 8) + 0.0722 * Channel(colour >> 16);
}

}  // namespace

double ContrastRatio(uint32_t a, uint32_t b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

uint32_t LegibleTextColour(uint32_t background, std::initializer_list<uint32_t> candidates)
{
    constexpr double kReadable = 4.5;
    for (uint32_t colour : candidates) {
        if (ContrastRatio(colour, background) >= kReadable)
            return colour;
    }
    constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;
    return ContrastRatio(kBlack, background) >= ContrastRatio(kWhite, background) ? kBlack : kWhite;
}
