/*
 * Turns scenario text into a list of commands and stops at the first line it cannot read. Each
 * line loses its comment and outer blanks, its first word picks a row of a constant table, and
 * that row's parameters are read from left to right into texts or one JSON value. Arguments are
 * checked for shape alone; what a number or name means is left to whoever carries the command out.
 * The same table tells window commands from model commands, so parser and runner share one list of
 * names.
 */
#include "terminal/scenario.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "terminal/json_text.h"
#include "util/text_codec.h"

using Zenro::Utility::Utf8ToWide;

namespace Zenro {
namespace Terminal {

namespace {

// Argument kinds: a word (or a "quoted" text), a whole number, on/off, a
// control id or "main", one given word, inline JSON (an object, array or text;
// AnyJson also a number, true, false or null), the rest of the line. Optional
// ones may only end a command.
enum class Arg { Word, Number, Switch, IdOrMain, Keyword, Json, AnyJson, Rest };

struct Param {
    Arg kind;
    const char* what;  // for the error message: "expected <what>"
    bool optional = false;
    // Must be set for a Keyword parameter, since ParseLine converts it without a test; null for
    // the other kinds.
    const char* keyword = nullptr;  // the one word a Keyword takes
};

struct Grammar {
    const char* name;
    std::vector<Param> params;
    // True sends the command to the runner's window handler. Left false, the runner's ExecuteModel
    // needs a branch of that name, or the command fails there.
    bool window = false;
};

// Built on first use and unchanged afterwards. A Json, AnyJson or Rest parameter takes all that is
// left of the line, so each stands last in its row. Parameters go by position: "show view" is
// refused, because the first word has to be main, while "show main view" passes.
const std::vector<Grammar>& Commands()
{
    static const std::vector<Grammar> kCommands = {
        {"login", {{Arg::Json, "a JSON object with \"EAccountID\""}}},
        {"logout", {{Arg::Json, "the account's \"EAccountID\" as JSON", true}}},
        {"account", {{Arg::Json, "the account's \"EAccountID\" as JSON"}}},
        {"contract", {{Arg::Json, "a JSON object describing the contract"}}},
        {"quote", {{Arg::Word, "a contract code"}, {Arg::Json, "a JSON object of prices"}}},
        {"position", {{Arg::Json, "a JSON object describing the position"}}},
        {"order", {{Arg::Json, "a JSON order request"}}},
        {"cancel-order", {{Arg::Number, "an order number"}}},
        {"config", {{Arg::Word, "a record name"}, {Arg::Json, "the record as JSON"}}},
        {"text", {{Arg::Word, "a setting name"}, {Arg::Rest, "the text", true}}},
        {"global", {{Arg::Json, "the global options as a JSON object"}}},
        {"theme",
         {{Arg::Word, "a theme category"}, {Arg::Word, "an item name"}, {Arg::Json, "a JSON object of attributes"}}},
        {"image",
         {{Arg::Word, "an image group"}, {Arg::Word, "an image name"}, {Arg::Json, "a JSON object of attributes"}}},
        {"link", {{Arg::Word, "a contract code"}, {Arg::Json, "options as JSON", true}}},
        {"send", {{Arg::Number, "a message id"}, {Arg::AnyJson, "the message's data as JSON"}}},
        {"answer", {{Arg::Word, "yes, no, ok, cancel or a positive number"}}},
        {"clock", {{Arg::Rest, "a time as YYYY-MM-DD HH:MM:SS"}}},
        {"tick", {{Arg::Number, "a number of seconds", true}}},
        {"seed", {{Arg::Number, "a seed number"}}},
        {"lock", {{Arg::Switch, "on or off"}}},
        {"connect", {{Arg::Switch, "on or off"}}},
        {"trade-exit", {}},
        {"state", {{Arg::Word, "a state name"}, {Arg::Number, "a number"}}},
        {"stopwatch", {{Arg::Word, "a mark's name"}}},
        {"locale", {{Arg::Word, "a locale name such as German_Germany.1252"}}},
        {"book", {}},
        {"instruct", {{Arg::Word, "an instruction name"}, {Arg::Json, "parameters as JSON", true}}, true},
        {"select", {{Arg::Rest, "a contract code or text"}}, true},
        {"key", {{Arg::Word, "a key name such as Ctrl+F1"}}, true},
        {"hold", {{Arg::Word, "a key name such as Ctrl+F1"}, {Arg::Number, "a number of repeated key-downs"}}, true},
        {"type", {{Arg::Rest, "the text to type"}}, true},
        {"click", {{Arg::Number, "a control id"}}, true},
        {"dblclick", {{Arg::Number, "a control id"}}, true},
        {"focus", {{Arg::IdOrMain, "a control id or main"}}, true},
        {"move",
         {{Arg::Keyword, "main (the terminal's window)", false, "main"},
          {Arg::Number, "the window's left"},
          {Arg::Number, "its top"},
          {Arg::Number, "its width"},
          {Arg::Number, "its height"}},
         true},
        {"dpi", {{Arg::Keyword, "main (the terminal's window)", false, "main"}, {Arg::Number, "dots per inch"}}, true},
        {"show",
         {{Arg::Keyword, "main (the terminal's window) or nothing (the panel)", true, "main"},
          {Arg::Keyword, "view (the rows in view) or nothing (every row)", true, "view"}},
         true},
    };
    return kCommands;
}

// A linear search by exact, case-sensitive name. The pointer leads into the static table, so
// callers may keep it; null means there is no such command.
const Grammar* FindGrammar(const std::string& name)
{
    for (const auto& g : Commands())
        if (name == g.name)
            return &g;
    return nullptr;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The line without its comment: a '#' outside a quoted text that starts the
// line or follows a blank.
std::string StripComment(const std::string& line)
{
    // Quote marks are followed through the whole line, so a '#' within a JSON string stays. "quote
    // A1#2 {} # note" keeps the first '#', which follows a digit, and is cut at the second, which
    // follows a blank.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '#' && (i == 0 || IsBlank(line[i - 1]))) {
            return line.substr(0, i);
        }
    }
    return line;
}

// The '\r' is dropped at the end because files are read in binary, so a line that ended in CRLF
// still carries it.
std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && (IsBlank(s[e - 1]) || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// A "quoted" text (JSON string syntax) or a run of non-blanks.
bool ReadWord(const std::string& s, size_t& at, std::wstring& word, std::string& problem)
{
    if (at < s.size() && s[at] == '"') {
        size_t end = at + 1;
        for (; end < s.size(); ++end) {
            if (s[end] == '\\')
                ++end;
            else if (s[end] == '"')
                break;
        }
        // Not a test for equality: a backslash as the last character makes the skip step over the
        // end and leaves end one beyond the size.
        if (end >= s.size()) {
            problem = "an unterminated quoted text";
            return false;
        }
        Json::Value v;
        std::string error;
        if (!ParseJsonText(s.substr(at, end + 1 - at), v, error) || !v.isString()) {
            problem = "a bad quoted text";
            return false;
        }
        word = Utf8ToWide(v.asString());
        // Moved on success alone; after a bad quoted text at still stands on the opening quote
        // mark.
        at = end + 1;
        return true;
    }
    const size_t start = at;
    while (at < s.size() && !IsBlank(s[at])) ++at;
    word = Utf8ToWide(s.substr(start, at - start));
    return true;
}

bool ReadNumber(const std::wstring& word)
{
    // Twelve characters, sign included, fit a long long, so the later conversion cannot overflow
    // it; a narrower target needs its own range check. A lone "-" is refused, as is "+5".
    if (word.empty() || word.size() > 12)
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (!(word[i] >= L'0' && word[i] <= L'9') && !(i == 0 && word[i] == L'-' && word.size() > 1))
            return false;
    return true;
}

// The command is built locally and appended at the end, so a bad line leaves out as it was. A
// blank or comment line is a success that appends nothing.
bool ParseLine(const std::string& raw, const std::string& file, int number, std::vector<ScenarioCommand>& out,
               ScenarioError& error)
{
    const std::string line = Trim(StripComment(raw));
    if (line.empty())
        return true;
    auto fail = [&](const std::string& message) {
        error.file = file;
        error.line = number;
        error.message = message;
        return false;
    };
    size_t at = 0;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    ScenarioCommand command;
    command.file = file;
    command.line = number;
    command.name = line.substr(0, at);
    const Grammar* grammar = FindGrammar(command.name);
    if (grammar == nullptr)
        return fail("unknown command \"" + command.name + "\"");
    for (const Param& p : grammar->params) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        if (at >= line.size()) {
            // An optional parameter that is not there ends the reading. The runner sees it from
            // hasJson or from the number of args.
            if (p.optional)
                break;
            return fail(command.name + ": expected " + p.what);
        }
        const std::string expected = command.name + ": expected " + p.what;
        switch (p.kind) {
            case Arg::Json:
            case Arg::AnyJson: {
                // A Json parameter has to start as an object, array or text; a bare 5 or null
                // passes for AnyJson alone.
                if (p.kind == Arg::Json && line[at] != '{' && line[at] != '[' && line[at] != '"')
                    return fail(expected);
                std::string problem;
                if (!ParseJsonText(line.substr(at), command.json, problem))
                    return fail(expected + " (" + Trim(problem.substr(0, problem.find('\n'))) + ")");
                command.hasJson = true;
                at = line.size();
                break;
            }
            case Arg::Rest: {
                std::wstring text = Utf8ToWide(line.substr(at));
                // Unquoted text goes as typed, inner blanks included. Text that starts with a
                // quote mark must be one quoted text up to the end of the line, which is the way
                // to give outer blanks or a '#' after a blank.
                if (line[at] == '"') {
                    size_t end = at;
                    std::string problem;
                    if (!ReadWord(line, end, text, problem) || end != line.size())
                        return fail(expected + " (" + (problem.empty() ? "text after the quoted text" : problem) + ")");
                }
                command.args.push_back(text);
                at = line.size();
                break;
            }
            default: {
                std::wstring word;
                std::string problem;
                if (!ReadWord(line, at, word, problem))
                    return fail(expected + " (" + problem + ")");
                if (p.kind == Arg::Number && !ReadNumber(word))
                    return fail(expected);
                if (p.kind == Arg::Switch && word != L"on" && word != L"off")
                    return fail(expected);
                if (p.kind == Arg::IdOrMain && word != L"main" && !ReadNumber(word))
                    return fail(expected);
                if (p.kind == Arg::Keyword && word != Utf8ToWide(p.keyword))
                    return fail(expected);
                command.args.push_back(word);
                break;
            }
        }
    }
    while (at < line.size() && IsBlank(line[at])) ++at;
    // Extra arguments are an error: "seed 5 6" reads the 5 and fails on the 6. The message quotes
    // at most 40 bytes of the rest.
    if (at < line.size())
        return fail(command.name + ": unexpected \"" + line.substr(at, 40) + "\" after the arguments");
    out.push_back(std::move(command));
    return true;
}

}  // namespace

std::string ScenarioError::Text() const
{
    return file + ":" + std::to_string(line) + ": " + message;
}

// An unknown name answers false, so the runner takes it to ExecuteModel, which refuses it.
bool IsWindowCommand(const std::string& name)
{
    const Grammar* g = FindGrammar(name);
    return g != nullptr && g->window;
}

// Appends to commands without clearing it, so several texts can be gathered in one list.
bool ParseScenario(const std::string& text, const std::string& file, std::vector<ScenarioCommand>& commands,
                   ScenarioError& error)
{
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A UTF-8 byte order mark would otherwise become part of the first command's name, or keep
        // a '#' from starting the line.
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        if (line.find('\0') != std::string::npos) {
            error = {file, number, "a NUL character"};
            return false;
        }
        if (!ParseLine(line, file, number, commands, error))
            return false;
    }
    return true;
}

bool ParseScenarioFile(const std::string& path, std::vector<ScenarioCommand>& commands, ScenarioError& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = {path, 0, "cannot open the scenario file"};
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScenario(text.str(), path, commands, error);
}

}  // namespace Terminal
}  // namespace Zenro
