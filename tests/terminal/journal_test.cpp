#include "terminal/journal.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <sstream>

namespace {

Json::Value Parsed(const char* text)
{
    Json::Value value;
    std::istringstream in(text);
    in >> value;
    return value;
}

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
