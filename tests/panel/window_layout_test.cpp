#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "panel/window_layout.h"

// Failures print the rectangle, not its bytes.
void PrintTo(const PanelRect& r, std::ostream* os)
{
    *os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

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

TEST(WindowLayout, SavedPositionBesideTheMainWindow)
{
    const PanelRect mainClient{8, 50, 1028, 760};
    EXPECT_EQ(FormatKeyOrderPos({600, 60, 1014, 845}, mainClient), L"600,60,1014,845;-14,10");
    EXPECT_EQ(FormatKeyOrderPos({600, 60, 1014, 845}), L"600,60,1014,845");
    const struct {
        const wchar_t* text;
        bool besideMain;
        PanelRect now;  // with the main window's client area moved to (108, 150, 1128, 860)
    } kCases[] = {
        {L"600,60,1014,845;-14,10", true, {700, 160, 1114, 945}},
        {L"600,60,1014,845", false, {600, 60, 1014, 845}},  // the old form: where it was on the screen
        {L"600,60,1014,845;", false, {600, 60, 1014, 845}},
        {L"600,60,1014,845;-428", false, {600, 60, 1014, 845}},
        {L"600,60,1014,845;x,y", false, {600, 60, 1014, 845}},
        {L"600,60,1014,845;-2147483649,0", false, {600, 60, 1014, 845}},
    };
    for (const auto& c : kCases) {
        const std::string text(c.text, c.text + wcslen(c.text));
        SavedPanelPlace place;
        ASSERT_TRUE(ParseKeyOrderPos(c.text, place)) << text;
        EXPECT_EQ(place.besideMain, c.besideMain) << text;
        PanelRect now;
        ASSERT_TRUE(SavedRectNow(place, {108, 150, 1128, 860}, now)) << text;
        EXPECT_EQ(now, c.now) << text;
        // Without a main window the place is where it was on the screen.
        ASSERT_TRUE(SavedRectNow(place, PanelRect(), now)) << text;
        EXPECT_EQ(now, PanelRect({600, 60, 1014, 845})) << text;
    }
    // Offsets and sizes that would leave an int.
    SavedPanelPlace place;
    PanelRect now;
    ASSERT_TRUE(ParseKeyOrderPos(L"0,0,400,700;2147483000,0", place));
    EXPECT_FALSE(SavedRectNow(place, {108, 150, 1128, 860}, now));
    // Another size keeps the top right beside the main window, the top left on the screen.
    ASSERT_TRUE(ParseKeyOrderPos(L"600,60,1014,845;-14,10", place));
    ASSERT_TRUE(SavedRectAt(place, {108, 150, 1128, 860}, 828, 1570, now));
    EXPECT_EQ(now, PanelRect({286, 160, 1114, 1730}));
    ASSERT_TRUE(SavedRectAt(place, PanelRect(), 828, 1570, now));
    EXPECT_EQ(now, PanelRect({600, 60, 1428, 1630}));
    ASSERT_TRUE(ParseKeyOrderPos(L"2147483400,22,-2147483478,807", place));
    EXPECT_FALSE(SavedRectNow(place, PanelRect(), now));
}

TEST(WindowLayout, FittedIntoTheArea)
{
    const PanelRect area{0, 0, 1024, 728};  // a work area above a task bar
    const struct {
        PanelRect rect;
        PanelRect fitted;
    } kCases[] = {
        {{600, 39, 1014, 824}, {600, 0, 1014, 728}},      // too high: cut to the area, moved up
        {{600, 39, 1014, 500}, {600, 39, 1014, 500}},     // fits
        {{900, 300, 1314, 700}, {610, 300, 1024, 700}},   // past the right edge
        {{-300, -50, 114, 350}, {0, 0, 414, 400}},        // past the top left
        {{5000, 5000, 5414, 5785}, {610, 0, 1024, 728}},  // off the screen
        {{600, 600, 1014, 650}, {600, 600, 1014, 700}},   // lower than the least: raised to it
        {{0, 0, 2000, 500}, {0, 0, 2000, 500}},           // wider than the area: its left on the area's
    };
    for (const auto& c : kCases) {
        const PanelRect fitted = FitInto(c.rect, 100, area);
        EXPECT_EQ(fitted, c.fitted) << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
    }
    // An area lower than the least height: the least, from the area's top.
    EXPECT_EQ(FitInto({0, 100, 400, 900}, 500, {0, 0, 1024, 400}), PanelRect({0, 0, 400, 500}));
}

// One work area of 1280 by 1024, the main window's client area within it.
PanelRect WorkArea(const PanelRect&)
{
    return {0, 0, 1280, 1024};
}

TEST(WindowLayout, AtStartUpASavedPositionIsFittedIntoTheScreen)
{
    const PanelRect defaultRect{0, 0, 320, 540};
    const PanelHeights heights{540, 300};
    const PanelRect mainClient{8, 50, 1208, 950};
    const struct {
        const wchar_t* saved;
        PanelRect rect;
    } kCases[] = {
        {L"100,50,420,590", {100, 50, 420, 590}},
        {L"100,50,420,450", {100, 50, 420, 590}},  // kept lower: back at its height
        {L"100,50,400,590", {100, 50, 420, 590}},  // another size: the place at the panel's size
        {L"100,50,420,700", {100, 50, 420, 590}},
        {L"junk", {0, 0, 320, 540}},
        {L"", {0, 0, 320, 540}},
        {L"5000,5000,5320,5540", {960, 484, 1280, 1024}},  // off every screen: brought onto it
        {L"-300,1000,20,1540", {0, 484, 320, 1024}},
        {L"100,-30,420,510", {100, 0, 420, 540}},
        {L"0,0,320,540;0,10", {888, 60, 1208, 600}},  // beside the main window's right edge
        {L"5000,5000,5100,5540;-10,0", {878, 50, 1198, 590}},
        {L"2147483400,22,-2147483478,807", {0, 0, 320, 540}},
        {L"2147483400,22,2147483647,562", {0, 0, 320, 540}},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(RestoredRect(c.saved, defaultRect, heights, mainClient, &WorkArea), c.rect)
            << std::string(c.saved, c.saved + wcslen(c.saved));
}

TEST(WindowLayout, AfterAMinimiseAnySaneSavedRectangleIsFollowed)
{
    const PanelRect previous{0, 0, 320, 540};
    const PanelHeights heights{540, 300};
    const struct {
        const wchar_t* saved;
        PanelRect rect;
    } kCases[] = {
        {L"100,50,420,590", {100, 50, 420, 590}},
        {L"100,50,600,700", {100, 50, 600, 700}},  // another size
        {L"", {0, 0, 320, 540}},
        {L"junk", {0, 0, 320, 540}},
        {L"-417,0,1,785", {0, 0, 418, 785}},        // brought onto the screen
        {L"100,50,199,590", {0, 0, 320, 540}},      // too narrow to see or drag
        {L"100,50,420,60", {100, 50, 420, 350}},    // lower than the least: raised to it
        {L"100,50,90,590", {0, 0, 320, 540}},       // right of its left
        {L"100,50,420,2000", {100, 0, 420, 1024}},  // higher than the screen
        {L"-2147483648,0,2147483647,540", {0, 0, 320, 540}},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(UnminimisedRect(c.saved, previous, heights, PanelRect(), &WorkArea), c.rect)
            << std::string(c.saved, c.saved + wcslen(c.saved));
}

// The slots as dialog 11001 lays them out at 96 dots per inch (client
// coordinates): the list section, the log section, then the margin.
SectionLayout TemplateLayout()
{
    SectionLayout layout;
    layout.slots = {
        {9034, {6, 369, 292, 392}},    {17015, {320, 367, 360, 396}}, {17016, {364, 367, 404, 396}},
        {3419, {328, 367, 404, 392}},  {11120, {0, 398, 406, 553}},   {9035, {4, 560, 290, 583}},
        {17017, {322, 558, 362, 587}}, {17018, {366, 558, 406, 587}}, {3418, {330, 558, 406, 583}},
        {11121, {0, 590, 406, 745}},   {9037, {4, 752, 290, 775}},    {3417, {330, 747, 406, 772}},
    };
    layout.defaultClientHeight = 781;
    layout.gap = 6;
    layout.leastListBox = 40;
    layout.leastLogBox = 20;
    return layout;
}

TEST(WindowLayout, ALowerPanelTakesItsHeightFromTheLogFirst)
{
    SectionLayout layout = TemplateLayout();
    const PanelHeights heights = ClientHeights(layout);
    EXPECT_EQ(heights.natural, 781);
    EXPECT_EQ(heights.least, 781 - (155 - 20) - (155 - 40));
    const struct {
        int clientHeight;
        int logHeight, listHeight;  // the boxes' heights
        int marginTop;              // the margin label follows the bottom
    } kCases[] = {
        {781, 155, 155, 752}, {725, 99, 155, 696},  // 56 pixels short: the log gives them up
        {646, 20, 155, 617},                        // the log down to its least
        {600, 20, 109, 571},                        // then the list
        {531, 20, 40, 502},                         // both at their least
        {400, 20, 40, 502},                         // lower still: nothing is taken past the least
        {881, 255, 155, 852},                       // higher: the log takes the rest
    };
    for (const auto& c : kCases) {
        const auto places = SectionPlaces(layout, c.clientHeight);
        EXPECT_EQ(places.at(11121).Height(), c.logHeight) << c.clientHeight;
        EXPECT_EQ(places.at(11120).Height(), c.listHeight) << c.clientHeight;
        EXPECT_EQ(places.at(9037).top, c.marginTop) << c.clientHeight;
        EXPECT_EQ(places.at(3417).top - places.at(9037).top, 747 - 752) << c.clientHeight;
        // The sections keep their order, each item below the one above it.
        EXPECT_EQ(places.at(9035).top - places.at(11120).bottom, 560 - 553) << c.clientHeight;
        EXPECT_EQ(places.at(11121).top - places.at(9035).top, 590 - 560) << c.clientHeight;
        EXPECT_EQ(places.at(9037).top - places.at(11121).bottom, 752 - 745) << c.clientHeight;
        EXPECT_EQ(places.at(9034), PanelRect({6, 369, 292, 392})) << c.clientHeight;
    }
}

TEST(WindowLayout, ASectionAloneGivesUpItsOwnRows)
{
    SectionLayout layout = TemplateLayout();
    const int logShare = 745 - 560 + 6, listShare = 553 - 369 + 6;
    const struct {
        bool list, log;
        int natural, least;
        int clientHeight;
        int boxId, boxHeight, marginTop;
    } kCases[] = {
        // The log alone stands in the list's slots.
        {false, true, 781 - listShare, 781 - listShare - 135, 781 - listShare - 50, 11121, 105, 560 - 50},
        {true, false, 781 - logShare, 781 - logShare - 115, 781 - logShare - 50, 11120, 105, 560 - 50},
        {false, false, 781 - logShare - listShare, 781 - logShare - listShare, 300, 0, 0, 369},
    };
    for (const auto& c : kCases) {
        layout.listShown = c.list;
        layout.logShown = c.log;
        const PanelHeights heights = ClientHeights(layout);
        EXPECT_EQ(heights.natural, c.natural) << c.list << c.log;
        EXPECT_EQ(heights.least, c.least) << c.list << c.log;
        const auto places = SectionPlaces(layout, c.clientHeight);
        if (c.boxId != 0) {
            EXPECT_EQ(places.at(c.boxId).Height(), c.boxHeight) << c.list << c.log;
        }
        EXPECT_EQ(places.at(9037).top, c.marginTop) << c.list << c.log;
    }
}

TEST(WindowLayout, GapAndSlots)
{
    EXPECT_EQ(ScaledGap(96), 6);
    EXPECT_EQ(ScaledGap(144), 9);
    // 6 * 120 / 96 is 7.5, and the fraction is dropped.
    EXPECT_EQ(ScaledGap(120), 7);

    // The map leads from a control to the control whose place it takes. With both sections shown
    // each one keeps its own; a control that is hidden has no entry.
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
