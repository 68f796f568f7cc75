/*
 * Holds the number reader and writer to the rules of the C library in the "C" locale, whatever
 * locale the process has set. Readers are checked by the value, the length consumed and a range
 * flag; writers are compared with snprintf or with fixed texts where that is no common reference.
 * The last tests repeat the essentials under a locale with a decimal comma, for this module and
 * for jsoncpp. The locale is process-wide state, so the fixture puts "C" back after each of its
 * tests.
 */
#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/writer.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "util/format.h"
#include "util/number_text.h"
#include "util/text_codec.h"

using Zenro::Utility::DoubleToString;
using Zenro::Utility::FormatDouble;
using Zenro::Utility::FormatString;
using Zenro::Utility::IntToString;
using Zenro::Utility::NumberRead;
using Zenro::Utility::ReadLeadingDouble;
using Zenro::Utility::ReadLeadingInteger;
using Zenro::Utility::ReadWholeDouble;
using Zenro::Utility::StringToDouble;
using Zenro::Utility::Utf8ToWide;
using Zenro::Utility::WideToUtf8;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();  // its sign set by copysign where it shows

TEST(NumberText, ReadsTheLeadingIntegerAsTheCLibraryDoes)
{
    // The length counts skipped blanks and the sign, so " \t\n-17x" gives 6. Without a digit both
    // value and length are 0. On overflow the value stops at the nearest limit, but the length
    // still covers all the digits: 23 for the long row. A prefix needs a digit behind it: "0xg" in
    // base 16 reads just the "0".
    const struct {
        const wchar_t* text;
        int base;
        long long value;
        size_t length;
        bool outOfRange;
    } kCases[] = {
        {L"42", 10, 42, 2, false},
        {L" \t\n-17x", 10, -17, 6, false},
        {L"+7", 10, 7, 2, false},
        {L"", 10, 0, 0, false},
        {L"-", 10, 0, 0, false},
        {L"+-5", 10, 0, 0, false},
        {L"- 5", 10, 0, 0, false},
        {L"abc", 10, 0, 0, false},
        {L"9223372036854775807", 10, LLONG_MAX, 19, false},
        {L"9223372036854775808", 10, LLONG_MAX, 19, true},
        {L"-9223372036854775808", 10, LLONG_MIN, 20, false},
        {L"-9223372036854775809", 10, LLONG_MIN, 20, true},
        {L"99999999999999999999999 lots", 10, LLONG_MAX, 23, true},
        {L"\xFF11\xFF12", 10, 0, 0, false},  // full-width digits are no digits
        {L"1\xFF12", 10, 1, 1, false},
        {L"\x3000"
         L"5",
         10, 0, 0, false},  // nor is the ideographic space a blank
        {L"ff", 16, 255, 2, false},
        {L"0x1F", 16, 31, 4, false},
        {L"0xg", 16, 0, 1, false},
        {L"0x1F", 10, 0, 1, false},
    };
    for (const auto& c : kCases) {
        // A start value that no row expects, so the reader must store a result even when it finds
        // no number.
        long long value = -99;
        const NumberRead read = ReadLeadingInteger(c.text, value, c.base);
        EXPECT_EQ(value, c.value) << WideToUtf8(c.text);
        EXPECT_EQ(read.length, c.length) << WideToUtf8(c.text);
        EXPECT_EQ(read.outOfRange, c.outOfRange) << WideToUtf8(c.text);
    }
}

