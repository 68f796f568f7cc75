#include <gtest/gtest.h>

#include "shortcut/cmng_shortcut.h"
#include "support/shortcut_fixture.h"

namespace {

using namespace ZrtTest;

constexpr uint16_t kF1 = 0x70, kF2 = 0x71, kF5 = 0x74;
// Bits of the modifier mask, combined by OR. The 控制键 member of a row holds the same sum, so 6 is
// Ctrl with Shift.
constexpr uint16_t kAlt = 1, kCtrl = 2, kShift = 4;

class CMngShortcutTest : public ShortcutTest {
protected:
    // Looks up a combination for its action alone and drops the row handed back through option.
    int32_t Resolve(uint16_t virtualKey, uint16_t mask)
    {
        Json::Value option;
        return manager.GetCommandForKey(virtualKey, mask, option);
    }
    CMngShortcut manager;
};

TEST_F(CMngShortcutTest, ResolvesExactCombinationsAndTheLastRowWins)
{
    ConfigureRows(R"([
        {"控制键":2,"快捷键":112,"动作":15},
        {"控制键":2,"快捷键":112,"动作":16,"买卖":49},
        {"控制键":0,"快捷键":112,"动作":21},
        {"控制键":1,"快捷键":113,"动作":17},
        {"控制键":0,"快捷键":116,"动作":0}])");
    manager.LoadShortcuts();
    const struct {
        uint16_t virtualKey, mask;
        int32_t command;
    } kCases[] = {
        {kF1, kCtrl, 16}, {kF1, 0, 21},           {kF1, kShift, 0}, {kF1, kAlt, 0},           {kF2, kAlt, 17},
        {kF2, 0, 0},      {kF2, kAlt | kCtrl, 0}, {kF5, 0, 0},      {kF1, kCtrl | kShift, 0},
    };
    for (const auto& c : kCases) EXPECT_EQ(Resolve(c.virtualKey, c.mask), c.command) << c.virtualKey << "/" << c.mask;

    Json::Value option;
    ASSERT_EQ(manager.GetCommandForKey(kF1, kCtrl, option), 16);
    EXPECT_EQ(option, ParseJson(R"({"控制键":2,"快捷键":112,"动作":16,"买卖":49})"));
}

TEST_F(CMngShortcutTest, MissLeavesTheOptionAsPassed)
{
    ConfigureRows(R"([{"控制键":0,"快捷键":112,"动作":21}])");
    manager.LoadShortcuts();
    // A non-null start value makes any write on the miss path visible, even one that only resets
    // the option to null.
    Json::Value option("untouched");
    EXPECT_EQ(manager.GetCommandForKey(kF2, 0, option), 0);
    EXPECT_EQ(option, Json::Value("untouched"));
}

TEST_F(CMngShortcutTest, NothingResolvesBeforeALoadOrWithoutRows)
{
    EXPECT_EQ(Resolve(kF1, 0), 0);
    ConfigureRows(R"([{"控制键":0,"快捷键":112,"动作":21}])");
    manager.LoadShortcuts();
    EXPECT_EQ(Resolve(kF1, 0), 21);
    // This record has no rows at all, so the reload must drop the F1 binding loaded above.
    config->PutJson(L"公共参数键盘下单设置", R"({"限制其他快捷键":true})");
    manager.LoadShortcuts();  // a load replaces the whole table
    EXPECT_EQ(Resolve(kF1, 0), 0);
    EXPECT_EQ(config->reads.back(), std::make_pair(std::wstring(L"公共参数键盘下单设置"), 1));
}

TEST_F(CMngShortcutTest, EveryLookupWritesTheTraceLine)
{
    ConfigureRows(R"([{"控制键":6,"快捷键":116,"动作":16}])");
    manager.LoadShortcuts();
    EXPECT_EQ(Resolve(kF5, kCtrl | kShift), 16);
    EXPECT_EQ(Resolve(kF2, 0), 0);
    ASSERT_EQ(log->lines.size(), 2u);
    EXPECT_EQ(log->lines[0].level, 14);
    // A hit and a miss write the same form, with key and mask in decimal: F5 is 0x74, hence 116.
    EXPECT_EQ(log->lines[0].b, L"CMngShortcut::GetCommand,wKey=116,wCommand=6");
    EXPECT_EQ(log->lines[1].b, L"CMngShortcut::GetCommand,wKey=113,wCommand=0");
    EXPECT_TRUE(accounts->lookups.back().isNull());
}

