#include "util/json_read.h"

#include <climits>
#include <cmath>

#include "util/format.h"
#include "util/number_text.h"
#include "util/text_codec.h"

namespace Zenro {
namespace Utility {

const Json::Value* FindJsonMemberUtf8(const Json::Value& object, std::string_view key)
{
    if (!object.isObject())
        return nullptr;
    return object.find(key.data(), key.data() + key.size());
}

const Json::Value* FindJsonMember(const Json::Value& object, const std::wstring& key)
{
    if (!object.isObject())
        return nullptr;
    return FindJsonMemberUtf8(object, JsonKey(key));
}

std::wstring GetJsonString(const Json::Value& object, const std::wstring& key, const std::wstring& fallback)
{
    const Json::Value* member = FindJsonMember(object, key);
    return member != nullptr && member->isString() ? JsonStringText(*member) : fallback;
}

int GetJsonInt(const Json::Value& object, const std::wstring& key, int fallback)
{
    // isInt() accepts exactly the signed, unsigned and integral real values
    // that fit a signed 32-bit integer.
    const Json::Value* member = FindJsonMember(object, key);
    return member != nullptr && member->isInt() ? member->asInt() : fallback;
}

bool GetJsonBool(const Json::Value& object, const std::wstring& key, bool fallback)
{
    const Json::Value* member = FindJsonMember(object, key);
    return member != nullptr && member->isBool() ? member->asBool() : fallback;
}

Json::Value GetJsonMember(const Json::Value& object, const std::wstring& key, const Json::Value& fallback)
{
    const Json::Value* member = FindJsonMember(object, key);
    return member != nullptr ? *member : fallback;
}

std::string JsonKey(const std::wstring& key)
{
    return WideToUtf8(key);
}

Json::Value JsonText(const std::wstring& text)
{
    return Json::Value(WideToUtf8(text));
}

std::wstring JsonStringText(const Json::Value& value)
{
    if (!value.isString())
        return std::wstring();
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!value.getString(&begin, &end) || begin == nullptr)
        return std::wstring();
    return Utf8ToWide(std::string_view(begin, static_cast<size_t>(end - begin)));
}

int ClampToInt(int64_t sum)
{
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

int RecordInt(const Json::Value& record, const wchar_t* key)
{
    const Json::Value* member = FindJsonMember(record, key);
    if (member == nullptr)
        return 0;
    if (member->isString())
        return TextToInt(JsonStringText(*member));
    if (member->isInt())
        return member->asInt();
    if (member->isDouble() && std::fabs(member->asDouble()) < 2147483648.0)
        return static_cast<int>(member->asDouble());
    return 0;
}

double RecordNumber(const Json::Value& record, const wchar_t* key)
{
    const Json::Value* member = FindJsonMember(record, key);
    if (member == nullptr)
        return 0.0;
    if (member->isString())
        return StringToDouble(JsonStringText(*member));
    return member->isNumeric() ? member->asDouble() : 0.0;
}

std::wstring RecordText(const Json::Value& record, const wchar_t* key)
{
    const Json::Value* member = FindJsonMember(record, key);
    if (member == nullptr)
        return std::wstring();
    if (member->isString())
        return JsonStringText(*member);
    if (member->isInt64())
        return FormatString(L"%lld", static_cast<long long>(member->asInt64()));
    if (member->isUInt64())
        return FormatString(L"%llu", static_cast<unsigned long long>(member->asUInt64()));
    return std::wstring();
}

}  // namespace Utility
}  // namespace Zenro