TEST(NumberText, ReadsTheLeadingRealAsTheCLibraryDoes)
{
    // Pushes numbers out of range by digits alone: "1" with 400 zeros is 1e400, beyond the largest
    // double near 1.8e308.
    const std::wstring zeros(400, L'0');
    // An incomplete tail is left unread: "1e+" consumes 1 character and "infinit" 3. Overflow
    // gives a signed infinity with the flag set, while a written "inf" is in range. Underflow is
    // judged on the final value: "0.000001e-318" is 1e-324, less than half the smallest subnormal,
    // so it becomes 0 with the flag set, whereas 4.9e-324 rounds to that subnormal and is in
    // range.
    const struct {
        std::wstring text;
        double value;
        size_t length;
        bool outOfRange;
    } kCases[] = {
        {L"3500.5", 3500.5, 6, false},
        {L"  12.5abc", 12.5, 6, false},
        {L"-3e2", -300.0, 4, false},
        {L"+.5", 0.5, 3, false},
        {L"8.", 8.0, 2, false},
        {L".", 0.0, 0, false},
        {L"1e", 1.0, 1, false},
        {L"1e+", 1.0, 1, false},
        {L"1.e3", 1000.0, 4, false},
        {L"3500,5", 3500.0, 4, false},
        {L"--1", 0.0, 0, false},
        {L"+-1", 0.0, 0, false},
        {L"0x1.8p1", 3.0, 7, false},
        {L"0X10", 16.0, 4, false},
        {L"0x", 0.0, 1, false},
        {L"0x-1", 0.0, 1, false},
        {L"inf", kInf, 3, false},
        {L"-Infinity", -kInf, 9, false},
        {L"infinit", kInf, 3, false},
        {L"1e400", kInf, 5, true},
        {L"-1e400", -kInf, 6, true},
        {L"1e-400", 0.0, 6, true},
        {L"1" + zeros, kInf, 401, true},
        {L"0." + zeros + L"1", 0.0, 403, true},
        {L"0.000001e-318", 0.0, 13, true},
        {L"4.9e-324", 4.9e-324, 8, false},
        {L"123456789012345678901234567890", 1.2345678901234568e29, 30, false},
        {L"0.1000000000000000055511151231257827", 0.1, 36, false},
        {L"\xFF13\xFF15", 0.0, 0, false},
        {L"3\xFF15", 3.0, 1, false},
        {L"", 0.0, 0, false},
    };
    for (const auto& c : kCases) {
        double value = -99.0;
        const NumberRead read = ReadLeadingDouble(c.text, value);
        // Compared exactly, not within a tolerance: the reader has to give the nearest double.
        EXPECT_EQ(value, c.value) << WideToUtf8(c.text);
        EXPECT_EQ(read.length, c.length) << WideToUtf8(c.text);
        EXPECT_EQ(read.outOfRange, c.outOfRange) << WideToUtf8(c.text);
    }
    // NaN equals nothing, itself included, so it cannot stand in the table above.
    double value = 0.0;
    EXPECT_EQ(ReadLeadingDouble(L"nan", value).length, 3u);
    EXPECT_TRUE(std::isnan(value));
    // The parenthesised part belongs to the number: sign, "nan" and "(ind)" make 9 characters, and
    // the x is left.
    EXPECT_EQ(ReadLeadingDouble(L"-nan(ind)x", value).length, 9u);
    EXPECT_TRUE(std::isnan(value));
}

TEST(NumberText, AWholeNumberIsTheWholeText)
{
    // Blanks on either side disqualify a text, even though ReadLeadingDouble skips leading ones.
    // Empty text is no number.
    const struct {
        const wchar_t* text;
        bool whole;
    } kCases[] = {
        {L"3500.5", true}, {L"-2", true},   {L"1e3", true},   {L" 3500", false}, {L"3500 ", false},
        {L"", false},      {L"3,5", false}, {L"0x1p3", true}, {L"12a", false},
    };
    for (const auto& c : kCases) {
        double value = 0.0;
        EXPECT_EQ(ReadWholeDouble(c.text, value), c.whole) << WideToUtf8(c.text);
    }
}

// The C library in the "C" locale is the reference for every real conversion
// the two agree on by definition; its output is what the module wrote before.
TEST(NumberText, RealConversionsWriteWhatPrintfWritesInTheCLocale)
{
    // snprintf takes its decimal separator from the current locale, so the reference is valid only
    // after this call.
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    // Flags, fields, conversions and values are fully crossed, 9 * 10 * 6 * 23 = 12420
    // comparisons, so one more entry in a list adds hundreds.
    const char* const kFlags[] = {"", "+", " ", "#", "0", "-", "+0", "#0", "-#"};
    const char* const kFields[] = {"", "12", ".0", ".1", ".2", ".3", ".10", "14.4", ".17", "1.0"};
    const char kConversions[] = {'f', 'F', 'e', 'E', 'g', 'G'};
    // 0.5, 1.5 and 2.5 are exact ties, which %.0f writes as 0, 2 and 2. 1e-5 and 0.0001 lie on
    // either side of the point where %g changes to an exponent. 9.9999e-5 crosses it by rounding:
    // %.3g gives 0.0001. Both zeros are listed because the sign of -0.0 is written.
    const double kValues[] = {0.0,
                              -0.0,
                              0.5,
                              1.5,
                              2.5,
                              2.25,
                              1.005,
                              3500.5,
                              -3512.4,
                              0.2,
                              1234567.0,
                              1e-5,
                              0.0001,
                              123456.,
                              9.9999e-5,
                              1e21,
                              -1e300,
                              5e-324,
                              1.7976931348623157e308,
                              0.1 + 0.2,
                              100.0,
                              kInf,
                              -kInf};
    for (const char* flags : kFlags)
        for (const char* field : kFields)
            for (const char conversion : kConversions)
                for (const double value : kValues) {
                    // For example "+0", "14.4" and 'g' make "%+014.4g".
                    const std::string directive = std::string("%") + flags + field + conversion;
                    // The longest text is the largest double with 17 decimals: 309 digits, a
                    // point, 17 digits and a sign, 328 characters.
                    char expected[512];
                    std::snprintf(expected, sizeof expected, directive.c_str(), value);
                    EXPECT_EQ(WideToUtf8(FormatString(Utf8ToWide(directive).c_str(), value)), expected)
                        << directive << " of " << value;
                }
}

