/*
 * Saves a simulated terminal's model to a file, loads it into another host and compares the two as
 * SaveModel renders them. A ModelFile carries state between calls: a load that finds damage blocks
 * saving until SetAsideDamaged, and SaveIfChanged compares with what was saved before. Further
 * cases cover symbolic links at the model's path or beside it, texts refused with the place that
 * is wrong, and finished orders moving to an archive for their day. The fixture gives each test a
 * folder of its own.
 */
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "terminal/market.h"
#include "terminal/persistence.h"
#include "terminal_fixture.h"
#include "util/format.h"
#include "util/text_codec.h"

using Zenro::Utility::NewUuidString;
using Zenro::Utility::WideToUtf8;

namespace TerminalTest {
namespace {

namespace fs = std::filesystem;

class PersistenceTest : public TerminalFixture {
protected:
    PersistenceTest()
    {
        // The fresh UUID in the name keeps tests that run at the same time, or a folder left by a
        // broken run, from mixing their files. Several tests count the entries in this folder, so
        // nothing else may be put there.
        folder = fs::temp_directory_path() / ("zrt-terminal-" + WideToUtf8(NewUuidString()));
        fs::create_directories(folder);
        path = folder / fs::path(u8"模型.json");  // UTF-8 on both builds
    }
    ~PersistenceTest() override
    {
        // The overload with an error code does not throw for a file that cannot be removed. An
        // exception leaving this destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Binary mode returns the bytes as they are on disk, without Windows line-end translation, so
    // results can be compared with the exact text written. A file that cannot be opened reads as
    // an empty string.
    static std::string Read(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces whatever the file held. Binary mode matters here as well: the damaged cases plant
    // control bytes and expect an error at an exact column.
    static void Write(const fs::path& p, const std::string& text)
    {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << text;
    }

    // A model with something of every kind in it.
    void Fill()
    {
        std::wstring error;
        ASSERT_TRUE(Model().exchange.Login(
            J(R"({"EAccountID":{"67":"8","AccountID":"F1"},"funds":250000,"settings":{"撤单无需确认":true}})"), error));
        Login("S1", 1000, 0);
        ASSERT_TRUE(
            Model().exchange.AddPosition(J(R"({"code":"rb2701","direction":"1","quantity":4,"price":3520})"), error));
        const Json::Value account = Engine()->GetCurrentAccount();
        // Order 1 buys 2 lots at 3400 to close part of the 4 lot position and stays resting. Order
        // 2 opens 1 lot at 3501 and is filled. Later tests rely on this pair: orders[0] is
        // pending, orders[1] is filled, and the next number is 3.
        Engine()->InsertOrder(account, J(R"({"54":"SHFE","63":"rb2701","112":"0","117":"1","129":"3400","130":"2"})"));
        Engine()->InsertOrder(account, J(R"({"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"3501","130":"1"})"));
        // Only order 2 is given a latency, so the saved model holds one order with the figure and
        // one without it.
        ASSERT_TRUE(Model().exchange.SetOrderLatency(2, 1.25));
        Model().WriteConfigFromHost(L"公共参数键盘下单设置", J(R"({"下单快捷键":[{"动作":16}]})"));
        Engine()->WriteText(L"KeyOrderPos", L"1,2,3,4");
        ASSERT_TRUE(
            Model().contracts.Define(J(R"({"code":"ag2706","exchange":"SHFE","tick":1,"multiplier":15})"), error));
        ASSERT_TRUE(Model().SetQuote(L"ag2706", J(R"({"last":7000,"bid":6999,"ask":7001})"), error));
        // Later the same trading day: nothing is archived yet.
        Model().clock.SetText(L"2027-01-04 14:00:00");
        Model().states[L"Custom"] = 3;
    }

    // The file at path holding text is refused with why, reported as damaged,
    // changes nothing in a fresh model and is never saved over.
    void ExpectRefused(const std::string& label, const std::string& text, const std::string& why)
    {
        Write(path, text);
        Handle<ZT::TerminalHost> fresh = ZT::TerminalHost::Create();
        // SaveModel renders the model as one JSON value, so a single comparison before and after
        // the load covers the parts a load could have changed before it met the damage.
        const Json::Value before = ZT::SaveModel(fresh->GetModel());
        ZT::ModelFile file(path);
        std::wstring error;
        EXPECT_EQ(file.Load(fresh->GetModel(), error), ZT::ModelFile::LoadResult::Damaged) << label;
        const std::string message = WideToUtf8(error);
        EXPECT_NE(message.find("模型.json 已损坏（"), std::string::npos) << label << ": " << message;
        // An empty reason is found in any message, so cases that pass "" check only that the file
        // is reported as damaged, whatever the parser's own wording.
        EXPECT_NE(message.find(why), std::string::npos) << label << ": " << message;
        EXPECT_EQ(ZT::SaveModel(fresh->GetModel()), before) << label << ": nothing half-loaded";
        EXPECT_TRUE(file.IsBlocked());
        // The fresh model could be saved by itself; it is the failed load that makes this
        // ModelFile refuse. Both ways of saving are tried, because either would overwrite a file
        // that may still be repaired by hand.
        EXPECT_FALSE(file.Save(fresh->GetModel(), error)) << label;
        EXPECT_FALSE(file.SaveIfChanged(fresh->GetModel(), error)) << label;
        EXPECT_EQ(Read(path), text) << label;
        fresh->Shutdown();
    }

    fs::path folder, path;
};

TEST_F(PersistenceTest, SavesAndLoadsTheWholeModel)
{
    Fill();
    ZT::ModelFile file(path);
    std::wstring error;
    ASSERT_TRUE(file.Save(Model(), error)) << WideToUtf8(error);
    EXPECT_FALSE(fs::exists(fs::path(path).concat(".tmp")));

    Handle<ZT::TerminalHost> restarted = ZT::TerminalHost::Create(ZT::HostOptions{1, false});
    ZT::ModelFile again(path);
    ASSERT_EQ(again.Load(restarted->GetModel(), error), ZT::ModelFile::LoadResult::Loaded) << WideToUtf8(error);
    // The rendered models are compared whole, so a value that is saved but not loaded, or loaded
    // differently, fails here even if no line below names it.
    EXPECT_EQ(ZT::SaveModel(restarted->GetModel()), ZT::SaveModel(Model()));
    const auto& orders = restarted->GetModel().exchange.Orders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_FALSE(orders[0].latencyMs.has_value()) << "an order never timed has no latency";
    // The fallback of -1 turns a missing latency into a failed comparison instead of reading an
    // empty optional.
    EXPECT_EQ(orders[1].latencyMs.value_or(-1.0), 1.25);
    // The file keeps the status words older files hold.
    const Json::Value saved = J(Read(path));
    EXPECT_EQ(saved["exchange"]["orders"][0]["OrderStatus"].asString(), "pending");
    EXPECT_EQ(saved["exchange"]["orders"][1]["OrderStatus"].asString(), "filled");

    // The restarted exchange goes on where it stopped.
    ZT::Model& model = restarted->GetModel();
    const Json::Value account = model.exchange.CurrentAccount();
    // Of the two orders only the resting one can still be cancelled, so the query gives one and
    // Cancel reports 1. This shows that the loaded order is live in the exchange and not merely
    // listed.
    const Json::Value live = model.exchange.QueryOrders(account, Json::Value(), J(R"({"CanBeCancelled":true})"));
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(model.exchange.Cancel(account, live), 1);
    const Json::Value next =
        model.exchange.Insert(account, J(R"({"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"3400","130":"1"})"));
    // Orders 1 and 2 came from the file, so the count has to continue at 3. Starting again at 1
    // would give two orders the same number.
    EXPECT_EQ(next["159"].asString(), "00000003");
    restarted->Shutdown();
}

TEST_F(PersistenceTest, SavingReplacesTheExistingFile)
{
    ZT::ModelFile file(path);
    std::wstring error;
    ASSERT_TRUE(file.Save(Model(), error)) << WideToUtf8(error);
    const std::string first = Read(path);
    Fill();
    ASSERT_TRUE(file.Save(Model(), error)) << WideToUtf8(error);
    const std::string second = Read(path);
    EXPECT_NE(first, second);
    Json::Value saved = J(second);
    EXPECT_EQ(saved["exchange"]["accounts"].size(), 2u);
    // A default directory_iterator is the end, so the distance is the number of entries in the
    // folder: 1 means that only the model file is there after two saves.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no temporary left";

    ZT::ModelFile missing(folder / "none.json");
    EXPECT_EQ(missing.Load(Model(), error), ZT::ModelFile::LoadResult::Missing);
    ZT::ModelFile nowhere(folder / "no-such-folder" / "m.json");
    // Saving does not create the folder for a path whose parent is absent; the save fails instead.
    EXPECT_FALSE(nowhere.Save(Model(), error));
}

// The links are made with the C++ library's own call. The Windows build's
// library makes none (MinGW's std::filesystem answers "not implemented", and
// Wine's own call makes nothing either), so there these cases are left out,
// saying so: model_keeping.sh plants the links from the Linux side and runs the
// same cases through the Windows program. Natively a link that cannot be made
// fails the test.
#ifdef _WIN32
#define LINK_OR_SKIP(target, link)                                                               \
    GTEST_SKIP() << "left out on the Windows build, whose C++ library makes no symbolic links; " \
                    "tests/zrt-terminal/model_keeping.sh runs this case through the Windows program"
#else
// The error code lets the failure show the system's message. ASSERT_FALSE returns from the
// function that uses the macro, so it belongs in the body of a test and not in a helper whose
// caller would go on. The do-while makes the whole a single statement that takes a semicolon.
#define LINK_OR_SKIP(target, link)                                                                     \
    do {                                                                                               \
        std::error_code linkError;                                                                     \
        fs::create_symlink(target, link, linkError);                                                   \
        ASSERT_FALSE(linkError) << "cannot make the symbolic link " << fs::path(link).string() << ": " \
                                << linkError.message();                                                \
    } while (false)
#endif

TEST_F(PersistenceTest, ATemporaryNamePlantedBesideTheModelIsNeverFollowed)
{
    // The planted links point at this file. A save that opened its temporary by the planted name
    // would write the model through the link and into it, so its unchanged text is the proof.
    const fs::path victim = folder / "victim.txt";
    Write(victim, "not the model's");
    LINK_OR_SKIP(victim, fs::path(path).concat(".tmp"));
    // Calls the library directly: where links cannot be made, the macro above has already ended
    // the test.
    fs::create_symlink(victim, folder / fs::path(u8"模型.json.orders-20270104.json.tmp"));
    Fill();
    std::wstring error;
    ZT::ModelFile file(path);
    ASSERT_TRUE(file.Save(Model(), error)) << WideToUtf8(error);
    // The first save creates the model and the second replaces it; the planted links have to be
    // left alone in both situations.
    ASSERT_TRUE(file.Save(Model(), error)) << WideToUtf8(error) << ": over the model saved first";
    EXPECT_EQ(Read(victim), "not the model's");
    EXPECT_TRUE(fs::is_symlink(fs::path(path).concat(".tmp"))) << "the planted link is left alone";
    // The model itself has to be a file of its own. Had the planted link been renamed into place,
    // the path would now lead to the victim.
    EXPECT_FALSE(fs::is_symlink(path));
    Handle<ZT::TerminalHost> restarted = ZT::TerminalHost::Create();
    EXPECT_EQ(ZT::ModelFile(path).Load(restarted->GetModel(), error), ZT::ModelFile::LoadResult::Loaded)
        << WideToUtf8(error);
    EXPECT_EQ(ZT::SaveModel(restarted->GetModel()), ZT::SaveModel(Model()));
    restarted->Shutdown();
    // Only the model, the victim and the two planted links: no temporary is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4);
}

TEST_F(PersistenceTest, AModelThatIsALinkIsWrittenThroughAndStaysALink)
{
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directories(elsewhere);
    const fs::path real = elsewhere / "real.json";
    Fill();
    std::wstring error;
    ASSERT_TRUE(ZT::ModelFile(real).Save(Model(), error)) << WideToUtf8(error);
    const struct {
        const char* label;
        fs::path link;
        fs::path to;  // what the link holds
    } kCases[] = {
        {"a link to the file", folder / "direct.json", real},
        {"a relative link", folder / "relative.json", fs::path("elsewhere") / "real.json"},
        {"a link to a link", folder / "chain.json", folder / "direct.json"},
    };
    // The cases run in the order of the table, because chain.json points at direct.json, which the
    // first case creates. The relative link holds a path seen from the link's own folder, so
    // following it from the working directory would miss the file.
    for (const auto& c : kCases) {
        LINK_OR_SKIP(c.to, c.link);
        ZT::ModelFile file(c.link);
        ASSERT_EQ(file.Load(Model(), error), ZT::ModelFile::LoadResult::Loaded) << c.label << ": " << WideToUtf8(error);
        const std::string before = Read(real);
        // The index of the case, 0, 1 or 2, goes into the model so that each save has different
        // text to write. Without it the check that the real file changed could not tell a save
        // from no save.
        Model().states[L"Round"] = static_cast<int>(&c - kCases);
        ASSERT_TRUE(file.Save(Model(), error)) << c.label << ": " << WideToUtf8(error);
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.label << ": still a link";
        // read_symlink returns the path the link holds without following it, so the relative link
        // must still be relative and the chained one must still name direct.json.
        EXPECT_EQ(fs::read_symlink(c.link), c.to) << c.label;
        EXPECT_EQ(Read(real), ZT::CompactJson(ZT::SaveModel(Model())) + "\n") << c.label << ": the file it leads to";
        EXPECT_NE(Read(real), before) << c.label;
        // The folder of the real file is counted, not that of the link, since a save that writes
        // through a link could leave its temporary there.
        EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1)
            << c.label << ": no temporary left";
    }

    // A link to nothing: the model is not where the link says, so nothing is
    // written, neither there nor over the link.
    const fs::path dangling = folder / "dangling.json";
    fs::create_symlink(folder / "gone" / "model.json", dangling);
    ZT::ModelFile file(dangling);
    EXPECT_EQ(file.Load(Model(), error), ZT::ModelFile::LoadResult::Missing);
    // A plain path with no file yet can be saved to, as the other tests do first. A link whose
    // target is absent is different: creating the file would mean making it in an unexpected place
    // or replacing the link, so the save is refused and the message names the link.
    EXPECT_FALSE(file.Save(Model(), error));
    EXPECT_NE(WideToUtf8(error).find("dangling.json 是指向"), std::string::npos) << WideToUtf8(error);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_FALSE(fs::exists(folder / "gone"));
}

TEST_F(PersistenceTest, WhatCouldNotBeReadBackIsNotSaved)
{
    ZT::ModelFile file(path);
    std::wstring error;
    ASSERT_TRUE(file.Save(Model(), error));
    const std::string before = Read(path);
    Json::Value deep(Json::objectValue);
    // Each turn wraps the object so far in another one. Together with the levels the model puts
    // around the record, the result can be written but is nested too deeply to be read again;
    // jsoncpp's reader stops at 1000 levels by default.
    for (int i = 0; i < 997; ++i) {
        Json::Value outer(Json::objectValue);
        outer["a"] = deep;
        deep = outer;
    }
    Model().settings.SetRecord(L"deep", deep);
    EXPECT_FALSE(file.Save(Model(), error));
    EXPECT_NE(error.find(L"无法读回"), std::wstring::npos) << WideToUtf8(error);
    // The text is tried before it takes the old file's place, so a model that fails the check
    // leaves the last good save as it was, and the load below still accepts it.
    EXPECT_EQ(Read(path), before);
    ZT::ModelFile reread(path);
    auto restarted = ZT::TerminalHost::Create();
    EXPECT_EQ(reread.Load(restarted->GetModel(), error), ZT::ModelFile::LoadResult::Loaded) << WideToUtf8(error);
    restarted->Shutdown();
}

TEST_F(PersistenceTest, SavesOnlyWhatChanged)
{
    ZT::ModelFile file(path);
    std::wstring error;
    ASSERT_TRUE(file.SaveIfChanged(Model(), error));
    ASSERT_TRUE(fs::exists(path));
    // With the file gone, a write would show as the file coming back. It also shows that the
    // comparison is with what this ModelFile saved before and not with what is on disk.
    fs::remove(path);
    EXPECT_TRUE(file.SaveIfChanged(Model(), error));
    EXPECT_FALSE(fs::exists(path)) << "nothing changed, nothing written";
    // One step of the clock is enough to count as a change, because the time is part of the saved
    // model.
    Model().clock.Advance(1);
    EXPECT_TRUE(file.SaveIfChanged(Model(), error));
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(PersistenceTest, ADamagedFileIsReportedAndNeverSavedOver)
{
    Fill();
    std::wstring error;
    ASSERT_TRUE(ZT::ModelFile(path).Save(Model(), error));
    const std::string good = Read(path);
    Json::Value badStatus = J(good);
    badStatus["exchange"]["orders"][0]["OrderStatus"] = "lost";
    Json::Value badContract = J(good);
    badContract["contracts"][0]["tick"] = -1;
    Json::Value badVersion = J(good);
    badVersion["version"] = 2;
    // Hostile models: each is one change to the good one.
    auto changed = [&](const std::function<void(Json::Value&)>& change) {
        Json::Value v = J(good);
        change(v["exchange"]);
        return ZT::CompactJson(v);
    };
    const std::string good1 = good.substr(0, good.find("\n"));
    // The 10 is the length of "logKey":" with its quotes and colon, so the offset falls on the
    // first byte of the value and the NUL is planted inside a string.
    const size_t logKey = good.find("\"logKey\":\"") + 10;
    // The reasons follow from the two orders Fill makes. With order 2 present, a nextOrder of 2 is
    // refused and the range starts at 3; an order numbered 99999999 leaves no number to go on
    // with. The file holds two accounts and two positions, so an appended copy is reported at
    // index 2.
    const struct {
        const char* label;
        std::string text;
        std::string why;
    } kCases[] = {
        {"truncated", good.substr(0, good.size() / 2), ""},
        {"empty", "", ""},
        {"not JSON", "\x01\x02garbage", ""},
        {"another file", R"({"settings":{}})", "not a terminal model file"},
        {"another version", ZT::CompactJson(badVersion), "a model file of another version"},
        {"order status", ZT::CompactJson(badStatus), "an order has an unknown status"},
        {"contract", ZT::CompactJson(badContract),
         "contracts[0].tick: a number above 0 and at most 1000000 is expected"},
        {"one number twice", changed([](Json::Value& e) { e["orders"][1]["159"] = e["orders"][0]["159"]; }),
         "exchange.orders[1].\"159\": the order number 1 is also that of orders[0]"},
        {"a number past the last", changed([](Json::Value& e) { e["orders"][0]["159"] = "9223372036854775807"; }),
         "exchange.orders[0].\"159\": a whole number from 1 to 99999999"},
        {"no number left", changed([](Json::Value& e) { e["orders"][0]["159"] = "99999999"; }),
         "exchange.nextOrder: no order number is left after 99999999"},
        {"next number already used", changed([](Json::Value& e) { e["nextOrder"] = 2; }),
         "exchange.nextOrder: a whole number from 3 to 99999999"},
        {"margin that gives funds", changed([](Json::Value& e) {
             // The saved order closes a position. Turned into an opening one for 2 lots at 3400 it
             // has to freeze 6800, and a figure that differs is refused. A negative margin would
             // otherwise count as extra funds.
             e["orders"][0]["117"] = "0";
             e["orders"][0]["IsClose"] = false;
             e["orders"][0]["frozenMargin"] = -1e12;
         }),
         "exchange.orders[0].frozenMargin: the frozen margin is not what the order freezes (6800)"},
        {"an open order freezing nothing", changed([](Json::Value& e) {
             // Zero is a plausible margin by its range, so only the comparison with the order's
             // own lots and price can refuse it.
             e["orders"][0]["117"] = "0";
             e["orders"][0]["IsClose"] = false;
             e["orders"][0]["frozenMargin"] = 0;
         }),
         "exchange.orders[0].frozenMargin"},
        {"average past any price", changed([](Json::Value& e) { e["positions"][0]["average"] = 1e308; }),
         "exchange.positions[0].average: a number from -2000000000 to 2000000000"},
        {"margin below nothing", changed([](Json::Value& e) { e["positions"][0]["margin"] = -1e12; }),
         "exchange.positions[0].margin"},
        {"funds past any sum", changed([](Json::Value& e) { e["accounts"][0]["funds"] = 1e300; }),
         "exchange.accounts[0].funds"},
        {"lots that are not a number", changed([](Json::Value& e) { e["orders"][0]["131"] = "2abc"; }),
         "exchange.orders[0].\"131\""},
        {"more filled than ordered", changed([](Json::Value& e) { e["orders"][1]["132"] = "5"; }),
         "exchange.orders[1].\"132\": a whole number from 0 to 1"},
        {"one account twice", changed([](Json::Value& e) { e["accounts"].append(e["accounts"][0]); }),
         "exchange.accounts[2].EAccountID: the same account is saved twice"},
        {"order on an unknown account",
         changed([](Json::Value& e) { e["orders"][0]["EAccountID"]["AccountID"] = "nobody"; }),
         "exchange.orders[0].EAccountID: the order is on an account the file does not hold"},
        {"order on an unknown contract", changed([](Json::Value& e) { e["orders"][0]["63"] = "zz9999"; }),
         "exchange.orders[0].\"63\": the order is on an unknown contract"},
        {"position on an unknown account",
         changed([](Json::Value& e) { e["positions"][0]["EAccountID"]["AccountID"] = "nobody"; }),
         "exchange.positions[0].EAccountID: the position is on an account the file does not hold"},
        {"position on an unknown contract", changed([](Json::Value& e) { e["positions"][0]["54"] = "NOWHERE"; }),
         "exchange.positions[0].\"63\": the position is on an unknown contract"},
        {"one position twice", changed([](Json::Value& e) { e["positions"].append(e["positions"][0]); }),
         "exchange.positions[2]: the same position is saved twice"},
        {"a day that names a path", changed([](Json::Value& e) { e["orders"][1]["date"] = "../../x"; }),
         "exchange.orders[1].date: a day written YYYYMMDD is expected"},
        {"a latency before the key", changed([](Json::Value& e) { e["orders"][1]["latency"] = -3; }),
         "exchange.orders[1].latency"},
        {"raw NUL inside a text", good.substr(0, logKey) + std::string(1, '\0') + good.substr(logKey),
         "a raw control byte 0"},
        {"bytes after the JSON", good1 + "{}",
         "line 1, column " + std::to_string(good1.size() + 1) + ": Extra non-whitespace"},
        {"NUL after the JSON", good1 + std::string("\0{}", 3),
         "line 1, column " + std::to_string(good1.size() + 1) + ": a raw control byte 0"},
        {"one member twice", "{\"version\":1," + good.substr(1), "line 1, column "},
    };
    // The cases write to the same path one after another, so after the loop the file holds the
    // text of the last one, which the check of the .damaged copy below counts on.
    for (const auto& c : kCases) ExpectRefused(c.label, c.text, c.why);
    ZT::ModelFile file(path);
    EXPECT_EQ(file.Load(Model(), error), ZT::ModelFile::LoadResult::Damaged);
    // Moves the refused file to a name ending in .damaged, which keeps its bytes and lifts the
    // block. The same ModelFile can then save again, and what it writes loads.
    EXPECT_TRUE(file.SetAsideDamaged(error));
    EXPECT_EQ(Read(fs::path(path).concat(".damaged")), kCases[std::size(kCases) - 1].text) << "the last one written";
    EXPECT_TRUE(file.Save(Model(), error)) << WideToUtf8(error);
    EXPECT_EQ(ZT::ModelFile(path).Load(Model(), error), ZT::ModelFile::LoadResult::Loaded);
}

// Every figure of a contract and its quote is read as it stands or refused
// with its place: none is clamped, dropped or replaced by a default.
TEST_F(PersistenceTest, AContractFigureOutOfRangeIsRefusedWithItsPlace)
{
    std::wstring error;
    ASSERT_TRUE(ZT::ModelFile(path).Save(Model(), error)) << WideToUtf8(error);
    const Json::Value good = J(Read(path));
    // Looks the contract up by its code, so the table does not depend on the order in which
    // contracts are saved. ADD_FAILURE is used because ASSERT macros cannot return from a function
    // that gives a value; the 0 only lets the test run on to report.
    auto indexOf = [&](const char* code) {
        for (Json::ArrayIndex i = 0; i < good["contracts"].size(); ++i)
            if (good["contracts"][i]["code"].asString() == code)
                return i;
        ADD_FAILURE() << "no contract " << code;
        return Json::ArrayIndex(0);
    };
    const Json::ArrayIndex rebar = indexOf("rb2701"), index = indexOf("IF2701"), call = indexOf("m2705-C-2900");
    const struct {
        const char* label;
        Json::ArrayIndex contract;
        std::function<void(Json::Value&)> change;
        const char* why;  // after "contracts[N]."
    } kCases[] = {
        {"margin rate below 0", rebar, [](Json::Value& c) { c["marginRate"] = -1; },
         "marginRate: a number from 0 to 1 is expected"},
        {"margin rate above 1", rebar, [](Json::Value& c) { c["marginRate"] = 1.5; },
         "marginRate: a number from 0 to 1 is expected"},
        {"margin rate as text", rebar, [](Json::Value& c) { c["marginRate"] = "0.1"; },
         "marginRate: a number from 0 to 1 is expected"},
        {"decimals past 8", rebar, [](Json::Value& c) { c["decimals"] = 400; },
         "decimals: a whole number from 0 to 8 is expected"},
        {"decimals not whole", rebar, [](Json::Value& c) { c["decimals"] = 0.5; },
         "decimals: a whole number from 0 to 8 is expected"},
        {"decimals the tick cannot live with", index, [](Json::Value& c) { c["decimals"] = 0; },
         "decimals: the tick 0.2 needs decimals of at least 1"},
        {"limit ratio past any", rebar, [](Json::Value& c) { c["limitRatio"] = 1e300; },
         "limitRatio: a number from 0 to 1 is expected"},
        {"limit ratio below 0", rebar, [](Json::Value& c) { c["limitRatio"] = -0.1; },
         "limitRatio: a number from 0 to 1 is expected"},
        {"tick 0", rebar, [](Json::Value& c) { c["tick"] = 0; },
         "tick: a number above 0 and at most 1000000 is expected"},
        {"tick finer than 8 decimals", rebar, [](Json::Value& c) { c["tick"] = 1e-9; },
         "tick: a tick of at most 8 decimals is expected"},
        {"tick past the raw record", rebar,
         [](Json::Value& c) {
             // Both figures are within their own ranges and only clash together. The bound on
             // prices is 2000000000 with no decimals and 200000000 with one; on that scale it is
             // 20 with eight, and a tick of 100 lies above it.
             c["tick"] = 100;
             c["decimals"] = 8;
         },
         "tick: the tick is past the largest price"},
        {"multiplier below 0", rebar, [](Json::Value& c) { c["multiplier"] = -10; },
         "multiplier: a number above 0 and at most 1000000000 is expected"},
        {"multiplier past any", rebar, [](Json::Value& c) { c["multiplier"] = 1e10; },
         "multiplier: a number above 0 and at most 1000000000 is expected"},
        {"time condition bit 1", rebar, [](Json::Value& c) { c["timeConditions"] = 7; },
         "timeConditions: a sum of 2 (FAK), 4 (FOK) and 8 (GIS) is expected"},
        {"time conditions past 14", rebar, [](Json::Value& c) { c["timeConditions"] = 16; },
         "timeConditions: a whole number from 0 to 14 is expected"},
        {"a flag as text", rebar, [](Json::Value& c) { c["securities"] = "yes"; },
         "securities: true or false is expected"},
        {"a flag as a number", rebar, [](Json::Value& c) { c["allowsNegative"] = 1; },
         "allowsNegative: true or false is expected"},
        {"a hedge's rate above 1", rebar, [](Json::Value& c) { c["marginRates"]["3"] = 2; },
         "marginRates.\"3\": a number from 0 to 1 is expected"},
        {"a rate on no hedge flag", rebar, [](Json::Value& c) { c["marginRates"]["x"] = 0.1; },
         "marginRates.x: a hedge flag 1, 2 or 3 is expected"},
        {"rates that are no object", rebar, [](Json::Value& c) { c["marginRates"] = Json::Value(Json::arrayValue); },
         "marginRates: an object of rates by hedge flag is expected"},
        {"a code that is no text", rebar, [](Json::Value& c) { c["code"] = 2701; }, "code: a text is expected"},
        {"a name that is no text", rebar, [](Json::Value& c) { c["name"] = Json::Value(); },
         "name: a text is expected"},
        {"a strike past any price", call, [](Json::Value& c) { c["option"]["strike"] = 1e12; },
         "option.strike: a number from -200000000 to 200000000 is expected"},
        {"a strike finer than the decimals", call, [](Json::Value& c) { c["option"]["strike"] = 2900.25; },
         "option.strike: a strike in steps of 0.1 is expected"},
        {"an option neither call nor put", call, [](Json::Value& c) { c["option"]["type"] = "maybe"; },
         "option.type: call or put is expected"},
        {"an option that is no object", call, [](Json::Value& c) { c["option"] = "call"; },
         "option: an object is expected"},
        {"a price past the raw record", rebar, [](Json::Value& c) { c["quote"]["last"] = 1e300; },
         "quote.last: a number from -2000000000 to 2000000000 is expected"},
        {"a price off the tick", rebar, [](Json::Value& c) { c["quote"]["bid"] = 3498.5; },
         "quote.bid: a multiple of the tick 1 is expected"},
        {"a price as text", rebar, [](Json::Value& c) { c["quote"]["ask"] = "3501"; },
         "quote.ask: a number from -2000000000 to 2000000000 is expected"},
        {"lots below 0", rebar, [](Json::Value& c) { c["quote"]["bidVolume"] = -1; },
         "quote.bidVolume: a whole number from 0 to 1000000000 is expected"},
        {"lots not whole", rebar, [](Json::Value& c) { c["quote"]["askVolume"] = 2.5; },
         "quote.askVolume: a whole number from 0 to 1000000000 is expected"},
        {"walk as text", rebar, [](Json::Value& c) { c["quote"]["walk"] = "no"; },
         "quote.walk: true or false is expected"},
        {"limits the wrong way round", rebar,
         [](Json::Value& c) {
             // Both limits are valid prices on the tick, so the only thing wrong is their order.
             c["quote"]["upperLimit"] = 3000;
             c["quote"]["lowerLimit"] = 4000;
         },
         "quote.lowerLimit: the lower limit is above the upper limit"},
        {"a quote that is no object", rebar, [](Json::Value& c) { c["quote"] = 3500; },
         "quote: a quote is a JSON object"},
    };
    for (const auto& c : kCases) {
        Json::Value changed = good;
        c.change(changed["contracts"][c.contract]);
        const std::string place = "contracts[" + std::to_string(c.contract) + "]";
        ExpectRefused(c.label, ZT::CompactJson(changed), place + "." + c.why);
        // The scenario's contract and quote commands read with the same rules.
        Json::Value description = changed["contracts"][c.contract];
        const Json::Value quote = description["quote"];
        // A contract and its quote are given by separate commands, so the quote is copied first
        // and then taken out. Define sees only the contract's own figures, and a case whose
        // mistake is in the quote must still define.
        description.removeMember("quote");
        ZT::ContractBook book;
        error.clear();
        const bool defined = book.Define(description, error);
        // rfind with position 0 only matches at the start, so this picks the reasons that begin
        // with "quote" and leaves out those that mention it later.
        if (std::string(c.why).rfind("quote", 0) == 0) {
            ASSERT_TRUE(defined) << c.label << ": " << WideToUtf8(error);
            ZT::Contract* contract = book.All().front();
            // A copy, since the pointer leads to the contract ApplyQuote works on. Comparing the
            // last price and the bid depth with it shows whether a refused quote had already
            // changed part of the contract.
            const ZT::Contract before = *contract;
            EXPECT_FALSE(ZT::ApplyQuote(*contract, quote, error)) << c.label;
            // "quote.last: why" there, "last: why" here; "quote: why" there, "why" here.
            EXPECT_EQ(WideToUtf8(error), std::string(c.why).substr(c.why[5] == '.' ? 6 : 7)) << c.label;
            EXPECT_EQ(contract->quote.last, before.quote.last) << c.label << ": nothing changed";
            EXPECT_EQ(contract->bidDepth, before.bidDepth) << c.label << ": nothing changed";
        } else {
            EXPECT_FALSE(defined) << c.label;
            EXPECT_EQ(WideToUtf8(error), c.why) << c.label;
            EXPECT_TRUE(book.All().empty()) << c.label << ": nothing defined";
        }
    }
    Json::Value twice = good;
    twice["contracts"].append(good["contracts"][rebar]);
    // The code differs from the saved one only in its capitals, so contracts must be told apart
    // without regard to case. The second of the pair, at the last index, is the one reported.
    twice["contracts"][twice["contracts"].size() - 1]["code"] = "RB2701";
    ExpectRefused(
        "one contract twice", ZT::CompactJson(twice),
        "contracts[" + std::to_string(twice["contracts"].size() - 1) + "].code: the same contract is saved twice");
}

TEST_F(PersistenceTest, FinishedOrdersOfPastDaysGoToTheirDaysArchive)
{
    Fill();  // order 1 rests, order 2 filled, both on 20270104
    const Json::Value account = Engine()->GetCurrentAccount();
    // An order for 0 lots is rejected, which adds a second finished order, number 3, to the filled
    // one. Rejected orders have to be archived like filled ones.
    Engine()->InsertOrder(account, J(R"({"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"3400","130":"0"})"));
    ZT::ModelFile file(path);
    std::wstring error;
    ASSERT_TRUE(file.Save(Model(), error)) << WideToUtf8(error);
    const std::string sameDay = Read(path);
    EXPECT_EQ(J(sameDay)["exchange"]["orders"].size(), 3u) << "the day is not over";
    EXPECT_FALSE(fs::exists(file.ArchivePath(L"20270104")));

    // The archive depends on the model's clock, not on the computer's: the next save after the day
    // has changed moves orders 2 and 3 out, while order 1 still rests and stays.
    Model().clock.SetText(L"2027-01-05 09:00:00");
    ASSERT_TRUE(file.Save(Model(), error)) << WideToUtf8(error);
    EXPECT_TRUE(file.ArchivePath(L"20270104") == folder / fs::path(u8"模型.orders-20270104.json"))
        << "beside the model, one file a day";
    const Json::Value live = J(Read(path))["exchange"]["orders"];
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]["159"].asString(), "00000001") << "a live order stays whatever its day";
    Json::Value archived;
    ASSERT_TRUE(file.ReadArchivedOrders(L"20270104", archived, error)) << WideToUtf8(error);
    ASSERT_EQ(archived.size(), 2u);
    EXPECT_EQ(archived[0]["159"].asString(), "00000002");
    EXPECT_EQ(archived[0]["latency"].asDouble(), 1.25) << "kept as the model file kept it";
    EXPECT_EQ(archived[1]["OrderStatus"].asString(), "rejected");
    const Json::Value next =
        Engine()->InsertOrder(account, J(R"({"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"3400","130":"1"})"));
    // The model keeps only order 1 by now, yet the next number is 4. Counting from the orders
    // still held would hand out a number the archive already uses.
    EXPECT_EQ(next["159"].asString(), "00000004") << "the numbers go on";

