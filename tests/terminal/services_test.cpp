#include <cstring>

#include "terminal/market.h"
#include "terminal/messages.h"
#include "terminal/settings.h"
#include "terminal_fixture.h"
#include "util/text_codec.h"

using Zenro::Utility::GetJsonInt;
using Zenro::Utility::GetJsonMember;
using Zenro::Utility::WideToUtf8;

namespace TerminalTest {
namespace {

namespace Names = Zenro::ServiceName;

// The accessors look the service up by name on each call, so no handle outlives the expression
// unless a test stores it. Key() calls Login() itself, because FindContract only finds contracts
// of the given account's kind; a test using it therefore has an account logged in as a side
// effect. The key itself is then made with a null account.
class ServicesTest : public TerminalFixture {
protected:
    Handle<ZI::ZRTConfigI> Config() { return Service<ZI::ZRTConfigI>(Names::kZRTConfig); }
    Handle<ZI::ZRTContractI> Contracts() { return Service<ZI::ZRTContractI>(Names::kZRTContract); }
    Handle<ZI::OptionsDataSvcI> Options() { return Service<ZI::OptionsDataSvcI>(Names::kOptionsData); }
    Zenro::STKPTR Key(const wchar_t* code)
    {
        return Contracts()->GetStockKey(Json::Value(), Contracts()->FindContract(Login(), code));
    }
};

// Keeps a copy of every OnMessage payload in order of arrival, so a test can check both how many
// changes were announced and what each one said. Notifications through OnNotify are dropped and
// don't count.
class MessageRecorder : public ZI::MsgHandlerI {
public:
    void OnNotify(long, const Json::Value&, void*) override {}
    void OnMessage(long, const Json::Value& data, void*) override { messages.push_back(data); }
    std::vector<Json::Value> messages;
};

TEST_F(ServicesTest, AccountsLoginLogoutAndKinds)
{
    Handle<MessageRecorder> changes(new MessageRecorder);
    // The subscription has to come before the first login; otherwise the count of five and the
    // indexes used further down would be off.
    host->Normal().Subscribe(Handle<ZI::MsgHandlerI>(changes), ZT::kMsgAccountChanged);
    EXPECT_TRUE(Engine()->GetCurrentAccount().isNull());
    const Json::Value futures = Login("F1");
    // The last argument is the account's kind: 0 here, while the default used for F1 reads back as
    // 1. An account that is null or not logged in gives -1, so 0 must not be taken to mean "none".
    const Json::Value stocks = Login("S1", 50000, 0);
    EXPECT_EQ(Engine()->GetLoginAccounts().size(), 2u);
    EXPECT_EQ(Engine()->GetCurrentAccount()["EAccountID"], futures["EAccountID"]) << "the first login is current";
    EXPECT_EQ(Engine()->GetAccountKind(futures), 1);
    EXPECT_EQ(Engine()->GetAccountKind(stocks), 0);
    EXPECT_EQ(Engine()->GetAccountKind(Json::Value()), -1);
    EXPECT_TRUE(Model().exchange.Select(stocks));
    EXPECT_EQ(Engine()->GetCurrentAccount()["EAccountID"], stocks["EAccountID"]);
    // A null argument logs out the current account. That is S1 after the select, so F1, still
    // logged in, becomes current again.
    EXPECT_TRUE(Model().exchange.Logout(Json::Value()));
    EXPECT_EQ(Engine()->GetCurrentAccount()["EAccountID"], futures["EAccountID"]);
    // Logout takes the bare EAccountID value as well as a whole account record. The second call
    // names the same account in the other form and fails because it has already gone.
    EXPECT_TRUE(Model().exchange.Logout(futures["EAccountID"]));
    EXPECT_FALSE(Model().exchange.Logout(futures));
    EXPECT_TRUE(Engine()->GetCurrentAccount().isNull());
    EXPECT_EQ(Engine()->GetAccountKind(futures), -1) << "services see logged-in accounts only";
    // One message for each successful change: [0] login F1, [1] login S1, [2] select S1, [3]
    // logout S1, [4] logout F1. The refused second logout of F1 sends none.
    ASSERT_EQ(changes->messages.size(), 5u);
    EXPECT_EQ(changes->messages[2]["current"]["EAccountID"], stocks["EAccountID"]) << "after the select";
    EXPECT_EQ(changes->messages[2]["accounts"].size(), 2u);
    EXPECT_TRUE(changes->messages[4]["current"].isNull());
    std::wstring error;
    // EAccountID must be an object, not a plain string. The second record has an object but no
    // AccountID, and its funds are negative; it is refused too.
    EXPECT_FALSE(Model().exchange.Login(J(R"({"EAccountID":"F1"})"), error));
    EXPECT_FALSE(Model().exchange.Login(J(R"({"EAccountID":{"67":"8"},"funds":-1})"), error));
}

TEST_F(ServicesTest, AnAccountLoggingInAgainFindsItsFundsAndPositions)
{
    const Json::Value account = Login("F1", 200000);
    std::wstring error;
    ASSERT_TRUE(
        Model().exchange.AddPosition(J(R"({"code":"rb2701","direction":"0","quantity":2,"price":3400})"), error));
    // The balance is set to a value other than the 200000 of the first login, so finding 123456
    // later proves that it was kept and not filled in again.
    Model().exchange.FindAccount(account)->balance = 123456;
    ASSERT_TRUE(Model().exchange.Logout(account));
    // While the account is logged out its positions are hidden from the services but not deleted;
    // the same query returns the one position again after the next login.
    EXPECT_TRUE(Engine()->QueryPositions(account, Json::Value(), Json::Value()).empty());
    EXPECT_EQ(Engine()->GetLoginAccounts().size(), 0u);
    // This login passes no funds, so the stored balance stands.
    ASSERT_TRUE(Model().exchange.Login(J(R"({"EAccountID":{"67":"8","AccountID":"F1"}})"), error));
    EXPECT_EQ(Model().exchange.FindAccount(account)->balance, 123456);
    EXPECT_EQ(Engine()->QueryPositions(account, Json::Value(), Json::Value()).size(), 1u);
    EXPECT_EQ(Engine()->GetCurrentAccount()["EAccountID"], account["EAccountID"]);
}

TEST_F(ServicesTest, LogLinesAreFiledUnderTheAccountsEntity)
{
    std::wstring error;
    ASSERT_TRUE(Model().exchange.Login(J(R"({"EAccountID":{"67":"8","AccountID":"F9"},"logKey":"K-F9"})"), error));
    Handle<ZI::EntityAccountMgrI> entities = Service<ZI::EntityAccountMgrI>(Names::kEntityAccountMgr);
    // GetEntity takes the inner id object, the value of EAccountID, not the account record around
    // it. Without an AccountID it returns an empty handle.
    Handle<ZI::EntityAccountI> entity = entities->GetEntity(J(R"({"67":"8","AccountID":"F9"})"));
    ASSERT_FALSE(entity.IsEmpty());
    EXPECT_EQ(entity->GetLogKey(), L"K-F9");
    EXPECT_TRUE(entities->GetEntity(J(R"({"67":"8"})")).IsEmpty());
    // The first argument is the entity's log key, which files the line under the account. The
    // engine's WriteLog takes no key, and its line is told apart by the routine "engine".
    Service<ZI::LogServiceI>(Names::kLog)->Write(L"K-F9", 40, 14, L"键盘下单", L"文本", L"{}");
    Engine()->WriteLog(100, L"开启键盘下单模式", L"", L"交易工具组件");
    const auto logs = Events("log");
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0]["routine"].asString(), "account");
    // The two routes use different fields: the account line has its text in "b", the engine line
    // in "text".
    EXPECT_EQ(logs[0]["b"].asString(), "文本");
    EXPECT_EQ(logs[1]["routine"].asString(), "engine");
    EXPECT_EQ(logs[1]["text"].asString(), "开启键盘下单模式");
}