TEST(NumberText, IntegerConversionsWriteWhatPrintfWrites)
{
    const char* const kDirectives[] = {"%d",   "%5d",    "%-5d|",  "%05d",   "%+d", "% d",  "%.3d",
                                       "%.0d", "%08.3d", "%+.0d",  "%x",     "%#x", "%#X",  "%#o",
                                       "%.0x", "%08x",   "%#010x", "%-#8o|", "%u",  "%.5u", "%#.3x"};
    // LLONG_MIN has no positive counterpart in long long, so a writer that simply negates the
    // value would overflow on it.
    const long long kValues[] = {0, 1, -1, 42, -42, 255, 4096, LLONG_MAX, LLONG_MIN};
    for (const char* directive : kDirectives)
        for (const long long value : kValues) {
            // The values are long long, so the length modifier goes in front of the conversion
            // letter: "%-5d|" becomes "%-5lld|". Without it snprintf would read an argument of the
            // wrong type.
            const std::string wide = std::string(directive).insert(std::string(directive).find_first_of("duxXo"), "ll");
            char expected[128];
            std::snprintf(expected, sizeof expected, wide.c_str(), value);
            EXPECT_EQ(WideToUtf8(FormatString(Utf8ToWide(wide).c_str(), value)), expected) << wide << " of " << value;
        }
    // Where the C libraries disagree, the standard's reading on both builds:
    // the sign flags are for signed conversions, and '#' keeps an octal 0.
    EXPECT_EQ(FormatString(L"% u|%+u|%#.0o", 42u, 42u, 0u), L"42|42|0");
}

TEST(NumberText, HexadecimalAndSpecialReals)
{
    // Zero padding goes between the 0x prefix and the digits, so "%012a" of -1.5 is
    // "-0x0001.8p+0". Infinity is padded with blanks despite the 0 flag. '#' keeps the point, and
    // with %g also the trailing zeros: 0.0001 becomes 0.000100000.
    const struct {
        const wchar_t* directive;
        double value;
        const char* text;
    } kCases[] = {
        {L"%a", 1.5, "0x1.8p+0"},
        {L"%A", -1.5, "-0X1.8P+0"},
        {L"%a", 0.0, "0x0p+0"},
        {L"%.3a", 1.0, "0x1.000p+0"},
        {L"%#a", 1.0, "0x1.p+0"},
        {L"%012a", -1.5, "-0x0001.8p+0"},
        {L"%+a", 2.0, "+0x1p+1"},
        {L"%f", -kInf, "-inf"},
        {L"%05F", kInf, "  INF"},
        {L"%e", std::copysign(kNan, 1.0), "nan"},
        {L"%G", std::copysign(kNan, -1.0), "-NAN"},
        {L"%#.0e", 3.0, "3.e+00"},
        {L"%#g", 0.0001, "0.000100000"},
        {L"%#.3g", 1e6, "1.00e+06"},
        {L"%#g", 0.0, "0.00000"},
        {L"%Lf", 2.5, "2.500000"},
    };
    for (const auto& c : kCases) {
        // Compares the text, not the pointer. The L modifier announces a long double, so that row
        // must pass one.
        const std::wstring text = c.directive == std::wstring(L"%Lf")
                                      ? FormatString(c.directive, static_cast<long double>(c.value))
                                      : FormatString(c.directive, c.value);
        EXPECT_EQ(WideToUtf8(text), c.text) << WideToUtf8(c.directive);
    }
    // 'q' is no conversion letter, and the answer is empty text.
    EXPECT_EQ(FormatDouble(2.5, 'q', 1), "");
}

