#include <gtest/gtest.h>

#include "shortcut/keyboard_settings.h"
#include "support/shortcut_fixture.h"

namespace {

using namespace ZrtTest;

using KeyboardSettingsTest = ShortcutTest;

const std::vector<std::wstring> kDefaultKeyboard{L"1", L"2", L"3", L"5", L"10", L"20", L"30", L"50", L"100"};
const std::vector<std::wstring> kDefaultQuick{L"10", L"20", L"30", L"50", L"100"};

TEST_F(KeyboardSettingsTest, DefaultRecordIsWrittenOnceWhenTheStoreHasNone)
{
    QuantityPresets presets = LoadQuantityPresetRecord(kQuantityPresetsName);
    EXPECT_EQ(presets.keyboard, kDefaultKeyboard);
    EXPECT_EQ(presets.quick, kDefaultQuick);
    EXPECT_FALSE(presets.showQuick);
    ASSERT_EQ(config->writes.size(), 1u);
    EXPECT_EQ(config->writes[0].first, kQuantityPresetsName);
    EXPECT_EQ(config->writes[0].second,
              ParseJson(R"({"键盘数量":"1,2,3,5,10,20,30,50,100","快捷数量":"10,20,30,50,100","显示快捷数量":false})"));

    presets = LoadQuantityPresetRecord(kQuantityPresetsName);
    EXPECT_EQ(presets.keyboard, kDefaultKeyboard);
    EXPECT_EQ(config->writes.size(), 1u);
    for (const auto& read : config->reads) EXPECT_EQ(read.second, 1);
}

TEST_F(KeyboardSettingsTest, AFailedReadUsesTheDefaultsAndWritesNothing)
{
    config->PutJson(kQuantityPresetsName, R"({"键盘数量":"4,8"})");
    // The record remains in the store while its read fails, the case that must not be mistaken for
    // an absent record.
    config->failingReads.insert(kQuantityPresetsName);
    const QuantityPresets presets = LoadQuantityPresetRecord(kQuantityPresetsName);
    EXPECT_EQ(presets.keyboard, kDefaultKeyboard);
    EXPECT_TRUE(config->writes.empty());  // the trader's record stays
    // Once reads work again 4 and 8 come back, so the defaults were neither saved over them nor
    // remembered.
    config->failingReads.clear();
    EXPECT_EQ(LoadQuantityPresetRecord(kQuantityPresetsName).keyboard, (std::vector<std::wstring>{L"4", L"8"}));
}

TEST_F(KeyboardSettingsTest, RecordUnderTheEmptyNameIsStillRead)
{
    // No record exists under kQuantityPresetsName here, so finding this one is also what keeps the
    // defaults from being written.
    config->PutJson(L"", R"({"键盘数量":"4,8","快捷数量":"1","显示快捷数量":true})");
    const QuantityPresets presets = LoadQuantityPresetRecord(kQuantityPresetsName);
    EXPECT_EQ(presets.keyboard, (std::vector<std::wstring>{L"4", L"8"}));
    EXPECT_EQ(presets.quick, std::vector<std::wstring>{L"1"});
    EXPECT_TRUE(presets.showQuick);
    EXPECT_TRUE(config->writes.empty());
}

TEST_F(KeyboardSettingsTest, MembersOfAnotherTypeReadTheirDefaults)
{
    // Each member falls back on its own: the number and the text "true" give defaults, while
    // "1,,2" is a valid text and loses only its empty part.
    config->PutJson(kQuantityPresetsName, R"({"键盘数量":5,"快捷数量":"1,,2","显示快捷数量":"true"})");
    QuantityPresets presets = LoadQuantityPresetRecord(kQuantityPresetsName);
    EXPECT_EQ(presets.keyboard, kDefaultKeyboard);
    EXPECT_EQ(presets.quick, (std::vector<std::wstring>{L"1", L"2"}));
    EXPECT_FALSE(presets.showQuick);

    config->PutJson(kQuantityPresetsName, "[1,2]");  // present, though not an object: not replaced
    presets = LoadQuantityPresetRecord(kQuantityPresetsName);
    EXPECT_EQ(presets.quick, kDefaultQuick);
    EXPECT_TRUE(config->writes.empty());
}

TEST_F(KeyboardSettingsTest, WithoutConfigurationTheReadsRaise)
{
    // The module must not reuse a kept handle, or it wouldn't notice the removal below.
    host->mayCache = false;
    host->apiMgr->Remove(Zenro::ServiceName::kZRTConfig);
    EXPECT_THROW(LoadQuantityPresetRecord(kQuantityPresetsName), Zenro::Utility::NullHandleException);
    EXPECT_THROW(ReadShortcutSettings(), Zenro::Utility::NullHandleException);
}

}  // namespace