TEST_F(ServicesTest, ConfigStoreReadsAndWritesRecordsAndTexts)
{
    // Starts with a value that is not null, so the check below shows that reading an absent record
    // resets the output. The read still returns true, so callers must test the value and not the
    // return.
    Json::Value out(7);
    EXPECT_TRUE(Config()->GetJsonSetting(L"公共参数键盘下单设置", out, 1));  // read: absent
    EXPECT_TRUE(out.isNull());
    const Json::Value rows = J(R"({"下单快捷键":[{"控制键":2,"快捷键":112,"动作":16}]})");
    EXPECT_TRUE(Config()->SetJsonSetting(L"公共参数键盘下单设置", rows));
    EXPECT_FALSE(Config()->SetJsonSetting(L"", rows));
    EXPECT_TRUE(Config()->GetJsonSetting(L"公共参数键盘下单设置", out, 1));
    EXPECT_EQ(out, rows);
    const auto writes = Events("config-write");
    // Only the accepted write is journalled; the one with an empty key was refused and leaves no
    // line.
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0]["key"].asString(), "公共参数键盘下单设置");

    std::wstring text = L"stale";
    // Texts differ from JSON records here: an absent one returns false, and the output is cleared
    // instead of keeping its old content.
    EXPECT_FALSE(Config()->GetStringSetting(L"键盘下单板使用视频教程链接", text, 0));
    EXPECT_EQ(text, L"");
    EXPECT_TRUE(Engine()->WriteText(L"KeyOrderPos", L"10,20,310,420"));
    EXPECT_TRUE(Engine()->ReadText(L"KeyOrderPos", text));
    EXPECT_EQ(text, L"10,20,310,420");
    EXPECT_EQ(Events("text-write").size(), 1u);
    Model().settings.SetText(L"键盘下单板使用视频教程链接", L"https://example.invalid/v");
    EXPECT_TRUE(Config()->GetStringSetting(L"键盘下单板使用视频教程链接", text, 0));
    EXPECT_EQ(text, L"https://example.invalid/v");
}

