// Orders and stored settings under faults: a responder that acts on the
// terminal while a question is open, as a person or another window could,
// and host reads that fail once.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "integration_fixture.h"
#include "util/text_codec.h"
#include "window_driver.h"

using Zenro::Utility::GetJsonString;
using Zenro::Utility::WideToUtf8;

namespace {

using namespace ZrtTest;

// Runs an action on the terminal when a question with the caption comes, then
// lets the terminal's responder answer it.
class ActingResponder : public IModalResponder {
public:
    ActingResponder(IModalResponder& inner, std::wstring caption, std::function<void()> action)
        : m_inner(inner), m_caption(std::move(caption)), m_action(std::move(action))
    {
    }
    int MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) override
    {
        if (caption == m_caption && m_action) {
            auto action = std::move(m_action);
            m_action = nullptr;
            action();
            m_acted = true;
        }
        return m_inner.MessageBox(owner, text, caption, style);
    }
    UINT TrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner) override
    {
        return m_inner.TrackPopupMenu(menu, flags, x, y, owner);
    }
    bool Acted() const { return m_acted; }

private:
    IModalResponder& m_inner;
    std::wstring m_caption;
    std::function<void()> m_action;
    bool m_acted = false;
};

class OrderSafetyTest : public IntegrationTest {
protected:
    // Logs in F1 and F2, binds a key and opens the panel on rb2701. The binding reads as Ctrl (控制键
    // 2) with virtual key 112, which is VK_F1, the key SendWhileAsked presses. The order is built
    // for F1, as the tests below check.
    void OpenOnTwoAccounts()
    {
        Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1}
login {"EAccountID":{"67":"8","AccountID":"F2"},"kind":1}
config 公共参数键盘下单设置 {"下单快捷键":[{"控制键":2,"快捷键":112,"动作":15,"买卖":48,"开平":48}]})");
        instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
        HWND panel = SelectInPanel(L"rb2701");
        ASSERT_NE(panel, nullptr);
    }
    // Ctrl+F1 with the action run while the order's question is open, answered
    // yes; whether the question came and the action ran.
    bool SendWhileAsked(const char* lines)
    {
        const std::string scenario = lines;
        return SendWhileAsked([this, scenario] { Run(scenario); });
    }
    bool SendWhileAsked(std::function<void()> action)
    {
        ActingResponder acting(*responder, L"下单确认", std::move(action));
        ScopedModalResponder scoped(&acting);
        Run("answer yes");
        SetModifiers(true, false);
        Key(WM_KEYDOWN, VK_F1);
        Key(WM_KEYUP, VK_F1);
        SetModifiers(false, false);
        return acting.Acted();
    }
    std::string AccountOfOrder(size_t i)
    {
        const auto& orders = host->GetModel().exchange.Orders();
        return i < orders.size() ? GetJsonString(orders[i].account, L"AccountID", L"") == L"F1" ? "F1" : "other"
                                 : "none";
    }
};

TEST_F(OrderSafetyTest, TheConfirmedOrderGoesOnTheAccountItWasBuiltFor)
{
    OpenOnTwoAccounts();
    ASSERT_TRUE(SendWhileAsked(R"(account {"67":"8","AccountID":"F2"})"));
    ASSERT_EQ(GetJsonString(host->GetModel().exchange.CurrentAccount()["EAccountID"], L"AccountID", L""), L"F2");
    ASSERT_EQ(Orders(), 1u);
    EXPECT_EQ(AccountOfOrder(0), "F1");
}

// A yes is not enough once the account has gone: no order may reach the exchange, and the journal
// must say why.
TEST_F(OrderSafetyTest, AnAccountLoggedOutDuringTheQuestionSendsNothing)
{
    OpenOnTwoAccounts();
    SendWhileAsked(R"(logout {"67":"8","AccountID":"F1"})");
    EXPECT_EQ(Orders(), 0u);
    EXPECT_NE(journal.str().find("下单账号已不在登录状态，委托未发出。"), std::string::npos);
}

