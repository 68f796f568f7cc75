#include "panel/order_request.h"

#include <cmath>
#include <limits>

#include "host/panel_values.h"
#include "host/price_types.h"
#include "host/record_members.h"
#include "panel/display_model.h"
#include "util/format.h"
#include "util/json_read.h"
#include "util/number_text.h"

using Zenro::Utility::DoubleToString;
using Zenro::Utility::FindJsonMember;
using Zenro::Utility::GetJsonInt;
using Zenro::Utility::GetJsonString;
using Zenro::Utility::IntToString;
using Zenro::Utility::JsonText;
using Zenro::Utility::StringToDouble;
using Zenro::Utility::TextToInt;

using namespace Zenro::RecordMember;

namespace {

constexpr int kCloseCode = 49;  // '1'

std::wstring OneCharacter(int code)
{
    return std::wstring(1, static_cast<wchar_t>(code));
}

// The account and the contract are records: a value of another type is as
// good as none.
bool IsNoRecord(const Json::Value& value)
{
    return !value.isObject() || value.empty();
}

}  // namespace

Json::Value MakeContractKey(const Json::Value& contract)
{
    if (FindJsonMember(contract, kExchangeCode.wide) != nullptr &&
        FindJsonMember(contract, kContractCode.wide) != nullptr) {
        Json::Value key(Json::objectValue);
        key[kExchange.key] = JsonText(GetJsonString(contract, kExchangeCode.wide, L""));
        key[kContract.key] = JsonText(GetJsonString(contract, kContractCode.wide, L""));
        return key;
    }
    if (FindJsonMember(contract, kExchange.wide) != nullptr && FindJsonMember(contract, kContract.wide) != nullptr) {
        Json::Value key(Json::objectValue);
        key[kExchange.key] = contract[kExchange.key];
        key[kContract.key] = contract[kContract.key];
        return key;
    }
    return Json::Value();
}

TimeFields MapTimeCondition(int timeCondition)
{
    switch (timeCondition) {
        case 2: return {L'1', L'1'};   // FAK
        case 4: return {L'1', L'3'};   // FOK
        case 8: return {L'2', L'1'};   // GIS
        default: return {L'3', L'1'};  // GFD
    }
}

bool IsNumericText(const std::wstring& text)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        ++i;
    const size_t digitsStart = i;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') ++i;
    if (i == digitsStart)
        return false;
    if (i < text.size() && text[i] == L'.') {
        ++i;
        while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') ++i;
    }
    return i == text.size();
}

bool IsTickMultiple(double price, double tick)
{
    if (std::fabs(tick) < 1e-12)
        return true;
    const double quotient = std::floor(price / tick + 1e-7);
    return std::fabs(price - quotient * tick) - 0.0001 < std::numeric_limits<double>::epsilon();
}

bool IsPriceTextOptional(wchar_t code)
{
    return Zenro::PriceType::IsPriceFree(code);
}

bool IsWholeNumberText(const std::wstring& text)
{
    size_t i = !text.empty() && (text[0] == L'+' || text[0] == L'-') ? 1 : 0;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (text[i] < L'0' || text[i] > L'9')
            return false;
    return true;
}

int LeadingInt(const std::wstring& text)
{
    return TextToInt(text);
}

std::wstring OrderPriceText(const OrderInputs& in, const OrderHost& host)
{
    std::wstring priceText = !in.priceType.empty()         ? in.priceText
                             : IsNumericText(in.priceText) ? in.priceText
                                                           : std::wstring();
    // A price at or below zero goes out only where the contract allows it.
    if (IsNumericText(priceText)) {
        const double value = StringToDouble(priceText);
        if ((value < 0 || std::fabs(value) < 1e-12) &&
            !(host.allowsNegativePrice && host.allowsNegativePrice(in.contract)))
            return std::wstring();
    }
    if (in.priceType.empty())
        return priceText;  // a typed price is sent exactly as typed
    const wchar_t direction = static_cast<wchar_t>(GetJsonInt(in.option, L"买卖", 0));
    const double price =
        host.price ? host.price(direction, priceText, in.priceType, LeadingInt(in.overPriceText)) : kNoPrice;
    if (price == kNoPrice)
        return std::wstring();
    return DoubleToString(in.decimals, price);
}

Json::Value BuildOrderRequest(const OrderInputs& in, const OrderHost& host)
{
    Json::Value request = MakeContractKey(in.contract);
    if (!request.isObject())
        request = Json::Value(Json::objectValue);
    int offset = GetJsonInt(in.option, L"开平", 0);
    if (offset == kCloseCode && host.closeOffsetFlag)
        offset = host.closeOffsetFlag(L"期货");
    request[kOffset.key] = JsonText(OneCharacter(offset));
    request[kDirection.key] = JsonText(OneCharacter(GetJsonInt(in.option, L"买卖", 0)));
    request[kPriceType.key] = JsonText(in.priceType);
    request[kPrice.key] = JsonText(OrderPriceText(in, host));
    request[kLots.key] = JsonText(IntToString(in.quantity));
    request[kFixedOne.key] = "1";
    request[kFixedZero.key] = "0";
    request[kHedgeFlag.key] = JsonText(std::wstring(1, in.hedgeFlag));
    request[kTick.key] = JsonText(DoubleToString(-1, in.tick));
    const TimeFields fields = MapTimeCondition(in.timeCondition);
    request[kTimeCondition.key] = JsonText(std::wstring(1, fields.timeCondition));
    request[kVolumeCondition.key] = JsonText(std::wstring(1, fields.volumeCondition));
    return request;
}

OrderCheckResult CheckOrderInputs(const OrderCheckInputs& in)
{
    auto fail = [](const wchar_t* message, bool panel) { return OrderCheckResult{false, message, panel}; };
    if (IsNoRecord(in.account))
        return fail(L"账号不存在！", true);
    if (in.accountKind && in.accountKind() == 0)
        return fail(L"股票账号不支持键盘快捷键交易操作！", true);
    // A quantity text that is no number at all never goes out, checks or not.
    if (in.checksEnabled && !in.checksEnabled())
        return IsWholeNumberText(in.quantityText) ? OrderCheckResult{} : fail(L"请输入数量!", false);
    if (IsNoRecord(in.contract) || in.selectorText.empty())
        return fail(L"无效的代码！", false);
    const wchar_t first = in.priceType.empty() ? L'\0' : in.priceType[0];
    if (!IsPriceTextOptional(first) && (in.priceText.empty() || in.priceText == L"-"))
        return fail(L"请输入有效价格。", false);
    if (IsNumericText(in.priceText) && !IsTickMultiple(StringToDouble(in.priceText), in.tick))
        return fail(L"下单价格不是该合约最小变动价位的整数倍！", false);
    if (!IsWholeNumberText(in.quantityText) || LeadingInt(in.quantityText) <= 0)
        return fail(L"请输入数量!", false);
    return OrderCheckResult{};
}
