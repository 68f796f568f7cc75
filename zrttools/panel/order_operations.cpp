// The order, cancel and position hot keys: each gathers the panel's inputs,
// lets the rules of order_request, cancel_choice and position_checks decide,
// shows their messages and hands the result to the order control.
#include <json/writer.h>

#include <memory>
#include <sstream>

#include "log/log_routines.h"
#include "host/record_members.h"
#include "hxctrls/order_control.h"
#include "hxctrls/zrui.h"
#include "kernel/service_getters.h"
#include "panel/cancel_choice.h"
#include "panel/dlg_shortcut_trade.h"
#include "panel/order_request.h"
#include "panel/position_checks.h"
#include "util/format.h"
#include "util/json_read.h"
#include "util/text_codec.h"
#include "host/panel_values.h"

using Zenro::Keys::kCancelAll;
using Zenro::Utility::FormatString;
using Zenro::Utility::GetJsonInt;
using Zenro::Utility::GetJsonString;
using Zenro::Utility::Utf8ToWide;

using namespace Zenro::RecordMember;

namespace {

using Zenro::Utility::Handle;
namespace ZI = Zenro::Interface;

// Base bits that the order, cancel, close, lock and reverse calls below all pass; the confirm bit
// is added where it is wanted.
constexpr unsigned kOptionWord = 0x10011;
const wchar_t* const kTraceSource = L"键盘下单";

// The hot key's row as compact JSON text, for the trace lines.
std::wstring CompactJson(const Json::Value& value)
{
    // One writer for every trace line (the panel runs on one thread): making
    // the builder and its writer costs more than writing a small row.
    static const std::unique_ptr<Json::StreamWriter> writer = [] {
        Json::StreamWriterBuilder builder;
        // Empty indentation keeps the row on one line, and emitUTF8 writes Chinese names as they
        // are instead of as escapes; Utf8ToWide relies on that encoding.
        builder["indentation"] = "";
        builder["emitUTF8"] = true;
        return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
    }();
    std::ostringstream text;
    writer->write(value, &text);
    return Utf8ToWide(text.str());
}

// Only exactly 1 adds the confirm bit; 0 or 2 gives the base word.
unsigned OptionWord(int confirm)
{
    return confirm == 1 ? (kOptionWord | kOrderOptionConfirm) : kOptionWord;
}

}  // namespace

// Fills the rule's inputs from the panel and shows its verdict. The account kind and the check
// switch go in as functions, so they are asked for only when CheckOrderInputs gets that far: with
// no account the engine is not queried.
bool CDlgShortcutTrade::CheckOrderParameters(const OrderFieldTexts& fields)
{
    OrderCheckInputs in;
    in.account = m_account;
    in.accountKind = [this] { return Zenro::Kernel::GetZRTEngine()->GetAccountKind(m_account); };
    in.checksEnabled = [] { return Zenro::Kernel::GetZRTConfig()->IsOrderCheckEnabled(); };
    in.contract = m_contractInfo;
    in.selectorText = fields.selectorText;
    in.priceText = fields.priceText;
    in.priceType = fields.priceType;
    in.tick = m_priceTick;
    in.decimals = m_priceDecimals;
    in.quantityText = fields.quantityText;
    const OrderCheckResult result = CheckOrderInputs(in);
    if (!result.ok) {
        // The rule picks the window: account failures use the panel's own message, those of code,
        // price or quantity a box owned by this dialog.
        if (result.panelMessage)
            ShowPanelMessage(result.message, L"提示", 0, kInfoBoxStyle);
        else
            ZRUI_MsgBox(m_hWnd, result.message, L"提示", 0, kInfoBoxStyle);
    }
    return result.ok;
}

