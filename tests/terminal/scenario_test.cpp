/*
 * Checks scenario scripts in two stages: ParseScenario turns script text into a list of commands,
 * and ScenarioRunner applies that list in order to a terminal host. The parser tests need no host
 * and compare names, arguments, JSON values and error texts. The runner tests send a script
 * through the fixture's Run and then read the outcome back from the engine, the model and the text
 * journal. Commands that need windows end in a callback that just records their names. The order
 * of script lines matters: a position, for instance, is refused until an account has logged in.
 */
#include "terminal/scenario.h"
#include "terminal/scenario_runner.h"
#include "terminal_fixture.h"

namespace TerminalTest {
namespace {

TEST(ScenarioParser, ReadsEveryArgumentShape)
{
    // The script starts with a UTF-8 byte order mark, ends its login line in CRLF and contains a
    // blank line, and none of these may leak into a command. A # begins a comment outside quotes,
    // but the ones inside the JSON note and inside the quoted link must survive as text.
    const std::string text =
        "\xEF\xBB\xBF# a session\n"
        "login {\"EAccountID\":{\"67\":\"8\"},\"kind\":1}       # a logged-in trading account\r\n"
        "\n"
        "quote rb2701 {\"last\":3500,\"note\":\"# not a comment\"}\n"
        "config 公共参数键盘下单设置 {\"下单快捷键\":[]}\n"
        "text \"视频 链接\" \"https://example.invalid/#top\"\n"
        "tick\n"
        "lock on\n"
        "instruct OpenShortcutTrade\n"
        "key Ctrl+F1\n"
        "type 3500 #comment\n"
        "select SHFE.rb2701\n"
        "click 11043\n"
        "show\n";
    std::vector<ZT::ScenarioCommand> commands;
    ZT::ScenarioError error;
    ASSERT_TRUE(ZT::ParseScenario(text, "s.txt", commands, error)) << error.Text();
    ASSERT_EQ(commands.size(), 12u);
    EXPECT_EQ(commands[0].name, "login");
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[0].json["kind"].asInt(), 1);
    EXPECT_EQ(commands[1].args, (std::vector<std::wstring>{L"rb2701"}));
    EXPECT_EQ(commands[1].json["note"].asString(), "# not a comment");
    EXPECT_EQ(commands[2].args[0], L"公共参数键盘下单设置");
    EXPECT_EQ(commands[3].args, (std::vector<std::wstring>{L"视频 链接", L"https://example.invalid/#top"}));
    // A bare tick is valid: the parser leaves the list empty instead of filling in a default
    // number of seconds.
    EXPECT_TRUE(commands[4].args.empty());
    EXPECT_EQ(commands[5].args[0], L"on");
    EXPECT_FALSE(commands[6].hasJson);
    EXPECT_EQ(commands[7].args[0], L"Ctrl+F1");
    EXPECT_EQ(commands[8].args[0], L"3500");
    EXPECT_TRUE(ZT::IsWindowCommand("click"));
    EXPECT_FALSE(ZT::IsWindowCommand("quote"));
}

TEST(ScenarioParser, SendTakesAnyJsonValueAndWindowCommandsTheirTargets)
{
    const struct {
        const char* line;
        const char* name;
        std::vector<std::wstring> args;
        const char* json;  // null: the command has none
    } kCases[] = {
        {"send 10000856 {}", "send", {L"10000856"}, "{}"},
        {"send 10000014 \"x\"", "send", {L"10000014"}, "\"x\""},
        {"send 58007019 [1, {\"Key\":\"下单设置\"}]", "send", {L"58007019"}, "[1,{\"Key\":\"下单设置\"}]"},
        {"send 5 -12.5", "send", {L"5"}, "-12.5"},
        {"send 5 true", "send", {L"5"}, "true"},
        {"send 5 null # none", "send", {L"5"}, "null"},
        {"dblclick 9019", "dblclick", {L"9019"}, nullptr},
        {"focus 17222", "focus", {L"17222"}, nullptr},
        {"focus main", "focus", {L"main"}, nullptr},
        {"show", "show", {}, nullptr},
        {"show main", "show", {L"main"}, nullptr},
        {"show main view # the rows in view", "show", {L"main", L"view"}, nullptr},
        {"answer 32771", "answer", {L"32771"}, nullptr},
    };
    for (const auto& c : kCases) {
        std::vector<ZT::ScenarioCommand> commands;
        ZT::ScenarioError error;
        // The case text has no line break at its end, so this also shows that the last line of a
        // script may go without one.
        ASSERT_TRUE(ZT::ParseScenario(c.line, "n.txt", commands, error)) << error.Text();
        ASSERT_EQ(commands.size(), 1u) << c.line;
        EXPECT_EQ(commands[0].name, c.name) << c.line;
        EXPECT_EQ(commands[0].args, c.args) << c.line;
        // The flag is checked apart from the value because "send 5 null" does carry JSON. Its
        // value equals the default Json::Value() of a command without any, so only hasJson tells
        // the two apart.
        EXPECT_EQ(commands[0].hasJson, c.json != nullptr) << c.line;
        EXPECT_EQ(commands[0].json, c.json != nullptr ? J(c.json) : Json::Value()) << c.line;
    }
    EXPECT_FALSE(ZT::IsWindowCommand("send"));
    EXPECT_TRUE(ZT::IsWindowCommand("dblclick"));
    EXPECT_TRUE(ZT::IsWindowCommand("focus"));
}

TEST(ScenarioParser, NamesFileLineAndWhatWasExpected)
{
    const struct {
        const char* line;
        const char* message;
    } kCases[] = {
        {"buy rb2701", "unknown command \"buy\""},
        {"quote rb2701", "quote: expected a JSON object of prices"},
        {"quote rb2701 last=3500", "quote: expected a JSON object of prices"},
        {"login", "login: expected a JSON object with \"EAccountID\""},
        {"lock maybe", "lock: expected on or off"},
        {"click OK", "click: expected a control id"},
        {"tick 99999999999999", "tick: expected a number of seconds"},
        {"show now", "show: expected main (the terminal's window) or nothing (the panel)"},
        {"show view", "show: expected main (the terminal's window) or nothing (the panel)"},
        {"show main all", "show: expected view (the rows in view) or nothing (every row)"},
        {"show main view now", "show: unexpected \"now\" after the arguments"},
        {"key Ctrl+F1 F2", "key: unexpected \"F2\" after the arguments"},
        {"hold Ctrl+F1", "hold: expected a number of repeated key-downs"},
        {"text \"open", "text: expected a setting name (an unterminated quoted text)"},
        {"send 10000856", "send: expected the message's data as JSON"},
        {"send x {}", "send: expected a message id"},
        {"send 1 {} {}", "send: expected the message's data as JSON (* Line 1, Column 4)"},
        {"dblclick", "dblclick: expected a control id"},
        {"dblclick 9019 9021", "dblclick: unexpected \"9021\" after the arguments"},
        {"focus panel", "focus: expected a control id or main"},
        {"focus", "focus: expected a control id or main"},
        {"locale", "locale: expected a locale name such as German_Germany.1252"},
    };
    for (const auto& c : kCases) {
        std::vector<ZT::ScenarioCommand> commands;
        ZT::ScenarioError error;
        // The padding makes the bad line the third, after a show and a comment, hence "bad.txt:3:
        // " in the expected text. A comment that was skipped without being counted would give 2.
        const std::string text = std::string("show\n# fine\n") + c.line + "\nshow\n";
        EXPECT_FALSE(ZT::ParseScenario(text, "bad.txt", commands, error)) << c.line;
        EXPECT_EQ(error.Text(), std::string("bad.txt:3: ") + c.message) << c.line;
        // The one command left is the show before the bad line. The failing command is not added,
        // and parsing stops before the show that follows it.
        EXPECT_EQ(commands.size(), 1u) << c.line;
    }
    std::vector<ZT::ScenarioCommand> commands;
    ZT::ScenarioError error;
    EXPECT_FALSE(ZT::ParseScenario("config k {\"a\":1,}\n", "j.txt", commands, error));
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with". Just the prefix is compared because the rest of the message is the JSON reader's own
    // wording.
    EXPECT_EQ(error.message.rfind("config: expected the record as JSON (", 0), 0u) << error.message;
    // Nesting beyond the reader's depth limit is an error too, not an escaping exception.
    EXPECT_FALSE(ZT::ParseScenario("global " + std::string(2000, '[') + "\n", "d.txt", commands, error));
    EXPECT_EQ(error.message.rfind("global: ", 0), 0u) << error.message;
    // The explicit length of 6 keeps the NUL and the x in the string. Built from the literal
    // alone, it would end after "show" and be a valid script.
    EXPECT_FALSE(ZT::ParseScenario(std::string("show\0x", 6), "n.txt", commands, error));
    EXPECT_FALSE(ZT::ParseScenarioFile("/nonexistent/scenario.txt", commands, error));
    // Lines count from 1, so 0 marks an error that belongs to the file as a whole. The error
    // object is reused from the failures above, so the call has to set this itself.
    EXPECT_EQ(error.line, 0);
}

// Adds script running to the shared terminal fixture, which supplies the host, the engine, the
// model and the journal that the tests inspect.
class ScenarioRunnerTest : public TerminalFixture {
protected:
    // Parses the whole text before anything runs, so a syntax error on the last line keeps even
    // the first command from taking effect. Parse errors and run errors both come back as false
    // with "run.txt" as the file name. The host belongs to the fixture, so a second call in the
    // same test continues from the state the first one left.
    bool Run(const std::string& text, ZT::ScenarioError& error)
    {
        std::vector<ZT::ScenarioCommand> commands;
        if (!ZT::ParseScenario(text, "run.txt", commands, error))
            return false;
        // The callback takes the place of the program's windows. Returning true reports the
        // command as done, so the runner moves on to the next one.
        ZT::ScenarioRunner runner(*host, [this](const ZT::ScenarioCommand& c, std::wstring&) {
            windowCommands.push_back(c.name);
            return true;
        });
        return runner.Run(commands, error);
    }
    // Names in the order the commands ran. Run does not clear the list, so several calls in one
    // test add up.
    std::vector<std::string> windowCommands;
};

TEST_F(ScenarioRunnerTest, DrivesTheModelAndHandsWindowCommandsOn)
{
    ZT::ScenarioError error;
    ASSERT_TRUE(Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1,"funds":500000}
contract {"code":"ag2706","exchange":"SHFE","tick":1,"multiplier":15}
quote ag2706 {"last":7000,"bid":6999,"ask":7001}
position {"code":"ag2706","direction":"0","quantity":2,"price":6900}
order {"54":"SHFE","63":"ag2706","112":"1","117":"1","129":"6999","130":"1","119":"1","41":"3","42":"1"}
order {"54":"SHFE","63":"ag2706","112":"0","117":"0","129":"6990","130":"1"}
cancel-order 2
config 公共参数键盘下单设置 {"下单快捷键":[]}
text 键盘下单板使用视频教程链接 https://example.invalid/video
answer yes
answer 7
answer 32771
clock 2027-02-01 13:30:00
tick 3
lock on
state Custom 5
instruct OpenShortcutTrade
key Ctrl+F1
dblclick 9019
focus main
show
)",
                    error))
        << error.Text();
    const Json::Value account = Engine()->GetCurrentAccount();
    const Json::Value positions = Engine()->QueryPositions(account, Json::Value(), Json::Value());
    ASSERT_EQ(positions.size(), 1u);
    // Two lots were held. The first order sells one to close at 6999, which the bid of 6999 meets
    // at once, so one lot remains.
    EXPECT_EQ(positions[0]["135"].asString(), "1");
    const Json::Value orders = Engine()->QueryOrders(account, Json::Value(), Json::Value());
    ASSERT_EQ(orders.size(), 2u);
    // The second order bids 6990, below the ask of 7001, so it rests until cancel-order 2
    // withdraws it. The script counts orders from 1, which makes it index 1 here, and a cancelled
    // order stays in the query result.
    EXPECT_EQ(orders[1]["OrderStatus"].asString(), "cancelled");
    EXPECT_FALSE(Model().settings.Record(L"公共参数键盘下单设置").isNull());
    std::wstring link;
    EXPECT_TRUE(Model().settings.Text(L"键盘下单板使用视频教程链接", link));
    int answer = 0;
    EXPECT_TRUE(Model().PopAnswer(answer));
    // Answers wait in a queue and are taken in script order. The word yes becomes 6, the Windows
    // message-box result IDYES, while the numbers 7 and 32771 pass through unchanged. The fourth
    // PopAnswer returns false because the queue is then empty.
    EXPECT_EQ(answer, 6);
    EXPECT_TRUE(Model().PopAnswer(answer));
    EXPECT_EQ(answer, 7);
    EXPECT_TRUE(Model().PopAnswer(answer));
    EXPECT_EQ(answer, 32771);
    EXPECT_FALSE(Model().PopAnswer(answer));
    // The clock line sets 13:30:00 and tick 3 moves it on by three seconds. With the two lines
    // swapped, the clock would end at 13:30:00.
    EXPECT_EQ(Model().clock.Text(), L"2027-02-01 13:30:03");
    EXPECT_TRUE(Engine()->IsTradeLocked());
    // One lock command must show in two places: the engine's own flag and the named state "Lock",
    // which reads 1.
    EXPECT_EQ(Engine()->QueryState(L"Lock"), 1);
    EXPECT_EQ(Engine()->QueryState(L"Custom"), 5);
    EXPECT_EQ(windowCommands, (std::vector<std::string>{"instruct", "key", "dblclick", "focus", "show"}));
}