TEST_F(ServicesTest, OrderSettingsHaveDefaultsAndFollowTheirRecord)
{
    // This one handle is used before and after each change of the record, which shows that the
    // settings follow the current record and are not fixed when the service is obtained.
    Handle<ZI::ZRTConfigI> config = Config();
    // Contract records come with named fields or with numeric keys. The named form is enough to
    // find the quantity set for rb2701 below.
    const Json::Value rb = J(R"({"ExchangeCode":"SHFE","ContractCode":"rb2701"})");
    const Json::Value cu = J(R"({"54":"SHFE","63":"cu2702"})");
    EXPECT_TRUE(config->IsOrderCheckEnabled());
    EXPECT_FALSE(config->IsResetPriceAfterOrder(L"期货"));
    EXPECT_FALSE(config->IsResetQuantityAfterOrder(L"期货"));
    EXPECT_EQ(config->GetDefaultQuantity(L"期货", rb, 1), 1);
    EXPECT_EQ(config->GetOneKeyPriceType(L"期货"), L"1");
    EXPECT_EQ(config->GetCloseOffsetFlag(L"期货"), '1');
    EXPECT_EQ(config->GetPriceInputWorkMode(), 0);
    Model().WriteConfigFromHost(ZT::kOrderSettingsRecord, J(R"({"下单前检查":false,"价格输入模式":1,
        "期货":{"下单后重置价格":true,"下单后重置数量":true,"默认数量":2,"合约默认数量":{"rb2701":5},
                "一键价格类型":"4","平仓标志":"3"}})"));
    EXPECT_FALSE(config->IsOrderCheckEnabled());
    EXPECT_TRUE(config->IsResetPriceAfterOrder(L"期货"));
    EXPECT_TRUE(config->IsResetQuantityAfterOrder(L"期货"));
    EXPECT_FALSE(config->IsResetQuantityAfterOrder(L"股票"));
    // The default quantity is looked up from narrow to wide: rb2701 has its own entry and gives 5,
    // cu2702 has none and gives the section's 2, and 股票 has no section at all, so the caller's
    // fallback of 9 comes back.
    EXPECT_EQ(config->GetDefaultQuantity(L"期货", rb, 1), 5);
    EXPECT_EQ(config->GetDefaultQuantity(L"期货", cu, 1), 2);
    EXPECT_EQ(config->GetDefaultQuantity(L"股票", cu, 9), 9);
    EXPECT_EQ(config->GetOneKeyPriceType(L"期货"), L"4");
    EXPECT_EQ(config->GetCloseOffsetFlag(L"期货"), '3');
    EXPECT_EQ(config->GetPriceInputWorkMode(), 1);
    // A record of the wrong shape reads as the defaults.
    Model().WriteConfigFromHost(ZT::kOrderSettingsRecord, J(R"([1,2])"));
    EXPECT_TRUE(config->IsOrderCheckEnabled());
    EXPECT_EQ(config->GetDefaultQuantity(L"期货", rb, 1), 1);

    std::wstring error;
    ASSERT_TRUE(Model().exchange.Login(
        J(R"({"EAccountID":{"67":"8","AccountID":"F5"},"settings":{"撤单无需确认":true,"other":1}})"), error));
    const Json::Value account = J(R"({"EAccountID":{"67":"8","AccountID":"F5"}})");
    EXPECT_TRUE(config->IsAccountSettingOn(account, L"撤单无需确认"));
    EXPECT_FALSE(config->IsAccountSettingOn(account, L"other")) << "only booleans count";
    EXPECT_FALSE(config->IsAccountSettingOn(Login("F6"), L"撤单无需确认"));
}

TEST_F(ServicesTest, CatalogueInThreeLevelsForTheAccountsKind)
{
    const Json::Value futures = Login("F1");
    const Json::Value stocks = Login("S1", 1000, 0);
    auto level1 = Contracts()->GetCatalogueLevel1(futures);
    // The maps are not const because operator[] needs that, and it inserts an empty entry for a
    // missing key. Absence is therefore checked with count().
    EXPECT_EQ(level1[L"SHFE"], L"上期所");
    EXPECT_EQ(level1.count(L"SSE"), 0u);
    auto level2 = Contracts()->GetCatalogueLevel2(futures);
    EXPECT_EQ(level2[L"SHFE"], (std::vector<std::wstring>{L"cu", L"rb"}));
    auto level3 = Contracts()->GetCatalogueLevel3(futures);
    EXPECT_EQ(level3[L"rb"], (std::vector<std::wstring>{L"rb2701", L"rb2705"}));
    // Both option months together: eight contracts for 2705 and eight for 2709.
    EXPECT_EQ(level3[L"m_o"].size(), 16u);
    // A stock has no product above it, so its own code serves as the product and the list holds
    // just that code.
    EXPECT_EQ(Contracts()->GetCatalogueLevel3(stocks)[L"600000"], (std::vector<std::wstring>{L"600000"}));
    EXPECT_TRUE(Contracts()->GetCatalogueLevel1(Json::Value()).empty());
    // The contract exists, but not for an account of kind 0; the lookup filters by kind just as
    // the catalogue does.
    EXPECT_TRUE(Contracts()->FindContract(stocks, L"rb2701").isNull());
}

