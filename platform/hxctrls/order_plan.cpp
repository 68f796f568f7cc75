/*
 * Turns the position records of one contract into order requests in three stages, each working
 * only from its arguments. SumPositionSides folds the records into four totals, PlanPositionOrders
 * derives directions, offsets and quantities from those totals, and PositionOrderRequest writes
 * one planned order as a JSON object. Nothing is kept between calls, so a plan is only as fresh as
 * the records it was summed from.
 */
#include "hxctrls/order_plan.h"

#include "host/price_types.h"
#include "host/record_members.h"
#include "util/format.h"
#include "util/json_read.h"

using Zenro::Utility::ClampToInt;
using Zenro::Utility::GetJsonMember;
using Zenro::Utility::GetJsonString;
using Zenro::Utility::IntToString;
using Zenro::Utility::JsonKey;
using Zenro::Utility::JsonText;
using Zenro::Utility::RecordInt;
using Zenro::Utility::RecordText;

using namespace Zenro::RecordMember;

namespace {

void SetText(Json::Value& object, const wchar_t* key, const std::wstring& text)
{
    object[JsonKey(key)] = JsonText(text);
}

}  // namespace

PositionSides SumPositionSides(const Json::Value& positions)
{
    PositionSides sides;
    if (!positions.isArray() && !positions.isObject())
        return sides;
    // Iterating a Json::Value visits the elements of an array or the member values of an object,
    // so both shapes are summed alike.
    for (const Json::Value& record : positions) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // starts-with test. Any other text, an empty one included, counts as short.
        const bool isLong = RecordText(record, kDirection.wide).rfind(L"0", 0) == 0;
        (isLong ? sides.longAvailable : sides.shortAvailable) += RecordInt(record, kAvailableLots.wide);
        (isLong ? sides.longQuantity : sides.shortQuantity) += RecordInt(record, kPositionLots.wide);
    }
    return sides;
}

std::vector<PlannedOrder> PlanPositionOrders(PositionOperation operation, const PositionSides& sides)
{
    std::vector<PlannedOrder> orders;
    switch (operation) {
        // Both orders can come out of one call: 3 long and 2 short available give a sell-close of
        // 3, then a buy-close of 2.
        case PositionOperation::kClose:
            // A long position is closed by selling, a short one by buying.
            if (sides.longAvailable > 0)
                orders.push_back({L'1', L'1', sides.longAvailable});
            if (sides.shortAvailable > 0)
                orders.push_back({L'0', L'1', sides.shortAvailable});
            break;
        // Whole quantities count here, not the available parts, because nothing held is closed.
        // Long 5 and short 2 give one sell-open of 3, which brings both sides to 5 once filled;
        // equal sides give no order.
        case PositionOperation::kLock:
            // Locking opens the opposite of what is held.
            if (sides.longQuantity > sides.shortQuantity)
                orders.push_back({L'1', L'0', sides.longQuantity - sides.shortQuantity});
            else if (sides.shortQuantity > sides.longQuantity)
                orders.push_back({L'0', L'0', sides.shortQuantity - sides.longQuantity});
            break;
        // The available parts decide which side is held. With 4 long and 0 short available the
        // plan is a sell-close of 4 followed by a sell-open of 4. If both sides or neither have an
        // available part, the plan stays empty.
        case PositionOperation::kReverse:
            if (sides.longAvailable > 0 && sides.shortAvailable <= 0) {
                orders.push_back({L'1', L'1', sides.longAvailable});
                orders.push_back({L'1', L'0', sides.longAvailable});
            } else if (sides.shortAvailable > 0 && sides.longAvailable <= 0) {
                orders.push_back({L'0', L'1', sides.shortAvailable});
                orders.push_back({L'0', L'0', sides.shortAvailable});
            }
            break;
    }
    return orders;
}

Json::Value PositionOrderRequest(const Json::Value& contract, const Json::Value& params, const PlannedOrder& planned,
                                 const std::wstring& price)
{
    Json::Value order(Json::objectValue);
    // These two are copied as JSON values, with an empty string as the fallback, while the fields
    // below are all written through SetText.
    order[kExchange.key] = GetJsonMember(contract, kExchange.wide, Json::Value(""));
    order[kContract.key] = GetJsonMember(contract, kContract.wide, Json::Value(""));
    SetText(order, kDirection.wide, std::wstring(1, planned.direction));
    SetText(order, kOffset.wide, std::wstring(1, planned.offset));
    SetText(order, kHedgeFlag.wide, GetJsonString(contract, kHedgeFlag.wide, L"1"));
    SetText(order, kPriceType.wide, GetJsonString(params, kPriceType.wide, Zenro::PriceType::kCounterparty.text));
    SetText(order, kPrice.wide, price);
    SetText(order, kLots.wide, IntToString(ClampToInt(planned.quantity)));
    SetText(order, kTimeCondition.wide, GetJsonString(params, kTimeCondition.wide, L"3"));
    SetText(order, kVolumeCondition.wide, GetJsonString(params, kVolumeCondition.wide, L"1"));
    SetText(order, kFixedOne.wide, L"1");
    SetText(order, kFixedZero.wide, L"0");
    return order;
}
