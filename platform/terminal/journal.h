// The journal: one UTF-8 JSON line per observable event, in the order the
// events happened. The terminal writes the events it owns; the control library
// and the terminal program write theirs through Write.
#pragma once

#include <json/value.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Zenro {
namespace Terminal {

class Journal {
public:
    explicit Journal(std::ostream* out = nullptr) : m_out(out) {}

    // No stream means the events are dropped.
    void SetStream(std::ostream* out) { m_out = out; }
    bool IsOpen() const { return m_out != nullptr; }

    // fields is an object (anything else is written as {"data": fields}); the
    // line starts with "ev" so people can scan it. Each line is flushed, so a
    // crash loses nothing written before it.
    void Write(const std::string& ev, const Json::Value& fields = Json::Value(Json::objectValue));

    // One member of a line, its value the caller's for the call.
    struct Member {
        std::string_view name;
        const Json::Value* value;
    };
    // The same line as Write of an object holding these members (their names
    // differ), without copying their values into one.
    void Write(const std::string& ev, std::vector<Member> members);

    // The line Write would produce, without the newline.
    static std::string Line(const std::string& ev, const Json::Value& fields);
    static std::string Line(const std::string& ev, std::vector<Member> members);

private:
    void Put(std::string line);

    std::ostream* m_out;
};

}  // namespace Terminal
}  // namespace Zenro