// The order is fixed: read the inputs, check them, build the request, ask about an oversize, then
// send. True only when the order control answers 0; a failed check, a declined question or another
// answer gives false and requests no refresh.
bool CDlgShortcutTrade::ProcessOrderInsert(const Json::Value& option, int confirm)
{
    AccountLog(14, m_account, FormatString(L"CDlgShortcutTrade::ProcessOrderInsert,iConfirm=%d,vOption", confirm),
               CompactJson(option), kTraceSource);
    // The inputs are read once for the checks and the request: each read is a
    // message to a control.
    OrderFieldTexts fields;
    fields.selectorText = m_contractSelector.GetWindowText();
    fields.priceText = m_priceInput.GetWindowText();
    fields.priceType = m_priceInput.GetCurData();
    fields.quantityText = m_quantityInput.GetWindowText();
    fields.quantity = LeadingInt(fields.quantityText);
    if (!CheckOrderParameters(fields)) {
        AccountLog(1, m_account, L"错误|一键下单参数检查检查失败", L"", L"");
        return false;
    }
    OrderInputs in;
    in.option = option;
    in.contract = m_contractInfo;
    in.priceText = fields.priceText;
    in.priceType = fields.priceType;
    in.overPriceText = m_overPriceInput.GetWindowText();
    in.quantity = fields.quantity;
    in.hedgeFlag = m_hedgeFlag;
    in.tick = m_priceTick;
    in.decimals = m_priceDecimals;
    in.timeCondition = m_timeCondition;
    OrderHost host;
    host.closeOffsetFlag = [](const std::wstring& kind) {
        return Zenro::Kernel::GetZRTConfig()->GetCloseOffsetFlag(kind);
    };
    host.allowsNegativePrice = [](const Json::Value& contract) {
        return Zenro::Kernel::GetZRTContract()->AllowsNegativePrice(contract);
    };
    // Called by OrderPriceText only when a price type is set; a typed price never comes through
    // here.
    host.price = [this](wchar_t direction, const std::wstring& text, const std::wstring& type, int ticks) {
        double price = 0.0;
        GetPrice(direction, text, type, ticks, 1, price, true);
        return price;
    };
    // Built before the question below opens, so contract, price and quantity are those of the
    // moment the key was pressed.
    const Json::Value request = BuildOrderRequest(in, host);
    // What the size question was asked about goes, on the account it was
    // asked on, whatever changes while it is open.
    const Json::Value account = m_orderAccount;
    const std::wstring oversize = OversizeQuestion(GatherOrderSize(option, fields.quantity));
    // An empty question means the size calls for none, and the order goes straight on.
    if (!oversize.empty() && ShowPanelMessage(oversize, L"提示", 0, kQuestionBoxStyle) != IDYES) {
        AccountLog(1, account, kOversizeDeclinedText, oversize, L"");
        return false;
    }
    // The order goes out on m_orderAccount, so the account is swapped in for the call and put back
    // after it. Reading current here, not before the question, means that an account chosen while
    // the question was open is the one restored.
    const Json::Value current = m_orderAccount;
    m_orderAccount = account;
    const int answer = InsertOrderWithConfirmProcess(request, m_hWnd, 1, OptionWord(confirm), false);
    m_orderAccount = current;
    if (answer != 0)
        return false;
    RequestRefresh(kResetOrderEntry);
    return true;
}

// The row holds character codes: 48 becomes L'0'. The closable figure is a function because it
// takes a position query; it runs only if the size rule calls it, and that must be while the
// dialog exists.
OrderSizeInputs CDlgShortcutTrade::GatherOrderSize(const Json::Value& option, int lots)
{
    OrderSizeInputs in;
    in.direction = static_cast<wchar_t>(GetJsonInt(option, L"买卖", 0));
    in.offset = static_cast<wchar_t>(GetJsonInt(option, L"开平", 0));
    in.lots = lots;
    // The figures the trader reads on the panel, "--" while they are asked for.
    in.buyOpenable = ShownOpenable(m_buyOpenLabel.GetLineText(0));
    in.sellOpenable = ShownOpenable(m_sellOpenLabel.GetLineText(0));
    in.closable = [this, direction = in.direction] {
        const Json::Value positions = Zenro::Kernel::GetZRTEngine()->QueryPositions(
            m_orderAccount, PositionFilter(MakeContractKey(m_contractInfo), m_hedgeFlag), Json::Value());
        const AvailableSides sides = SumAvailable(positions);
        // A buy, L'0', closes a short position, so the short side limits it; any other direction
        // is measured against the long side.
        return direction == L'0' ? sides.shortAvailable : sides.longAvailable;
    };
    return in;
}

