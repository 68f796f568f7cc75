/*
 * Pins down the text helpers: printf-style formatting into wide strings, number text in both
 * directions, quoted splitting, narrowing to ANSI and UUID text. Most checks are tables of input
 * and expected output, run in a loop that prints the failing input. Bad input is part of the
 * contract: a rejected format gives empty text, unreadable number text gives 0, and an unclosed
 * quote is reported through the return value. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cwctype>

#include "util/format.h"

using Zenro::Utility::DoubleToString;
using Zenro::Utility::FormatString;
using Zenro::Utility::IntToString;
using Zenro::Utility::NewUuidString;
using Zenro::Utility::SplitQuoted;
using Zenro::Utility::StringToDouble;
using Zenro::Utility::WideToAnsi;

namespace {

TEST(FormatString, WideSemanticsOnEveryBuild)
{
    // In a wide format %s and %c take wide arguments here, while the C standard reads them as
    // narrow; %hs, %hc, %S and %C take the narrow ones.
    EXPECT_EQ(FormatString(L"%s|%c", L"文本", L'字'), L"文本|字");
    EXPECT_EQ(FormatString(L"%ls|%lc|%hs|%hc", L"宽", L'W', "narrow", 'n'), L"宽|W|narrow|n");
    EXPECT_EQ(FormatString(L"%S|%C", "ab", 'c'), L"ab|c");
    EXPECT_EQ(FormatString(L"%02d:%02d:%02d %s", 9, 5, 7, L"激活合约"), L"09:05:07 激活合约");
    EXPECT_EQ(FormatString(L"%%.%dlf", 2), L"%.2lf");
    // 2.25 is an exact tie in binary, and it rounds to the even digit: 2.2, not 2.3.
    EXPECT_EQ(FormatString(L"%.2lf %.1f %.0f", 3.14159, 2.25, 7.0), L"3.14 2.2 7");
    EXPECT_EQ(FormatString(L" +%.2f", 12.5), L" +12.50");
    EXPECT_EQ(FormatString(L"[%5s|%-5s|%.3s]", L"ab", L"cd", L"abcdef"), L"[   ab|cd   |abc]");
    EXPECT_EQ(FormatString(L"%x %X %o %u %+d % d", 255u, 255u, 8u, 4294967295u, 5, 3), L"ff FF 10 4294967295 +5  3");
    // Each star takes an int ahead of its value: 5 and 42 give "   42". 1.005 is stored slightly
    // below its decimal value, so two decimals give 1.00.
    EXPECT_EQ(FormatString(L"%*d|%-*d|%.*f", 5, 42, 4, 7, 2, 1.005), L"   42|7   |1.00");
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through floating point
    // would show. %hd keeps the low 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(FormatString(L"%I64d %lld %hd", 9007199254740993LL, -1LL, 70000), L"9007199254740993 -1 4464");
    EXPECT_EQ(FormatString(L"%d", INT_MIN), L"-2147483648");
    EXPECT_EQ(FormatString(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)");
    EXPECT_EQ(FormatString(L"no conversions"), L"no conversions");
}

TEST(FormatString, HasNoLengthLimit)
{
    const std::wstring big(5000, L'长');
    const std::wstring text = FormatString(L"<%s>", big.c_str());
    // Fatal, because substr would throw on an empty text.
    ASSERT_EQ(text.size(), 5002u);
    EXPECT_EQ(text.substr(1, 5000), big);
}

TEST(FormatString, RejectedFormatsGiveEmptyText)
{
    EXPECT_EQ(FormatString(nullptr), L"");
    EXPECT_EQ(FormatString(L"abc%"), L"");
    EXPECT_EQ(FormatString(L"%y", 1), L"");
    int written = 0;
    // The whole result is dropped on rejection, including the "x" that precedes the bad directive.
    EXPECT_EQ(FormatString(L"x%n", &written), L"");
    EXPECT_EQ(FormatString(L"%999999999d", 1), L"");
}

TEST(FormatString, EndsAtTheFirstNulItProduced)
{
    // %c with 0 produces a NUL, and the "cd" behind it is cut off.
    EXPECT_EQ(FormatString(L"ab%ccd", 0), L"ab");
}

TEST(FormatString, PointerIsFullWidthUpperHex)
{
    const std::wstring text = FormatString(L"%p", reinterpret_cast<void*>(0xABCD));
    // Two digits per byte, padded with zeros and without a 0x prefix: 16 characters where pointers
    // have 8 bytes.
    EXPECT_EQ(text.size(), sizeof(void*) * 2);
    EXPECT_EQ(text.substr(text.size() - 4), L"ABCD");
}

TEST(NumberText, IntAndDouble)
{
    EXPECT_EQ(IntToString(INT_MIN), L"-2147483648");
    EXPECT_EQ(IntToString(0), L"0");
    // Zero or more decimals means fixed notation. A negative count means the shortest form with
    // six significant digits whatever its size, so -1 turns 1234567 into 1.23457e+06 and -5 turns
    // 3.14159265 into 3.14159. The 2^220 row needs 67 digits before the point, more than a small
    // fixed buffer would hold.
    const struct {
        int decimals;
        double value;
        std::wstring text;
    } kCases[] = {
        {0, 1750.0, L"1750"},
        {2, 3050.0, L"3050.00"},
        {1, 3512.4, L"3512.4"},
        {-1, 0.2, L"0.2"},
        {-1, 1.0, L"1"},
        {-1, 0.001, L"0.001"},
        {-1, 1234567.0, L"1.23457e+06"},
        {-5, 3.14159265, L"3.14159"},
        {3, -0.5, L"-0.500"},
        {2, 0x1p220, L"1684996666696914987166688442938726917102321526408785780068975640576.00"},
    };
    for (const auto& c : kCases) EXPECT_EQ(DoubleToString(c.decimals, c.value), c.text) << c.decimals << " " << c.value;
}

TEST(NumberText, StringToDoubleReadsTheLeadingNumber)
{
    const struct {
        const wchar_t* text;
        double value;
    } kCases[] = {
        {L"3500", 3500.0}, {L"  12.5abc", 12.5}, {L"-3e2", -300.0}, {L"abc", 0.0}, {L"", 0.0}, {L"+.5", 0.5},
    };
    for (const auto& c : kCases) EXPECT_DOUBLE_EQ(StringToDouble(c.text), c.value);
}

TEST(SplitQuoted, SplitsQuotesAndEscapes)
{
    // Runs of delimiters and empty quotes yield no token. Either quote sign shields delimiters and
    // the other quote sign. A backslash before a quote makes it literal, but in a\b it stays as
    // text. With a quote left open the result is false, though the last token is still delivered.
    const struct {
        const wchar_t* text;
        const wchar_t* delimiters;
        std::vector<std::wstring> tokens;
        bool closed;
    } kCases[] = {
        {L"1,2,,3", L",", {L"1", L"2", L"3"}, true},
        {L"a,'b,c',d", L",", {L"a", L"b,c", L"d"}, true},
        {L"a,\\'b", L",", {L"a", L"'b"}, true},
        {L"a,'b", L",", {L"a", L"b"}, false},
        {L",,x,,", L",", {L"x"}, true},
        {L"", L",", {}, true},
        {L"a b,c", L" ,", {L"a", L"b", L"c"}, true},
        {L"\"it's\",'say \"hi\"'", L",", {L"it's", L"say \"hi\""}, true},
        {L"'it\\'s',x", L",", {L"it's", L"x"}, true},
        {L"a\\b", L",", {L"a\\b"}, true},
        {L"'',b", L",", {L"b"}, true},
        {L"1,2,3,5,10,20,30,50,100", L",", {L"1", L"2", L"3", L"5", L"10", L"20", L"30", L"50", L"100"}, true},
    };
    for (const auto& c : kCases) {
        std::vector<std::wstring> tokens;
        EXPECT_EQ(SplitQuoted(c.text, c.delimiters, tokens), c.closed) << c.text;
        EXPECT_EQ(tokens, c.tokens) << c.text;
    }
}

TEST(SplitQuoted, AppendsToWhatTheVectorHolds)
{
    std::vector<std::wstring> tokens{L"kept"};
    // Existing entries stay in front, so a caller that reuses a vector must clear it first.
    SplitQuoted(L"a,b", L",", tokens);
    EXPECT_EQ(tokens, (std::vector<std::wstring>{L"kept", L"a", L"b"}));
}

TEST(SystemText, AnsiConversionOfAsciiIsByteForByte)
{
    EXPECT_EQ(WideToAnsi(L"Zenro::NullHandleException"), "Zenro::NullHandleException");
    EXPECT_EQ(WideToAnsi(L""), "");
}

TEST(SystemText, UuidsAreFreshLowerCaseAndWellFormed)
{
    const std::wstring a = NewUuidString();
    const std::wstring b = NewUuidString();
    EXPECT_NE(a, b);
    for (const auto& id : {a, b}) {
        // The length must hold before the loop below indexes the text.
        ASSERT_EQ(id.size(), 36u) << std::string(id.begin(), id.end());
        for (size_t i = 0; i < id.size(); ++i) {
            // Hyphens divide the 36 characters into groups of 8, 4, 4, 4 and 12.
            if (i == 8 || i == 13 || i == 18 || i == 23)
                EXPECT_EQ(id[i], L'-');
            else
                EXPECT_TRUE(std::iswxdigit(id[i]) && !std::iswupper(id[i])) << i;
        }
    }
}

}  // namespace
