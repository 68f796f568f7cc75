#include "panel/cancel_choice.h"

#include "host/record_members.h"
#include "panel/display_model.h"
#include "util/format.h"
#include "util/json_read.h"
#include "util/price_type_names.h"

using Zenro::Keys::kCancelAll;
using Zenro::Keys::kCancelBuy;
using Zenro::Keys::kCancelLast;
using Zenro::Keys::kCancelSell;
using Zenro::Utility::FormatString;
using Zenro::Utility::GetDirectionName;
using Zenro::Utility::GetHedgeFlagName;
using Zenro::Utility::JsonText;
using Zenro::Utility::RecordText;

using namespace Zenro::RecordMember;

Json::Value CancelFilter(long command, const Json::Value& contractKey, wchar_t hedgeFlag)
{
    Json::Value filter = contractKey.isObject() ? contractKey : Json::Value(Json::objectValue);
    if (command == kCancelLast)
        return filter;
    filter[kHedgeFlag.key] = JsonText(std::wstring(1, hedgeFlag));
    if (command == kCancelBuy)
        filter[kDirection.key] = "0";
    else if (command == kCancelSell)
        filter[kDirection.key] = "1";
    return filter;
}

std::wstring NothingToCancelText(long command, const std::wstring& code, wchar_t hedgeFlag)
{
    const std::wstring hedge = GetHedgeFlagName(hedgeFlag);
    switch (command) {
        case kCancelAll: return FormatString(L"合约%s没有可撤（%s）委托，撤单操作终止！", code.c_str(), hedge.c_str());
        case kCancelLast: return L"当前没有可撤委托，撤单操作终止！";
        case kCancelBuy:
        case kCancelSell:
            return FormatString(L"合约%s没有可撤%s（%s）委托，撤单操作终止！", code.c_str(),
                                GetDirectionName(command == kCancelBuy ? L'0' : L'1').c_str(), hedge.c_str());
        default: return std::wstring();
    }
}

std::wstring CancelQuestion(long command, const std::wstring& code, wchar_t hedgeFlag)
{
    const std::wstring hedge = GetHedgeFlagName(hedgeFlag);
    switch (command) {
        case kCancelAll: return FormatString(L"是否撤销合约（%s）所有（%s）可撤委托？", code.c_str(), hedge.c_str());
        case kCancelLast: return FormatString(L"是否撤销合约（%s）最近一笔未成交委托？", code.c_str());
        case kCancelBuy:
        case kCancelSell:
            return FormatString(L"是否撤销合约（%s）所有%s（%s）可撤委托？", code.c_str(),
                                GetDirectionName(command == kCancelBuy ? L'0' : L'1').c_str(), hedge.c_str());
        default: return std::wstring();
    }
}

std::wstring CancelDeclinedText(long command)
{
    switch (command) {
        case kCancelAll: return L"键盘下单|用户取消一键撤全部|";
        case kCancelLast: return L"常规|用户取消一键撤最后|";
        case kCancelBuy: return L"键盘下单|用户取消一键撤买|";
        case kCancelSell: return L"键盘下单|用户取消一键撤卖|";
        default: return std::wstring();
    }
}

Json::Value ChooseMostRecentOrder(const Json::Value& orders)
{
    Json::Value chosen;
    std::wstring latestKey;
    if (!orders.isArray() && !orders.isObject())
        return chosen;
    for (const Json::Value& order : orders) {
        if (!order.isObject())
            continue;
        const std::wstring key = RecordText(order, kTime.wide) + RecordText(order, kOrderNumber.wide);
        // A later key wins; so does any key over an empty one.
        if (latestKey.empty() || latestKey < key) {
            chosen = order;
            latestKey = key;
        }
    }
    return chosen;
}

Json::Value OrdersToCancel(long command, const Json::Value& orders)
{
    Json::Value chosen(Json::arrayValue);
    if (command == kCancelLast) {
        const Json::Value latest = ChooseMostRecentOrder(orders);
        // A null means no record was found; appending it would make the array look as if it held
        // an order.
        if (!latest.isNull())
            chosen.append(latest);
        return chosen;
    }
    if (!orders.isArray() && !orders.isObject())
        return chosen;
    for (const Json::Value& order : orders) {
        if (order.isObject())
            chosen.append(order);
    }
    return chosen;
}