TEST_F(ServicesTest, ContractRecordsKeysAndQuotes)
{
    const Json::Value account = Login();
    // The search text may be a code in either case, a code with its exchange in front, a display
    // name, or code and name separated by a space. Whatever the form, field "63" of the result
    // holds the code in its listed spelling.
    const Json::Value record = Contracts()->FindContract(account, L"RB2701");
    EXPECT_EQ(record["ExchangeCode"].asString(), "SHFE");
    EXPECT_EQ(record["63"].asString(), "rb2701");
    EXPECT_EQ(record["244"].asString(), "10");
    EXPECT_EQ(Contracts()->FindContract(account, L"SHFE.rb2705")["63"].asString(), "rb2705");
    EXPECT_EQ(Contracts()->FindContract(account, L"螺纹2705")["63"].asString(), "rb2705");
    EXPECT_EQ(Contracts()->FindContract(account, L"rb2705 螺纹2705")["63"].asString(), "rb2705");
    EXPECT_TRUE(Contracts()->FindContract(account, L"zz").isNull());
    const Zenro::STKPTR key = Contracts()->GetStockKey(account, Contracts()->GetQuoteContract(record));
    EXPECT_EQ(key.market, 1);
    EXPECT_EQ(key.code, L"rb2701");
    // An unknown contract gives an empty key, not an error, so callers have to test IsEmpty()
    // before using it.
    EXPECT_TRUE(Contracts()->GetStockKey(account, J(R"({"63":"zz"})")).IsEmpty());

    Zenro::QuoteRecord quote;
    ASSERT_TRUE(Contracts()->GetQuote(key, quote));
    EXPECT_EQ(quote.last, 3500);
    EXPECT_EQ(quote.preSettle, 3480);
    // The raw record, byte for byte at its offsets, with the IF tick of 0.2.
    const Zenro::STKPTR index = Key(L"IF2701");
    unsigned char raw[960] = {};
    ASSERT_TRUE(Service<ZI::BaseQuoteDataSvcI>(Names::kBaseQuoteData)->GetQuoteData(index, raw, sizeof raw));
    int32_t last = 0, bid = 0, ask = 0;
    // The fields are copied out with memcpy because raw is a plain byte buffer; reading it through
    // an int32_t pointer would break the aliasing rules and might be misaligned.
    std::memcpy(&last, raw + 44, 4);
    std::memcpy(&bid, raw + 160, 4);
    std::memcpy(&ask, raw + 176, 4);
    // Prices are integers scaled by the divisor 10: 39002 means 3900.2. Bid 39000 and ask 39004
    // are each 2 away, which is one tick of 0.2.
    EXPECT_EQ(last, 39002);
    EXPECT_EQ(bid, 39000);
    EXPECT_EQ(ask, 39004);
    // The filler byte makes an overrun visible. Two bytes are requested, so tiny[2] is the first
    // one that must stay as it was. A short request still succeeds, while a null buffer is
    // refused.
    unsigned char tiny[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_TRUE(Service<ZI::BaseQuoteDataSvcI>(Names::kBaseQuoteData)->GetQuoteData(index, tiny, 2));
    EXPECT_EQ(tiny[2], 0xEE) << "copies no more than asked";
    EXPECT_FALSE(Service<ZI::BaseQuoteDataSvcI>(Names::kBaseQuoteData)->GetQuoteData(index, nullptr, 960));
    const Zenro::StaticRecord* info = Service<ZI::BaseQuoteDataSvcI>(Names::kBaseQuoteData)->GetStockInfo(index);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->divisor, 10);
    EXPECT_EQ(info->decimals, 1);
    EXPECT_EQ(info->multiplier, 300.0);
    EXPECT_EQ(Service<ZI::BaseQuoteDataSvcI>(Names::kBaseQuoteData)->GetStockInfo(Zenro::STKPTR()), nullptr);

    // Exchange and code are compared without regard to case. A missing exchange matches any, but a
    // different one does not, and two null records are not the same contract.
    EXPECT_TRUE(Contracts()->IsSameContract(record, J(R"({"54":"shfe","63":"RB2701"})")));
    EXPECT_TRUE(Contracts()->IsSameContract(record, J(R"({"63":"rb2701"})")));
    EXPECT_FALSE(Contracts()->IsSameContract(record, J(R"({"54":"DCE","63":"rb2701"})")));
    EXPECT_FALSE(Contracts()->IsSameContract(Json::Value(), Json::Value()));
    EXPECT_TRUE(Contracts()->SupportsArbitrage(record));
    EXPECT_FALSE(Contracts()->AllowsNegativePrice(record));
    EXPECT_TRUE(Contracts()->AllowsNegativePrice(J(R"({"54":"INE","63":"sc2702"})")));
}

