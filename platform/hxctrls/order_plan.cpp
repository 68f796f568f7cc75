/*
 * Turns a contract's position records into order requests in three steps: SumPositionSides adds
 * them up by side, PlanPositionOrders chooses direction, offset and quantity, and
 * PositionOrderRequest writes each planned order as a request. The steps share no state and send
 * nothing; each works on the result handed to it.
 */
#include "hxctrls/order_plan.h"

#include "util/format.h"
#include "util/json_read.h"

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
    for (const Json::Value& record : positions) {
        // Direction text not starting with '0', even when empty, counts as short. Available
        // ("137") and held ("135") quantities are summed separately because closing and reversing
        // use the first, locking the second.
        const bool isLong = RecordText(record, L"112").rfind(L"0", 0) == 0;
        (isLong ? sides.longAvailable : sides.shortAvailable) += RecordInt(record, L"137");
        (isLong ? sides.longQuantity : sides.shortQuantity) += RecordInt(record, L"135");
    }
    return sides;
}

// Each order lists direction ('0' buy, '1' sell), offset ('1' close, '0' open) and quantity. An
// empty result means there is nothing to do.
std::vector<PlannedOrder> PlanPositionOrders(PositionOperation operation, const PositionSides& sides)
{
    std::vector<PlannedOrder> orders;
    switch (operation) {
        case PositionOperation::kClose:
            // A long position is closed by selling, a short one by buying.
            if (sides.longAvailable > 0)
                orders.push_back({L'1', L'1', sides.longAvailable});
            if (sides.shortAvailable > 0)
                orders.push_back({L'0', L'1', sides.shortAvailable});
            break;
        // Only the difference is opened: 5 long and 2 short give one sell-open of 3, after which
        // both sides hold 5. Equal sides give no order.
        case PositionOperation::kLock:
            // Locking opens the opposite of what is held.
            if (sides.longQuantity > sides.shortQuantity)
                orders.push_back({L'1', L'0', sides.longQuantity - sides.shortQuantity});
            else if (sides.shortQuantity > sides.longQuantity)
                orders.push_back({L'0', L'0', sides.shortQuantity - sides.longQuantity});
            break;
        case PositionOperation::kReverse:
            // Needs exactly one side with available quantity; with both or neither, no order is
            // planned. The close is listed before the open: 4 short give buy-close 4, then
            // buy-open 4.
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
    // A missing exchange or code becomes empty text, not null. The hedge flag comes from the
    // contract, while price type, "41" and "42" come from the parameters, with defaults.
    order["54"] = GetJsonMember(contract, L"54", Json::Value(""));
    order["63"] = GetJsonMember(contract, L"63", Json::Value(""));
    SetText(order, L"112", std::wstring(1, planned.direction));
    SetText(order, L"117", std::wstring(1, planned.offset));
    SetText(order, L"119", GetJsonString(contract, L"119", L"1"));
    SetText(order, L"40", GetJsonString(params, L"40", L"1"));
    SetText(order, L"129", price);
    SetText(order, L"130", IntToString(ClampToInt(planned.quantity)));
    SetText(order, L"41", GetJsonString(params, L"41", L"3"));
    SetText(order, L"42", GetJsonString(params, L"42", L"1"));
    SetText(order, L"495", L"1");
    SetText(order, L"683", L"0");
    return order;
}