TEST_F(ScenarioRunnerTest, LocaleSetsTheProcessLocaleAndJournalsItsDecimalPoint)
{
    ZT::ScenarioError error;
    // Standard C requires the locale name "C" to be accepted, so the test does not depend on which
    // locales the machine has installed.
    ASSERT_TRUE(Run("locale C\n", error)) << error.Text();
    // The search is for exact text, so key order counts: "ev" comes first and the other keys
    // follow in alphabetical order.
    EXPECT_NE(journal.str().find(R"({"ev":"locale","decimalPoint":".","name":"C"})"), std::string::npos)
        << journal.str();
}

// The book line carries the exchange's own figures: what an order still
// rests with, what a close holds of its position, the funds the margin
// leaves, a second account's book beside the current one's, raw quotes.
TEST_F(ScenarioRunnerTest, BookJournalsTheExchangesOwnState)
{
    ZT::ScenarioError error;
    ASSERT_TRUE(Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1,"funds":500000}
login {"EAccountID":{"67":"8","AccountID":"F2"},"kind":1,"funds":90000}
contract {"code":"ag2706","exchange":"SHFE","tick":1,"multiplier":15,"marginRate":0.1,"marginRates":{"3":0.05}}
quote ag2706 {"last":7000,"bid":6999,"ask":7001,"preSettle":6980,"bidVolume":2}
position {"code":"ag2706","direction":"0","quantity":4,"price":6900}
order {"54":"SHFE","63":"ag2706","112":"1","117":"1","129":"6999","130":"3","119":"1"}
order {"54":"SHFE","63":"ag2706","112":"0","117":"0","129":"6990","130":"2","119":"3"}
order {"54":"SHFE","63":"ag2706","112":"1","117":"0","129":"7010","130":"1","account":{"67":"8","AccountID":"F2"}}
book
)",
                    error))
        << error.Text();
    const std::string text = journal.str();
    // Takes the last book line in the journal and cuts it at its line break, since the journal
    // holds one JSON object per line and the whole text would not parse as one value.
    const size_t at = text.rfind("{\"ev\":\"book\"");
    ASSERT_NE(at, std::string::npos) << text;
    Json::Value line = J(text.substr(at, text.find('\n', at) - at));
    // The second login adds F2 but does not make it current; F1 stays so.
    EXPECT_EQ(line["current"], J(R"({"67":"8","AccountID":"F1"})"));

    ASSERT_EQ(line["accounts"].size(), 2u);
    const Json::Value& f1 = line["accounts"][0];
    // The close of 3 filled 2 of the 4 lots at 6999 (99 over their 6900, times
    // 15): the margin of 2 lots is left; the hedging buy freezes 2 x 6990 x 15
    // x 5 %, the close nothing.
    EXPECT_DOUBLE_EQ(f1["balance"].asDouble(), 500000.0 + 2 * 99 * 15);
    // This order's hedge value "3" selects the rate 0.05 from marginRates in place of the general
    // 0.1, which gives 10485.
    EXPECT_DOUBLE_EQ(f1["frozen"].asDouble(), 2 * 6990 * 15 * 0.05);
    // Margin is reckoned on the opening price of 6900, not on the last price of 7000: 500000 +
    // 2970 - 20700 - 10485 = 471785.
    EXPECT_DOUBLE_EQ(f1["available"].asDouble(), 500000.0 + 2 * 99 * 15 - 2 * 6900 * 15 * 0.1 - 2 * 6990 * 15 * 0.05);
    // The account field sends this order to F2 although F1 is current. Its sell price of 7010 is
    // above the bid, so it rests and freezes 10515, leaving 79485.
    EXPECT_DOUBLE_EQ(line["accounts"][1]["available"].asDouble(), 90000.0 - 7010 * 15 * 0.1);

    ASSERT_EQ(line["orders"].size(), 3u);
    // The bid volume of 2 limits the fill, so one of the three lots still rests and the status is
    // partial. The whole object is compared, so a field added to the order's journal entry has to
    // be added here too. JsonCpp also treats 6999 and 6999.0 as different values, so the kind of
    // number matters.
    EXPECT_EQ(line["orders"][0],
              J(R"({"159":"00000001","account":{"67":"8","AccountID":"F1"},"exchange":"SHFE","code":"ag2706",
                    "direction":"1","closing":true,"hedge":"1","price":6999.0,"priceText":"6999","market":false,
                    "quantity":3,"filled":2,"status":"partial","message":"部分成交"})"));
    EXPECT_EQ(line["orders"][1]["hedge"], "3");
    EXPECT_EQ(line["orders"][2]["account"]["AccountID"], "F2");
    ASSERT_EQ(line["positions"].size(), 1u);
    EXPECT_EQ(line["positions"][0]["quantity"], 2);
    EXPECT_EQ(line["positions"][0]["frozen"], 1);  // the lot the close still rests with
    EXPECT_EQ(line["positions"][0]["average"], 6900.0);

    // The book lists other contracts besides the script's, so this one is found by its code and
    // not by position.
    const Json::Value* silver = nullptr;
    for (const Json::Value& c : line["contracts"])
        if (c["code"] == "ag2706")
            silver = &c;
    ASSERT_NE(silver, nullptr);
    EXPECT_EQ((*silver)["multiplier"], 15.0);
    EXPECT_EQ((*silver)["marginRates"], J(R"({"3":0.05})"));
    EXPECT_EQ((*silver)["quote"]["last"], 7000);
    EXPECT_EQ((*silver)["quote"]["preSettle"], 6980);
    // A contract that is not an option leaves the key out altogether.
    EXPECT_FALSE(silver->isMember("option"));
    bool sawOption = false;
    for (const Json::Value& c : line["contracts"])
        if (c["code"] == "m2705-C-2900") {
            sawOption = true;
            // The strike of 29000 over the divisor of 10 gives the 2900 seen in the contract's
            // code.
            EXPECT_EQ(c["option"], J(R"({"underlying":"m2705","type":-1,"strike":29000})"));
            EXPECT_EQ(c["divisor"], 10);
        }
    // Without this flag the test would pass unnoticed if the option contract were absent, as the
    // checks inside the loop would not run.
    EXPECT_TRUE(sawOption);
}

