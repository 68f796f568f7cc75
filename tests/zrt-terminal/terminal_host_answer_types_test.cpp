// The module's own readers of the trade engine's accounts, behind the
// instruction and the switch into keyboard order mode, while the engine
// answers a value of the wrong JSON type:
//   GetCurrentAccount: ZRTToolsInstruct::Execute asks the host to log in on null
//   GetLoginAccounts: CZRTToolsApp::OpenKeyboardOrderMode wants a container
//                     that is not empty, else tells the trader to log in
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "integration_fixture.h"
#include "support/fake_host.h"

namespace {

using namespace ZrtTest;

const char* const kWrongAnswers[] = {
    "null", "true", "0", "2.5", R"("text")", "[]", R"([1,"x",null,[]])", "{}",
};

const struct {
    const char* call;
    const char* outcomes[std::size(kWrongAnswers)];  // for each answer, in the order above
} kRows[] = {
    // The list is only asked whether it holds anything; the current account
    // decides from there.
    {"ZRTEngine.GetLoginAccounts",
     {"login message, mode off", "login message, mode off", "login message, mode off", "login message, mode off",
      "login message, mode off", "login message, mode off", "mode on, 请选择一个可交易合约！",
      "login message, mode off"}},
    // Anything but null is taken for an account; the panel cannot trade with it.
    {"ZRTEngine.GetCurrentAccount",
     {"host login, mode off", "mode on, 请选择一个可交易合约！", "mode on, 请选择一个可交易合约！",
      "mode on, 请选择一个可交易合约！", "mode on, 请选择一个可交易合约！", "mode on, 请选择一个可交易合约！",
      "mode on, 请选择一个可交易合约！", "mode on, 请选择一个可交易合约！"}},
};

class HostAnswerTypesTest : public IntegrationTest, public ::testing::WithParamInterface<std::tuple<size_t, size_t>> {
protected:
    bool Journalled(const std::string& text, size_t from = 0) const
    {
        return journal.str().find(text, from) != std::string::npos;
    }
};

TEST_P(HostAnswerTypesTest, OpeningTheModeTellsTheTraderWhatIsMissing)
{
    const auto& row = kRows[std::get<0>(GetParam())];
    const size_t index = std::get<1>(GetParam());
    Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1}
config 公共参数键盘下单设置 {"下单快捷键":[{"控制键":2,"快捷键":112,"动作":15,"买卖":48,"开平":48}]})");
    host->GetModel().canned.Set(row.call, ParseJson(kWrongAnswers[index]));
    const size_t from = journal.str().size();
    instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());

    std::string outcome;
    if (Journalled("ZRTIShowLogin", from))
        outcome += "host login, ";
    if (Journalled("此功能需要您先登录交易账号后才能使用", from))
        outcome += "login message, ";
    const bool on = Journalled("开启键盘下单模式", from);
    outcome += on ? "mode on" : "mode off";
    if (on) {
        // The send key on no contract: the panel says what is missing.
        const size_t before = journal.str().size();
        SetModifiers(true, false);
        Key(WM_KEYDOWN, VK_F1);
        Key(WM_KEYUP, VK_F1);
        SetModifiers(false, false);
        outcome += Journalled("请选择一个可交易合约！", before) ? ", 请选择一个可交易合约！" : ", no message";
    }
    EXPECT_EQ(outcome, row.outcomes[index]) << row.call << " answering " << kWrongAnswers[index];
    EXPECT_TRUE(host->GetModel().exchange.Orders().empty());
    EXPECT_FALSE(Journalled(R"("routine":"host")")) << row.call << " answering " << kWrongAnswers[index];
}

INSTANTIATE_TEST_SUITE_P(EveryType, HostAnswerTypesTest,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kRows)),
                                            ::testing::Range<size_t>(0, std::size(kWrongAnswers))));

}  // namespace
