/*
 * Checks the text a journal makes of an event name and its fields, first against lines written by
 * hand, then against a second rendering by jsoncpp's own writer, and last as it arrives in a
 * stream. Line returns the text without a newline, while Write sends it to the stream with one.
 * Fields come as a Json::Value or as a vector of Member, and both forms must give the same line.
 */
#include "terminal/journal.h"

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// jsoncpp's stream operator throws on text it cannot parse, so a mistyped case stops its test here
// instead of being compared as null.
Json::Value Parsed(const char* text)
{
    Json::Value value;
    std::istringstream in(text);
    in >> value;
    return value;
}

// The event leads and the other members follow in the byte order of their names, so b, a comes out
// as ev, a, b. A field called "ev" gives way to the event itself. Fields that are no object, such
// as [1,2], go whole under "data", while null and {} add nothing.
TEST(Journal, ALineStartsWithItsEventAndCarriesTheFieldsAsTheyAre)
{
    const struct {
        const char* fields;  // JSON, or "" for none
        const char* line;
    } kCases[] = {
        {R"({"b":1,"a":"x"})", R"({"ev":"order","a":"x","b":1})"},
        {R"({"ev":"other","n":[1,{"k":null}]})", R"({"ev":"order","n":[1,{"k":null}]})"},
        {R"({})", R"({"ev":"order"})"},
        {"", R"({"ev":"order"})"},
        {R"([1,2])", R"({"ev":"order","data":[1,2]})"},
        {R"("text")", R"({"ev":"order","data":"text"})"},
        {R"({"名":"撤单\n\"q\"","x":1.5})", R"({"ev":"order","x":1.5,"名":"撤单\n\"q\""})"},
    };
    for (const auto& c : kCases) {
        const Json::Value fields = c.fields[0] == 0 ? Json::Value() : Parsed(c.fields);
        EXPECT_EQ(Zenro::Terminal::Journal::Line("order", fields), c.line) << c.fields;
    }
}

// What jsoncpp's compact writer (UTF-8 kept) makes of the event and fields.
std::string JsoncppLine(const std::string& ev, const Json::Value& fields)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    // The event is written by itself so that it can stand first; in one object with the fields,
    // "a" would sort before "ev".
    Json::Value line(Json::objectValue);
    line["ev"] = ev;
    std::string text = Json::writeString(builder, line);
    text.pop_back();  // the closing brace
    for (const std::string& name : fields.getMemberNames())
        if (name != "ev") {
            Json::Value one(Json::objectValue);
            one[name] = fields[name];
            // Takes the member out of its braces: {"a":1} has 7 bytes, and substr(1, 5) leaves
            // "a":1.
            const std::string member = Json::writeString(builder, one);
            text += ',' + member.substr(1, member.size() - 2);
        }
    return text + '}';
}

// Every byte a text can hold, every kind of number and nesting, as jsoncpp
// writes them.
TEST(Journal, ALineIsWhatJsoncppWouldWrite)
{
    std::string bytes;
    // From 128 on the bytes form no valid UTF-8, so broken sequences have to come out as jsoncpp
    // writes them too. NUL is tried separately below.
    for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
    Json::Value fields(Json::objectValue);
    fields["bytes"] = bytes;
    // The explicit lengths keep the NUL; built from the bare literal, the name would end at "nul".
    fields[std::string("nul\0inside", 10)] = std::string("a\0b", 3);
    fields["name \"\\\t/"] = "/";
    fields["撤单"] = "已撤单";
    const double reals[] = {0.0,
                            -0.0,
                            1.5,
                            0.1,
                            3.0,
                            1e300,
                            -1e-7,
                            123456789012345678.0,
                            std::nan(""),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (double r : reals) fields["reals"].append(r);
    fields["ints"].append(Json::Value(std::numeric_limits<Json::Int64>::min()));
    fields["ints"].append(Json::Value(std::numeric_limits<Json::UInt64>::max()));
    fields["ints"].append(-1);
    fields["ints"].append(0u);
    fields["flags"].append(true);
    fields["flags"].append(false);
    fields["flags"].append(Json::Value());
    fields["empty"]["array"] = Json::Value(Json::arrayValue);
    fields["empty"]["object"] = Json::Value(Json::objectValue);
    fields["empty"]["nested"].append(Json::Value(Json::arrayValue));
    for (int i = 0; i < 30; ++i)
        fields["records"][i]["130"] = std::to_string(i);  // written over lines by jsoncpp's pretty form
    EXPECT_EQ(Zenro::Terminal::Journal::Line("order", fields), JsoncppLine("order", fields));
    EXPECT_EQ(Zenro::Terminal::Journal::Line("ev \"\n", Json::Value(Json::objectValue)),
              JsoncppLine("ev \"\n", Json::Value(Json::objectValue)));
}

// A line of named members is the line of an object holding them, whatever
// order they come in: names that begin others, bytes past ASCII, "ev" and a
// member with no value.
TEST(Journal, ALineOfMembersIsTheLineOfTheirObject)
{
    const Json::Value orders = Parsed(R"([{"159":"1","130":"2"},{"159":"2"}])");
    const Json::Value one = 1, text = "撤单", nested = Parsed(R"({"b":[true,null],"a":{}})");
    using Member = Zenro::Terminal::Journal::Member;
    // The members only point at the values above, which must outlive this vector and its copy.
    // "order" begins "orders", and "Option" sorts before "option" by bytes.
    const std::vector<Member> members = {{"option", &one}, {"orders", &orders}, {"order", &text}, {"名", &nested},
                                         {"ev", &text},    {"answer", &one},    {"Option", &one}, {"none", nullptr}};
    Json::Value object(Json::objectValue);
    for (const Member& m : members) object[std::string(m.name)] = m.value != nullptr ? *m.value : Json::Value();
    std::vector<Member> turned = members;
    // Eight turns by one place try eight different orders, ending with the one written above, so
    // the sorting has to happen inside Line.
    for (size_t shift = 0; shift < members.size(); ++shift) {
        std::rotate(turned.begin(), turned.begin() + 1, turned.end());
        EXPECT_EQ(Zenro::Terminal::Journal::Line("cancel", turned), Zenro::Terminal::Journal::Line("cancel", object));
    }
    std::ostringstream out;
    Zenro::Terminal::Journal(&out).Write("cancel", members);
    EXPECT_EQ(out.str(), Zenro::Terminal::Journal::Line("cancel", object) + "\n");
}

TEST(Journal, EachLineReachesTheStreamWholeWithItsNewline)
{
    std::ostringstream out;
    Zenro::Terminal::Journal journal(&out);
    Json::Value fields(Json::objectValue);
    fields["a"] = 1;
    journal.Write("one", fields);
    journal.Write("two");
    EXPECT_EQ(out.str(), "{\"ev\":\"one\",\"a\":1}\n{\"ev\":\"two\"}\n");
}

}  // namespace