// The panel's own cancel question comes before the order control's: an
// account switched or logged out while it is open must not take the cancel.
class CancelSafetyTest : public OrderSafetyTest {
protected:
    void OpenWithAnOrderOnF1()
    {
        Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1}
login {"EAccountID":{"67":"8","AccountID":"F2"},"kind":1}
order {"54":"SHFE","63":"rb2701","112":"0","117":"0","119":"1","129":"3400","130":"1","account":{"67":"8","AccountID":"F1"}}
config 公共参数键盘下单设置 {"下单快捷键":[{"控制键":2,"快捷键":113,"动作":17}]})");
        instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
        ASSERT_NE(SelectInPanel(L"rb2701"), nullptr);
        ASSERT_EQ(OrderStatus(), L"pending");
    }
    // Ctrl+F2 (cancel all) with the scenario lines run while the panel's
    // question is open, answered yes; whether the question came and the lines ran.
    bool CancelWhileAsked(const std::string& lines)
    {
        ActingResponder acting(*responder, L"提示", [this, lines] { Run(lines); });
        ScopedModalResponder scoped(&acting);
        Run("answer yes");
        SetModifiers(true, false);
        Key(WM_KEYDOWN, VK_F2);
        Key(WM_KEYUP, VK_F2);
        SetModifiers(false, false);
        return acting.Acted();
    }
    std::wstring OrderStatus() { return host->GetModel().exchange.Orders().front().status.Word(); }
};

TEST_F(CancelSafetyTest, TheConfirmedCancelGoesOnTheAccountTheOrdersWereChosenFor)
{
    OpenWithAnOrderOnF1();
    ASSERT_TRUE(CancelWhileAsked(R"(account {"67":"8","AccountID":"F2"})"));
    ASSERT_EQ(GetJsonString(host->GetModel().exchange.CurrentAccount()["EAccountID"], L"AccountID", L""), L"F2");
    EXPECT_EQ(OrderStatus(), L"cancelled");
    EXPECT_EQ(journal.str().find("部分委托撤单失败"), std::string::npos);
}

TEST_F(CancelSafetyTest, AnAccountLoggedOutDuringTheCancelQuestionCancelsNothing)
{
    OpenWithAnOrderOnF1();
    ASSERT_TRUE(CancelWhileAsked(R"(logout {"67":"8","AccountID":"F1"})"));
    EXPECT_EQ(OrderStatus(), L"pending");
    EXPECT_NE(journal.str().find("下单账号已不在登录状态，委托未发出。"), std::string::npos);
}

// The panel's size question about an order beyond the openable lots comes
// before the order control's action too: what was asked about goes on the
// account it was asked on, or not at all.
TEST_F(OrderSafetyTest, AnOrderAskedAboutForItsSizeGoesOnTheAccountItWasAskedOn)
{
    const struct {
        const char* during;
        size_t orders;
        const char* account;
    } kCases[] = {
        {R"(account {"67":"8","AccountID":"F2"})", 1, "F1"},
        {R"(logout {"67":"8","AccountID":"F1"})", 0, "none"},
    };
    for (const auto& c : kCases) {
        TearDown();
        SetUp();
        Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1,"funds":100000}
login {"EAccountID":{"67":"8","AccountID":"F2"},"kind":1}
config 公共参数键盘下单设置 {"下单快捷键":[{"控制键":2,"快捷键":112,"动作":16,"买卖":48,"开平":48}]})");
        instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
        HWND panel = SelectInPanel(L"rb2701");
        ASSERT_NE(panel, nullptr);
        ::SetWindowTextW(::GetDlgItem(::GetDlgItem(panel, 11071), 11072), L"300");
        // The openable lots arrive as the host's later answer.
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
        const std::string lines = c.during;
        ActingResponder acting(*responder, L"提示", [this, lines] { Run(lines); });
        ScopedModalResponder scoped(&acting);
        Run("answer yes");
        SetModifiers(true, false);
        Key(WM_KEYDOWN, VK_F1);
        Key(WM_KEYUP, VK_F1);
        SetModifiers(false, false);
        ASSERT_TRUE(acting.Acted()) << c.during;
        EXPECT_NE(journal.str().find("数量 300 超过可开"), std::string::npos) << c.during;
        EXPECT_EQ(Orders(), c.orders) << c.during;
        EXPECT_EQ(AccountOfOrder(0), c.account) << c.during;
    }
}

}  // namespace

