/*
 * Decides whether a typed order may go out and turns the panel's inputs into the request to send.
 * CheckOrderInputs belongs first, on the raw texts, and stops at the first rule that fails;
 * BuildOrderRequest has no way to refuse and writes an empty price where there is none. Both work
 * on values and callbacks handed in, so nothing here reads the panel or keeps state between calls.
 * Typed prices are judged as text, digit by digit, and leave with the digits the trader entered; a
 * double serves only for the sign test and for prices the host works out.
 */
#include "panel/order_request.h"

#include <algorithm>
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
using Zenro::Utility::ReadLeadingInteger;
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

// Reads two record shapes and gives both the same two keys; the code pair wins when both are
// present, and half a pair does not count. With neither pair the result is null, not an empty
// object, which callers have to allow for.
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

// FAK and FOK share the first code and differ in the second. A value not listed, 0 included, is
// treated as GFD.
TimeFields MapTimeCondition(int timeCondition)
{
    switch (timeCondition) {
        case 2: return {L'1', L'1'};   // FAK
        case 4: return {L'1', L'3'};   // FOK
        case 8: return {L'2', L'1'};   // GIS
        default: return {L'3', L'1'};  // GFD
    }
}

// Takes an optional sign, at least one digit, then an optional point with or without digits after
// it: +0.5 and 12. pass; .5, 1e3, a lone sign and the empty text do not.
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

// Limits the significant digits to those a double keeps, usually 15. 0012.500 collects 0012500
// with point 4; the trailing zeros bring end to 5, the leading ones begin to 2, and 3 digits
// remain. Zeros ending a whole number count: 1500 has 4.
bool IsPriceText(const std::wstring& text)
{
    if (!IsNumericText(text))
        return false;
    std::wstring digits;
    size_t point = std::wstring::npos;
    for (const wchar_t c : text) {
        if (c == L'.')
            point = digits.size();
        else if (c >= L'0' && c <= L'9')
            digits.push_back(c);
    }
    // Leading zeros and the fraction's trailing ones carry no digit of the value.
    size_t end = digits.size();
    if (point != std::wstring::npos)
        while (end > point && digits[end - 1] == L'0') --end;
    size_t begin = 0;
    while (begin < end && digits[begin] == L'0') ++begin;
    return end - begin <= static_cast<size_t>(std::numeric_limits<double>::digits10);
}

// Divides the price as text, so it never passes through a double. With tick 0.2 and one decimal
// the tick is 2 units: 3801.4 reads 38014 and leaves 0, 3801.3 leaves 1 and is refused. The sign
// plays no part.
bool IsOnTickGrid(const std::wstring& priceText, double tick, int decimals)
{
    if (!IsNumericText(priceText))
        return false;
    const double step = std::fabs(tick);
    // A tick of zero, infinity or NaN gives no grid, so no price is refused for it.
    if (!std::isfinite(step) || step < 1e-12)
        return true;
    // Prices and the tick are counted in units of the contract's last
    // decimal; a tick finer than that (the host's figures disagree) in units
    // of its own. Only the tick's binary noise is rounded away, never the
    // price's digits.
    constexpr int kMostDecimals = 12;
    // The scale grows until the tick is a whole number of units: 0.25 with one decimal is 2.5
    // units, so the scale goes to 2 and the tick to 25.
    int scale = std::clamp(decimals, 0, kMostDecimals);
    auto units = [&] { return step * std::pow(10.0, scale); };
    while (scale < kMostDecimals && (units() < 0.5 || std::fabs(units() - std::round(units())) > 1e-6)) ++scale;
    if (units() > 1e17)
        return true;  // no price of a sane size is a multiple: nothing to judge
    const unsigned long long tickUnits = static_cast<unsigned long long>(std::llround(units()));
    const size_t start = priceText[0] == L'+' || priceText[0] == L'-' ? 1 : 0;
    const size_t point = priceText.find(L'.');
    const std::wstring whole =
        priceText.substr(start, point == std::wstring::npos ? std::wstring::npos : point - start);
    std::wstring fraction = point == std::wstring::npos ? std::wstring() : priceText.substr(point + 1);
    // A digit past the last decimal is off the grid, however small.
    if (fraction.size() > static_cast<size_t>(scale)) {
        if (fraction.find_first_not_of(L'0', static_cast<size_t>(scale)) != std::wstring::npos)
            return false;
        fraction.resize(static_cast<size_t>(scale));
    }
    // Padding brings whole part and fraction to one unit: at scale 2, 10.5 reads 1050.
    fraction.append(static_cast<size_t>(scale) - fraction.size(), L'0');
    // Long division, so the price may have any length. The remainder stays below tickUnits, at
    // most 1e17, and ten times that plus a digit fits in 64 bits.
    unsigned long long remainder = 0;
    for (const wchar_t digit : whole + fraction)
        remainder = (remainder * 10 + static_cast<unsigned long long>(digit - L'0')) % tickUnits;
    return remainder == 0;
}