TEST_F(ServicesTest, OptionSeriesWithUnderlyingsDescriptorsAndStrikes)
{
    Handle<ZI::OptionsDataSvcI> options = Options();
    EXPECT_EQ(options->GetOptionProducts(), (std::vector<std::wstring>{L"m_o"}));
    EXPECT_EQ(options->GetOptionMonths(L"m_o"), (std::vector<std::wstring>{L"2705", L"2709"}));
    EXPECT_EQ(options->GetOptionContracts(L"m_o", L"2705").size(), 8u);
    EXPECT_TRUE(options->GetOptionContracts(L"m_o", L"2712").empty());
    const Zenro::STKPTR call = Key(L"m2705-C-2900");
    EXPECT_TRUE(options->IsOption(call));
    // The type is signed: -1 for a call and 1 for a put.
    EXPECT_EQ(options->GetOptionType(call), -1);
    EXPECT_EQ(options->GetOptionType(Key(L"m2705-P-2900")), 1);
    EXPECT_EQ(options->GetStrikePrice(call), 29000) << "raw, with the divisor 10 of the 0.5 tick";
    Zenro::OptionInfo info;
    ASSERT_TRUE(options->GetOptionInfo(call, info));
    EXPECT_EQ(info.type, -1);
    EXPECT_EQ(info.strike, 29000);
    // Only the first ten characters are compared, which cover exactly product, month and the call
    // letter; what follows is left open.
    EXPECT_EQ(options->GetOptionDescriptor(call).substr(0, 10), L"m_o|2705|C");
    Zenro::STKPTR underlying;
    ASSERT_TRUE(options->GetUnderlying(call, underlying));
    EXPECT_EQ(underlying.code, L"m2705");
    Zenro::QuoteRecord quote;
    ASSERT_TRUE(Contracts()->GetQuote(underlying, quote));
    // Underlying and options share a scale: 29500 is 2950 and the strike 29000 is 2900, so the two
    // can be subtracted or compared without converting.
    EXPECT_EQ(quote.last, 29500) << "raw in the options' divisor, so it compares with the strikes";
    const Zenro::STKPTR future = Key(L"m2705");
    // For a key that is not an option each query has its own way of saying no: false, an empty
    // descriptor or a strike of 0. A strike of 0 is thus no proof of an option.
    EXPECT_FALSE(options->IsOption(future));
    EXPECT_FALSE(options->GetUnderlying(future, underlying));
    EXPECT_EQ(options->GetOptionDescriptor(future), L"");
    EXPECT_FALSE(options->GetOptionInfo(future, info));
    EXPECT_EQ(options->GetStrikePrice(future), 0);
}

TEST_F(ServicesTest, PriceRulesAndGlobalOptions)
{
    Handle<ZI::AdvanceDataSvcI> advance = Service<ZI::AdvanceDataSvcI>(Names::kAdvanceData);
    EXPECT_TRUE(advance->UsesSettlementPrice(Key(L"rb2701")));
    // The reference is the previous settlement, the same 3480 that the quote of rb2701 carries as
    // preSettle, and not the last price of 3500.
    EXPECT_EQ(advance->GetReferencePrice(Key(L"rb2701")), 3480);
    EXPECT_EQ(advance->GetValidPrice(3500, 1), 3500);
    // 0 and INT32_MAX both count as "no price" and are replaced by the second argument; an
    // ordinary price passes through unchanged.
    EXPECT_EQ(advance->GetValidPrice(0, 1), 1);
    EXPECT_EQ(advance->GetValidPrice(INT32_MAX, 1), 1);
    EXPECT_EQ(advance->GetReferencePrice(Zenro::STKPTR()), 0);
    Handle<ZI::GlobalOptionSvcI> global = Service<ZI::GlobalOptionSvcI>(Names::kGlobalOption);
    // With a null argument GetOptions returns the whole tree, so the section has to be picked out
    // first. Given a section name, as in the last check, it returns that section directly.
    EXPECT_EQ(GetJsonInt(GetJsonMember(global->GetOptions(Json::Value()), L"行情配置", Json::Value()),
                         L"内容窗口.公共参数.合约计算涨跌方式", 0),
              1);
    Model().SetGlobalOptions(J(R"({"行情配置":{"内容窗口.公共参数.合约计算涨跌方式":2}})"));
    EXPECT_EQ(global->GetOptions(Json::Value("行情配置"))["内容窗口.公共参数.合约计算涨跌方式"].asInt(), 2);
}

