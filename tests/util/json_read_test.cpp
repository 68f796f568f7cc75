/*
 * Checks the typed readers over jsoncpp values, which take wide keys and a fallback. A value comes
 * back only when the member exists and has the requested type; otherwise the caller gets its
 * fallback, with no conversion and no exception. Most tests read one shared constant row, so a
 * lookup that changed its object would disturb the others.
 */
#include <gtest/gtest.h>

#include "support/fake_host.h"
#include "util/json_read.h"

using Zenro::Utility::FindJsonMember;
using Zenro::Utility::GetJsonBool;
using Zenro::Utility::GetJsonInt;
using Zenro::Utility::GetJsonMember;
using Zenro::Utility::GetJsonString;
using Zenro::Utility::JsonKey;
using Zenro::Utility::JsonStringText;
using Zenro::Utility::JsonText;

namespace {

using ZrtTest::ParseJson;

// Near misses for each reader: "r" is a real with an integral value, "s" is a digit in a string,
// and "big" is 2^31, one more than an int can hold.
const Json::Value kRow = ParseJson(R"({"i":3,"r":3.0,"s":"3","u":4294967295,"big":2147483648.0,"neg":-5,
    "max":2147483647,"min":-2147483648,"b":true,"n":null,"half":3.5,"o":{"x":1},"买卖":"卖出"})");

TEST(JsonRead, IntegersOnlyFromIntegralNumbersThatFit)
{
    // The fallback -7 occurs nowhere in the row, so it proves a refusal. The minimum is written as
    // a subtraction because 2147483648 does not fit in an int.
    const struct {
        const wchar_t* key;
        int expected;
    } kCases[] = {
        {L"i", 3},       {L"r", 3},    {L"s", -7},           {L"u", -7},
        {L"big", -7},    {L"neg", -5}, {L"max", 2147483647}, {L"min", -2147483647 - 1},
        {L"b", -7},      {L"n", -7},   {L"half", -7},        {L"o", -7},
        {L"absent", -7},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(GetJsonInt(kRow, c.key, -7), c.expected) << std::string(c.key, c.key + wcslen(c.key));
}

TEST(JsonRead, TextsAndBooleansOnlyFromTheirOwnType)
{
    EXPECT_EQ(GetJsonString(kRow, L"s", L"fb"), L"3");
    EXPECT_EQ(GetJsonString(kRow, L"买卖", L"fb"), L"卖出");
    EXPECT_EQ(GetJsonString(kRow, L"i", L"fb"), L"fb");
    EXPECT_EQ(GetJsonString(kRow, L"n", L"fb"), L"fb");
    EXPECT_TRUE(GetJsonBool(kRow, L"b", false));
    // The member is 3, which a converting reader would call true; false shows that the fallback
    // was used.
    EXPECT_FALSE(GetJsonBool(kRow, L"i", false));
    EXPECT_TRUE(GetJsonBool(kRow, L"s", true));
}

TEST(JsonRead, ContainersThatAreNoObjectGiveTheFallback)
{
    const Json::Value containers[] = {Json::Value(), ParseJson("[1,2,3]"), Json::Value(5), Json::Value("s")};
    for (const auto& container : containers) {
        EXPECT_EQ(GetJsonString(container, L"s", L"fb"), L"fb");
        // Key "0" must not be taken as an index into the array.
        EXPECT_EQ(GetJsonInt(container, L"0", 9), 9);
        EXPECT_TRUE(GetJsonBool(container, L"b", true));
        EXPECT_EQ(GetJsonMember(container, L"o", Json::Value("fb")), Json::Value("fb"));
    }
}

TEST(JsonRead, MemberIsACopyOfAnyType)
{
    Json::Value copy = GetJsonMember(kRow, L"o", Json::Value());
    EXPECT_EQ(copy, ParseJson(R"({"x":1})"));
    copy["x"] = 2;
    EXPECT_EQ(kRow["o"]["x"].asInt(), 1);
    // A member that is present but null counts as found, so null comes back and not the fallback.
    EXPECT_TRUE(GetJsonMember(kRow, L"n", Json::Value(1)).isNull());
}

TEST(JsonRead, LookupNeverAddsMembers)
{
    const Json::Value object = ParseJson(R"({"a":1})");
    // jsoncpp's non-const operator[] inserts a null for a missing key; a lookup must not do that.
    EXPECT_EQ(FindJsonMember(object, L"b"), nullptr);
    EXPECT_EQ(object.size(), 1u);
}

TEST(JsonRead, WideTextSurvivesTheTripThroughJson)
{
    Json::Value object(Json::objectValue);
    object[JsonKey(L"键盘数量")] = JsonText(L"1,2,3");
    EXPECT_EQ(GetJsonString(object, L"键盘数量", L""), L"1,2,3");
    // A number is not turned into text: 3 gives an empty string, not "3".
    EXPECT_EQ(JsonStringText(Json::Value(3)), L"");
    // A string with an embedded NUL keeps its full length.
    EXPECT_EQ(JsonStringText(Json::Value(std::string("a\0b", 3))), std::wstring(L"a\0b", 3));
}

}  // namespace
