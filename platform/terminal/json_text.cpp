#include "terminal/json_text.h"

#include <array>
#include <cmath>
#include <cwctype>
#include <mutex>
#include <string>
#include <unordered_set>

#include "host/record_members.h"
#include "util/format.h"
#include "util/json_read.h"
#include "util/number_text.h"
#include "util/text_codec.h"

using Zenro::Utility::FormatDouble;
using Zenro::Utility::JsonStringText;
using Zenro::Utility::JsonText;
using Zenro::Utility::NumberRead;
using Zenro::Utility::ReadLeadingDouble;
using Zenro::Utility::ReadLeadingInteger;
using Zenro::Utility::Utf8ToWide;
using Zenro::Utility::WideToUtf8;

namespace Zenro {
namespace Terminal {

using namespace RecordMember;

std::wstring AnyText(const Json::Value& value)
{
    if (value.isString())
        return JsonStringText(value);
    if (value.isBool())
        return value.asBool() ? L"1" : L"0";
    // jsoncpp also answers true here for a real with a whole value, so 3500.0 gives "3500";
    // fractions and reals beyond the 64-bit range go on to NumberText.
    if (value.isInt64())
        return Utf8ToWide(std::to_string(value.asInt64()));
    if (value.isUInt64())
        return Utf8ToWide(std::to_string(value.asUInt64()));
    if (value.isDouble())
        return NumberText(value.asDouble());
    return std::wstring();
}

std::wstring MemberText(const Json::Value& object, const char* key)
{
    if (!object.isObject())
        return std::wstring();
    const Json::Value* member = object.find(key, key + std::char_traits<char>::length(key));
    return member == nullptr ? std::wstring() : AnyText(*member);
}

wchar_t MemberChar(const Json::Value& object, const char* key)
{
    const std::wstring text = MemberText(object, key);
    return text.empty() ? L'\0' : text[0];
}

long long MemberInt(const Json::Value& object, const char* key, long long fallback)
{
    if (!object.isObject())
        return fallback;
    const Json::Value* member = object.find(key, key + std::char_traits<char>::length(key));
    if (member == nullptr)
        return fallback;
    if (member->isNumeric() && !member->isBool()) {
        const double d = member->asDouble();
        if (!std::isfinite(d) || std::fabs(d) > 9e18)
            return fallback;
        return static_cast<long long>(d);
    }
    if (!member->isString())
        return fallback;
    long long value = 0;
    return ReadLeadingInteger(JsonStringText(*member), value).length == 0 ? fallback : value;
}

double MemberNumber(const Json::Value& object, const char* key, double fallback)
{
    if (!object.isObject())
        return fallback;
    const Json::Value* member = object.find(key, key + std::char_traits<char>::length(key));
    if (member == nullptr)
        return fallback;
    if (member->isNumeric() && !member->isBool())
        return std::isfinite(member->asDouble()) ? member->asDouble() : fallback;
    if (!member->isString())
        return fallback;
    double value = 0.0;
    const NumberRead read = ReadLeadingDouble(JsonStringText(*member), value);
    return read.length == 0 || !std::isfinite(value) ? fallback : value;
}

std::wstring UpperCode(const std::wstring& code)
{
    std::wstring out = code;
    // Only a to z are changed, whatever the locale; all other characters must match exactly.
    for (auto& c : out)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return out;
}

bool SameCode(const std::wstring& a, const std::wstring& b)
{
    return UpperCode(a) == UpperCode(b);
}

std::wstring NumberText(double value)
{
    if (!std::isfinite(value))
        return L"0";
    std::string text;
    // At least as many digits as the integer part has, so %g never switches
    // to exponent notation for the prices and rates we write.
    const double magnitude = std::fabs(value);
    int first = magnitude >= 1.0 ? static_cast<int>(std::floor(std::log10(magnitude))) + 1 : 1;
    if (first > 17)
        first = 17;
    for (int precision = first; precision <= 17; ++precision) {
        text = FormatDouble(value, 'g', precision);
        double read = 0.0;
        ReadLeadingDouble(Utf8ToWide(text), read);
        if (read == value)
            break;
    }
    return Utf8ToWide(text);
}

Json::Value CharText(wchar_t c)
{
    // An ASCII character's text is a static one, which the value's copies
    // share: records carry several, and every answer copies its records.
    static const auto kAscii = [] {
        std::array<std::array<char, 2>, 128> texts{};
        for (size_t i = 1; i < texts.size(); ++i) texts[i][0] = static_cast<char>(i);
        return texts;
    }();
    if (const auto code = static_cast<unsigned long>(c); code < kAscii.size())
        return Json::Value(Json::StaticString(kAscii[code].data()));
    return JsonText(std::wstring(1, c));
}

Json::Value SharedText(const std::wstring& text)
{
    // Enough for every code, price, lot count and message of a long session;
    // the kept texts are never freed, so their number is bounded.
    constexpr size_t kMostKept = 1 << 16, kLongest = 64;
    static std::mutex lock;
    static std::unordered_set<std::string> kept;  // nodes do not move
    std::string utf8 = WideToUtf8(text);
    if (utf8.size() > kLongest || utf8.find('\0') != std::string::npos)
        return Json::Value(utf8);
    std::lock_guard<std::mutex> hold(lock);
    auto found = kept.find(utf8);
    if (found == kept.end()) {
        if (kept.size() >= kMostKept)
            return Json::Value(utf8);
        found = kept.insert(std::move(utf8)).first;
    }
    return Json::Value(Json::StaticString(found->c_str()));
}

}  // namespace Terminal
}  // namespace Zenro