TEST_F(ServicesTest, ThemeItemsAndImages)
{
    Handle<ZI::ThemeSvcI> theme = Service<ZI::ThemeSvcI>(Names::kTheme);
    // The map passed in supplies defaults. The theme's own Color replaces "0", while Extra, which
    // the theme does not set, is carried over to the result.
    auto item = theme->GetThemeItem(L"Color", L"快捷键下单板背景色", {{L"Color", L"0"}, {L"Extra", L"x"}});
    ASSERT_TRUE(item);
    EXPECT_EQ(item->at(L"Color").substr(0, 2), L"0x");
    EXPECT_EQ(item->at(L"Extra"), L"x");
    // Defaults do not rescue an unknown item: the result is null, so it has to be tested before it
    // is dereferenced.
    EXPECT_FALSE(theme->GetThemeItem(L"Color", L"没有的颜色", {}));
    EXPECT_TRUE(theme->GetImage(L"交易", L"交易关闭按钮背景图激活态"));
    EXPECT_TRUE(theme->GetImage(L"系统公共", L"锁定按钮"));
    EXPECT_FALSE(theme->GetImage(L"交易", L"nothing"));
}

// Stands in for a plug-in offering one instruction and one window type. Its lists tell the host
// what to route to it, fail makes Execute throw, and created counts the requests for a window.
class Provider : public ZI::InstructProviderI, public ZI::ContentWindowProviderI {
public:
    std::shared_ptr<Zenro::OptionMapList> GetInstructs() override
    {
        return std::make_shared<Zenro::OptionMapList>(Zenro::OptionMapList{{{L"Instruct", L"OpenShortcutTrade"}}});
    }
    void Execute(Json::Value& result, const std::wstring& instruct, const Json::Value&, const Json::Value&) override
    {
        if (fail)
            throw Zenro::Utility::NullHandleException();
        result["Ran"] = WideToUtf8(instruct);
    }
    Handle<ZI::ContentWindowI> CreateContentWindow(const std::wstring&, const Zenro::OptionMap&) override
    {
        ++created;
        return Handle<ZI::ContentWindowI>();
    }
    std::shared_ptr<Zenro::OptionMapList> GetContentWindowTypes() override
    {
        return std::make_shared<Zenro::OptionMapList>(Zenro::OptionMapList{{{L"Type", L"ZRTShortcutTrade"}}});
    }
    bool fail = false;
    int created = 0;
};

TEST_F(ServicesTest, InstructionsGoToTheirProviderAndTheHostsOwnAreRecorded)
{
    Handle<ZI::InstructSvcI> instruct = Service<ZI::InstructSvcI>(Names::kInstruct);
    Handle<Provider> provider(new Provider);
    EXPECT_TRUE(instruct->RegisterProvider(Handle<ZI::InstructProviderI>(provider), {{L"AutoUpdate", L"true"}}));
    // Registering the same provider again is refused, whatever options come with it.
    EXPECT_FALSE(instruct->RegisterProvider(Handle<ZI::InstructProviderI>(provider), {}));
    EXPECT_EQ(instruct->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value())["Ran"].asString(),
              "OpenShortcutTrade");
    EXPECT_TRUE(instruct->Execute(L"ZRTIShowLogin", J(R"({"MainLogin":"1","InvokeType":"1"})"), Json::Value())["Done"]
                    .asBool());
    EXPECT_TRUE(
        instruct->Execute(L"OpenParaConfig", J(R"({"MainTab":1003,"SubTab":4})"), Json::Value())["Done"].asBool());
    // An instruction that neither a provider nor the host knows yields null, the same answer as
    // for a provider that throws, so the caller cannot tell the two apart.
    EXPECT_TRUE(instruct->Execute(L"Unknown", Json::Value(), Json::Value()).isNull());
    provider->fail = true;
    EXPECT_TRUE(instruct->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value()).isNull())
        << "a provider's exception stays out of the host";
    // Holds only the two instructions that the host carried out itself; those of the provider and
    // the unknown one are not added.
    ASSERT_EQ(Model().hostInstructions.size(), 2u);
    EXPECT_EQ(Model().hostInstructions[0]["name"].asString(), "ZRTIShowLogin");
    EXPECT_EQ(Model().hostInstructions[1]["params"]["SubTab"].asInt(), 4);
    const auto lines = Events("instruct");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["by"].asString(), "host");
    EXPECT_EQ(lines[3]["by"].asString(), "provider");
    EXPECT_TRUE(instruct->UnregisterProvider(Handle<ZI::InstructProviderI>(provider), {}));
    // Null again although fail is still set: with its provider gone, the instruction has nobody to
    // run it.
    EXPECT_TRUE(instruct->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value()).isNull());

    // The program's dialog for a host instruction gets its parameters and answers for it.
    Json::Value shown;
    // The lambda holds shown by reference and stays in the model, so this instruction must not be
    // executed once shown has gone out of scope. Its return value becomes "Done", which was true
    // while no dialog was installed.
    Model().hostDialogs[L"OpenParaConfig"] = [&shown](const Json::Value& params) {
        shown = params;
        return false;
    };
    EXPECT_FALSE(
        instruct->Execute(L"OpenParaConfig", J(R"({"MainTab":1003,"SubTab":4})"), Json::Value())["Done"].asBool());
    EXPECT_EQ(shown["MainTab"].asInt(), 1003);
    EXPECT_EQ(Model().hostInstructions.size(), 3u) << "recorded as before";

    Handle<ZI::ContentWindowSvcI> windows = Service<ZI::ContentWindowSvcI>(Names::kContentWindow);
    EXPECT_TRUE(windows->RegisterProvider(Handle<ZI::ContentWindowProviderI>(provider)));
    EXPECT_TRUE(windows->CreateContentWindow(L"Other", {}).IsEmpty());
    EXPECT_EQ(provider->created, 0) << "only providers of the type are asked";
    // The provider always hands back an empty handle, so this result looks like the one for
    // "Other". The counter is what shows that the provider was asked this time.
    EXPECT_TRUE(windows->CreateContentWindow(L"ZRTShortcutTrade", {{L"LoadMode", L"PageFile"}}).IsEmpty());
    EXPECT_EQ(provider->created, 1);
    EXPECT_TRUE(windows->UnregisterProvider(Handle<ZI::ContentWindowProviderI>(provider)));
    EXPECT_FALSE(windows->UnregisterProvider(Handle<ZI::ContentWindowProviderI>(provider)));
}

