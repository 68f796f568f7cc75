#include <windows.h>

#include <gtest/gtest.h>

#include "panel_fixture.h"
#include "support/fake_host.h"

namespace {

using ZrtTest::ParseJson;

class DispatcherTest : public PanelTest {
protected:
    std::vector<std::wstring> LogTexts()
    {
        std::vector<std::wstring> texts;
        for (int i = Api().OperationLog().GetCount() - 1; i >= 0; --i)
            texts.push_back(Api().OperationLog().GetText(i).substr(9));  // oldest first, without the time
        return texts;
    }
};

TEST_F(DispatcherTest, AnswersForEveryIdentifierAndTheEditModeGate)
{
    OpenPanel();
    EXPECT_FALSE(panel->ProcessCommand(0, Json::Value()));
    EXPECT_FALSE(panel->ProcessCommand(27, Json::Value()));
    EXPECT_FALSE(panel->ProcessCommand(-1, Json::Value()));
    // Without a contract the trading and option keys are taken with a message.
    for (int32_t command : {9, 14, 16, 21, 25, 26}) {
        EXPECT_TRUE(panel->ProcessCommand(command, Json::Value())) << command;
        EXPECT_EQ(responder.Questions().back().text, L"请选择一个可交易合约！") << command;
    }
    panel->SetEditMode(1);
    for (int32_t command = 1; command <= 26; ++command)
        EXPECT_FALSE(panel->ProcessCommand(command, Json::Value())) << command;
}

TEST_F(DispatcherTest, PriceTypesOverPriceAndQuantity)
{
    OpenPanel();
    panel->ChangeContractByText(L"rb2701");
    EXPECT_TRUE(panel->ProcessCommand(24, Json::Value()));
    EXPECT_EQ(Api().PriceInput().GetCurData(), L"5");
    EXPECT_TRUE(panel->ProcessCommand(4, Json::Value()));
    EXPECT_EQ(Api().PriceInput().GetCurData(), L"1");
    Api().SetOverPriceLevel(0);
    for (int i = 0; i < 4; ++i) panel->ProcessCommand(6, Json::Value());
    EXPECT_EQ(Api().OverPriceInput().GetWindowText(), L"1");
    Api().QuantityInput().SetValue(3);
    panel->ProcessCommand(8, ParseJson(R"({"增减下单数量":5})"));
    EXPECT_EQ(Api().QuantityInput().GetValue(), 1);
    panel->ProcessCommand(7, ParseJson(R"({"动作":7})"));
    EXPECT_EQ(Api().QuantityInput().GetValue(), 2);
    EXPECT_EQ(LogTexts(),
              (std::vector<std::wstring>{L"设置最新价", L"设置对手价", L"设置超1价", L"设置超2价", L"设置超3价",
                                         L"设置超1价", L"减少下单数量(1)", L"增加下单数量(2)"}));
    // Steps at the int limits neither wrap round nor go below 1.
    panel->ProcessCommand(7, ParseJson(R"({"增减下单数量":2147483647})"));
    EXPECT_GT(Api().QuantityInput().GetValue(), 2);
    panel->ProcessCommand(8, ParseJson(R"({"增减下单数量":-2147483648})"));
    EXPECT_GT(Api().QuantityInput().GetValue(), 2);
    Api().QuantityInput().SetValue(2);
    panel->ProcessCommand(8, ParseJson(R"({"增减下单数量":2147483647})"));
    EXPECT_EQ(Api().QuantityInput().GetValue(), 1);

    // A price type without over-price refuses the cycle and logs nothing.
    Api().PriceInput().SetWindowText(L"涨停价");
    const int lines = Api().OperationLog().GetCount();
    EXPECT_TRUE(panel->ProcessCommand(6, Json::Value()));
    EXPECT_EQ(responder.Questions().back().text, L"只有当价格为“对手价”，“挂单价”，“最新价”时可以设置超价。");
    EXPECT_EQ(Api().OperationLog().GetCount(), lines);
}

TEST_F(DispatcherTest, ActivationTogglesEditModeAndFocus)
{
    OpenPanel();
    EXPECT_TRUE(panel->ProcessCommand(3, Json::Value()));
    EXPECT_EQ(panel->GetEditMode(), 1);
    EXPECT_EQ(::GetParent(::GetFocus()), Api().QuantityInput().m_hWnd);
    EXPECT_EQ(LogTexts(), std::vector<std::wstring>{L"激活数量"});
    // In edit mode the keys go to the focused input, the activation key too.
    EXPECT_FALSE(panel->ProcessCommand(3, Json::Value()));
}

TEST_F(DispatcherTest, TradingKeysLogAndRunTheirOperations)
{
    OpenPanel();
    panel->ChangeContractByText(L"rb2701");
    Run("connect off");
    const int before = Api().OperationLog().GetCount();
    EXPECT_TRUE(panel->ProcessCommand(16, ParseJson(R"({"买卖":48,"开平":48})")));
    EXPECT_EQ(Api().OperationLog().GetCount(), before);  // dropped without a line
    // Option keys need no connection: the switch happens.
    panel->ChangeContractByText(L"m2705-C-2900");
    EXPECT_TRUE(panel->ProcessCommand(9, Json::Value()));
    EXPECT_EQ(Api().ContractSelector().GetWindowText(), L"m2705-P-2900");
    Run("connect on");
    panel->ChangeContractByText(L"rb2701");
    EXPECT_TRUE(panel->ProcessCommand(16, ParseJson(R"({"买卖":48,"开平":48})")));
    EXPECT_EQ(host->GetModel().exchange.Orders().size(), 1u);
    EXPECT_TRUE(panel->ProcessCommand(18, Json::Value()));
    const std::vector<std::wstring> texts = LogTexts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], L"发出报单(无需确认)");
    EXPECT_EQ(texts.back(), L"撤最近一条可撤委托");
}

}  // namespace
