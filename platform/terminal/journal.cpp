/*
 * Builds each event as one line of JSON with "ev" in front and writes it to the stream, if there
 * is one.
 */
#include "terminal/journal.h"

#include <json/writer.h>

namespace Zenro {
namespace Terminal {

namespace {

std::string Compact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

}  // namespace

std::string Journal::Line(const std::string& ev, const Json::Value& fields)
{
    Json::Value body(Json::objectValue);
    if (fields.isObject()) {
        body = fields;
        // The caller's own "ev" is dropped, or the key would appear twice.
        body.removeMember("ev");
    } else if (!fields.isNull()) {
        body["data"] = fields;
    }
    std::string line = "{\"ev\":" + Compact(Json::Value(ev));
    const std::string rest = Compact(body);
    // An empty body is "{}", two characters; a longer one loses its opening brace and continues
    // the line, so {"id":5} becomes ,"id":5}.
    if (rest.size() > 2)
        line += "," + rest.substr(1);
    else
        line += "}";
    return line;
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
