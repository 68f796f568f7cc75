/*
 * Turns a shortcut settings record into display lines, one per stored row. BuildShortcutList reads
 * the restriction flag and walks the rows; ShortcutRowText joins each row's key text with either
 * its order details or its action name. A row with unusable values still gets a line, since
 * ListInt reads them as 0.
 */
#include "keys/shortcut_list_text.h"

#include <climits>

#include "keys/action_catalogue.h"
#include "keys/hot_key_record.h"
#include "keys/key_names.h"
#include "util/format.h"
#include "util/json_read.h"

using Zenro::Utility::FindJsonMember;
using Zenro::Utility::FindJsonMemberUtf8;
using Zenro::Utility::GetJsonBool;
using Zenro::Utility::GetJsonInt;
using Zenro::Utility::IntToString;

namespace Zenro {
namespace Keys {

namespace {

constexpr int kCharZero = 48;  // '0': buy, open
constexpr int kCharOne = 49;   // '1': close

// A member as the list reads it: absent and null are 0, a boolean 0 or 1, a real
// truncated; text and containers are no numbers and read 0 as well.
int ListInt(const Json::Value& row, const char* key)
{
    const Json::Value* member = FindJsonMemberUtf8(row, key);
    if (member == nullptr)
        return 0;
    switch (member->type()) {
        case Json::booleanValue: return member->asBool() ? 1 : 0;
        // asInt fails on a number beyond int, so the value is read as 64 bits and then narrowed.
        case Json::intValue: return static_cast<int>(member->asInt64());
        case Json::uintValue: return static_cast<int>(member->asUInt64());
        case Json::realValue: {
            const double value = member->asDouble();
            // Tested before the cast, as converting an out-of-range double to int is undefined.
            // The margin of one admits 2147483647.5, which truncates to INT_MAX; a NaN fails the
            // comparisons and gives 0.
            return value > INT_MIN - 1.0 && value < INT_MAX + 1.0 ? static_cast<int>(value) : 0;
        }
        default: return 0;
    }
}

}  // namespace

std::wstring ShortcutRowText(const Json::Value& row)
{
    const int action = ListInt(row, "动作");
    const unsigned mask = static_cast<unsigned>(ListInt(row, "控制键")) & 0xFFu;
    const unsigned virtualKey = static_cast<unsigned>(ListInt(row, "快捷键")) & 0xFFFFu;

    // One buffer for the whole line: the list is rebuilt whenever the settings change.
    std::wstring text;
    text.reserve(40);
    AppendKeyText(text, mask, virtualKey);
    // Added even after an empty key text, so a row whose key has no name begins with a space.
    text += L' ';
    if (action == kSendOrderConfirm || action == kSendOrderNoConfirm) {
        // Both members hold character codes, compared by their low byte: 48 and 49 together give
        // "买 平仓".
        const int direction = ListInt(row, "买卖") & 0xFF;
        const int offset = ListInt(row, "开平") & 0xFF;
        text += direction == kCharZero ? L"买" : L"卖";
        text += L' ';
        // Any code other than 48 or 49 shows as automatic, including the 0 of an absent member.
        text += offset == kCharZero ? L"开仓" : offset == kCharOne ? L"平仓" : L"自动";
        text += action == kSendOrderConfirm ? L" 报单需确认" : L" 报单无需确认";
        return text;
    }
    text += ActionNameText(action);
    if (action == kIncreaseQuantity || action == kDecreaseQuantity)
        text.append(L"（").append(IntToString(GetJsonInt(row, L"增减下单数量", 1))).append(L"）");
    return text;
}

ShortcutListContent BuildShortcutList(const Json::Value& settings)
{
    ShortcutListContent list;
    list.restrictOtherHotKeys = GetJsonBool(settings, kRestrictOtherHotKeysKey, false);
    const Json::Value* rows = FindJsonMember(settings, kShortcutRowsKey);
    // The flag is already read, so a record without a row array still returns it, with no items.
    if (rows == nullptr || !rows->isArray())
        return list;
    list.items.reserve(rows->size());
    for (const Json::Value& row : *rows) list.items.push_back(ShortcutRowText(row));
    return list;
}

}  // namespace Keys
}  // namespace Zenro