// True means go ahead. The account setting skips the question altogether, while an empty question
// text refuses the cancel instead of letting it pass unasked.
bool CDlgShortcutTrade::ConfirmCancel(long command)
{
    if (Zenro::Kernel::GetZRTConfig()->IsAccountSettingOn(m_account, L"撤单无需确认"))
        return true;
    const std::wstring question =
        CancelQuestion(command, GetJsonString(m_contractInfo, kContractCode.wide, L""), m_hedgeFlag);
    if (question.empty())
        return false;
    return ShowPanelMessage(question, L"提示", 0, kQuestionBoxStyle) == IDYES;
}

// Shared by the four cancel keys. The refusals come first, then the query, and the question is
// asked only when there is something to cancel. Finding nothing returns true, as a completed
// cancel does; a refusal or a declined question returns false. A null trace writes no trace line.
bool CDlgShortcutTrade::CancelChosenOrders(long command, const Json::Value& option, const wchar_t* trace)
{
    if (trace != nullptr)
        AccountLog(14, m_account, FormatString(L"%s%ld,vOption", trace, command), CompactJson(option), kTraceSource);
    if (Zenro::Kernel::GetZRTEngine()->GetAccountKind(m_account) == 0) {
        ShowPanelMessage(L"股票账号不支持键盘快捷键交易操作！", L"提示", 0, kInfoBoxStyle);
        return false;
    }
    if (command == kCancelAll && m_contractInfo.isNull()) {
        ShowPanelMessage(L"请选择一个可交易合约！", L"提示", 0, kInfoBoxStyle);
        return false;
    }
    // The orders are chosen on this account, and the cancel goes on it even
    // when another account becomes current while the question is open.
    const Json::Value account = m_account;
    const Json::Value filter = CancelFilter(command, MakeContractKey(m_contractInfo), m_hedgeFlag);
    Json::Value options(Json::objectValue);
    options[kCanBeCancelled.key] = true;
    const Json::Value chosen =
        OrdersToCancel(command, Zenro::Kernel::GetZRTEngine()->QueryOrders(account, filter, options));
    if (chosen.empty()) {
        ZRUI_MsgBox(m_hWnd, NothingToCancelText(command, GetJsonString(filter, kContract.wide, L""), m_hedgeFlag),
                    L"提示", 0, kInfoBoxStyle);
        return true;
    }
    if (!ConfirmCancel(command)) {
        AccountLog(1, m_account, CancelDeclinedText(command), L"", L"");
        return false;
    }
    const int result = CancelOnAccount(account, chosen);
    // A partial failure is reported, and the key still counts as handled.
    if (SomeNotCancellable(result))
        ZRUI_MsgBox(m_hWnd, L"部分委托撤单失败，委托处于不可撤状态。", L"提示", 0, kInfoBoxStyle);
    return true;
}

int CDlgShortcutTrade::CancelOnAccount(const Json::Value& account, const Json::Value& orders)
{
    // The order control cancels on its order account, which follows the
    // current one; it checks that this account is still logged in and tells
    // the trader when it is not.
    const Json::Value current = m_orderAccount;
    // In place only for the call below; orders sent later use the account that was current before
    // it.
    m_orderAccount = account;
    const int result = CancelOrderByFilterWithConformProcess(orders, m_hWnd, kOptionWord);
    m_orderAccount = current;
    return result;
}

bool CDlgShortcutTrade::ProcessOrderCancelAll(long command, const Json::Value& option)
{
    return CancelChosenOrders(command, option, L"CDlgShortcutTrade::ProcessOrderCancelAll,lCommand");
}

bool CDlgShortcutTrade::ProcessOrderCancelLast(long command, const Json::Value& option)
{
    return CancelChosenOrders(command, option, L"CDlgShortcutTrade::ProcessOrderCancelLast,lCommand=");
}

