/*
 * Feeds small JSON lists of hot-key rows to the conflict search and to the settings editor and
 * compares what comes back. The conflict tests call free functions that read the rows and return
 * warnings, overriding rows or captions. The editor tests load a whole record into HotKeySettings,
 * change rows through HotKeyChoice and compare the record it gives back. Tests share no state, and
 * wide results are turned into UTF-8 so that they can be compared with the literals here.
 */
#include "hotkey_settings.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <memory>
#include <string>
#include <vector>

#include "support/fake_host.h"
#include "util/text_codec.h"

using Zenro::Utility::WideToUtf8;

namespace {

Json::Value J(const std::string& text)
{
    return ZrtTest::ParseJson(text);
}

// Keeps the order in which the warnings come, so the tables below fix their order as well as their
// wording.
std::vector<std::string> WarningTexts(const std::string& rows)
{
    std::vector<std::string> texts;
    for (const HotKeyWarning& w : FindHotKeyConflicts(J(rows))) texts.push_back(WideToUtf8(w.text));
    return texts;
}

using Texts = std::vector<std::string>;

TEST(HotKeyConflicts, WarnAboutRowsThatWillNotDoWhatTheySeem)
{
    // The modifier member is a sum of bits, 2 for Ctrl and 4 for Shift, so 6 reads as Ctrl+Shift.
    // The key member is a Windows virtual-key code, which is why 53 (the digit 5) and 101 (5 on
    // the number pad) are different keys with different names.
    const struct {
        const char* rows;
        Texts warnings;
    } kCases[] = {
        // The dispatch keeps the last row of a combination.
        {R"([{"控制键":2,"快捷键":112,"动作":15,"买卖":48,"开平":48},{"控制键":0,"快捷键":123,"动作":21},
             {"控制键":2,"快捷键":112,"动作":21}])",
         {"Ctrl+F1 设置了2次（第1、3行），按下时第3行生效"}},
        {R"([{"控制键":2,"快捷键":88,"动作":17},{"控制键":6,"快捷键":88,"动作":18}])",
         {"第1行 Ctrl+X：终端用这个键开启和关闭键盘下单，它不会到达键盘下单",
          "第2行 Ctrl+Shift+X：终端用这个键开启和关闭键盘下单，它不会到达键盘下单"}},
        // Digits, letters, the number pad, Delete and F1 to F11 type into a
        // focused input unless Ctrl or Alt is held; Shift does not help.
        {R"([{"快捷键":116,"动作":21},{"控制键":4,"快捷键":53,"动作":4},{"快捷键":101,"动作":5},
             {"快捷键":46,"动作":17},{"控制键":4,"快捷键":122,"动作":6}])",
         {"第1行 F5：输入框有焦点时这个键输入到框中，只在没有输入框有焦点时生效",
          "第2行 Shift+5：输入框有焦点时这个键输入到框中，只在没有输入框有焦点时生效",
          "第3行 小键盘 5：输入框有焦点时这个键输入到框中，只在没有输入框有焦点时生效",
          "第4行 Del：输入框有焦点时这个键输入到框中，只在没有输入框有焦点时生效",
          "第5行 Shift+F11：输入框有焦点时这个键输入到框中，只在没有输入框有焦点时生效"}},
        {R"([{"快捷键":123,"动作":21},{"控制键":2,"快捷键":53,"动作":4},{"控制键":1,"快捷键":65,"动作":5},
             {"快捷键":13,"动作":17},{"快捷键":38,"动作":7}])",
         {}},
        {R"([{"控制键":2,"快捷键":112,"动作":15,"开平":48},{"控制键":2,"快捷键":113,"动作":16,"买卖":49},
             {"控制键":2,"快捷键":114,"动作":16},{"控制键":2,"快捷键":115,"动作":16,"买卖":50,"开平":50},
             {"控制键":2,"快捷键":116,"动作":21}])",
         {"第1行 Ctrl+F1：报单没有设置买卖", "第2行 Ctrl+F2：报单没有设置开平", "第3行 Ctrl+F3：报单没有设置买卖和开平",
          "第4行 Ctrl+F4：报单没有设置买卖"}},
        // Rows the dispatch skips, and rows without a key, bind nothing.
        {R"([{"控制键":"2","快捷键":112,"动作":21},{"控制键":2,"快捷键":112,"动作":22},"F1",{"动作":21},{"动作":22}])",
         {}},
        // Keys without a name are still combinations.
        {R"([{"快捷键":9,"动作":21},{"快捷键":9,"动作":22}])", {"键码 9 设置了2次（第1、2行），按下时第2行生效"}},
        {R"({"a":{"快捷键":116,"动作":21}})", {}},
    };
    for (const auto& c : kCases) EXPECT_EQ(WarningTexts(c.rows), c.warnings) << c.rows;
}