// A content window that follows contracts and remembers what it was told.
class FollowingWindow : public ZI::ContentWindowI, public ZI::StockCommunicatorI {
public:
    // Stores the code alone, in order of arrival; this list is the only state of the class.
    bool OnStockChanged(const Zenro::STKPTR& stock, void*, const Json::Value&) override
    {
        followed.push_back(stock.code);
        return false;
    }
    // The remaining overrides are inert. They ignore their arguments and return null, zero, false
    // or empty values, apart from GetId, GetType and IsShown, which return fixed ones.
    void Init() override {}
    void Create(HWND) override {}
    HWND GetParentWnd(int) override { return nullptr; }
    void Refresh() override {}
    void Show(bool) override {}
    void Move(int, int, int, int) override {}
    int PreTranslate(MSG*, int) override { return 0; }
    HWND GetHwnd() override { return nullptr; }
    void Close(const Zenro::OptionMap&) override {}
    int Extension10(int, int, int) override { return 0; }
    void SetOwner(Handle<Zenro::Utility::Shared>) override {}
    Handle<Zenro::Utility::Shared> GetOwner() override { return {}; }
    void Extension13(int) override {}
    bool Extension14(int) override { return false; }
    bool Extension15(const std::wstring&) override { return false; }
    bool Extension16(int) override { return false; }
    bool Extension17(int) override { return false; }
    std::wstring GetId() override { return L"w"; }
    void SetType(const std::wstring&) override {}
    std::wstring GetType() override { return L"ZRTShortcutTrade"; }
    bool IsType(const std::wstring&) override { return false; }
    void SetDataUnitName(const std::wstring&, int) override {}
    std::wstring GetDataUnitName(int) override { return {}; }
    Handle<Zenro::Utility::JsonDataUnit> GetDataUnit(int) override { return {}; }
    void SetDataUnitName2(const std::wstring&, int) override {}
    std::wstring GetDataUnitName2(int) override { return {}; }
    Handle<Zenro::Utility::JsonDataUnit> GetDataUnit2(int) override { return {}; }
    void SetTag(int) override {}
    int GetTag() override { return 0; }
    std::shared_ptr<std::wstring> Invoke(const std::wstring&, const Zenro::OptionMap&) override { return {}; }
    std::shared_ptr<Zenro::OptionMapList> AdjustList(int32_t, int32_t, int32_t, int32_t,
                                                     const Zenro::OptionMapList&) override
    {
        return {};
    }
    int Extension32(int, int) override { return 0; }
    int GetWindowOptions(Json::Value&) override { return 0; }
    int Extension34(Handle<Zenro::Utility::Shared>) override { return 0; }
    Zenro::WindowRect GetRect() override { return {}; }
    bool IsShown() override { return true; }
    bool IsInactive() override { return false; }
    void GetStock(Zenro::STKPTR&, std::wstring&, Json::Value&) override {}
    void SetStock(const Zenro::STKPTR&, const std::wstring&, const Json::Value&) override {}
    Zenro::STKPTR EmptyStock() override { return {}; }
    void GetStockText(std::wstring&) override {}

    std::vector<std::wstring> followed;
};