bool CDlgShortcutTrade::ProcessOrderCancelBuy(long command)
{
    return CancelChosenOrders(command, Json::Value(), nullptr);
}

bool CDlgShortcutTrade::ProcessOrderCancelSell(long command)
{
    return CancelChosenOrders(command, Json::Value(), nullptr);
}

// One filter in an array, the form the close, lock and reverse calls take. It is built anew on
// each call, so it follows the contract and hedge flag of the moment.
Json::Value CDlgShortcutTrade::PositionList() const
{
    Json::Value list(Json::arrayValue);
    list.append(PositionFilter(MakeContractKey(m_contractInfo), m_hedgeFlag));
    return list;
}

// The price type is read from the settings each time, so a changed setting holds from the next
// close, lock or reverse.
Json::Value CDlgShortcutTrade::OneKeyParams() const
{
    return OneKeyOrderParams(Zenro::Kernel::GetZRTConfig()->GetOneKeyPriceType(L"期货"), m_timeCondition);
}

// The confirm bit is set whatever the row says, which is why this method has no confirm argument,
// unlike lock and reverse. With nothing available the trader is told and the result is true
// without a refresh; a close that does not go through gives false.
bool CDlgShortcutTrade::ProcessPositionClose(long command, const Json::Value& option)
{
    AccountLog(14, m_account, FormatString(L"CDlgShortcutTrade::ProcessPositionClose,lCommand=%ld,vOption", command),
               CompactJson(option), kTraceSource);
    const Json::Value filter = PositionFilter(MakeContractKey(m_contractInfo), m_hedgeFlag);
    const Json::Value positions = Zenro::Kernel::GetZRTEngine()->QueryPositions(m_orderAccount, filter, Json::Value());
    const AvailableSides sides = SumAvailable(positions);
    // Lots on either side are enough: 0 long and 3 short available make 3, and the close goes on.
    if (sides.longAvailable + sides.shortAvailable == 0) {
        ZRUI_MsgBox(m_hWnd, CloseNothingAvailableText(GetJsonString(filter, kContract.wide, L"")), L"提示", 0,
                    kInfoBoxStyle);
        return true;
    }
    if (!ClosePositionByAvaliableWithConform(PositionList(), OneKeyParams(), 2, m_hWnd,
                                             kOptionWord | kOrderOptionConfirm))
        return false;
    RequestRefresh(kResetOrderEntry);
    return true;
}

// Queries no positions beforehand, unlike close and reverse; the answer of the lock call alone
// decides, and 0 is success.
bool CDlgShortcutTrade::ProcessPositionLock(long command, const Json::Value& option, int confirm)
{
    AccountLog(14, m_account, FormatString(L"CDlgShortcutTrade::ProcessPositionLock,lCommand=%ld,vOption", command),
               CompactJson(option), kTraceSource);
    if (LockPositionWithConformProcess(PositionList(), OneKeyParams(), 2, m_hWnd, OptionWord(confirm)) != 0)
        return false;
    RequestRefresh(kResetOrderEntry);
    return true;
}

bool CDlgShortcutTrade::ProcessPositionReverse(int confirm)
{
    const Json::Value filter = PositionFilter(MakeContractKey(m_contractInfo), m_hedgeFlag);
    const Json::Value positions = Zenro::Kernel::GetZRTEngine()->QueryPositions(m_account, filter, Json::Value());
    // The positions are judged before anything is sent: any verdict but Go is explained to the
    // trader and ends in false.
    const ReverseCheck check = CheckReverse(positions);
    if (check != ReverseCheck::Go) {
        ZRUI_MsgBox(m_hWnd, ReverseRefusalText(check, GetJsonString(filter, kContract.wide, L"")), L"提示", 0,
                    kInfoBoxStyle);
        return false;
    }
    if (ReversePositionWithConformProcess(PositionList(), OneKeyParams(), 2, m_hWnd, OptionWord(confirm)) == 0)
        return false;
    RequestRefresh(kResetOrderEntry);
    return true;
}