// A window that listens to the normal centre, as the module's panel does.
class Listener : public ZI::MsgHandlerI {
public:
    void OnNotify(long, const Json::Value&, void*) override {}
    // Stores each message for the test to examine later. The sender is kept as a bare pointer and
    // is only compared, not followed.
    void OnMessage(long id, const Json::Value& data, void* sender) override { heard.push_back({id, data, sender}); }
    struct Heard {
        long id;
        Json::Value data;
        void* sender;
    };
    std::vector<Heard> heard;
};

TEST_F(ScenarioRunnerTest, SendDeliversTheDataAsAnotherWindowWould)
{
    Handle<Listener> listener(new Listener);
    // The subscription covers 10000014 alone, so of the three messages sent below the listener
    // hears two.
    host->Normal().Subscribe(Handle<ZI::MsgHandlerI>(listener), 10000014);
    ZT::ScenarioError error;
    ASSERT_TRUE(Run("send 10000014 \"x\"\nsend 10000014 {\"Key\":[1]}\nsend 10000856 {}\n", error)) << error.Text();
    ASSERT_EQ(listener->heard.size(), 2u);
    EXPECT_EQ(listener->heard[0].data, Json::Value("x"));  // a wrong type goes as written
    EXPECT_EQ(listener->heard[1].data, J(R"({"Key":[1]})"));
    EXPECT_EQ(listener->heard[1].sender, nullptr);
    EXPECT_NE(journal.str().find(R"({"ev":"broadcast","data":"x","id":10000014})"), std::string::npos) << journal.str();
    // The journal records a send even when its id is one the listener did not subscribe to.
    EXPECT_NE(journal.str().find(R"({"ev":"broadcast","data":{},"id":10000856})"), std::string::npos);
    // The runner carries out send itself, in line with IsWindowCommand("send") being false, so the
    // window callback sees nothing.
    EXPECT_TRUE(windowCommands.empty());
}

