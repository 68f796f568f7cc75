/*
 * Turns a position query's answer into the decisions of the one-key operations, and builds the
 * JSON that the query and the orders take. CheckReverse first asks HasRecord whether there is a
 * record at all, then sorts the two totals of SumAvailable into a ReverseCheck, and
 * ReverseRefusalText words that result for the trader. Nothing here keeps state or asks the host,
 * so an answer depends on its arguments alone.
 */
#include "panel/position_checks.h"

#include <cstdint>
#include <cwchar>

#include "host/record_members.h"
#include "panel/display_model.h"
#include "panel/order_request.h"
#include "util/format.h"
#include "util/json_read.h"

using Zenro::Utility::ClampToInt;
using Zenro::Utility::FindJsonMember;
using Zenro::Utility::FormatString;
using Zenro::Utility::JsonStringText;
using Zenro::Utility::JsonText;
using Zenro::Utility::RecordText;

using namespace Zenro::RecordMember;

Json::Value PositionFilter(const Json::Value& contractKey, wchar_t hedgeFlag)
{
    // A null key gives a filter with the hedge flag alone. An array or a text must not get through
    // either, as JsonCpp takes a named member only on an object or a null value.
    Json::Value filter = contractKey.isObject() ? contractKey : Json::Value(Json::objectValue);
    filter[kHedgeFlag.key] = JsonText(std::wstring(1, hedgeFlag));
    return filter;
}

Json::Value OneKeyOrderParams(const std::wstring& priceType, int timeCondition)
{
    Json::Value params(Json::objectValue);
    const TimeFields fields = MapTimeCondition(timeCondition);
    params[kPriceType.key] = JsonText(priceType);
    params[kTimeCondition.key] = JsonText(std::wstring(1, fields.timeCondition));
    params[kVolumeCondition.key] = JsonText(std::wstring(1, fields.volumeCondition));
    return params;
}

AvailableSides SumAvailable(const Json::Value& positions)
{
    AvailableSides sides;
    if (!positions.isArray() && !positions.isObject())
        return sides;
    // Summed in 64 bits and narrowed once at the end: two records of 2000000000 lots would already
    // overflow an int.
    int64_t longSum = 0, shortSum = 0;
    for (const Json::Value& record : positions) {
        const Json::Value* quantity = FindJsonMember(record, kAvailableLots.wide);
        const int available = quantity != nullptr && quantity->isString() ? LeadingInt(JsonStringText(*quantity)) : 0;
        const std::wstring direction = RecordText(record, kDirection.wide);
        // Records of direction "0" with 3 and 4 lots and one of "1" with 2 leave 7 long and 2
        // short. A record without a direction text lands on the short side.
        if (!direction.empty() && direction[0] == L'0')
            longSum += available;
        else
            shortSum += available;
    }
    sides.longAvailable = ClampToInt(longSum);
    sides.shortAvailable = ClampToInt(shortSum);
    return sides;
}

namespace {

// Whether the query's answer holds a position record (an object) at all.
bool HasRecord(const Json::Value& positions)
{
    if (!positions.isArray() && !positions.isObject())
        return false;
    for (const Json::Value& record : positions) {
        if (record.isObject())
            return true;
    }
    return false;
}

}  // namespace

ReverseCheck CheckReverse(const Json::Value& positions)
{
    // Has to come before the sums: an answer without records also adds up to 0 and 0 and would be
    // reported as NothingAvailable.
    if (!HasRecord(positions))
        return ReverseCheck::NoPosition;
    const AvailableSides sides = SumAvailable(positions);
    // A reverse needs exactly one side with lots to close: 5 and 0 is Go, 5 and 2 is BothSides, 0
    // and 0 is NothingAvailable.
    if (sides.longAvailable > 0 && sides.shortAvailable > 0)
        return ReverseCheck::BothSides;
    if (sides.longAvailable <= 0 && sides.shortAvailable <= 0)
        return ReverseCheck::NothingAvailable;
    return ReverseCheck::Go;
}

std::wstring CloseNothingAvailableText(const std::wstring& code)
{
    return FormatString(L"合约（%s)的可用持仓为0，平仓操作终止！", code.c_str());
}

std::wstring ReverseRefusalText(ReverseCheck check, const std::wstring& code)
{
    switch (check) {
        case ReverseCheck::NoPosition: return FormatString(L"合约（%s)没有持仓，反手操作终止。", code.c_str());
        case ReverseCheck::BothSides:
            return FormatString(L"合约（%s)", code.c_str()) + L"买、卖方向均有持仓，反手操作终止。";
        case ReverseCheck::NothingAvailable:
            return FormatString(L"合约（%s)", code.c_str()) + L"可用持仓为0，反手操作终止。";
        default: return std::wstring();
    }
}
