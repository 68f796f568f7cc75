#include <gtest/gtest.h>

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
        {L"10,20,330,560", true}, {L"-5,0,315,540", true}, {L"10,20,330", false}, {L"a,b,c,d", false},
        {L"", false},             {L"10;20;330;560", false},
    };
    for (const auto& c : kCases) {
        PanelRect parsed;
        EXPECT_EQ(ParseKeyOrderPos(c.text, parsed), c.parses) << std::string(c.text, c.text + wcslen(c.text));
    }
    const PanelRect defaultRect{0, 0, 320, 540};
    const PanelRect moved = RestoredRect(L"100,50,420,590", defaultRect);
    EXPECT_EQ(moved.left, 100);
    EXPECT_EQ(RestoredRect(L"100,50,400,590", defaultRect).left, 0);  // another size: the default
    EXPECT_EQ(RestoredRect(L"junk", defaultRect).left, 0);
    EXPECT_EQ(RestoredRect(L"", defaultRect).top, 0);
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
