// The one-key position operations' decisions: their filter, their order
// parameters and what the positions allow.
#pragma once

#include <json/value.h>

#include <string>

// The contract key with "119" the hedge flag: the position query's filter and
// the one element of the contract list handed to the order control.
Json::Value PositionFilter(const Json::Value& contractKey, wchar_t hedgeFlag);
// {"40": price type, "41", "42"} of the one-key operations.
Json::Value OneKeyOrderParams(const std::wstring& priceType, int timeCondition);

struct AvailableSides {
    int longAvailable = 0, shortAvailable = 0;
};
// "137" of every record (text only; anything else counts 0), by the first
// character of "112": '0' long, anything else short.
AvailableSides SumAvailable(const Json::Value& positions);

enum class ReverseCheck { Go, NoPosition, BothSides, NothingAvailable };
// NoPosition when the answer holds no position record (no object).
ReverseCheck CheckReverse(const Json::Value& positions);

// The texts the operations show; code is the filter's "63".
std::wstring CloseNothingAvailableText(const std::wstring& code);
// Empty for Go.
std::wstring ReverseRefusalText(ReverseCheck check, const std::wstring& code);