    // A crash after the archive was written and before the model was: the
    // orders are in both, and the next save archives each once.
    Write(path, sameDay);
    for (const char* archive : {"intact", "damaged"}) {
        // The second round cuts the archive short, so the save finds a file it cannot merge with.
        if (std::string(archive) == "damaged")
            Write(file.ArchivePath(L"20270104"), "{\"format\":");
        Handle<ZT::TerminalHost> restarted = ZT::TerminalHost::Create();
        ZT::ModelFile again(path);
        ASSERT_EQ(again.Load(restarted->GetModel(), error), ZT::ModelFile::LoadResult::Loaded) << WideToUtf8(error);
        // The loaded model brings back the clock it was saved with, still on 2027-01-04; without
        // this step the day would not be over and nothing would be archived.
        restarted->GetModel().clock.SetText(L"2027-01-05 09:00:00");
        ASSERT_TRUE(again.Save(restarted->GetModel(), error)) << archive << ": " << WideToUtf8(error);
        if (std::string(archive) == "intact") {
            ASSERT_TRUE(again.ReadArchivedOrders(L"20270104", archived, error)) << WideToUtf8(error);
            // Orders 2 and 3 were in the archive and in the model. Merging gives 2 and not 4,
            // because an order with the same number takes the place of the one there.
            EXPECT_EQ(archived.size(), 2u) << "merged by number";
            EXPECT_EQ(restarted->GetModel().exchange.Orders().size(), 1u);
            // The save just made has moved the finished orders out of the model file, so the
            // three-order text is written again for the damaged round.
            Write(path, sameDay);
        } else {
            EXPECT_FALSE(again.ReadArchivedOrders(L"20270104", archived, error));
            EXPECT_NE(WideToUtf8(error).find("已损坏"), std::string::npos) << WideToUtf8(error);
            EXPECT_EQ(Read(again.ArchivePath(L"20270104")), "{\"format\":") << "left as it was";
            // With an unreadable archive the save still succeeds but keeps the finished orders in
            // the model file, so the orders have one readable place and the damaged file is not
            // overwritten.
            EXPECT_EQ(J(Read(path))["exchange"]["orders"].size(), 3u) << "nothing archived is lost";
        }
        restarted->Shutdown();
    }
    // The day becomes part of a file name, so a text that is not a date is refused before it can
    // lead out of the folder.
    EXPECT_FALSE(file.ReadArchivedOrders(L"../x", archived, error)) << "a day, not a path";
}

TEST_F(PersistenceTest, TheLargestFiguresAFillCanMeetStillSaveAndLoad)
{
    const Json::Value account = Login("F1", 1e15);
    std::wstring error;
    EXPECT_FALSE(
        Model().exchange.AddPosition(J(R"({"code":"rb2701","direction":"0","quantity":4,"price":1e308})"), error))
        << "an average no quote can hold";
    // A position at 2000000000, the largest average a load accepts, with 1000 lots to give its
    // figures weight. The next order adds a fill at 3501, and the figures that come out must still
    // be within what Load takes, or the terminal would write a file it refuses on its next start.
    ASSERT_TRUE(Model().exchange.AddPosition(
        J(R"({"code":"rb2701","direction":"0","quantity":1000,"price":2000000000})"), error))
        << WideToUtf8(error);
    const Json::Value fill =
        Engine()->InsertOrder(account, J(R"({"54":"SHFE","63":"rb2701","112":"0","117":"0","129":"3501","130":"1"})"));
    ASSERT_EQ(fill["OrderStatus"].asString(), "filled") << ZT::CompactJson(fill);
    ZT::ModelFile file(path);
    ASSERT_TRUE(file.Save(Model(), error)) << WideToUtf8(error);
    Handle<ZT::TerminalHost> restarted = ZT::TerminalHost::Create();
    EXPECT_EQ(ZT::ModelFile(path).Load(restarted->GetModel(), error), ZT::ModelFile::LoadResult::Loaded)
        << WideToUtf8(error);
    restarted->Shutdown();
}

}  // namespace
}  // namespace TerminalTest
