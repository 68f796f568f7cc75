#include "window_place.h"

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const ScreenRect& r, std::ostream* os)
{
    *os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace {

TEST(WindowPlace, TheWindowIsFittedIntoTheWorkArea)
{
    const ScreenRect work{0, 0, 1024, 728};
    const struct {
        ScreenRect rect, fitted;
    } kCases[] = {
        {{0, 0, 1240, 860}, {0, 0, 1024, 728}},           // the default size on a small screen
        {{100, 50, 900, 650}, {100, 50, 900, 650}},       // fits
        {{600, 400, 1400, 1000}, {224, 128, 1024, 728}},  // past the bottom right: moved in
        {{-3000, -20, -2200, 580}, {0, 0, 800, 600}},     // a monitor that is gone
        {{10, 10, 110, 60}, {10, 10, 410, 310}},          // below the least: raised to it
    };
    for (const auto& c : kCases) EXPECT_EQ(FitWindow(c.rect, work, 400, 300), c.fitted);
    // A work area smaller than the least size: the work area.
    EXPECT_EQ(FitWindow({0, 0, 1240, 860}, {0, 0, 300, 200}, 400, 300), ScreenRect({0, 0, 300, 200}));
}

TEST(WindowPlace, TheKeptPlaceReadsBackAndScalesWithTheDpi)
{
    MainWindowPlace place;
    place.rect = {20, 30, 1260, 890};
    place.maximised = true;
    place.dpi = 96;
    place.columns["market"] = {110, 120, 80};
    MainWindowPlace read;
    ASSERT_TRUE(ReadPlaceRecord(PlaceRecord(place), read));
    EXPECT_EQ(read.rect, place.rect);
    EXPECT_TRUE(read.maximised);
    EXPECT_EQ(read.columns, place.columns);

    const MainWindowPlace at144 = PlaceAtDpi(read, 144);
    EXPECT_EQ(at144.rect, ScreenRect({20, 30, 1880, 1320}));
    EXPECT_EQ(at144.columns.at("market"), (std::vector<int>{165, 180, 120}));
    EXPECT_EQ(PlaceAtDpi(at144, 96).rect, place.rect);

    // Records that are no place, and parts of one that are left out.
    Json::Value record = PlaceRecord(place);
    const struct {
        const char* member;
        Json::Value value;
        bool reads;
    } kCases[] = {
        {"rect", Json::Value("0,0,10,10"), false},
        {"rect", Json::Value(Json::arrayValue), false},
        {"dpi", Json::Value("144"), true},  // read as 96
        {"maximised", Json::Value(1), true},
    };
    for (const auto& c : kCases) {
        Json::Value changed = record;
        changed[c.member] = c.value;
        MainWindowPlace out;
        EXPECT_EQ(ReadPlaceRecord(changed, out), c.reads) << c.member;
    }
    Json::Value empty = record;
    empty["rect"][2] = 20;  // right of its left
    EXPECT_FALSE(ReadPlaceRecord(empty, read));
    EXPECT_FALSE(ReadPlaceRecord(Json::Value(), read));
    Json::Value odd = record;
    odd["dpi"] = "144";
    odd["maximised"] = 1;
    odd["columns"]["orders"] = Json::Value(Json::arrayValue);
    odd["columns"]["orders"].append(80);
    odd["columns"]["orders"].append(-5);
    ASSERT_TRUE(ReadPlaceRecord(odd, read));
    EXPECT_EQ(read.dpi, 96);
    EXPECT_FALSE(read.maximised);
    EXPECT_EQ(read.columns.count("orders"), 0u);
    EXPECT_EQ(read.columns.count("market"), 1u);
}

TEST(WindowPlace, TheDockedPanelFollowsTheClientArea)
{
    const PanelColumn column{414, 6, 500, 785};
    const ScreenRect before{4, 50, 1020, 764};
    const ScreenRect docked = DockedPanel(before, column);
    EXPECT_EQ(docked, ScreenRect({600, 50, 1014, 764}));  // as high as the column lets it be
    EXPECT_TRUE(InColumn(docked, before, column));
    const struct {
        ScreenRect after;
        ScreenRect panel;
    } kCases[] = {
        {{104, 150, 1120, 864}, {700, 150, 1114, 864}},  // moved
        {{4, 50, 1320, 964}, {900, 50, 1314, 835}},      // larger: its full height
        {{4, 50, 900, 600}, {480, 50, 894, 600}},        // smaller: the log gives up rows
        {{4, 50, 900, 450}, {480, 50, 894, 550}},        // lower than its least: from the top
    };
    for (const auto& c : kCases) EXPECT_EQ(FollowClient(docked, before, c.after, column), c.panel);
}

TEST(WindowPlace, AnUndockedPanelKeepsItsDistanceFromTheNearerEdges)
{
    const PanelColumn column{414, 6, 500, 785};
    const ScreenRect before{4, 50, 1020, 764};
    const ScreenRect after{104, 150, 1220, 964};  // moved by 100, 100 and 100 wider and higher
    const struct {
        ScreenRect panel, followed;
    } kCases[] = {
        {{10, 60, 424, 400}, {110, 160, 524, 500}},         // over the lists, nearer the top left
        {{0, 726, 414, 768}, {100, 926, 514, 968}},         // the minimised bar at the bottom left
        {{1100, 100, 1514, 885}, {1300, 300, 1714, 1085}},  // beside the window on the right
    };
    for (const auto& c : kCases) {
        EXPECT_FALSE(InColumn(c.panel, before, column));
        EXPECT_EQ(FollowClient(c.panel, before, after, column), c.followed);
    }
}

TEST(WindowPlace, SizesScaleWithTheDpi)
{
    const struct {
        int pixels, dpi, scaled;
    } kCases[] = {{432, 96, 432}, {432, 144, 648}, {432, 192, 864}, {110, 120, 138}, {0, 144, 0}};
    for (const auto& c : kCases) EXPECT_EQ(ScaleToDpi(c.pixels, c.dpi), c.scaled) << c.pixels << " at " << c.dpi;
}

}  // namespace
