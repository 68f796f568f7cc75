/*
 * Carries out parsed commands one after another and stops at the first that fails, reporting its
 * file and line. Execute splits them two ways: window commands go to the handler given at
 * construction, the others to a chain of name tests that calls the host's model, sends a message
 * or writes to the journal. The parser has checked the shape of the arguments; the chain checks
 * the range where a number is narrowed to a signed type. What earlier commands did stays done when
 * a later one fails, so their order matters.
 */
#include "terminal/scenario_runner.h"

#include <climits>
#include <clocale>
#include <exception>

#include "terminal/book_line.h"
#include "terminal/json_text.h"
#include "util/json_read.h"
#include "util/number_text.h"
#include "util/text_codec.h"

using Zenro::Utility::GetJsonMember;
using Zenro::Utility::JsonText;
using Zenro::Utility::ReadLeadingInteger;
using Zenro::Utility::Utf8ToWide;
using Zenro::Utility::WideToUtf8;

namespace Zenro {
namespace Terminal {

namespace {

// The refusal text of the tick command spells this figure out, so change both together.
constexpr long long kMaxTickSeconds = 86400;

// Starts from 0, so a text for which the reader sets nothing counts as 0. A branch that must be
// stricter compares the text as well, as answer does.
long long Number(const std::wstring& text)
{
    long long value = 0;
    ReadLeadingInteger(text, value);
    return value;
}

bool AttributeMap(const Json::Value& json, OptionMap& attributes, std::wstring& error)
{
    if (!json.isObject()) {
        error = L"attributes are a JSON object";
        return false;
    }
    for (const auto& name : json.getMemberNames()) {
        const std::wstring text = AnyText(json[name]);
        // An object, array or null is refused. Entries copied before it do no harm, since the
        // caller drops the map on failure.
        if (!json[name].isString() && !json[name].isNumeric()) {
            error = L"attribute values are texts or numbers";
            return false;
        }
        attributes[Utf8ToWide(name)] = text;
    }
    return true;
}

}  // namespace

bool ScenarioRunner::Run(const std::vector<ScenarioCommand>& commands, ScenarioError& error)
{
    for (const auto& command : commands) {
        std::wstring why;
        if (!Execute(command, why)) {
            error = {command.file, command.line, command.name + ": " + WideToUtf8(why)};
            return false;
        }
    }
    return true;
}

bool ScenarioRunner::Execute(const ScenarioCommand& command, std::wstring& error)
{
    // What a module or a handler throws ends the command, not the terminal.
    try {
        if (IsWindowCommand(command.name)) {
            // A runner built without a handler can still run scenarios made of model commands.
            if (!m_windows) {
                error = L"needs the terminal program's windows";
                return false;
            }
            return m_windows(command, error);
        }
        return ExecuteModel(command, error);
    } catch (const std::exception& e) {
        error = L"failed: " + Utf8ToWide(e.what());
        return false;
    }
}

// Relies on the parser for the number of arguments: theme, image and state index c.args directly,
// so a command built by hand must carry as many.
bool ScenarioRunner::ExecuteModel(const ScenarioCommand& c, std::wstring& error)
{
    Model& model = m_host.GetModel();
    const std::string& n = c.name;
    const std::wstring arg0 = c.args.empty() ? std::wstring() : c.args[0];
    if (n == "login")
        return model.exchange.Login(c.json, error);
    if (n == "logout" || n == "account") {
        const bool done = n == "logout" ? model.exchange.Logout(c.json) : model.exchange.Select(c.json);
        if (!done)
            error = L"no such account logged in";
        return done;
    }
    if (n == "contract")
        return model.contracts.Define(c.json, error);
    if (n == "quote")
        return model.SetQuote(arg0, c.json, error);
    if (n == "position")
        return model.exchange.AddPosition(c.json, error);
    if (n == "order") {
        if (!c.json.isObject()) {
            error = L"an order request is a JSON object";
            return false;
        }
        // Refusals are the exchange's answer, journalled with the order; the
        // scenario goes on.
        model.exchange.Insert(GetJsonMember(c.json, L"account", Json::Value()), c.json);
        return true;
    }
    if (n == "cancel-order")
        return model.exchange.CancelNumber(Number(arg0), error);
    if (n == "config") {
        model.WriteConfigFromHost(arg0, c.json);
        return true;
    }
    if (n == "text") {
        model.settings.SetText(arg0, c.args.size() > 1 ? c.args[1] : std::wstring());
        return true;
    }
    if (n == "global") {
        if (!c.json.isObject()) {
            error = L"the global options are a JSON object";
            return false;
        }
        model.SetGlobalOptions(c.json);
        return true;
    }
    if (n == "theme" || n == "image") {
        OptionMap attributes;
        if (!AttributeMap(c.json, attributes, error))
            return false;
        if (n == "theme")
            model.theme.SetItem(c.args[0], c.args[1], attributes);
        else
            model.theme.SetImage(c.args[0], c.args[1], attributes);
        return true;
    }
    if (n == "link")
        return model.LinkStock(arg0, c.hasJson ? c.json : Json::Value(Json::objectValue), error);
    if (n == "answer") {
        // The Windows message-box results IDYES, IDNO, IDOK and IDCANCEL, so that a scenario can
        // use words for them.
        static const struct {
            const wchar_t* word;
            int result;
        } kAnswers[] = {{L"yes", 6}, {L"no", 7}, {L"ok", 1}, {L"cancel", 2}};
        for (const auto& a : kAnswers)
            if (arg0 == a.word) {
                model.PushAnswer(a.result);
                return true;
            }
        // This argument is a Word, whose digits the parser did not check, so the number is written
        // back and compared: "007" reads as 7, whose text differs, and is refused.
        const long long result = Number(arg0);
        // Above 11 only a menu item id makes sense; the responder hands on
        // whatever was queued.
        if (result < 1 || result > INT32_MAX || std::to_wstring(result) != arg0) {
            error = L"expected yes, no, ok, cancel or a positive number (a message-box result or a menu item id)";
            return false;
        }
        model.PushAnswer(static_cast<int>(result));
        return true;
    }
    if (n == "send") {
        const long long id = Number(arg0);
        // A number argument may have twelve digits, so the range is tested before the cast:
        // 4294967297 would otherwise wrap to 1 in 32 bits.
        if (id < 1 || id > INT32_MAX) {
            error = L"a message id is a number from 1 to 2147483647";
            return false;
        }
        // As another window of the terminal sends it: no sender, so the
        // journal shows it as a broadcast, and the data goes as written.
        m_host.Normal().Send(static_cast<long>(id), c.json, nullptr);
        return true;
    }
    if (n == "clock") {
        if (!model.clock.SetText(arg0)) {
            error = L"expected a time as YYYY-MM-DD HH:MM:SS";
            return false;
        }
        return true;
    }
    if (n == "tick") {
        // A tick without a number is one second, and 0 is allowed. The parser accepts a minus
        // sign, so negative numbers are refused here.
        const long long seconds = c.args.empty() ? 1 : Number(arg0);
        if (seconds < 0 || seconds > kMaxTickSeconds) {
            error = L"ticks from 0 to 86400 seconds";
            return false;
        }
        model.Tick(static_cast<int>(seconds));
        return true;
    }
    if (n == "seed") {
        // The conversion to unsigned wraps modulo 2^32, so -1 seeds with 4294967295.
        model.Seed(static_cast<unsigned>(Number(arg0)));
        return true;
    }
    if (n == "stopwatch") {
        // Wall time, not the virtual clock: what a run takes, for the soak's
        // report. The one journal line whose figures differ from run to run.
        Json::Value line(Json::objectValue);
        line["name"] = JsonText(arg0);
        // Counted from the construction of the runner, not from the last mark: marks at 2 s and 5
        // s show 2 and 5, and the time between them is the difference.
        line["seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
        model.journal.Write("stopwatch", line);
        return true;
    }
    if (n == "locale") {
        // As a host or another module in the process may do it: the C
        // library's locale changes for every module at once.
        const std::string name = WideToUtf8(arg0);
        // For an unknown name setlocale answers null and leaves the locale as it was. On success
        // the new one stays in force for the commands that follow, and decimalPoint records the
        // sign the C library's number formatting now uses.
        if (std::setlocale(LC_ALL, name.c_str()) == nullptr) {
            error = L"the C library knows no locale " + arg0;
            return false;
        }
        Json::Value line(Json::objectValue);
        line["name"] = name;
        line["decimalPoint"] = std::localeconv()->decimal_point;
        model.journal.Write("locale", line);
        return true;
    }
    if (n == "book") {
        model.journal.Write("book", BookLine(model));
        return true;
    }
    if (n == "lock") {
        // The parser lets nothing but on and off through, so whatever is not on means off; connect
        // relies on the same.
        model.SetTradeLocked(arg0 == L"on");
        return true;
    }
    if (n == "connect") {
        model.SetTradeConnected(arg0 == L"on");
        return true;
    }
    if (n == "trade-exit") {
        model.TradeExit();
        return true;
    }
    if (n == "state") {
        const long long value = Number(c.args[1]);
        if (value < INT32_MIN || value > INT32_MAX) {
            error = L"a state is a 32-bit number";
            return false;
        }
        model.states[arg0] = static_cast<int>(value);
        return true;
    }
    // Reached when a name has no branch above. A new model command needs both a row in the
    // parser's table and a branch here.
    error = L"not a model command";
    return false;
}

}  // namespace Terminal
}  // namespace Zenro