std::wstring NormalisedPriceText(const std::wstring& text)
{
    return !text.empty() && text[0] == L'+' ? text.substr(1) : text;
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

// The tests build on each other: lots counts only once the text is a whole number and was read in
// range. +5 reads as 5; 0, -3 and 5.0 fail.
bool IsLotsText(const std::wstring& text)
{
    long long lots = 0;
    return IsWholeNumberText(text) && !ReadLeadingInteger(text, lots).outOfRange && lots >= 1 && lots <= kMostLots;
}

int LeadingInt(const std::wstring& text)
{
    return TextToInt(text);
}

int SteppedQuantity(int current, int64_t step, bool increase)
{
    // In 64 bits: a step near the int limits must not wrap the quantity round.
    const int64_t next = static_cast<int64_t>(current) + (increase ? step : -step);
    // A decrease stops at 1 and an increase at kMostLots: 3 less a step of 5 would be -2 and gives
    // 1.
    return static_cast<int>(std::clamp<int64_t>(next, 1, kMostLots));
}

// An empty result means there is no price to send. With a price type the text reaches the host as
// it stands, numeric or not; without one only a numeric text survives.
std::wstring OrderPriceText(const OrderInputs& in, const OrderHost& host)
{
    std::wstring priceText = !in.priceType.empty()         ? in.priceText
                             : IsNumericText(in.priceText) ? in.priceText
                                                           : std::wstring();
    // A price at or below zero goes out only where the contract allows it.
    if (IsNumericText(priceText)) {
        const double value = StringToDouble(priceText);
        // Zero is treated like a negative price, and a host without the callback allows neither.
        if ((value < 0 || std::fabs(value) < 1e-12) &&
            !(host.allowsNegativePrice && host.allowsNegativePrice(in.contract)))
            return std::wstring();
    }
    if (in.priceType.empty())
        return NormalisedPriceText(priceText);  // as typed, but for a '+' that says nothing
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
    // Only the plain close code is replaced, by the one the host's setting gives for futures;
    // other codes pass through.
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

// The first failing rule picks the message. Switching the checks off drops only the contract,
// missing price and tick grid rules; a missing checksEnabled callback leaves them on.
OrderCheckResult CheckOrderInputs(const OrderCheckInputs& in)
{
    auto fail = [](const wchar_t* message, bool panel) { return OrderCheckResult{false, message, panel}; };
    if (IsNoRecord(in.account))
        return fail(L"账号不存在！", true);
    if (in.accountKind && in.accountKind() == 0)
        return fail(L"股票账号不支持键盘快捷键交易操作！", true);
    const bool checked = !in.checksEnabled || in.checksEnabled();
    if (checked) {
        if (IsNoRecord(in.contract) || in.selectorText.empty())
            return fail(L"无效的代码！", false);
        const wchar_t first = in.priceType.empty() ? L'\0' : in.priceType[0];
        if (!IsPriceTextOptional(first) && (in.priceText.empty() || in.priceText == L"-"))
            return fail(L"请输入有效价格。", false);
    }
    // A typed price and the quantity must be figures the exchange reads as the
    // trader sees them, checks or not: nothing goes out empty or as 0 lots.
    if (in.priceType.empty() && !IsPriceText(in.priceText))
        return fail(L"请输入有效价格。", false);
    // Applies to a numeric text even when a price type is set; a text that is no number has no
    // grid to be on and passes.
    if (checked && IsNumericText(in.priceText) && !IsOnTickGrid(in.priceText, in.tick, in.decimals))
        return fail(L"下单价格不是该合约最小变动价位的整数倍！", false);
    if (!IsLotsText(in.quantityText))
        return fail(L"请输入数量!", false);
    return OrderCheckResult{};
}