#include <json/reader.h>
#include <json/writer.h>

#include <cctype>
#include <memory>
#include <sstream>

namespace Zenro {
namespace Terminal {

namespace {

// Reads text with the builder's reader into out, which stays as it was when
// the text does not read; error then holds the reader's complaint.
bool ReadWith(const Json::CharReaderBuilder& builder, const std::string& text, Json::Value& out, std::string& error)
{
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &value, &error))
            return false;
    } catch (const Json::Exception& e) {
        // The reader throws instead of answering for some input, nesting too
        // deep among it: that is a reading error like any other.
        error = e.what();
        return false;
    }
    out = value;
    return true;
}

}  // namespace

bool ParseJsonText(const std::string& text, Json::Value& out, std::string& error)
{
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    // Scenario words are JSON strings too, so any value may be the root.
    builder["strictRoot"] = false;
    builder["rejectDupKeys"] = false;
    return ReadWith(builder, text, out, error);
}

namespace {

// jsoncpp's "* Line 3, Column 7\n  Syntax error: ...\n" as one line.
std::string OneLineError(const std::string& formatted)
{
    std::istringstream lines(formatted);
    std::string place, reason;
    std::getline(lines, place);
    std::getline(lines, reason);
    auto trim = [](std::string& s) {
        const size_t first = s.find_first_not_of("* ");
        s = first == std::string::npos ? std::string() : s.substr(first);
    };
    trim(place);
    trim(reason);
    if (!place.empty())
        place[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(place[0])));
    const size_t column = place.find(", Column");
    if (column != std::string::npos)
        place.replace(column, 8, ", column");
    return reason.empty() ? place : place + ": " + reason;
}

}  // namespace

bool ParseJsonDocument(const std::string& text, Json::Value& out, std::string& error)
{
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++line;
            lineStart = i + 1;
        } else if (byte < 0x20 && byte != '\t' && byte != '\r') {
            error = "line " + std::to_string(line) + ", column " + std::to_string(i - lineStart + 1) +
                    ": a raw control byte " + std::to_string(byte) + " (texts write it escaped)";
            return false;
        }
    }
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::string problem;
    if (!ReadWith(builder, text, out, problem)) {
        error = OneLineError(problem);
        return false;
    }
    return true;
}

std::string CompactJson(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

}  // namespace Terminal
}  // namespace Zenro
