#include "terminal/journal.h"

#include <json/writer.h>

#include <algorithm>
#include <charconv>

namespace Zenro {
namespace Terminal {

namespace {

// A journal line goes out for every order notice, so it is written here
// straight into one text, in the same compact form as jsoncpp's writer with
// UTF-8 kept (jsoncpp's stream writer copies every object's member names and
// builds a text per value first). Numbers are jsoncpp's own texts.

void AppendQuoted(std::string& out, const char* begin, const char* end)
{
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char* c = begin; c != end; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        switch (byte) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xF];
                } else {
                    out += *c;  // UTF-8 as it is
                }
        }
    }
    out += '"';
}

void AppendQuoted(std::string& out, const std::string& text)
{
    AppendQuoted(out, text.data(), text.data() + text.size());
}

template <typename Integer>
void AppendInteger(std::string& out, Integer value)
{
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, written.ptr);
}

void AppendValue(std::string& out, const Json::Value& value)
{
    switch (value.type()) {
        case Json::nullValue: out += "null"; break;
        case Json::intValue: AppendInteger(out, value.asLargestInt()); break;
        case Json::uintValue: AppendInteger(out, value.asLargestUInt()); break;
        case Json::realValue: out += Json::valueToString(value.asDouble()); break;
        case Json::booleanValue: out += value.asBool() ? "true" : "false"; break;
        case Json::stringValue: {
            const char *begin = nullptr, *end = nullptr;
            if (value.getString(&begin, &end))
                AppendQuoted(out, begin, end);
            break;
        }
        case Json::arrayValue: {
            out += '[';
            bool first = true;
            for (const Json::Value& element : value) {
                if (!first)
                    out += ',';
                first = false;
                AppendValue(out, element);
            }
            out += ']';
            break;
        }
        case Json::objectValue: {
            out += '{';
            for (auto member = value.begin(); member != value.end(); ++member) {
                if (member != value.begin())
                    out += ',';
                const char* end = nullptr;
                const char* name = member.memberName(&end);
                AppendQuoted(out, name, end);
                out += ':';
                AppendValue(out, *member);
            }
            out += '}';
            break;
        }
    }
}

// A line up to its first field: "ev" comes first, so people can scan it.
std::string LineStart(const std::string& ev)
{
    std::string out;
    out.reserve(512);
    out += "{\"ev\":";
    AppendQuoted(out, ev);
    return out;
}

// One field after what the line holds; one named "ev" is left out, as the
// line begins with its own.
void AppendMember(std::string& out, std::string_view name, const Json::Value& value)
{
    if (name == "ev")
        return;
    out += ',';
    AppendQuoted(out, name.data(), name.data() + name.size());
    out += ':';
    AppendValue(out, value);
}

}  // namespace

std::string Journal::Line(const std::string& ev, const Json::Value& fields)
{
    std::string out = LineStart(ev);
    if (fields.isObject()) {
        for (auto member = fields.begin(); member != fields.end(); ++member) {
            const char* end = nullptr;
            const char* name = member.memberName(&end);
            AppendMember(out, std::string_view(name, static_cast<size_t>(end - name)), *member);
        }
    } else if (!fields.isNull()) {
        out += ",\"data\":";
        AppendValue(out, fields);
    }
    out += '}';
    return out;
}

std::string Journal::Line(const std::string& ev, std::vector<Member> members)
{
    // In the order an object keeps its members: by their bytes, a shorter
    // name before a longer one it begins.
    std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) { return a.name < b.name; });
    std::string out = LineStart(ev);
    for (const Member& member : members)
        AppendMember(out, member.name, member.value != nullptr ? *member.value : Json::Value::nullSingleton());
    out += '}';
    return out;
}

void Journal::Write(const std::string& ev, const Json::Value& fields)
{
    if (m_out != nullptr)
        Put(Line(ev, fields));
}

void Journal::Write(const std::string& ev, std::vector<Member> members)
{
    if (m_out != nullptr)
        Put(Line(ev, std::move(members)));
}

void Journal::Put(std::string line)
{
    line += '\n';
    m_out->write(line.data(), static_cast<std::streamsize>(line.size()));
    m_out->flush();
}

}  // namespace Terminal
}  // namespace Zenro