TEST_F(ScenarioRunnerTest, HostileInputEndsInAnErrorNeverInACrash)
{
    // Several values lie just outside a numeric range: 4294967296 is one more than an unsigned
    // 32-bit integer holds, and 1e400 is beyond a double. Others have the wrong JSON type or bytes
    // that are not valid UTF-8.
    const char* const kLines[] = {
        "quote rb2701 {\"last\":1e300}",
        "quote rb2701 {\"last\":-2147483648}",
        "quote rb2701 {\"bidVolume\":-1}",
        "contract {\"code\":\"x\",\"exchange\":\"E\",\"tick\":1e-12,\"decimals\":99}",
        "contract {\"code\":\"y\",\"exchange\":\"E\",\"option\":{\"type\":\"call\"}}",
        "login {\"EAccountID\":{\"67\":\"8\"},\"kind\":1e20}",
        "position {\"code\":\"rb2701\",\"direction\":\"0\",\"quantity\":1e12}",
        "order [1,2,3]",
        "order {\"54\":\"SHFE\",\"63\":\"rb2701\",\"112\":\"0\",\"129\":\"1e400\",\"130\":\"99999999999\"}",
        "cancel-order -1",
        "state Lock 99999999999",
        "tick 86401",
        "config \"\" 5",
        "text \"\xff\xfe\" \xc3\x28",
        "global [[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]",
        "seed 4294967296",
        "\xe2\x28\xa1 {}",
    };
    for (const char* line : kLines) {
        ZT::ScenarioError error;
        // The result is ignored on purpose: a line may be refused or accepted, and what counts is
        // that Run returns. The login in front lets lines that need an account get past that
        // check. All runs share one host, so whatever a line changes is still there for the next.
        Run(std::string("login {\"EAccountID\":{\"67\":\"8\"}}\n") + line + "\n", error);
    }
    ZT::ScenarioError error;
    // A plain command must still succeed on the host that has been through every line above.
    EXPECT_TRUE(Run("tick 5\n", error)) << error.Text();
}

