/*
 * Checks the contrast measure and the choice of a readable text colour on plain numbers, with no
 * window involved. The first test pins the ratio at both ends of its scale and shows that swapping
 * the two colours changes nothing. The second feeds a background and candidates in order of
 * preference, with black or white as the way out when none reads.
 */
#include <gtest/gtest.h>

#include "hxctrls/legible_colour.h"

namespace {

// Red goes in the lowest byte, as in a COLORREF, so Rgb(0, 0, 200) is 0xC80000. Nothing is masked:
// a component above 255 would spill into the next.
constexpr uint32_t Rgb(int r, int g, int b)
{
    return static_cast<uint32_t>(r | (g << 8) | (b << 16));
}

TEST(LegibleColour, ContrastRatioOfKnownPairs)
{
    EXPECT_NEAR(ContrastRatio(Rgb(0, 0, 0), Rgb(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Rgb(255, 255, 255), Rgb(0, 0, 0)), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Rgb(128, 128, 128), Rgb(128, 128, 128)), 1.0, 1e-9);
    // Green weighs most: the same value in green contrasts more with black.
    EXPECT_GT(ContrastRatio(Rgb(0, 200, 0), Rgb(0, 0, 0)), ContrastRatio(Rgb(0, 0, 200), Rgb(0, 0, 0)));
}

TEST(LegibleColour, TheFirstReadableCandidateOrBlackOrWhite)
{
    const struct {
        uint32_t background;
        // Tried from left to right, so the order is a preference.
        std::initializer_list<uint32_t> candidates;
        uint32_t chosen;
        const char* what;
    } kCases[] = {
        {Rgb(240, 240, 240), {Rgb(109, 109, 109), Rgb(0, 0, 0)}, Rgb(109, 109, 109), "dark grey reads on light grey"},
        {Rgb(176, 176, 176), {Rgb(255, 255, 255), Rgb(0, 0, 0)}, Rgb(0, 0, 0), "white on mid grey does not"},
        {Rgb(176, 176, 176), {Rgb(190, 190, 190)}, Rgb(0, 0, 0), "none reads: black on a light ground"},
        {Rgb(40, 40, 60), {Rgb(60, 60, 60)}, Rgb(255, 255, 255), "none reads: white on a dark ground"},
        {Rgb(255, 255, 255), {}, Rgb(0, 0, 0), "no candidates"},
    };
    for (const auto& c : kCases) EXPECT_EQ(LegibleTextColour(c.background, c.candidates), c.chosen) << c.what;
}

}  // namespace
