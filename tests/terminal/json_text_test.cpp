/*
 * Checks that SharedText gives equal wide texts one kept UTF-8 copy, and that texts it does not
 * keep still arrive whole as ordinary strings.
 */
#include "terminal/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Zenro::Terminal::SharedText;

TEST(SharedText, CopiesShareOneTextAndReadAsAnyString)
{
    const Json::Value a = SharedText(L"已撤单"), b = SharedText(L"已撤单");
    EXPECT_EQ(a, Json::Value("已撤单"));
    // EXPECT_EQ on two const char* compares addresses, not characters, so this passes only when
    // both values point at the same stored text.
    EXPECT_EQ(a.asCString(), b.asCString()) << "the same text was kept twice";
    const Json::Value copy = a;
    EXPECT_EQ(copy.asCString(), a.asCString()) << "a copy duplicated the text";
    EXPECT_EQ(SharedText(L"").asString(), "");
}

TEST(SharedText, TextsItCannotKeepComeAsOrdinaryStrings)
{
    const struct {
        std::wstring text;
        const char* what;
    } kCases[] = {
        {std::wstring(L"a\0b", 3), "a text with a NUL"},
        {std::wstring(100, L'x'), "a long text"},
    };
    for (const auto& c : kCases) {
        const Json::Value value = SharedText(c.text);
        const Json::Value copy = value;
        EXPECT_EQ(value.asString().size(), c.text.size()) << c.what << " was cut";
        EXPECT_NE(copy.asCString(), value.asCString()) << c.what << " was kept";
    }
}

}  // namespace
