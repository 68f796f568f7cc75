/*
 * Checks two small text readers: ParseThemeColor, which turns a named theme value into a colour
 * number, and IsOpenableTutorialLink, which decides whether a link may be opened.
 */
#include <gtest/gtest.h>

#include "panel/theme_colour.h"
#include "panel/tutorial_link.h"

namespace {

TEST(ThemeColour, HexadecimalAndDecimalForms)
{
    // The 0x form is written red first but stored with red in the low byte, so 0x1E90FF becomes
    // 0xFF901E; a decimal is taken as the stored number and not swapped. Fewer than six hex digits
    // give 0, digits after the sixth are ignored, and the pair GG counts as 00.
    const struct {
        const wchar_t* text;
        uint32_t colour;
    } kCases[] = {
        {L"0x1E90FF", 0xFF901E}, {L"0X1e90ff", 0xFF901E}, {L"0x1E90F", 0},           {L"16777215", 0xFFFFFF},
        {L"255", 0x0000FF},      {L"0xGG00FF", 0xFF0000}, {L"0x1E90FF99", 0xFF901E}, {L"", 0},
        {L"  42", 42},           {L"-1", 0xFFFFFFFF},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ParseThemeColor({{L"Color", c.text}}, L"Color"), c.colour)
            << std::string(c.text, c.text + wcslen(c.text));
    // A name that is not in the map gives 0, the same as black.
    EXPECT_EQ(ParseThemeColor({{L"Other", L"0x1E90FF"}}, L"Color"), 0u);
}

}  // namespace

namespace {

TEST(TutorialLink, OnlyWebAddressesAreOpened)
{
    // The text must begin with http or https, in either letter case, and have something after the
    // slashes. A space at the front or further in refuses it, while characters outside ASCII are
    // accepted.
    const struct {
        const wchar_t* link;
        bool opened;
    } kCases[] = {
        {L"https://example.invalid/video", true},
        {L"HTTP://example.invalid/视频", true},
        {L"https://", false},
        {L"C:\\tools\\run.bat", false},
        {L"file:///C:/windows/system32/calc.exe", false},
        {L"javascript:alert(1)", false},
        {L"cmd /c calc", false},
        {L"https://example.invalid/a b", false},
        {L"https://example.invalid/\" & calc", false},
        {L" https://example.invalid/", false},
        {L"", false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(IsOpenableTutorialLink(c.link), c.opened) << std::string(c.link, c.link + wcslen(c.link));
}

}  // namespace
