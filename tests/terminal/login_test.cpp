/*
 * Drives the login dialog's path: FormFor proposes an account, LoginDescription turns a filled
 * form into the JSON the exchange's Login takes, and LogIn does the whole step and settles which
 * account is current. The tests read the result back from the title text, the exchange's accounts
 * and the answers to orders. A last test covers the hot keys written on a first run.
 */
#include <sstream>

#include "keys/shortcut_list_text.h"
#include "terminal/first_run.h"
#include "terminal/login.h"
#include "terminal_fixture.h"
#include "util/text_codec.h"

using Zenro::Keys::BuildShortcutList;
using Zenro::Keys::ShortcutListContent;
using Zenro::Utility::WideToUtf8;

namespace TerminalTest {
namespace {

class LoginTest : public TerminalFixture {
protected:
    // Loading an exchange with empty lists drops the accounts earlier cases logged in, which
    // FormFor would otherwise offer again. A failed ASSERT here leaves only this helper; the
    // calling test goes on.
    void TearDownAccounts()
    {
        std::wstring error;
        ASSERT_TRUE(Model().exchange.Load(J(R"({"accounts":[],"orders":[],"positions":[]})"), error))
            << WideToUtf8(error);
    }
    // The account as a loss past its funds leaves it.
    void SetBalance(const char* id, double balance)
    {
        Login(id, 1000);
        // The balance is written straight into the stored account, so the login above has to come
        // first: it makes the account this pointer leads to.
        Model().exchange.FindAnyAccount(J(std::string(R"({"67":"8","AccountID":")") + id + "\"}"))->balance = balance;
    }
    static ZT::LoginForm Form(const wchar_t* account, int kind, const wchar_t* funds)
    {
        ZT::LoginForm form;
        form.account = account;
        form.kind = kind;
        form.funds = funds;
        return form;
    }
};

// Blanks around the account and the figure are dropped, and 0 is a valid amount. A sign, a comma,
// a full-width digit or trailing letters are refused, as is 1e16.
TEST_F(LoginTest, TheFormBecomesAnAccountOrSaysWhatIsWrong)
{
    const struct {
        const wchar_t *account, *funds;
        int kind;
        const char* id;  // the "EAccountID", or null when refused
        double amount;
    } kCases[] = {
        {L"F1", L"1000000", 1, R"({"67":"8","AccountID":"F1"})", 1000000},
        {L" S9 ", L" 2500.5 ", 0, R"({"67":"0","AccountID":"S9"})", 2500.5},
        {L"F1", L"0", 1, R"({"67":"8","AccountID":"F1"})", 0},
        {L"  ", L"1000", 1, nullptr, 0},
        {L"F1", L"", 1, nullptr, 0},
        {L"F1", L"-5", 1, nullptr, 0},
        {L"F1", L"12abc", 1, nullptr, 0},
        {L"F1", L"nan", 1, nullptr, 0},
        {L"F1", L"1e16", 1, nullptr, 0},
        {L"F1", L"100", -1, nullptr, 0},  // no kind chosen
        {L"F1", L"+5", 1, nullptr, 0},
        {L"F1", L"5,5", 1, nullptr, 0},
        {L"F1", L"５", 1, nullptr, 0},
        // The balance an account has is offered and taken, however far below 0
        // or above what a login may give; any other figure below 0 is not.
        {L"F9", L"-10020", 1, R"({"67":"8","AccountID":"F9"})", -10020},
        {L"F9", L"-5", 1, nullptr, 0},
        {L"F9", L"5000", 1, R"({"67":"8","AccountID":"F9"})", 5000},
        {L"F9", L"-10020", 1, nullptr, 0},  // no longer its balance
        {L"F8", L"2000000000000000", 1, R"({"67":"8","AccountID":"F8"})", 2e15},
        {L"F8", L"3000000000000000", 1, nullptr, 0},
    };
    SetBalance("F9", -10020);
    SetBalance("F8", 2e15);
    // The order of the rows matters, because an accepted form also logs its account in. F9 is
    // taken at -10020, its balance at that point; the later row with 5000 replaces that balance,
    // and from then on -10020 is refused like other figures below 0.
    for (const auto& c : kCases) {
        Json::Value description;
        std::wstring error;
        const bool ok = ZT::LoginDescription(Model(), Form(c.account, c.kind, c.funds), description, error);
        const std::string label = WideToUtf8(c.account) + "/" + WideToUtf8(c.funds);
        if (c.id == nullptr) {
            EXPECT_FALSE(ok) << label;
            EXPECT_FALSE(error.empty()) << label;
            continue;
        }
        ASSERT_TRUE(ok) << label << ": " << WideToUtf8(error);
        EXPECT_EQ(description["EAccountID"], J(c.id)) << label;
        EXPECT_EQ(description["kind"].asInt(), c.kind) << label;
        EXPECT_DOUBLE_EQ(description["funds"].asDouble(), c.amount) << label;
        // What the exchange takes: the form is a login it accepts.
        EXPECT_TRUE(Model().exchange.Login(description, error)) << label;
    }
}

// S1 logs in twice. Without MainLogin the title stays with F1, with it the title moves to S1, and
// the repeated login adds no third account.
TEST_F(LoginTest, AMainLoginBecomesCurrentAnotherLoginDoesNot)
{
    std::wstring error;
    ASSERT_TRUE(ZT::LogIn(Model(), ZT::LoginForm(), J(R"({"MainLogin":"1","InvokeType":"1"})"), error));
    EXPECT_EQ(ZT::CurrentAccountText(Model()), L"F1 期货");
    ASSERT_TRUE(ZT::LogIn(Model(), Form(L"S1", 0, L"5000"), Json::Value(), error));
    EXPECT_EQ(ZT::CurrentAccountText(Model()), L"F1 期货");
    ASSERT_TRUE(ZT::LogIn(Model(), Form(L"S1", 0, L"5000"), J(R"({"MainLogin":"1"})"), error));
    EXPECT_EQ(ZT::CurrentAccountText(Model()), L"S1 证券");
    EXPECT_EQ(Model().exchange.LoginAccounts().size(), 2u);
    // The account logged out: the title names nobody.
    Model().exchange.Logout(Json::Value());
    // A logout takes out one account, so two logged in accounts need two calls before the title is
    // empty.
    Model().exchange.Logout(Json::Value());
    EXPECT_EQ(ZT::CurrentAccountText(Model()), L"");
}

// With nobody ever logged in the form offers F1 with 1000000. Otherwise it offers the current
// account or, when none is left, the one that logged out last: after "F1:10 S7:300 - -" S7 leaves
// first and F1 second, so F1 is offered with 10.
TEST_F(LoginTest, TheDialogOffersTheAccountAsItStandsSoEnterChangesNoBalance)
{
    const struct {
        const char* logins;  // accounts logged in first, in order; "-" logs the current one out
        const wchar_t *account, *funds;
        int kind;
    } kCases[] = {
        {"", L"F1", L"1000000", 1},           {"F1:2500.5 -", L"F1", L"2500.5", 1},  {"S7:300", L"S7", L"300", 0},
        {"F1:10 S7:300 -", L"S7", L"300", 0}, {"F1:10 S7:300 - -", L"F1", L"10", 1},
    };
    for (const auto& c : kCases) {
        TearDownAccounts();
        std::istringstream words(c.logins);
        std::string word;
        while (words >> word) {
            if (word == "-") {
                Model().exchange.Logout(Json::Value());
                continue;
            }
            // A word such as "S7:300" splits at the colon into the account and its funds, and a
            // leading S selects kind 0.
            const std::string id = word.substr(0, word.find(':'));
            Login(id, std::stod(word.substr(word.find(':') + 1)), id[0] == 'S' ? 0 : 1);
        }
        const ZT::LoginForm form = ZT::FormFor(Model());
        EXPECT_EQ(form.account, c.account) << c.logins;
        EXPECT_EQ(form.funds, c.funds) << c.logins;
        EXPECT_EQ(form.kind, c.kind) << c.logins;
    }
}

TEST_F(LoginTest, AnAccountThatLostMoreThanItsFundsLogsInAgainAndCannotOpen)
{
    const Json::Value account = Login("F1", 5000);
    const Json::Value f1 = account["EAccountID"];
    std::wstring error;
    // Sends an order for one lot of rb2701 on the account logged in above; the arguments are the
    // direction, the offset and the price as the order's JSON holds them.
    auto order = [&](const char* direction, const char* offset, const char* price) {
        return Engine()->InsertOrder(account, J(std::string(R"({"54":"SHFE","63":"rb2701","112":")") + direction +
                                                R"(","117":")" + offset + R"(","129":")" + price + R"(","130":"1"})"));
    };
    ASSERT_EQ(order("0", "0", "3501")["OrderStatus"].asString(), "filled");
    ASSERT_TRUE(Model().SetQuote(
        L"rb2701", J(R"({"last":2000,"bid":1999,"ask":2001,"upperLimit":4000,"lowerLimit":1000})"), error))
        << WideToUtf8(error);
    ASSERT_EQ(order("1", "1", "1999")["OrderStatus"].asString(), "filled");
    // Bought at 3501 and sold at 1999, the lot loses 1502 points. At 10 a point that is 15020, and
    // 5000 - 15020 = -10020.
    EXPECT_EQ(Model().exchange.FindAnyAccount(f1)->balance, -10020.0);

    // The scenario's login, which gives no funds, and the dialog's, which gives
    // what it offers.
    Model().exchange.Logout(Json::Value());
    Json::Value again(Json::objectValue);
    again["EAccountID"] = f1;
    EXPECT_TRUE(Model().exchange.Login(again, error)) << WideToUtf8(error);
    Model().exchange.Logout(Json::Value());
    const ZT::LoginForm form = ZT::FormFor(Model());
    EXPECT_EQ(form.funds, L"-10020");
    ASSERT_TRUE(ZT::LogIn(Model(), form, J(R"({"MainLogin":"1"})"), error)) << WideToUtf8(error);
    EXPECT_EQ(ZT::CurrentAccountText(Model()), L"F1 期货");
    EXPECT_EQ(Model().exchange.FindAnyAccount(f1)->balance, -10020.0);
    // Logging in again must not refill the account: with its balance still at -10020, an opening
    // order is turned down for lack of funds.
    const Json::Value refused = order("0", "0", "2001");
    EXPECT_EQ(refused["ErrorCode"].asInt(), 1);
    EXPECT_EQ(refused["ErrorText"].asString(), "可用资金不足");
}

TEST_F(LoginTest, AFirstRunWritesHotKeysTheModuleListsAndKeepsExistingOnes)
{
    ZT::WriteFirstRunSettings(Model());
    // BuildShortcutList is the reader the module itself uses, so the count and the texts show that
    // the record was written in a form it understands.
    const ShortcutListContent list = BuildShortcutList(Model().settings.Record(L"公共参数键盘下单设置"));
    ASSERT_EQ(list.items.size(), 11u);
    EXPECT_EQ(list.items[0], L"Ctrl+F1 买 开仓 报单无需确认");
    EXPECT_EQ(list.items[8], L"Ctrl+1 激活合约");
    EXPECT_EQ(list.items[10], L"Ctrl+3 激活数量");

    const Json::Value own = J(R"({"下单快捷键":[{"控制键":0,"快捷键":112,"动作":21}]})");
    // The record now holds one hot key in place of the eleven, so a second first-run write that
    // replaced it would show in the comparison.
    Model().settings.SetRecord(L"公共参数键盘下单设置", own);
    ZT::WriteFirstRunSettings(Model());
    EXPECT_EQ(Model().settings.Record(L"公共参数键盘下单设置"), own);
}

}  // namespace
}  // namespace TerminalTest
