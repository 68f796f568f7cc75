// Typed reading of JSON members with a fallback. Member names are wide text;
// jsoncpp holds them as UTF-8.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace Zenro {
namespace Utility {

// Each answers the fallback unless object is a JSON object holding key with a
// member of the right type. Integers come only from integral numbers that fit
// 32 bits, booleans only from booleans, texts only from strings.
std::wstring GetJsonString(const Json::Value& object, const std::wstring& key, const std::wstring& fallback);
int GetJsonInt(const Json::Value& object, const std::wstring& key, int fallback);
bool GetJsonBool(const Json::Value& object, const std::wstring& key, bool fallback);
Json::Value GetJsonMember(const Json::Value& object, const std::wstring& key, const Json::Value& fallback);

// The member, or null when object is not an object or lacks it. Never creates.
const Json::Value* FindJsonMember(const Json::Value& object, const std::wstring& key);
// The same for a name already in UTF-8: hot paths spare the conversion.
const Json::Value* FindJsonMemberUtf8(const Json::Value& object, std::string_view key);

// Wide text <-> JSON strings and member names.
std::string JsonKey(const std::wstring& key);
Json::Value JsonText(const std::wstring& text);
// The text of a JSON string; empty for any other type.
std::wstring JsonStringText(const Json::Value& value);

// Members of the host's trade records, which give numbers as decimal text or
// as JSON numbers alike. An integer read clamps to an int and a double outside
// it reads as 0, rather than wrapping or being undefined.
// The integer of a record member given as text or number; 0 otherwise.
int RecordInt(const Json::Value& record, const wchar_t* key);
double RecordNumber(const Json::Value& record, const wchar_t* key);
// The member as text: a string, or an integer's decimal text; empty otherwise.
std::wstring RecordText(const Json::Value& record, const wchar_t* key);

// Quantities are summed in 64 bits and answered clamped to an int: a host's
// absurd quantities must not wrap round into a small or negative sum.
int ClampToInt(int64_t sum);

}  // namespace Utility
}  // namespace Zenro
