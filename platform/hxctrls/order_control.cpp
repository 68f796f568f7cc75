#include "order_control.h"

#include <windows.h>

#include <cwchar>

#include "hxctrls/host_access.h"
#include "hxctrls/zrui.h"
#include "kernel/service_getters.h"
#include "host/record_members.h"
#include "util/format.h"
#include "util/json_read.h"
#include "host/panel_values.h"

using Zenro::Utility::FormatString;
using Zenro::Utility::GetJsonInt;
using Zenro::Utility::GetJsonMember;
using Zenro::Utility::GetJsonString;
using Zenro::Utility::RecordText;

using namespace Zenro::RecordMember;

namespace {

// One journal line of an order action: what the caller handed over, the
// option word, the answer the caller gets and, for the orders that went to the
// trade engine, the engine's replies, so every order the exchange saw can be
// traced to the action that sent it.
void JournalAction(const char* ev, const char* what, const Json::Value& handed, unsigned option, int answer,
                   const Json::Value& params = Json::Value(), const Json::Value& sent = Json::Value())
{
    const Json::Value optionWord = static_cast<int>(option);
    const Json::Value answered = answer;
    ZruiJournalMembers members = {{what, &handed}, {"option", &optionWord}, {"answer", &answered}};
    if (!params.isNull())
        members.push_back({"params", &params});
    if (!sent.isNull())
        members.push_back({"sent", &sent});
    ZRUI_Journal(ev, members);
}

Json::Value SentOrder(const Json::Value& request, const Json::Value& reply)
{
    Json::Value order(Json::objectValue);
    order["request"] = request;
    order["reply"] = reply;
    return order;
}

}  // namespace

std::wstring DescribeOrder(const Json::Value& request)
{
    const std::wstring direction = RecordText(request, kDirection.wide) == L"0" ? L"买入" : L"卖出";
    const std::wstring offsetCode = RecordText(request, kOffset.wide);
    const std::wstring offset = offsetCode == L"0" ? L"开仓" : offsetCode.empty() ? L"自动" : L"平仓";
    std::wstring price = RecordText(request, kPrice.wide);
    if (price.empty())
        price = L"市价";
    return FormatString(L"合约：%s  %s%s  %s手  价格：%s", RecordText(request, kContract.wide).c_str(),
                        direction.c_str(), offset.c_str(), RecordText(request, kLots.wide).c_str(), price.c_str());
}

bool COrderUniformControl::Confirm(HWND window, unsigned option, const std::wstring& what, const Json::Value& orders)
{
    // Without the confirm bit the action goes ahead unasked. With it, only an explicit yes does.
    if ((option & kOrderOptionConfirm) == 0)
        return true;
    std::wstring text = what;
    for (const Json::Value& order : orders) text += L"\n" + DescribeOrder(order);
    return ZRUI_MsgBox(window, text + L"\n是否确认？", L"下单确认", 0, kQuestionBoxStyle) == IDYES;
}

bool COrderUniformControl::StillLoggedIn(HWND window, const Json::Value& account)
{
    // The account may have logged out, or another become current, while the
    // question was open: what was built and confirmed for one account never
    // goes out on another.
    Zenro::Utility::Handle<Zenro::Interface::ZRTEngineI> engine = Zenro::Kernel::GetZRTEngine();
    if (engine.IsEmpty())
        return false;
    const Json::Value id = GetJsonMember(account, kAccountId.wide, Json::Value());
    const Json::Value accounts = engine->GetLoginAccounts();
    if (!id.isNull() && (accounts.isArray() || accounts.isObject()))
        for (const Json::Value& logged : accounts)
            if (GetJsonMember(logged, kAccountId.wide, Json::Value()) == id)
                return true;
    ZRUI_MsgBox(window, L"下单账号已不在登录状态，委托未发出。", L"提示", 0, kInfoBoxStyle);
    return false;
}

