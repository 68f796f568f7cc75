#include <gtest/gtest.h>

#include "util/text_codec.h"

using Zenro::Utility::Utf8ToWide;
using Zenro::Utility::WideToUtf8;

namespace {

const std::wstring kR(1, static_cast<wchar_t>(0xFFFD));

TEST(TextCodec, RoundTripsValidText)
{
    const std::wstring texts[] = {L"", L"plain ASCII", L"公共参数键盘下单设置", L"买：3500 ≤ 卖"};
    for (const auto& text : texts) EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
    // U+1F600 as a surrogate pair on Windows, one unit natively.
    const std::string smile = "\xF0\x9F\x98\x80";
    const std::wstring wide = Utf8ToWide(smile);
    EXPECT_EQ(wide.size(), sizeof(wchar_t) == 2 ? 2u : 1u);
    EXPECT_EQ(WideToUtf8(wide), smile);
    EXPECT_EQ(WideToUtf8(L"键盘下单"), "\xE9\x94\xAE\xE7\x9B\x98\xE4\xB8\x8B\xE5\x8D\x95");
}

TEST(TextCodec, InvalidUtf8BecomesReplacementWithoutLosingValidNeighbours)
{
    const struct {
        const char* bytes;
        std::wstring expected;
    } kCases[] = {
        {"a\x80z", L"a" + kR + L"z"},  // stray continuation byte
        {"a\xC3", L"a" + kR},          // truncated at the end
        {"\xE4\xB8"
         "A",
         kR + L"A"},                              // truncated before ASCII
        {"\xC0\xAF", kR + kR},                    // overlong
        {"\xED\xA0\x80", kR + kR + kR},           // encoded surrogate
        {"\xF4\x90\x80\x80", kR + kR + kR + kR},  // above U+10FFFF
        {"\xFF\xFE", kR + kR},                    // never valid
        {"\xE4\xB8\xAD\xE4\xB8", L"中" + kR},     // valid then truncated
    };
    for (const auto& c : kCases) EXPECT_EQ(Utf8ToWide(c.bytes), c.expected) << c.bytes;
}

TEST(TextCodec, UnencodableWideUnitsBecomeReplacement)
{
    std::wstring bad;
    bad.push_back(L'x');
    bad.push_back(static_cast<wchar_t>(0xDC00));  // lone low surrogate
    bad.push_back(L'y');
    EXPECT_EQ(WideToUtf8(bad), "x\xEF\xBF\xBDy");
}

}  // namespace
