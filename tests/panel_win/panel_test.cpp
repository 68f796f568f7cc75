/*
 * Drives a real panel window against the fake host and reads the results back from its controls,
 * the host's journal and the subscriber counts. The tests open the panel through the fixture, act
 * on it with window messages, host broadcasts or direct calls, and pump the loop where the effect
 * arrives later. They cover the two edit modes, the keyboard in the inputs, the exchange of
 * messages with host and owner, the operation log and the figures shown for a contract. State set
 * before OpenPanel is what the panel finds when it opens; state set afterwards has to reach it by
 * a message or a call.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "host/platform_messages.h"
#include "hxctrls/msg_receiver.h"
#include "kernel/service_getters.h"
#include "panel_fixture.h"
#include "screenshot.h"
#include "util/json_read.h"
#include "support/fake_host.h"
#include "util/text_codec.h"

namespace {

using ZrtTest::ParseJson;

// Looks at the window's own flag. An enabled child inside a disabled parent still counts as
// enabled, so callers pass the container or the edit they mean.
bool Enabled(HWND hwnd)
{
    return ::IsWindowEnabled(hwnd) != FALSE;
}

// Presses at the middle of the segment, in client coordinates. SendMessage returns after the
// handler has run, so the caller can check the new mode at once. A segment from 40 to 80 is
// pressed at x = 60.
void ClickAt(CWnd& wnd, const RECT& segment)
{
    const int x = (segment.left + segment.right) / 2, y = (segment.top + segment.bottom) / 2;
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}

TEST_F(PanelTest, StartsInHotKeyModeAndTheEditSegmentEnablesTheInputs)
{
    OpenPanel();
    EXPECT_EQ(panel->GetEditMode(), 0);
    // The price edit is a child of the price input and not of the panel, so for its id the input's
    // own window is taken instead of looking up a panel item.
    for (int id : {IDC_CONTRACT_SELECTOR, IDC_QUANTITY_INPUT, IDC_PRICE_EDIT})
        EXPECT_FALSE(Enabled(id == IDC_PRICE_EDIT ? Api().PriceInput().m_hWnd : Item(id))) << id;
    EXPECT_FALSE(Enabled(Api().OverPriceInput().m_hWnd));

    panel->SendMessage(WM_PAINT);  // records the indicator's two segments
    // The segments are measured while painting. Stopping here when the rectangle is empty keeps
    // the click below from landing at a meaningless point.
    ASSERT_GT(Api().EditSegment().right, Api().EditSegment().left);
    EXPECT_EQ(Api().HotKeySegment().right, Api().EditSegment().left);
    ClickAt(*panel, Api().EditSegment());
    EXPECT_EQ(panel->GetEditMode(), 1);
    EXPECT_TRUE(Enabled(Item(IDC_CONTRACT_SELECTOR)));
    EXPECT_TRUE(Enabled(Api().QuantityInput().m_hWnd));
    EXPECT_TRUE(Enabled(Api().PriceInput().m_hWnd));
    // The price input shows the default type, 对手价, from the start.
    EXPECT_EQ(Api().PriceInput().GetCurData(), L"1");
    EXPECT_TRUE(Enabled(Api().OverPriceInput().m_hWnd));

    // The rows alternate between types that take an over-price level and types that do not (市价 and
    // 跌停价). Each step therefore has to switch the input over, and returning to a priced type has
    // to bring level 1 back in place of 0.
    const struct {
        const wchar_t* code;
        bool overPrice;
        const wchar_t* level;
    } kTypes[] = {{L"1", true, L"1"}, {L"6", false, L"0"}, {L"4", true, L"1"}, {L"e", false, L"0"}, {L"5", true, L"1"}};
    // Puts in a list with the five codes used above, so the test does not depend on which types a
    // contract offers.
    Api().PriceInput().ResetStrings(
        {{L"对手价", L"1"}, {L"挂单价", L"4"}, {L"最新价", L"5"}, {L"市价", L"6"}, {L"跌停价", L"e"}});
    for (const auto& t : kTypes) {
        Api().PriceInput().SetSelByItemData(t.code);
        // The item is chosen by code, so the test sends the message of a choice itself; the panel
        // reacts to that message.
        panel->SendMessage(kPriceTypeChosenMessage, reinterpret_cast<WPARAM>(Api().PriceInput().m_hWnd));
        EXPECT_EQ(Enabled(Api().OverPriceInput().m_hWnd), t.overPrice) << static_cast<char>(t.code[0]);
        EXPECT_EQ(Api().OverPriceInput().GetWindowText(), t.level) << static_cast<char>(t.code[0]);
    }

    // Going back has to disable the inputs again, which shows that the mode works in both
    // directions.
    ClickAt(*panel, Api().HotKeySegment());
    EXPECT_EQ(panel->GetEditMode(), 0);
    EXPECT_FALSE(Enabled(Api().QuantityInput().m_hWnd));
}

TEST_F(PanelTest, NoCentreKeepsAPanelWhoseWindowWentWithItsOwner)
{
    // The count before opening is kept as the base, since the centre may already have other
    // subscribers for this message.
    const int before = host->Normal().SubscriberCount(58007019);
    OpenPanel();
    EXPECT_EQ(host->Normal().SubscriberCount(58007019), before + 1);
    // Destroyed as an owner's destruction destroys it, not through DestroyWindow().
    ::DestroyWindow(panel->m_hWnd);
    // Back at the base: the panel's entry must go together with its window, or the centre would
    // later call a receiver whose window no longer exists.
    EXPECT_EQ(host->Normal().SubscriberCount(58007019), before);
    EXPECT_EQ(host->HighPerformance().SubscriberCount(Zenro::PlatformMessage::kQuoteChanged), 0);

    // A receiver that is deleted withdraws what it still has subscribed.
    {
        Zenro::Kernel::MsgReceiver receiver;
        // An id with no other subscriber, so the count goes from 1 to 0 when the receiver leaves
        // the block.
        receiver.Subscribe(4242);
        EXPECT_EQ(host->Normal().SubscriberCount(4242), 1);
    }
    EXPECT_EQ(host->Normal().SubscriberCount(4242), 0);
}

TEST_F(PanelTest, TabWalksTheFourInputsBothWays)
{
    OpenPanel();
    panel->SetEditMode(1);
    Api().PriceInput().SetAvailable(true);
    // The mode is set a second time because the price input was made available in between, and the
    // mode decides which inputs are enabled.
    panel->SetEditMode(1);
    HWND selectorEdit = Api().ContractSelector().GetEditHwnd();
    // These are the edits inside the input containers, since the focus has to land where the
    // trader types and not on the container.
    const HWND order[] = {selectorEdit, ::GetDlgItem(Api().QuantityInput().m_hWnd, IDC_QUANTITY_EDIT),
                          ::GetDlgItem(Api().PriceInput().m_hWnd, IDC_PRICE_EDIT),
                          ::GetDlgItem(Api().OverPriceInput().m_hWnd, IDC_OVER_PRICE_EDIT)};
    // Enabled directly, so that the fourth stop of the walk does not depend on the chosen price
    // type.
    Api().OverPriceInput().EnableWindow(TRUE);
    ::SetFocus(order[0]);
    // An all-zero table means that no key is down. It replaces the thread's key state, so a Shift
    // held on the machine cannot turn the walk around.
    BYTE state[256] = {};
    ::SetKeyboardState(state);
    for (int step = 1; step <= 4; ++step) {
        EXPECT_EQ(panel->OnTabKey(VK_TAB), 1);
        // The index wraps: steps 1 to 3 reach quantity, price and over-price, and step 4 gives 4 %
        // 4 = 0, the selector again.
        EXPECT_EQ(::GetFocus(), order[step % 4]) << step;
    }
    // The high bit marks a key as held down, which turns Tab into Shift+Tab.
    state[VK_SHIFT] = 0x80;
    ::SetKeyboardState(state);
    EXPECT_EQ(panel->OnTabKey(VK_TAB), 1);
    EXPECT_EQ(::GetFocus(), order[3]);  // Shift+Tab from the selector
    state[VK_SHIFT] = 0;
    ::SetKeyboardState(state);
    ::SetFocus(Item(IDC_SHORTCUT_LIST));
    // The list is outside the walk, so the panel returns 0 and leaves the key alone.
    EXPECT_EQ(panel->OnTabKey(VK_TAB), 0);
    EXPECT_EQ(panel->OnTabKey('A'), 0);
}

TEST_F(PanelTest, EnterStopsInTheInputsButNotInTheOverPrice)
{
    OpenPanel();
    panel->SetEditMode(1);
    // The last case needs the over-price edit to take the focus and the key.
    Api().OverPriceInput().EnableWindow(TRUE);
    const struct {
        HWND edit;
        // How many times Enter may reach the panel as OK.
        int oks;
    } kCases[] = {
        {::GetDlgItem(Api().QuantityInput().m_hWnd, IDC_QUANTITY_EDIT), 0},
        {::GetDlgItem(Api().PriceInput().m_hWnd, IDC_PRICE_EDIT), 0},
        {Api().ContractSelector().GetEditHwnd(), 0},
        {::GetDlgItem(Api().OverPriceInput().m_hWnd, IDC_OVER_PRICE_EDIT), 1},
    };
    for (const auto& c : kCases) {
        panel->oks = 0;
        ::SetFocus(c.edit);
        MSG msg = {c.edit, WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
        // Follows a normal message loop: a message that the panel takes is not dispatched any
        // further. That is how Enter ends in the first three edits.
        if (!panel->PreTansMsg(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        Pump();
        EXPECT_EQ(panel->oks, c.oks);
    }
}

TEST_F(PanelTest, StateQueryAnswersTheOwnersModeAndTheCloseButtonAsksTheOwner)
{
    // The text stops before the closing brace, so the journal line may have further members after
    // the id.
    const char* const kHidden = R"({"ev":"broadcast","data":{"State":"Hide"},"id":10000011)";
    const char* const kShown = R"({"ev":"broadcast","data":{"State":"Show"},"id":10000011)";
    OpenPanel();
    host->Normal().Send(10000856, Json::Value(), nullptr);
    EXPECT_NE(journal.str().find(kHidden), std::string::npos) << journal.str();
    owner.keyboardOrderMode = true;
    host->Normal().Send(10000856, Json::Value(), nullptr);
    EXPECT_NE(journal.str().find(kShown), std::string::npos) << journal.str();
    // The button only asks: closing the mode, and the panel with it, is the
    // owner's, after the button's handler has returned.
    ::SendMessageW(Item(IDC_CLOSE_BUTTON), BM_CLICK, 0, 0);
    EXPECT_EQ(owner.closeRequests, 1);
    EXPECT_TRUE(::IsWindow(panel->m_hWnd));
    // A "Hide" answer is already in the journal from the first query. Searching from this length
    // on makes sure that the later answer is the one found.
    const size_t before = journal.str().size();
    host->Normal().Send(10000856, Json::Value(), nullptr);
    EXPECT_NE(journal.str().find(kHidden, before), std::string::npos) << journal.str().substr(before);
}

TEST_F(PanelTest, UserConfigurationReloadsTheTableAnAnnouncementOnlyTheList)
{
    Run(R"(config 公共参数键盘下单设置 {"下单快捷键":[{"控制键":2,"快捷键":112,"动作":16,"买卖":48,"开平":48}]})");
    OpenPanel();
    ASSERT_EQ(Api().ShortcutList().GetItemCount(), 1);
    EXPECT_EQ(Api().ShortcutList().GetItemText(0), L"Ctrl+F1 买 开仓 报单无需确认");
    // The host's parameter dialog (the config command) changes the user
    // configuration: the list and the table both follow.
    Run(R"(config 公共参数键盘下单设置 {"下单快捷键":[{"控制键":0,"快捷键":113,"动作":21},{"控制键":0,"快捷键":114,"动作":17}]})");
    ASSERT_EQ(Api().ShortcutList().GetItemCount(), 2);
    EXPECT_EQ(Api().ShortcutList().GetItemText(0), L"F2 一键平仓");
    // Another window's announcement alone refreshes the list; the table stays.
    Json::Value option;
    // Written straight into the host's model, which changes the record without the config command.
    // The message that follows is then the single thing the panel hears of it.
    host->GetModel().settings.SetRecord(
        L"公共参数键盘下单设置",
        ParseJson(R"({"下单快捷键":[{"控制键":0,"快捷键":115,"动作":16,"买卖":48,"开平":48}]})"));
    host->Normal().Send(58007019, ParseJson(R"({"Key":"公共参数键盘下单设置"})"), nullptr);
    ASSERT_EQ(Api().ShortcutList().GetItemCount(), 1);
    // The table still knows F2 (113) as 21 from the configuration before, and F4 (115) is unknown
    // and gives 0, although the list already shows the new row.
    EXPECT_EQ(owner.shortcutManager->GetCommandForKey(113, 0, option), 21);
    EXPECT_EQ(owner.shortcutManager->GetCommandForKey(115, 0, option), 0);
}

TEST_F(PanelTest, ThousandLogLinesNewestFirstThenCleared)
{
    OpenPanel();
    for (int i = 0; i < 1000; ++i) panel->AddOperationLog(L"第" + std::to_wstring(i) + L"行");
    EXPECT_EQ(Api().OperationLog().GetCount(), 1000);
    const std::wstring top = Api().OperationLog().GetText(0);
    // The first eight characters are the time as HH:MM:SS, then comes a blank and the text. Index
    // 0 is the newest line, number 999.
    EXPECT_EQ(top.substr(8), L" 第999行");
    EXPECT_EQ(top[2], L':');
    EXPECT_EQ(top[5], L':');
    // Read by messages as any list box of strings; out of range is an error.
    HWND log = Item(IDC_OPERATION_LOG);
    // Index 999 is the oldest line: 8 characters of time, 1 blank and the 3 of "第0行" make 12.
    EXPECT_EQ(::SendMessageW(log, LB_GETTEXTLEN, 999, 0), 12);
    wchar_t text[32] = {};
    EXPECT_EQ(::SendMessageW(log, LB_GETTEXT, 999, reinterpret_cast<LPARAM>(text)), 12);
    EXPECT_EQ(std::wstring(text).substr(8), L" 第0行");
    EXPECT_EQ(::SendMessageW(log, LB_GETTEXTLEN, 1000, 0), LB_ERR);
    EXPECT_EQ(::SendMessageW(log, LB_GETTEXT, 1000, reinterpret_cast<LPARAM>(text)), LB_ERR);
    // A selected line and a view scrolled down stay on the lines they showed.
    ::SendMessageW(log, LB_SETCURSEL, 5, 0);
    ::SendMessageW(log, LB_SETTOPINDEX, 3, 0);
    // The new line goes in on top and moves the others down by one, so the selection has to go
    // from 5 to 6 and the top from 3 to 4 to stay on the same text.
    const std::wstring selected = Api().OperationLog().GetText(5);
    panel->AddOperationLog(L"新行");
    EXPECT_EQ(Api().OperationLog().GetText(::SendMessageW(log, LB_GETCURSEL, 0, 0)), selected);
    EXPECT_EQ(::SendMessageW(log, LB_GETTOPINDEX, 0, 0), 4);
    ::SendMessageW(Item(IDC_CLEAR_LOG_BUTTON), BM_CLICK, 0, 0);
    EXPECT_EQ(Api().OperationLog().GetCount(), 0);
    EXPECT_EQ(Api().OperationLog().LineCount(), 0u);
}

TEST_F(PanelTest, QuotePositionsPendingAndMarginShowTheContract)
{
    Run(R"(quote rb2701 {"last":3500,"bid":3499,"ask":3501,"preSettle":3480,"preClose":3478}
position {"code":"rb2701","direction":"0","quantity":3,"price":3480}
order {"54":"SHFE","63":"rb2701","112":"0","117":"0","119":"1","129":"3490","130":"2","41":"3","42":"1"})");
    OpenPanel();
    // Until the contract change arrives with its own step, choose it through the base.
    auto contracts = Zenro::Kernel::GetZRTContract();
    const Json::Value record = contracts->FindContract(panel->m_account, L"rb2701");
    // The key is built from the record found for the panel's account. The remaining steps depend
    // on this contract, so the test stops if the change is refused.
    ASSERT_TRUE(panel->OnChangeStock(contracts->GetStockKey(panel->m_account, record), Json::Value(), false));
    panel->QueryMarginRate();
    panel->UpdatePendingOrders();
    panel->UpdateQuoteDisplay();
    panel->UpdateMaxOpenCaptions();
    Pump();
    EXPECT_EQ(Api().BidLabel().GetShownText(), L"买 3499");
    // The change is measured against the previous settlement: (3500 - 3480) / 3480 = 0.57%.
    // Against the previous close of 3478 it would be 0.63%.
    EXPECT_EQ(Api().LastLabel().GetShownText(), L"最新 3500 0.57%");
    EXPECT_EQ(Api().LastLabel().GetColorText(1), RGB(204, 36, 34));
    EXPECT_EQ(Api().LongLabel().GetShownText(), L"持买 3 +600.00");  // (3500 - 3480) x 3 x 10
    EXPECT_EQ(Api().ShortLabel().GetShownText(), L"持卖 -- --");
    EXPECT_EQ(Api().PendingBuyLabel().GetLineText(0), L"挂买 2");
    EXPECT_EQ(Api().PendingSellLabel().GetLineText(0), L"挂卖 --");
    // Compared by its beginning alone, because the number after it depends on the account's funds.
    EXPECT_EQ(Api().BuyOpenLabel().GetLineText(0).rfind(L"买开≤", 0), 0u);
    EXPECT_EQ(Api().MarginLabel().GetLineText(0), L"每手保证金约：3500");  // 3500 x 10 x 0.1

    // What a person sees, saved under build/. Wine puts what was painted on the
    // screen once it processes messages again.
    panel->ShowWindow(SW_SHOW);
    ::RedrawWindow(panel->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    ::Sleep(200);
    Pump();
    EXPECT_TRUE(SaveScreenshot(ZRT_BUILD_DIR L"/panel.png"));
}

}  // namespace