// A host, or another module in the process, may set a locale whose decimal
// separator is a comma; the module's numbers must not follow it.
class DecimalCommaLocale : public ::testing::Test {
protected:
    // A FAIL here keeps the test body from running, so the number tests cannot pass by accident in
    // a locale that uses a point.
    void SetUp() override
    {
#ifdef _WIN32
        const char* const kName = "German_Germany.1252";
#else
        const char* const kName = "de_DE.UTF-8";
#endif
        // setlocale returns null and leaves the locale unchanged when the name is unknown.
        if (std::setlocale(LC_ALL, kName) == nullptr) {
#ifdef _WIN32
            FAIL() << "the C library knows no locale " << kName;
#else
            const char* const where = std::getenv("LOCPATH");
            FAIL() << "no locale " << kName << " in LOCPATH " << (where != nullptr ? where : "(not set)")
                   << ": the build makes it there with localedef from the locales package's sources "
                      "(scripts/setup installs them); configure the tree again";
#endif
        }
        // The locale is in force: the C library itself writes a comma.
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 2.5);
        // A locale that can be set but writes a point would make the tests below meaningless.
        ASSERT_STREQ(probe, "2,5");
    }
    void TearDown() override
    {
        // Runs even after SetUp has failed. Without it the comma would stay in force for later
        // tests in the same process.
        std::setlocale(LC_ALL, "C");
    }
};

TEST_F(DecimalCommaLocale, NumbersStillReadAndWriteWithAPoint)
{
    EXPECT_EQ(DoubleToString(2, 3500.5), L"3500.50");
    EXPECT_EQ(DoubleToString(-1, 0.2), L"0.2");
    EXPECT_EQ(DoubleToString(-1, 1234567.0), L"1.23457e+06");
    EXPECT_EQ(DoubleToString(0, 1750.0), L"1750");
    EXPECT_EQ(StringToDouble(L"3500.5"), 3500.5);
    // The comma ends the number, even though the C library would accept it in this locale.
    EXPECT_EQ(StringToDouble(L"3500,5"), 3500.0);
    EXPECT_EQ(StringToDouble(L"0.1000000000000000055511151231257827"), 0.1);
    EXPECT_EQ(StringToDouble(L"0x1.8p1"), 3.0);
    // "%#.0f" writes a point with no digit after it, one more place where the locale's comma could
    // slip in.
    EXPECT_EQ(FormatString(L"%.1f|%e|%g|%#.0f|%a", 2.5, 1500.25, 0.5, 3.0, 1.5), L"2.5|1.500250e+03|0.5|3.|0x1.8p+0");
    EXPECT_EQ(FormatString(L" +%.2f", 12.5), L" +12.50");
    EXPECT_EQ(FormatString(L"%Lf", static_cast<long double>(2.5)), L"2.500000");
    // The digits of 1234567 stay ungrouped.
    EXPECT_EQ(FormatString(L"%d|%5.3d|%x", 1234567, 7, 0xABCu), L"1234567|  007|abc");
    EXPECT_EQ(IntToString(-1234567), L"-1234567");
    double value = 0.0;
    EXPECT_TRUE(ReadWholeDouble(L"3500.5", value));
    EXPECT_EQ(value, 3500.5);
    EXPECT_FALSE(ReadWholeDouble(L"3500,5", value));
    long long whole = 0;
    // In this locale the point separates thousands, yet the integer ends in front of it: 1, not
    // 1234.
    EXPECT_EQ(ReadLeadingInteger(L"1.234", whole).length, 1u);
    EXPECT_EQ(whole, 1);
}

// The host's records and the terminal's files are JSON: jsoncpp must read and
// write their numbers with a point in the same locale.
TEST_F(DecimalCommaLocale, JsonNumbersReadAndWriteWithAPoint)
{
    const std::string text = R"({"price":3500.5,"tick":0.25})";
    Json::Value value;
    std::string errors;
    // newCharReader hands over ownership of the reader, hence the unique_ptr.
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    ASSERT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << errors;
    EXPECT_EQ(value["price"].asDouble(), 3500.5);
    EXPECT_EQ(value["tick"].asDouble(), 0.25);
    Json::StreamWriterBuilder writer;
    // An empty indentation gives compact output on one line, which can equal the input text.
    // jsoncpp orders members by key, so "price" has to precede "tick" in that text.
    writer["indentation"] = "";
    EXPECT_EQ(Json::writeString(writer, value), text);
}

}  // namespace