TEST_F(ServicesTest, RegisteredActivitiesFollowLinkedContractsUntilClosed)
{
    Handle<ZI::ActivityMgrSvcI> activity = Service<ZI::ActivityMgrSvcI>(Names::kActivityMgr);
    Handle<FollowingWindow> window(new FollowingWindow);
    // Only the ContentWindowI side is handed over, yet OnStockChanged of the StockCommunicatorI
    // side gets called, so a window needs no second registration to follow contracts.
    EXPECT_TRUE(activity->RegisterActivity(Handle<ZI::ContentWindowI>(window), 1003, 0));
    EXPECT_FALSE(activity->RegisterActivity(Handle<ZI::ContentWindowI>(window), 1003, 0)) << "once";
    std::wstring error;
    EXPECT_TRUE(Model().LinkStock(L"rb2705", Json::Value(Json::objectValue), error));
    EXPECT_FALSE(Model().LinkStock(L"zz", Json::Value(), error));
    EXPECT_TRUE(activity->CloseActivity(Handle<ZI::ContentWindowI>(window), 0));
    EXPECT_FALSE(activity->CloseActivity(Handle<ZI::ContentWindowI>(window), 0));
    // Linking still succeeds with nobody following. The window was closed before this, so its list
    // stays at the single rb2705; the unknown zz was refused and never reached it.
    EXPECT_TRUE(Model().LinkStock(L"rb2701", Json::Value(Json::objectValue), error));
    EXPECT_EQ(window->followed, (std::vector<std::wstring>{L"rb2705"}));
}

TEST_F(ServicesTest, ActivitiesAreJournalled)
{
    Handle<ZI::ActivityMgrSvcI> activity = Service<ZI::ActivityMgrSvcI>(Names::kActivityMgr);
    activity->PublishStock(Key(L"m2705-P-2900"), L"", J(R"({"BroadCast":true,"Promoter":"CDlgShortcutTrade"})"));
    activity->ChangeActivityStock(Key(L"m2705-P-2900"), 1003, 0, Json::Value());
    // An empty handle is refused and not journalled, which leaves the two lines of the calls
    // above.
    EXPECT_FALSE(activity->RegisterActivity(Handle<ZI::ContentWindowI>(), 1003, 0));
    const auto lines = Events("activity");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["op"].asString(), "publish");
    EXPECT_EQ(lines[0]["options"]["Promoter"].asString(), "CDlgShortcutTrade");
    EXPECT_EQ(lines[1]["stock"]["code"].asString(), "m2705-P-2900");
    EXPECT_EQ(lines[1]["kind"].asInt(), 1003);
}

// Keeps just the contract code from field "63" of each quote message, so a test can compare the
// sequence of contracts announced without looking at prices.
class QuoteRecorder : public ZI::MsgHandlerI {
public:
    void OnNotify(long, const Json::Value&, void*) override {}
    void OnMessage(long, const Json::Value& data, void*) override { codes.push_back(data["63"].asString()); }
    std::vector<std::string> codes;
};

TEST_F(ServicesTest, QuotesWalkReproduciblyFromTheSeedAndSubscribersHear)
{
    // Builds a separate host for each run, so nothing but the seed can make two runs differ. The
    // price is read after each of the 20 ticks; the starting price is not part of the path.
    // Shutdown comes before the handle is released.
    auto walk = [](unsigned seed) {
        Handle<ZT::TerminalHost> h = ZT::TerminalHost::Create(ZT::HostOptions{seed, true});
        std::vector<int32_t> path;
        for (int i = 0; i < 20; ++i) {
            h->GetModel().Tick(1);
            path.push_back(h->GetModel().contracts.Find(L"SHFE", L"rb2701")->quote.last);
        }
        h->Shutdown();
        return path;
    };
    const auto a = walk(7), b = walk(7), c = walk(8);
    EXPECT_EQ(a, b);
    // Holds for these two seeds and the present way of walking. If the walk changes, two short
    // paths could coincide, and another seed would be needed.
    EXPECT_NE(a, c);
    for (size_t i = 1; i < a.size(); ++i) EXPECT_LE(std::abs(a[i] - a[i - 1]), 1) << "one tick a step";

    Handle<QuoteRecorder> recorder(new QuoteRecorder);
    // Quote changes are heard on HighPerformance(), whereas account changes are heard on Normal().
    // The recorder belongs to the fixture's host, so the walks above do not reach it.
    host->HighPerformance().Subscribe(Handle<ZI::MsgHandlerI>(recorder), ZT::kMsgQuoteChanged);
    std::wstring error;
    EXPECT_TRUE(Model().SetQuote(L"rb2701", J(R"({"last":3600,"bid":3599,"ask":3601})"), error));
    EXPECT_FALSE(Model().SetQuote(L"rb2701", J(R"({"last":3600.5})"), error)) << "off the tick";
    EXPECT_FALSE(Model().SetQuote(L"rb2701", J(R"({"last":"3600"})"), error));
    EXPECT_FALSE(Model().SetQuote(L"zz", J(R"({"last":1})"), error));
    // Four updates were tried and one was accepted, so one code arrives. The refused ones, with a
    // price off the tick, a price given as a string and an unknown contract, announce nothing and
    // leave the last price at 3600.
    EXPECT_EQ(recorder->codes, (std::vector<std::string>{"rb2701"}));
    EXPECT_EQ(Model().contracts.Find(L"SHFE", L"rb2701")->quote.last, 3600);
}

}  // namespace
}  // namespace TerminalTest
