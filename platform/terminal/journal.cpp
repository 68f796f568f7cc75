#include "terminal/journal.h"

#include <json/writer.h>

#include <memory>
#include <sstream>

namespace Zenro {
namespace Terminal {

namespace {

const Json::StreamWriterBuilder& CompactWriting()
{
    static const Json::StreamWriterBuilder builder = [] {
        Json::StreamWriterBuilder b;
        b["indentation"] = "";
        b["emitUTF8"] = true;
        return b;
    }();
    return builder;
}

}  // namespace

std::string Journal::Line(const std::string& ev, const Json::Value& fields)
{
    // The members are written one by one from the fields themselves: a line
    // goes out for every order notice, and a copy of its record would cost
    // more than writing it.
    const std::unique_ptr<Json::StreamWriter> writer(CompactWriting().newStreamWriter());
    std::ostringstream out;
    out << "{\"ev\":";
    writer->write(Json::Value(ev), &out);
    if (fields.isObject()) {
        for (auto member = fields.begin(); member != fields.end(); ++member) {
            const Json::String name = member.name();
            if (name == "ev")
                continue;
            out << ',';
            writer->write(Json::Value(name), &out);
            out << ':';
            writer->write(*member, &out);
        }
    } else if (!fields.isNull()) {
        out << ",\"data\":";
        writer->write(fields, &out);
    }
    out << '}';
    return out.str();
}

void Journal::Write(const std::string& ev, const Json::Value& fields)
{
    if (m_out == nullptr)
        return;
    *m_out << Line(ev, fields) << '\n';
    m_out->flush();
}

}  // namespace Terminal
}  // namespace Zenro