int COrderUniformControl::SendAll(HWND window, const Json::Value& account, const Json::Value& orders, unsigned option,
                                  Json::Value& sentOrders)
{
    sentOrders = Json::Value(Json::arrayValue);
    Zenro::Utility::Handle<Zenro::Interface::ZRTEngineI> engine = Zenro::Kernel::GetZRTEngine();
    if (engine.IsEmpty() || !StillLoggedIn(window, account))
        return 0;
    int sent = 0;
    for (const Json::Value& order : orders) {
        const Json::Value answer = engine->InsertOrder(account, order);
        sentOrders.append(SentOrder(order, answer));
        if (GetJsonInt(answer, kErrorCode.wide, -1) == 0) {
            ++sent;
            OnOrderAccepted(window, account, order, answer, (option & kOrderOptionConfirm) != 0);
            continue;
        }
        ZRUI_MsgBox(window, GetJsonString(answer, kErrorText.wide, L"报单失败。"), L"提示", 0, kInfoBoxStyle);
    }
    return sent;
}

int COrderUniformControl::InsertOrderWithConfirmProcess(const Json::Value& request, HWND window, int, unsigned option,
                                                        bool)
{
    const Json::Value account = m_orderAccount;
    Json::Value orders(Json::arrayValue);
    orders.append(request);
    int result = -1;
    Json::Value sent(Json::arrayValue);
    Zenro::Utility::Handle<Zenro::Interface::ZRTEngineI> engine = Zenro::Kernel::GetZRTEngine();
    // The question is for an order that can go: one the limits refuse is
    // refused before it, with the reason the engine would give.
    const std::wstring refusal = (option & kOrderOptionConfirm) != 0 && !engine.IsEmpty()
                                     ? engine->CheckOrderLimits(account, request)
                                     : std::wstring();
    if (!refusal.empty()) {
        ZRUI_MsgBox(window, refusal, L"提示", 0, kInfoBoxStyle);
        result = 1;
    } else if (Confirm(window, option, L"下单确认：", orders) && !engine.IsEmpty() && StillLoggedIn(window, account)) {
        const Json::Value answer = engine->InsertOrder(account, request);
        sent.append(SentOrder(request, answer));
        result = GetJsonInt(answer, kErrorCode.wide, -1);
        if (result == 0)
            OnOrderAccepted(window, account, request, answer, (option & kOrderOptionConfirm) != 0);
        else
            ZRUI_MsgBox(window, GetJsonString(answer, kErrorText.wide, L"报单失败。"), L"提示", 0, kInfoBoxStyle);
    }
    JournalAction("insert", "request", request, option, result, Json::Value(), sent);
    return result;
}

int COrderUniformControl::CancelOrderByFilterWithConformProcess(const Json::Value& orders, HWND window, unsigned option)
{
    const Json::Value account = m_orderAccount;
    // Stays 0 when nothing was passed to the engine; otherwise the engine's own answer is
    // returned.
    int result = 0;
    const bool confirmed = (option & kOrderOptionConfirm) == 0 ||
                           ZRUI_MsgBox(window, FormatString(L"是否撤销%d笔委托？", static_cast<int>(orders.size())),
                                       L"撤单确认", 0, kQuestionBoxStyle) == IDYES;
    Zenro::Utility::Handle<Zenro::Interface::ZRTEngineI> engine = Zenro::Kernel::GetZRTEngine();
    if (confirmed && !engine.IsEmpty() && StillLoggedIn(window, account))
        result = engine->CancelOrders(account, orders);
    JournalAction("cancel", "orders", orders, option, result);
    return result;
}

Json::Value COrderUniformControl::PlanOrders(PositionOperation operation, const Json::Value& account,
                                             const Json::Value& contracts, const Json::Value& params)
{
    Json::Value orders(Json::arrayValue);
    Zenro::Utility::Handle<Zenro::Interface::ZRTEngineI> engine = Zenro::Kernel::GetZRTEngine();
    if (engine.IsEmpty())
        return orders;
    for (const Json::Value& contract : contracts) {
        // Positions are queried anew for each contract and summed by side; the orders planned for
        // all contracts end up in one flat list, in contract order.
        const PositionSides sides = SumPositionSides(engine->QueryPositions(account, contract, Json::Value()));
        for (const PlannedOrder& planned : PlanPositionOrders(operation, sides))
            orders.append(PositionOrderRequest(contract, params, planned,
                                               PositionOrderPrice(contract, planned.direction, params)));
    }
    return orders;
}

