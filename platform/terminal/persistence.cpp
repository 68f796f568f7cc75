/*
 * Turns the whole model into one JSON document and back, and keeps that document in a file.
 * LoadModel builds and checks everything aside before it touches the model. ModelFile adds the
 * file rules: a load that finds damage blocks saving until SetAsideDamaged, and a save first moves
 * finished orders of past days into archives, then writes what remains. The last known text is
 * kept, so SaveIfChanged can skip a write.
 */
#include "terminal/persistence.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "host/record_members.h"
#include "terminal/entry_reader.h"
#include "terminal/file_replace.h"
#include "terminal/json_text.h"
#include "terminal/market.h"
#include "util/json_read.h"
#include "util/text_codec.h"

using Zenro::Utility::FindJsonMember;
using Zenro::Utility::GetJsonInt;
using Zenro::Utility::GetJsonMember;
using Zenro::Utility::GetJsonString;
using Zenro::Utility::JsonKey;
using Zenro::Utility::JsonText;
using Zenro::Utility::Utf8ToWide;
using Zenro::Utility::WideToUtf8;

namespace Zenro {
namespace Terminal {

using namespace RecordMember;

namespace {

constexpr const char* kFormat = "zrt-terminal-model";
// Written into model files and archives alike; LoadModel accepts exactly this number, so raising
// it turns away model files saved before.
constexpr int kVersion = 1;

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix)
{
    std::filesystem::path out = path;
    // += appends to the name without a separator: "model.json" becomes "model.json.damaged".
    out += suffix;
    return out;
}

constexpr const char* kArchiveFormat = "zrt-terminal-orders";

// Checks the form, not the calendar. Eight digits make plain string comparison follow time, and
// keep path separators out of the archive's name.
bool IsDay(const std::wstring& date)
{
    return date.size() == 8 && date.find_first_not_of(L"0123456789") == std::wstring::npos;
}

}  // namespace

// JsonCpp keeps object members sorted by key, so equal models give equal text; SaveIfChanged
// relies on that.
Json::Value SaveModel(Model& model)
{
    Json::Value s(Json::objectValue);
    s["format"] = kFormat;
    s["version"] = kVersion;
    s["clock"] = JsonText(model.clock.Text());
    s["settings"] = model.settings.Save();
    s["exchange"] = model.exchange.Save();
    Json::Value contracts(Json::arrayValue);
    for (const Contract* c : model.contracts.All()) {
        Json::Value d = model.contracts.Describe(*c);
        d["quote"] = DescribeQuote(*c);
        contracts.append(d);
    }
    s["contracts"] = contracts;
    s["globalOptions"] = model.globalOptions;
    Json::Value states(Json::objectValue);
    for (const auto& [name, value] : model.states) states[JsonKey(name)] = value;
    s["states"] = states;
    return s;
}

bool LoadModel(Model& model, const Json::Value& s, std::wstring& error)
{
    if (GetJsonString(s, L"format", L"") != Utf8ToWide(kFormat)) {
        error = L"not a terminal model file";
        return false;
    }
    if (GetJsonInt(s, L"version", 0) != kVersion) {
        error = L"a model file of another version";
        return false;
    }
    // From here until the exchange loads, results go into locals, so each early return leaves the
    // model as it was.
    VirtualClock clock;
    if (!clock.SetText(GetJsonString(s, L"clock", L""))) {
        error = L"the clock is not a time";
        return false;
    }
    SettingsStore settings;
    if (!settings.Load(GetJsonMember(s, L"settings", Json::Value()), error)) {
        error = L"settings: " + error;
        return false;
    }
    const Json::Value* contracts = FindJsonMember(s, L"contracts");
    if (contracts == nullptr || !contracts->isArray()) {
        error = L"contracts must be an array";
        return false;
    }
    // Try every contract on a scratch book first, so a bad one changes nothing.
    ContractBook scratch;
    for (Json::ArrayIndex i = 0; i < contracts->size(); ++i) {
        const Json::Value& d = (*contracts)[i];
        const std::wstring place = ItemPlace(L"contracts", i);
        EntryReader in(d, place, error);
        // Looked up before Define, which updates a known contract in place: a second entry would
        // otherwise quietly overwrite the first.
        if (scratch.Find(MemberText(d, "exchange"), MemberText(d, "code")) != nullptr)
            return in.Fail("code", L"the same contract is saved twice");
        if (!scratch.Define(d, error, place))
            return false;
        Contract* c = scratch.Find(MemberText(d, "exchange"), MemberText(d, "code"));
        // A quote is optional; one that is present must apply cleanly or the whole load fails.
        if (in.Has("quote") && !ApplyQuote(*c, *in.Find("quote"), error, in.Place("quote")))
            return false;
    }
    const Json::Value global = GetJsonMember(s, L"globalOptions", Json::Value(Json::objectValue));
    const Json::Value states = GetJsonMember(s, L"states", Json::Value(Json::objectValue));
    if (!global.isObject() || !states.isObject()) {
        error = L"global options and states must be objects";
        return false;
    }
    std::map<std::wstring, int> newStates;
    for (const auto& name : states.getMemberNames()) {
        // Tested before asInt: 2147483648, for example, is refused here with a message.
        if (!states[name].isInt()) {
            error = L"a state is not a 32-bit integer";
            return false;
        }
        newStates[Utf8ToWide(name)] = states[name].asInt();
    }
    // The exchange loads all or nothing; it is the last step that can fail.
    if (!model.exchange.Load(GetJsonMember(s, L"exchange", Json::Value()), &scratch, error)) {
        error = L"exchange." + error;
        return false;
    }
    // Contracts are updated in place, so static records handed out stay valid.
    std::wstring ignored;
    // The same entries have already passed on the scratch book, so the error text is not read.
    // Contracts the file does not name are not removed, and a missing quote is applied as an empty
    // object.
    for (const auto& d : *contracts) {
        model.contracts.Define(d, ignored);
        if (Contract* c = model.contracts.Find(MemberText(d, "exchange"), MemberText(d, "code")))
            ApplyQuote(*c, GetJsonMember(d, L"quote", Json::Value(Json::objectValue)), ignored);
    }
    model.settings = settings;
    model.clock = clock;
    model.globalOptions = global;
    model.states = newStates;
    return true;
}

ModelFile::LoadResult ModelFile::Load(Model& model, std::wstring& error)
{
    std::error_code ec;
    if (!std::filesystem::exists(m_path, ec)) {
        // With no file there is nothing to protect, so an earlier block is lifted and Save may
        // create one.
        m_blocked = false;
        return LoadResult::Missing;
    }
    // Every failure past this point goes through here, so the block and the message are set
    // together.
    auto damaged = [&](const std::wstring& why) {
        m_blocked = true;
        error = L"模型文件 " + PathText(m_path) + L" 已损坏（" + why + L"），保持原样，不会被覆盖";
        return LoadResult::Damaged;
    };
    std::ifstream in(m_path, std::ios::binary);
    if (!in)
        return damaged(L"无法读取");
    std::ostringstream text;
    text << in.rdbuf();
    Json::Value saved;
    std::string problem;
    if (!ParseJsonDocument(text.str(), saved, problem))
        return damaged(Utf8ToWide(problem));
    std::wstring why;
    if (!LoadModel(model, saved, why))
        return damaged(why);
    m_blocked = false;
    // Taken from the loaded model, not from the file's bytes, so a file that differs only in
    // spacing or member order does not count as a change.
    m_lastText = CompactJson(SaveModel(model)) + "\n";
    return LoadResult::Loaded;
}

bool ModelFile::Save(Model& model, std::wstring& error)
{
    if (m_blocked) {
        error = L"模型文件 " + PathText(m_path) + L" 无法读取，请先把它移开再保存";
        return false;
    }
    // A day's archive that cannot be written keeps its orders in the model
    // until a later save can; the model itself is saved all the same.
    std::wstring archiveError;
    ArchivePastDays(model, archiveError);
    // Built after the archiving, so orders that have just moved out are not written again.
    const std::string text = CompactJson(SaveModel(model)) + "\n";
    // What the next start could not read is not written: a record nested too
    // deep would make the whole file unreadable.
    Json::Value readBack;
    std::string problem;
    if (!ParseJsonDocument(text, readBack, problem)) {
        error = L"模型没有保存到 " + PathText(m_path) + L"：保存的内容无法读回（" + Utf8ToWide(problem) +
                L"），文件保持原样";
        return false;
    }
    if (!ReplaceFileAtomically(m_path, text, error))
        return false;
    // Updated only once the file is replaced; after a failed save the old text stays, and
    // SaveIfChanged tries again.
    m_lastText = text;
    return true;
}

bool ModelFile::SaveIfChanged(Model& model, std::wstring& error)
{
    // An empty text means nothing was loaded or saved yet, so the model is written. A blocked file
    // goes on to Save, which refuses with the reason. The clock is part of the text, so its
    // movement alone can count as a change.
    if (!m_blocked && !m_lastText.empty() && CompactJson(SaveModel(model)) + "\n" == m_lastText)
        return true;
    return Save(model, error);
}

std::filesystem::path ModelFile::ArchivePath(const std::wstring& date) const
{
    // The stem drops the extension: "model.json" gives "model.orders-YYYYMMDD.json" in the same
    // directory. The date is not checked here; callers in this class pass only what IsDay accepts.
    std::filesystem::path name = m_path.stem();
    name += ".orders-" + WideToUtf8(date) + ".json";
    return m_path.parent_path() / name;
}

bool ModelFile::ReadArchivedOrders(const std::wstring& date, Json::Value& orders, std::wstring& error) const
{
    // Emptied first, so the caller gets an empty array on every failure and for a day without an
    // archive.
    orders = Json::Value(Json::arrayValue);
    if (!IsDay(date)) {
        error = L"a day is written YYYYMMDD";
        return false;
    }
    const std::filesystem::path path = ArchivePath(date);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return true;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Json::Value saved;
    std::string problem;
    // The date inside must match the one asked for, so an archive renamed to another day is
    // refused rather than merged into it.
    if (!in || !ParseJsonDocument(text.str(), saved, problem) ||
        MemberText(saved, "format") != Utf8ToWide(kArchiveFormat) || MemberText(saved, "date") != date ||
        !saved["orders"].isArray()) {
        // The parser's problem is empty when the text parsed but its format, date or orders are
        // wrong; the brackets are then left out.
        error = L"委托存档 " + PathText(path) + L" 已损坏" +
                (problem.empty() ? std::wstring() : L"（" + Utf8ToWide(problem) + L"）") + L"，保持原样";
        return false;
    }
    orders = saved["orders"];
    return true;
}

bool ModelFile::ArchivePastDays(Model& model, std::wstring& error)
{
    const std::wstring today = model.clock.Date();
    std::map<std::wstring, Json::Value> days;
    // Groups finished orders by day. Live orders stay however old they are, and so do today's.
    for (const Order& o : model.exchange.Orders())
        if (!o.IsLive() && o.date < today && IsDay(o.date))
            days[o.date].append(model.exchange.SaveOrder(o));
    if (days.empty())
        return true;
    for (const auto& [date, orders] : days) {
        Json::Value archived;
        // A damaged archive stops the whole step instead of being overwritten. Days written
        // earlier in the loop keep their files, and their orders are still in the model.
        if (!ReadArchivedOrders(date, archived, error))
            return false;
        std::set<std::string> numbers;
        for (const Json::Value& o : archived) numbers.insert(o[kOrderNumber.key].asString());
        // insert tells whether the number is new, so an order already archived is not added twice:
        // an archive of 7 and 8 merged with 8 and 9 holds 7, 8 and 9, with the archived 8 kept.
        for (const Json::Value& o : orders)
            if (numbers.insert(o[kOrderNumber.key].asString()).second)
                archived.append(o);
        Json::Value file(Json::objectValue);
        file["format"] = kArchiveFormat;
        file["version"] = kVersion;
        file["date"] = JsonText(date);
        file["orders"] = archived;
        if (!ReplaceFileAtomically(ArchivePath(date), CompactJson(file) + "\n", error))
            return false;
    }
    // Reached only when every day has been written, so no order leaves the model before its
    // archive exists.
    model.exchange.TakeFinishedBefore(today);
    return true;
}

bool ModelFile::SetAsideDamaged(std::wstring& error)
{
    if (!m_blocked)
        return true;
    std::error_code ec;
    std::filesystem::rename(m_path, WithSuffix(m_path, ".damaged"), ec);
    if (ec) {
        error = L"无法把 " + PathText(m_path) + L" 移开：" + Utf8ToWide(ec.message());
        return false;
    }
    // Lifted only after the rename worked; if it fails, the damaged file is still in place and
    // Save keeps refusing.
    m_blocked = false;
    return true;
}

}  // namespace Terminal
}  // namespace Zenro