TEST(HotKeyConflicts, NameEveryRowOfADuplicate)
{
    // The second row is Ctrl+F11, a combination of its own that Ctrl keeps from typing, so it adds
    // no warning. The last row has no action, yet it counts as a duplicate and is the one that
    // wins.
    const auto warnings = FindHotKeyConflicts(
        J(R"([{"快捷键":123,"动作":21},{"快捷键":122,"控制键":2,"动作":22},{"快捷键":123,"动作":17},{"快捷键":123}])"));
    ASSERT_EQ(warnings.size(), 1u);
    // Row indices count from 0 while the text counts from 1: {0, 2, 3} is shown as rows 1, 3 and
    // 4.
    EXPECT_EQ(warnings[0].rows, (std::vector<size_t>{0, 2, 3}));
    EXPECT_EQ(WideToUtf8(warnings[0].text), "F12 设置了3次（第1、3、4行），按下时第4行生效");
}

TEST(HotKeyConflicts, ThoseThatChangeWhatAKeyDoesComeFirst)
{
    const auto warnings = FindHotKeyConflicts(J(R"([{"快捷键":116,"动作":21},{"控制键":2,"快捷键":112,"动作":15},
        {"控制键":2,"快捷键":88,"动作":17},{"控制键":2,"快捷键":112,"动作":21}])"));
    std::vector<std::pair<std::string, bool>> seen;
    for (const HotKeyWarning& w : warnings) seen.emplace_back(WideToUtf8(w.text), w.changesKey);
    // Inside each group the order is not simply that of the rows: Ctrl+X in row 3 precedes the
    // duplicate that starts in row 2. Row 2 also keeps its own warning about the missing members
    // although row 4 overrides it.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{
                        {"第3行 Ctrl+X：终端用这个键开启和关闭键盘下单，它不会到达键盘下单", true},
                        {"Ctrl+F1 设置了2次（第2、4行），按下时第4行生效", true},
                        {"第1行 F5：输入框有焦点时这个键输入到框中，只在没有输入框有焦点时生效", false},
                        {"第2行 Ctrl+F1：报单没有设置买卖和开平", false},
                    }));
}

TEST(HotKeyConflicts, MarkEveryRowALaterRowOverrides)
{
    const Json::Value rows = J(R"([{"快捷键":123,"动作":21},{"快捷键":122,"控制键":2,"动作":22},
        {"快捷键":123,"动作":17},{"快捷键":122,"控制键":"2","动作":22},{"快捷键":123},{"动作":5}])");
    // One entry for each row, holding the index of the row that finally wins: row 0 points to 4,
    // not to the nearer duplicate 2. The winner itself has no value.
    EXPECT_EQ(FindOverridingRows(rows),
              (std::vector<std::optional<size_t>>{4, std::nullopt, 4, std::nullopt, std::nullopt, std::nullopt}));
    // An object in place of the array gives an empty result, not one entry per member.
    EXPECT_TRUE(FindOverridingRows(J(R"({"a":1})")).empty());

    // The row passed in counts from 0 and the note counts from 1. A winner lists the rows it
    // overrides, a loser names its winner, and index 9, past the six rows, gives an empty note.
    const struct {
        size_t row;
        const char* note;
    } kNotes[] = {
        {4, "第5行覆盖了第1、3行的 F12：按下时第5行生效"},
        {2, "第3行的 F12 不生效：第5行也设置了它"},
        {1, ""},  // row 4 is not loaded: its modifier is text
        {5, ""},
        {9, ""},
    };
    for (const auto& c : kNotes) EXPECT_EQ(WideToUtf8(OverrideNote(rows, c.row)), c.note) << c.row;
}

TEST(HotKeyConflicts, TheCaptionCountsThoseThatChangeWhatAKeyDoes)
{
    // The caption speaks of the first 2 of 7, which holds only because warnings that change a key
    // are sorted to the front.
    const struct {
        int count, changing;
        const char* caption;
    } kCases[] = {
        {0, 0, "提示：没有冲突"},
        {3, 0, "提示：3 条（只是提醒，仍按列表保存）"},
        {7, 2, "提示：7 条，前 2 条改变按键的作用（只是提醒，仍按列表保存）"},
    };
    for (const auto& c : kCases) EXPECT_EQ(WideToUtf8(WarningsCaption(c.count, c.changing)), c.caption) << c.count;
}

