/*
 * Reads the members of one JSON object for a caller that wants the first fault named with its
 * place. Each typed getter looks its member up through Find, checks type and range, and writes to
 * out just when both hold. Otherwise it goes through Fail, which fills the caller's error string
 * and returns false, so calls can be chained with && and stop at the first fault.
 */
#include "terminal/entry_reader.h"

#include <cmath>
#include <cwchar>

#include "terminal/json_text.h"
#include "util/json_read.h"
#include "util/text_codec.h"

using Zenro::Utility::JsonStringText;
using Zenro::Utility::Utf8ToWide;

namespace Zenro {
namespace Terminal {

namespace {

bool IsPlainName(const std::string& key)
{
    // An empty key, or one starting with a digit, would be hard to read in a dotted path, so it is
    // quoted too.
    if (key.empty() || (key[0] >= '0' && key[0] <= '9'))
        return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

}  // namespace

std::wstring MemberPlace(const std::wstring& place, const char* key)
{
    const std::wstring name = IsPlainName(key) ? Utf8ToWide(key) : L"\"" + Utf8ToWide(key) + L"\"";
    return place.empty() ? name : place + L"." + name;
}

std::wstring ItemPlace(const wchar_t* list, Json::ArrayIndex index)
{
    return std::wstring(list) + L"[" + std::to_wstring(index) + L"]";
}

bool EntryReader::IsObject()
{
    if (m_entry.isObject())
        return true;
    m_error = m_place + L": an entry is a JSON object";
    return false;
}

bool EntryReader::Fail(const char* key, const std::wstring& why)
{
    const std::wstring at = Place(key);
    m_error = at.empty() ? why : at + L": " + why;
    return false;
}

const Json::Value* EntryReader::Find(const char* key) const
{
    // The object test comes first because JsonCpp's find cannot be used on an array or a text. For
    // those, a required member fails as missing.
    return m_entry.isObject() ? m_entry.find(key, key + std::char_traits<char>::length(key)) : nullptr;
}

bool EntryReader::Text(const char* key, std::wstring& out)
{
    const Json::Value* v = Find(key);
    if (v == nullptr || !v->isString())
        return Fail(key, L"a text is expected");
    out = JsonStringText(*v);
    return true;
}

bool EntryReader::Char(const char* key, const wchar_t* allowed, wchar_t& out)
{
    std::wstring text;
    if (!Text(key, text))
        return false;
    const bool any = *allowed == L'\0';
    // The empty test must come before wcschr: text[0] of an empty string is the terminator, which
    // wcschr would find in any list.
    if (text.size() > 1 || (!any && (text.empty() || std::wcschr(allowed, text[0]) == nullptr)))
        return Fail(key, any ? L"one character at most" : L"one of \"" + std::wstring(allowed) + L"\" is expected");
    out = text.empty() ? L'\0' : text[0];
    return true;
}

bool EntryReader::Whole(const char* key, long long low, long long high, long long& out)
{
    const Json::Value* v = Find(key);
    bool read = false;
    long long value = 0;
    if (v != nullptr && v->isIntegral() && !v->isBool()) {
        // A real without a fraction, such as 3.0, counts as integral. An unsigned value above the
        // 64-bit signed range fails isInt64 and is refused.
        read = v->isInt64();
        value = read ? v->asInt64() : 0;
    } else if (v != nullptr && v->isString()) {
        const std::string text = v->asString();
        // Eighteen digits stay below the 64-bit limit of about 9.2e18, so stoll cannot throw. A
        // sign is not a digit: -5 can be read as a number but not as text.
        read = !text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string::npos;
        value = read ? std::stoll(text) : 0;
    }
    if (!read || value < low || value > high)
        return Fail(key,
                    L"a whole number from " + std::to_wstring(low) + L" to " + std::to_wstring(high) + L" is expected");
    out = value;
    return true;
}

bool EntryReader::Number(const char* key, double low, double high, double& out)
{
    const Json::Value* v = Find(key);
    if (v == nullptr || !v->isNumeric() || v->isBool() || !std::isfinite(v->asDouble()) || v->asDouble() < low ||
        v->asDouble() > high)
        return Fail(key, L"a number from " + NumberText(low) + L" to " + NumberText(high) + L" is expected");
    out = v->asDouble();
    return true;
}

bool EntryReader::Positive(const char* key, double high, double& out)
{
    const Json::Value* v = Find(key);
    // Written as negated comparisons so that NaN, which compares false with everything, is
    // refused.
    if (v == nullptr || !v->isNumeric() || v->isBool() || !(v->asDouble() > 0.0) || !(v->asDouble() <= high))
        return Fail(key, L"a number above 0 and at most " + NumberText(high) + L" is expected");
    out = v->asDouble();
    return true;
}

bool EntryReader::Flag(const char* key, bool& out)
{
    const Json::Value* v = Find(key);
    if (v == nullptr || !v->isBool())
        return Fail(key, L"true or false is expected");
    out = v->asBool();
    return true;
}

}  // namespace Terminal
}  // namespace Zenro