TEST_F(OrderSafetyTest, ClosingTheModeDuringTheQuestionWaitsForTheAnswer)
{
    OpenOnTwoAccounts();
    // Executing the instruction a second time switches the mode off. With the question open the
    // panel is inside a handler, so CloseKeyboardOrderMode just marks the close as pending and it
    // is carried out after the handler returns.
    SendWhileAsked([this] { instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value()); });
    EXPECT_EQ(Orders(), 1u);  // the answer was yes
    const std::string log = journal.str();
    const size_t insert = log.find(R"({"ev":"order")");
    const size_t closed = log.find("关闭键盘下单模式");
    // This check must come before the comparison: npos is the largest size_t, so a missing close
    // line would make any order position look earlier. A missing order line needs no check, as
    // npos is then not less than closed.
    ASSERT_NE(closed, std::string::npos);
    EXPECT_LT(insert, closed) << log;
    EXPECT_FALSE(Key(WM_KEYDOWN, VK_F1));  // the mode is off
}

TEST_F(OrderSafetyTest, StoppingTheModuleDuringTheQuestionWaitsForTheAnswer)
{
    OpenOnTwoAccounts();
    // A host that lets go of a stopped module's windows leaves the module the
    // panel's last holder: the clean-up must not delete it under its question.
    ASSERT_TRUE(SendWhileAsked([this] {
        module->component->Stop();
        host->GetModel().activities.clear();
    }));
    // The stop ran: the tools service is gone.
    EXPECT_TRUE(host->Api().GetService(L"Zenro.Platform.Service.ZenroTools", 1).IsEmpty());
    EXPECT_EQ(Orders(), 1u);
}

namespace {

using namespace ZrtTest;

using StoredSettingsTest = IntegrationTest;

std::wstring StoredText(Zenro::Terminal::TerminalHost& host, const wchar_t* key)
{
    std::wstring text;
    host.GetModel().settings.Text(key, text);
    return text;
}

TEST_F(StoredSettingsTest, AReadThatFailsOnceOverwritesNothing)
{
    Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1}
config "" {"键盘数量":"4,8","快捷数量":"1","显示快捷数量":true})");
    host->GetModel().settings.SetText(L"KeyOrderPos", L"40,60,0,0");
    // The trader's two records are there; this once the host cannot read them.
    host->GetModel().canned.Set("ZRTConfig.GetJsonSetting:", Json::Value());
    host->GetModel().canned.Set("ZRTEngine.ReadText:KeyOrderPos", Json::Value());
    instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
    ASSERT_NE(WindowDriver::FindPanel(), nullptr);
    EXPECT_GT(host->GetModel().canned.Uses("ZRTConfig.GetJsonSetting:"), 0);
    EXPECT_GT(host->GetModel().canned.Uses("ZRTEngine.ReadText:KeyOrderPos"), 0);
    instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());  // closes, saving the position
    ASSERT_EQ(WindowDriver::FindPanel(), nullptr);
    EXPECT_EQ(journal.str().find(R"("ev":"config-write")"), std::string::npos);
    EXPECT_EQ(host->GetModel().settings.Record(L"")["键盘数量"].asString(), "4,8");
    EXPECT_EQ(StoredText(*host, L"KeyOrderPos"), L"40,60,0,0");
}

TEST_F(StoredSettingsTest, APositionOffEveryScreenIsNotRestored)
{
    Run(R"(login {"EAccountID":{"67":"8","AccountID":"F1"},"kind":1})");
    // "-417,0,1,785" has the panel's size and one pixel of its title on the screen.
    for (const wchar_t* saved : {L"5000,5000,5418,5785", L"2147483400,22,-2147483478,807", L"-417,0,1,785"}) {
        host->GetModel().settings.SetText(L"KeyOrderPos", saved);
        instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
        HWND panel = WindowDriver::FindPanel();
        ASSERT_NE(panel, nullptr);
        RECT rect;
        ::GetWindowRect(panel, &rect);
        const RECT title{rect.left, rect.top, rect.right, rect.top + 16};
        EXPECT_NE(::MonitorFromRect(&title, MONITOR_DEFAULTTONULL), nullptr);
        // Enough of the title strip to see and drag the panel by.
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        ::GetMonitorInfoW(::MonitorFromRect(&title, MONITOR_DEFAULTTONEAREST), &monitor);
        RECT shown{};
        ::IntersectRect(&shown, &title, &monitor.rcWork);
        EXPECT_GE(shown.right - shown.left, 100) << WideToUtf8(saved);
        EXPECT_EQ(shown.bottom - shown.top, 16) << WideToUtf8(saved);
        instructions->Execute(L"OpenShortcutTrade", Json::Value(), Json::Value());
        EXPECT_NE(StoredText(*host, L"KeyOrderPos"), saved);  // the usable position is kept instead
    }
}

}  // namespace
