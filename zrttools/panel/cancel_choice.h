// The cancel hot keys' decisions: filters, texts, the most recent order.
#pragma once

#include <json/value.h>

#include <string>

#include "keys/action_ids.h"

// The order query filter: the contract key plus "119" (and "112" for buy and
// sell); cancel most recent filters on the contract alone.
Json::Value CancelFilter(long command, const Json::Value& contractKey, wchar_t hedgeFlag);

// The text shown when there is nothing to cancel; code is the filter's "63".
std::wstring NothingToCancelText(long command, const std::wstring& code, wchar_t hedgeFlag);
// The yes/no question; code is the contract information's "ContractCode". Empty for another command.
std::wstring CancelQuestion(long command, const std::wstring& code, wchar_t hedgeFlag);
// The level-1 log text when the user declines.
std::wstring CancelDeclinedText(long command);

// The order with the greatest "160" followed by "159" (as texts, ordinal);
// ties keep the earlier record. Null when there is no record; a member of the
// answer that is no object is no record.
Json::Value ChooseMostRecentOrder(const Json::Value& orders);

// What a cancel key hands to the order control, as an array: the order
// records of the query's answer, or for cancel most recent the most recent
// one alone. Empty when the answer holds no record.
Json::Value OrdersToCancel(long command, const Json::Value& orders);

// The order control's answer: bit 4 means some orders could not be cancelled.
inline bool SomeNotCancellable(int result)
{
    return (result & 4) != 0;
}