TEST(HotKeySettings, EditsRowsAndKeepsWhatItDoesNotKnow)
{
    HotKeySettings settings(J(R"({"限制其他快捷键":true,"版本":3,"下单快捷键":[
        {"控制键":2,"快捷键":112,"动作":15,"买卖":48,"开平":48,"价格":"","超价":0,"备注":"早盘"},
        {"快捷键":123,"动作":21}]})"));
    ASSERT_EQ(settings.Size(), 2u);
    EXPECT_TRUE(settings.RestrictOtherHotKeys());
    EXPECT_EQ(WideToUtf8(settings.RowText(0)), "Ctrl+F1 买 开仓 报单需确认");

    // A row's action changes: the members it no longer reads go, the unknown stay.
    HotKeyChoice lock = ChoiceOfRow(settings.Row(0));
    lock.action = 7;
    lock.step = 5;
    lock.mask = 4;
    // The choice still carries direction 48 and offset 48 from the old row, but Replace writes
    // just what action 7 uses.
    settings.Replace(0, lock);
    // JsonCpp's equality ignores the order of members but compares number types, so the codes must
    // be stored as signed integers like the parsed ones.
    EXPECT_EQ(settings.Row(0),
              J(R"({"控制键":4,"快捷键":112,"动作":7,"增减下单数量":5,"价格":"","超价":0,"备注":"早盘"})"));
    EXPECT_EQ(WideToUtf8(settings.RowText(0)), "Shift+F1 增加下单数量（5）");

    HotKeyChoice sell;
    sell.mask = 2;
    sell.virtualKey = 113;
    sell.action = 16;
    sell.direction = 49;
    sell.offset = 50;
    settings.Add(sell);
    EXPECT_EQ(settings.Row(2), J(R"({"控制键":2,"快捷键":113,"动作":16,"买卖":49,"开平":50})"));

    // A move past either end is refused and leaves the list as it was.
    EXPECT_FALSE(settings.Move(0, -1));
    EXPECT_FALSE(settings.Move(2, 1));
    EXPECT_TRUE(settings.Move(2, -1));
    // After the move the order is edited row, sell row, F12 row; removing index 0 leaves the last
    // two.
    settings.Remove(0);
    settings.SetRestrictOtherHotKeys(false);
    EXPECT_EQ(settings.Record(), J(R"({"限制其他快捷键":false,"版本":3,"下单快捷键":[
        {"控制键":2,"快捷键":113,"动作":16,"买卖":49,"开平":50},{"快捷键":123,"动作":21}]})"));
}

TEST(HotKeySettings, TakesWhatTheStoreMayHold)
{
    const struct {
        const char* record;
        const char* written;
    } kCases[] = {
        {R"(null)", R"({"限制其他快捷键":false,"下单快捷键":[]})"},
        {R"({"下单快捷键":"F1"})", R"({"限制其他快捷键":false,"下单快捷键":[]})"},
        // Rows kept as members, which the dispatch loads as well, become the list's array.
        {R"({"下单快捷键":{"a":{"快捷键":123,"动作":21}}})",
         R"({"限制其他快捷键":false,"下单快捷键":[{"快捷键":123,"动作":21}]})"},
        {R"({"限制其他快捷键":"yes","下单快捷键":[7]})", R"({"限制其他快捷键":false,"下单快捷键":[7]})"},
    };
    // Nothing is edited between loading and Record, so malformed parts are replaced without any
    // edit, while a list element that is no object, such as 7, is kept.
    for (const auto& c : kCases) EXPECT_EQ(HotKeySettings(J(c.record)).Record(), J(c.written)) << c.record;
}

TEST(HotKeySettings, ChoiceOfARowFillsWhatItLacks)
{
    // Missing members become mask 0, key 0, direction 48, offset 48 and step 1. An offset of 51 is
    // read as 50, and a row that is no object yields the defaults throughout.
    const struct {
        const char* row;
        unsigned mask, virtualKey;
        int action, direction, offset, step;
    } kCases[] = {
        {R"({"控制键":2,"快捷键":112,"动作":16,"买卖":49,"开平":49})", 2, 112, 16, 49, 49, 1},
        {R"({"动作":7,"增减下单数量":10})", 0, 0, 7, 48, 48, 10},
        {R"({"控制键":6,"快捷键":113,"动作":15,"买卖":48,"开平":51})", 6, 113, 15, 48, 50, 1},
        {R"("F1")", 0, 0, 0, 48, 48, 1},
    };
    for (const auto& c : kCases) {
        const HotKeyChoice choice = ChoiceOfRow(J(c.row));
        EXPECT_EQ(choice.mask, c.mask) << c.row;
        EXPECT_EQ(choice.virtualKey, c.virtualKey) << c.row;
        EXPECT_EQ(choice.action, c.action) << c.row;
        EXPECT_EQ(choice.direction, c.direction) << c.row;
        EXPECT_EQ(choice.offset, c.offset) << c.row;
        EXPECT_EQ(choice.step, c.step) << c.row;
    }
}

TEST(HotKeySettings, QuantityStepTakesAWholeNumberInRange)
{
    // Text outside 1 to 999999 falls back to 1 and is not clamped, so 1000000 gives 1. The whole
    // text has to be a number: "3x" gives 1, not 3.
    const struct {
        const wchar_t* text;
        int step;
    } kCases[] = {{L"10", 10}, {L"999999", 999999}, {L"1000000", 1}, {L"0", 1}, {L"", 1}, {L"3x", 1}, {L"-2", 1}};
    for (const auto& c : kCases) EXPECT_EQ(QuantityStepOfText(c.text), c.step) << WideToUtf8(c.text);
}

}  // namespace