bool COrderUniformControl::ClosePositionByAvaliableWithConform(const Json::Value& contracts, const Json::Value& params,
                                                               int, HWND window, unsigned option)
{
    const Json::Value account = m_orderAccount;
    // Planned before the question and not again after it, so the orders listed in the box are the
    // ones that are sent.
    const Json::Value orders = PlanOrders(PositionOperation::kClose, account, contracts, params);
    bool accepted = false;
    Json::Value sent(Json::arrayValue);
    if (orders.empty())
        ZRUI_MsgBox(window, L"没有可平的持仓。", L"提示", 0, kInfoBoxStyle);
    else if (Confirm(window, option, L"一键平仓：", orders))
        accepted = SendAll(window, account, orders, option, sent) > 0;
    JournalAction("close", "contracts", contracts, option, accepted ? 1 : 0, params, sent);
    return accepted;
}

int COrderUniformControl::LockPositionWithConformProcess(const Json::Value& contracts, const Json::Value& params, int,
                                                         HWND window, unsigned option)
{
    const Json::Value account = m_orderAccount;
    const Json::Value orders = PlanOrders(PositionOperation::kLock, account, contracts, params);
    // Here 0 means every planned order was accepted, -1 that the user declined, and 1 the rest:
    // nothing to lock, account gone, or only some accepted, such as two of three.
    int result = 1;
    Json::Value sent(Json::arrayValue);
    if (orders.empty())
        ZRUI_MsgBox(window, L"没有需要锁仓的持仓。", L"提示", 0, kInfoBoxStyle);
    else if (!Confirm(window, option, L"一键锁仓：", orders))
        result = -1;
    else
        result = SendAll(window, account, orders, option, sent) == static_cast<int>(orders.size()) ? 0 : 1;
    JournalAction("lock", "contracts", contracts, option, result, params, sent);
    return result;
}

int COrderUniformControl::ReversePositionWithConformProcess(const Json::Value& contracts, const Json::Value& params,
                                                            int, HWND window, unsigned option)
{
    const Json::Value account = m_orderAccount;
    const Json::Value orders = PlanOrders(PositionOperation::kReverse, account, contracts, params);
    // The sense is opposite to locking: 1 means at least one order was accepted, and 0 covers
    // nothing to reverse, a declined question and no order accepted.
    int result = 0;
    Json::Value sent(Json::arrayValue);
    if (orders.empty())
        ZRUI_MsgBox(window, L"没有可反手的持仓。", L"提示", 0, kInfoBoxStyle);
    else if (Confirm(window, option, L"一键反手：", orders))
        result = SendAll(window, account, orders, option, sent) > 0 ? 1 : 0;
    JournalAction("reverse", "contracts", contracts, option, result, params, sent);
    return result;
}

void COrderUniformControl::OnUserCfgChanged()
{
}

bool COrderUniformControl::OnStepDataReturn(HWND, const Json::Value&, const Json::Value&)
{
    return true;
}

bool COrderUniformControl::UpdateTradeItems(HWND, const Json::Value&, const Json::Value&, const Json::Value&, bool)
{
    return true;
}

void COrderUniformControl::OnOrderAccepted(HWND window, const Json::Value& account, const Json::Value& request,
                                           const Json::Value& reply, bool confirmed)
{
    // The reply goes before the request here, the reverse of this method's own parameter order.
    // Both are Json values, so swapping them would still compile.
    UpdateTradeItems(window, account, reply, request, confirmed);
}

std::wstring COrderUniformControl::PositionOrderPrice(const Json::Value&, wchar_t, const Json::Value&)
{
    // Gives no price of its own: PlanOrders passes this empty text on to PositionOrderRequest
    // along with the params.
    return std::wstring();
}
