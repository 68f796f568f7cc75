#include <gtest/gtest.h>

#include <algorithm>

#include "panel/window_layout.h"

namespace {

TEST(WindowLayout, SavedPositionText)
{
    const PanelRect rect{10, 20, 330, 560};
    EXPECT_EQ(FormatKeyOrderPos(rect), L"10,20,330,560");
    const struct {
        const wchar_t* text;
        bool parses;
    } kCases[] = {
        {L"10,20,330,560", true},
        {L"-5,0,315,540", true},
        {L"10,20,330", false},
        {L"a,b,c,d", false},
        {L"", false},
        {L"10;20;330;560", false},
        {L"2147483648,0,1,1", false},
        {L"0,0,1,-2147483649", false},
    };
    for (const auto& c : kCases) {
        PanelRect parsed;
        EXPECT_EQ(ParseKeyOrderPos(c.text, parsed), c.parses) << std::string(c.text, c.text + wcslen(c.text));
    }
}

// One screen of 1280 by 1024.
PanelRect OneScreen(const PanelRect& r)
{
    const PanelRect shown{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, 1280), std::min(r.bottom, 1024)};
    return shown.Width() > 0 && shown.Height() > 0 ? shown : PanelRect{};
}

TEST(WindowLayout, ASavedPositionIsRestoredOnlyWithItsTitleOnAScreen)
{
    const PanelRect defaultRect{0, 0, 320, 540};
    const struct {
        const wchar_t* saved;
        int left;
    } kCases[] = {
        {L"100,50,420,590", 100},
        {L"100,50,400,590", 0},  // another size
        {L"junk", 0},
        {L"", 0},
        {L"5000,5000,5320,5540", 0},    // off every screen
        {L"-220,1000,100,1540", -220},  // the title's whole height, 100 pixels of its width
        {L"-300,1000,20,1540", 0},      // only a corner of the title
        {L"-221,1000,99,1540", 0},
        {L"100,1010,420,1550", 0},              // part of the title's height
        {L"-300,1030,20,1570", 0},              // only the body would
        {L"100,-30,420,510", 0},                // the title above the screen
        {L"2147483400,22,-2147483478,807", 0},  // a width that wraps round
        {L"2147483400,22,2147483647,562", 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(RestoredRect(c.saved, defaultRect, 20, &OneScreen).left, c.left)
            << std::string(c.saved, c.saved + wcslen(c.saved));
}

TEST(WindowLayout, AfterAMinimiseAnySaneSavedRectangleIsFollowed)
{
    const PanelRect previous{0, 0, 320, 540};
    const struct {
        const wchar_t* saved;
        int left, width;
    } kCases[] = {
        {L"100,50,420,590", 100, 320},
        {L"100,50,600,700", 100, 500},  // another size
        {L"", 0, 320},
        {L"junk", 0, 320},
        {L"-417,0,1,785", 0, 320},    // one pixel of the title
        {L"100,50,199,590", 0, 320},  // too narrow to drag
        {L"100,50,420,60", 0, 320},   // lower than the title
        {L"100,50,90,590", 0, 320},   // right of its left
        {L"-2147483648,0,2147483647,540", 0, 320},
    };
    for (const auto& c : kCases) {
        const PanelRect rect = UnminimisedRect(c.saved, previous, 20, &OneScreen);
        EXPECT_EQ(rect.left, c.left) << std::string(c.saved, c.saved + wcslen(c.saved));
        EXPECT_EQ(rect.Width(), c.width) << std::string(c.saved, c.saved + wcslen(c.saved));
    }
}

TEST(WindowLayout, GapAndSlots)
{
    EXPECT_EQ(ScaledGap(96), 6);
    EXPECT_EQ(ScaledGap(144), 9);
    EXPECT_EQ(ScaledGap(120), 7);

    auto both = SectionSlots(true, true);
    EXPECT_EQ(both.at(9037), 9037);
    EXPECT_EQ(both.at(3417), 3417);
    EXPECT_EQ(both.at(11121), 11121);
    auto logOnly = SectionSlots(false, true);
    EXPECT_EQ(logOnly.at(9035), 9034);  // the log takes the list's slots
    EXPECT_EQ(logOnly.at(11121), 11120);
    EXPECT_EQ(logOnly.count(11120), 0u);
    EXPECT_EQ(logOnly.at(9037), 9035);
    EXPECT_EQ(logOnly.at(3417), 3418);
    auto listOnly = SectionSlots(true, false);
    EXPECT_EQ(listOnly.at(9037), 9035);
    auto none = SectionSlots(false, false);
    EXPECT_EQ(none.at(9037), 9034);
    EXPECT_EQ(none.at(3417), 3419);
    EXPECT_EQ(none.size(), 2u);
}

}  // namespace