TEST_F(ScenarioRunnerTest, RunsTheDesignsSample)
{
    ZT::ScenarioError error;
    EXPECT_TRUE(Run(R"(login {"EAccountID":{"67":"8"},"kind":1}       # a logged-in trading account
contract {"code":"rb2701","exchange":"SHFE","tick":1,"multiplier":10}
quote rb2701 {"last":3500,"bid":3499,"ask":3501,"preSettle":3480}
config 公共参数键盘下单设置 {"下单快捷键":[{"控制键":2,"快捷键":112,"动作":16,"买卖":48,"开平":48}]}
answer yes                                     # the next modal question answers yes
instruct OpenShortcutTrade
select rb2701                                  # choose the contract in the panel
key Ctrl+F1                                    # key names as the shortcut list shows them
type 3500
click 11043
show                                           # the panel's state as one journal line
)",
                    error))
        << error.Text();
    // The login, contract, quote, config and answer lines are carried out by the runner itself, so
    // six names remain, in script order.
    EXPECT_EQ(windowCommands, (std::vector<std::string>{"instruct", "select", "key", "type", "click", "show"}));
}

TEST_F(ScenarioRunnerTest, StopsAtTheFirstCommandThatFails)
{
    // Some cases are well formed but impossible: 30 February matches the time pattern yet is no
    // date, and 3500.5 is a number but no multiple of the tick 1. 2147483648 is one above the
    // largest signed 32-bit integer.
    const struct {
        const char* line;
        const char* message;
    } kCases[] = {
        {R"(quote zz9999 {"last":1})", "quote: no such contract"},
        {R"(quote rb2701 {"last":3500.5})", "quote: last: a multiple of the tick 1 is expected"},
        {R"(login {"EAccountID":[]})", "login: an account needs an \"EAccountID\" object"},
        {R"(contract {"code":"x"})", "contract: exchange: a text is expected"},
        {R"(position {"code":"rb2701","direction":"0","quantity":1})", "position: no such account logged in"},
        {"account {\"67\":\"9\"}", "account: no such account logged in"},
        {"cancel-order 42", "cancel-order: no such order"},
        {"answer perhaps",
         "answer: expected yes, no, ok, cancel or a positive number (a message-box result or a menu item id)"},
        {"answer 0",
         "answer: expected yes, no, ok, cancel or a positive number (a message-box result or a menu item id)"},
        {"answer 2147483648",
         "answer: expected yes, no, ok, cancel or a positive number (a message-box result or a menu item id)"},
        {"send 0 {}", "send: a message id is a number from 1 to 2147483647"},
        {"send 2147483648 {}", "send: a message id is a number from 1 to 2147483647"},
        {"clock 2027-02-30 09:00:00", "clock: expected a time as YYYY-MM-DD HH:MM:SS"},
        {"theme Color 背景 {\"Color\":[1]}", "theme: attribute values are texts or numbers"},
        {"locale Klingon_Qo'noS.0", "locale: the C library knows no locale Klingon_Qo'noS.0"},
    };
    // The cases share one host, and the position case expects no account to be logged in. That
    // holds because the one login in the table fails; a case that logs in successfully would have
    // to come after it.
    for (const auto& c : kCases) {
        ZT::ScenarioError error;
        EXPECT_FALSE(Run(std::string("show\n") + c.line + "\nshow\n", error)) << c.line;
        EXPECT_EQ(error.Text(), std::string("run.txt:2: ") + c.message) << c.line;
    }
    std::vector<ZT::ScenarioCommand> commands;
    ZT::ScenarioError error;
    // Parses directly instead of through Run, because Run always supplies a window callback and
    // this check needs a runner without one. The key command is still valid to the parser; it
    // fails only when it is run.
    ASSERT_TRUE(ZT::ParseScenario("key F1\n", "w.txt", commands, error));
    EXPECT_FALSE(ZT::ScenarioRunner(*host).Run(commands, error));
    EXPECT_EQ(error.Text(), "w.txt:1: key: needs the terminal program's windows");
}

}  // namespace
}  // namespace TerminalTest
