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
        // The log keeps its newest line at index 0, so counting down gives the order in which
        // things happened. Nine characters are cut for the time, and a shorter line would make
        // substr throw.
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
    // In edit mode every key but the field activations goes on to the input.
    panel->SetEditMode(1);
    for (int32_t command = 4; command <= 26; ++command)
        EXPECT_FALSE(panel->ProcessCommand(command, Json::Value())) << command;
    for (int32_t command = 1; command <= 3; ++command)
        EXPECT_TRUE(panel->ProcessCommand(command, Json::Value())) << command;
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
}

// In edit mode another field's key moves the activation there, the active
// field's key and Esc in an input leave edit mode and give the focus back.
TEST_F(DispatcherTest, EditModeIsLeftByTheActiveFieldsKeyOrEsc)
{
    constexpr int kEsc = 0;
    const struct {
        int32_t first;
        bool overPrice;  // the focus moved on to the over-price input
        int then;        // an activation, or Esc
        int editMode;
        int focusedField;  // the activation whose field holds the focus, 0 for none of them
        const wchar_t* line;
    } kCases[] = {
        {3, false, 3, 0, 0, L"取消激活数量"},    {2, false, 2, 0, 0, L"取消激活价格"},
        {1, false, 1, 0, 0, L"取消激活合约"},    {3, false, 2, 1, 2, L"激活价格"},
        {2, false, 1, 1, 1, L"激活合约"},        {1, false, 3, 1, 3, L"激活数量"},
        {3, false, kEsc, 0, 0, L"取消激活数量"}, {2, false, kEsc, 0, 0, L"取消激活价格"},
        {1, false, kEsc, 0, 0, L"取消激活合约"}, {2, true, kEsc, 0, 0, L"取消激活价格"},
        {2, true, 2, 1, 2, L"激活价格"},  // the over-price input is not the price's edit
    };
    OpenPanel();
    panel->ChangeContractByText(L"rb2701");
    const HWND fields[] = {nullptr, Api().ContractSelector().m_hWnd, Api().PriceInput().m_hWnd,
                           Api().QuantityInput().m_hWnd};
    for (const auto& c : kCases) {
        const std::string label =
            std::to_string(c.first) + (c.overPrice ? " over-price " : " ") + std::to_string(c.then);
        ASSERT_TRUE(panel->ProcessCommand(c.first, Json::Value())) << label;
        if (c.overPrice) {
            ASSERT_TRUE(::IsWindowEnabled(Api().OverPriceInput().m_hWnd)) << label;
            Api().OverPriceInput().Edit().SetFocus();
        }
        if (c.then == kEsc) {
            MSG msg = {::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1, 0, {0, 0}};
            EXPECT_TRUE(panel->PreTansMsg(&msg)) << label;
        } else {
            EXPECT_TRUE(panel->ProcessCommand(c.then, Json::Value())) << label;
        }
        EXPECT_EQ(panel->GetEditMode(), c.editMode) << label;
        const HWND focus = ::GetFocus();
        for (int field = 1; field <= 3; ++field)
            EXPECT_EQ(focus != nullptr && ::GetParent(focus) == fields[field], field == c.focusedField)
                << label << " field " << field;
        EXPECT_EQ(::IsWindowEnabled(Api().QuantityInput().m_hWnd) != FALSE, c.editMode != 0) << label;
        EXPECT_EQ(LogTexts().back(), c.line) << label;
        panel->SetEditMode(0);
    }
    // With the selector's list open Esc closes the list first.
    ASSERT_TRUE(panel->ProcessCommand(1, Json::Value()));
    Api().ContractSelector().SendMessage(CB_SHOWDROPDOWN, TRUE);
    ASSERT_NE(Api().ContractSelector().SendMessage(CB_GETDROPPEDSTATE), 0);
    MSG esc = {::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1, 0, {0, 0}};
    if (!panel->PreTansMsg(&esc)) {
        ::TranslateMessage(&esc);
        ::DispatchMessageW(&esc);
    }
    Pump();
    EXPECT_EQ(Api().ContractSelector().SendMessage(CB_GETDROPPEDSTATE), 0);
    EXPECT_EQ(panel->GetEditMode(), 1);
    esc.hwnd = ::GetFocus();
    EXPECT_TRUE(panel->PreTansMsg(&esc));
    EXPECT_EQ(panel->GetEditMode(), 0);
    // Esc in hot-key mode, or outside the inputs, leaves nothing.
    const int lines = Api().OperationLog().GetCount();
    MSG msg = {panel->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1, 0, {0, 0}};
    panel->PreTansMsg(&msg);
    panel->SetEditMode(1);
    ::SetFocus(panel->m_hWnd);
    panel->PreTansMsg(&msg);
    EXPECT_EQ(panel->GetEditMode(), 1);
    EXPECT_EQ(Api().OperationLog().GetCount(), lines);
}

TEST_F(DispatcherTest, TradingKeysLogAndRunTheirOperations)
{
    OpenPanel();
    panel->ChangeContractByText(L"rb2701");
    Run("connect off");
    // Taken after the connection is cut; the key below still returns true, but neither a message
    // line nor an order comes of it.
    const int before = Api().OperationLog().GetCount();
    EXPECT_TRUE(panel->ProcessCommand(16, ParseJson(R"({"买卖":48,"开平":48})")));
    EXPECT_EQ(Api().OperationLog().GetCount(), before);  // dropped without a line
    // Option keys need no connection: the switch happens.
    panel->ChangeContractByText(L"m2705-C-2900");
    // The call m2705-C-2900 turns into the put of the same month and strike, which shows in the
    // selector.
    EXPECT_TRUE(panel->ProcessCommand(9, Json::Value()));
    EXPECT_EQ(Api().ContractSelector().GetWindowText(), L"m2705-P-2900");
    Run("connect on");
    panel->ChangeContractByText(L"rb2701");
    EXPECT_TRUE(panel->ProcessCommand(16, ParseJson(R"({"买卖":48,"开平":48})")));
    EXPECT_EQ(host->GetModel().exchange.Orders().size(), 1u);
    EXPECT_TRUE(panel->ProcessCommand(18, Json::Value()));
    const std::vector<std::wstring> texts = LogTexts();
    // Needed before indexing two from the end, which would run out of range on a shorter log.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], L"发出报单(无需确认)");
    EXPECT_EQ(texts.back(), L"撤最近一条可撤委托");
}

}  // namespace