TEST_F(CMngShortcutTest, RowsOfAnObjectAreLoadedToo)
{
    ConfigureRows(R"({"a":{"控制键":0,"快捷键":112,"动作":21},"b":{"控制键":2,"快捷键":112,"动作":15}})");
    manager.LoadShortcuts();
    EXPECT_EQ(Resolve(kF1, 0), 21);
    EXPECT_EQ(Resolve(kF1, kCtrl), 15);
}

TEST_F(CMngShortcutTest, MalformedRowsAreSkippedAndTheRestLoads)
{
    ConfigureRows(R"([5, "row", null, [1,2], true,
        {"控制键":"2","快捷键":113,"动作":16},
        {"控制键":2,"快捷键":"113","动作":16},
        {"控制键":0,"快捷键":114,"动作":"16"},
        {"控制键":0,"快捷键":115,"动作":true},
        {"控制键":0,"快捷键":116,"动作":[16]},
        {"控制键":0,"快捷键":117,"动作":1e12},
        {"控制键":0,"快捷键":118,"动作":15.7},
        {"控制键":2.5,"快捷键":119,"动作":21},
        {"控制键":4294967298,"快捷键":120,"动作":22},
        {"控制键":null,"快捷键":121,"动作":null},
        {"控制键":0,"快捷键":112,"动作":21}])");
    manager.LoadShortcuts();
    const struct {
        uint16_t virtualKey, mask;
        int32_t command;
    } kCases[] = {
        {113, 0, 0},      {113, kCtrl, 0}, {114, 0, 0},  {115, 0, 0},
        {116, 0, 0},      {117, 0, 0},     {118, 0, 15},  // a real action is taken as an integer
        {119, 0, 21},                                     // a non-integral mask counts 0
        {120, kCtrl, 22},                                 // only the low 16 bits count
        {121, 0, 0},      {kF1, 0, 21},
    };
    for (const auto& c : kCases) EXPECT_EQ(Resolve(c.virtualKey, c.mask), c.command) << c.virtualKey << "/" << c.mask;
    EXPECT_EQ(manager.Size(), 5u);
}

TEST_F(CMngShortcutTest, RowsValueOfAnotherKindLeavesTheTableEmpty)
{
    for (const char* rows : {"null", "5", "\"F1\"", "true"}) {
        ConfigureRows(rows);
        manager.LoadShortcuts();
        EXPECT_EQ(manager.Size(), 0u) << rows;
    }
    // Here the whole record is an array, not just its rows value.
    config->PutJson(L"公共参数键盘下单设置", "[1,2]");
    manager.LoadShortcuts();
    EXPECT_EQ(manager.Size(), 0u);
}

TEST_F(CMngShortcutTest, WithoutConfigurationTheLoadRaisesAndTheTableIsEmpty)
{
    ConfigureRows(R"([{"控制键":0,"快捷键":112,"动作":21}])");
    manager.LoadShortcuts();
    // With caching off the module has to ask for the service again, so the removal takes effect on
    // the next load.
    host->mayCache = false;
    host->apiMgr->Remove(Zenro::ServiceName::kZRTConfig);
    EXPECT_THROW(manager.LoadShortcuts(), Zenro::Utility::NullHandleException);
    // The old F1 binding must be gone although the load threw; a failed load may not leave earlier
    // rows active.
    EXPECT_EQ(Resolve(kF1, 0), 0);
}

TEST_F(CMngShortcutTest, TenThousandRowsAllResolve)
{
    std::string rows = "[";
    for (int i = 0; i < 10000; ++i)
        rows += (i ? "," : "") + std::string("{\"控制键\":") + std::to_string(i % 8) +
                ",\"快捷键\":" + std::to_string(i / 8) + ",\"动作\":" + std::to_string(1 + i % 26) + "}";
    ConfigureRows(rows + "]");
    manager.LoadShortcuts();
    EXPECT_EQ(manager.Size(), 10000u);
    EXPECT_EQ(Resolve(9999 / 8, 9999 % 8), 1 + 9999 % 26);
}

TEST_F(CMngShortcutTest, FlagsStartClear)
{
    EXPECT_FALSE(manager.IsKeyHeld());
    EXPECT_FALSE(manager.IsMessageBoxShown());
    manager.SetKeyHeld(true);
    EXPECT_TRUE(manager.IsKeyHeld());
}

}  // namespace
