// Reading one entry of a stored or scripted JSON object member by member,
// stopping at the first fault, which it names with the member's place in the
// file: `contracts[3].marginRate: a number from 0 to 1 is expected`. A
// figure out of range is refused, never replaced by a default or a clamp.
#pragma once

#include <json/value.h>

#include <string>

namespace Zenro {
namespace Terminal {

// The place of a member inside the entry at place: "orders[1]" and "159" give
// `orders[1]."159"`, "" and "tick" give `tick`. A key that is not a plain
// name is quoted.
std::wstring MemberPlace(const std::wstring& place, const char* key);
// "contracts" and 3 give "contracts[3]".
std::wstring ItemPlace(const wchar_t* list, Json::ArrayIndex index);

class EntryReader {
public:
    EntryReader(const Json::Value& entry, std::wstring place, std::wstring& error)
        : m_entry(entry), m_place(std::move(place)), m_error(error)
    {
    }

    bool IsObject();
    // Always false: sets the error to the member's place (the entry's for
    // null) and why.
    bool Fail(const char* key, const std::wstring& why);
    const Json::Value* Find(const char* key) const;
    bool Has(const char* key) const { return Find(key) != nullptr; }
    std::wstring Place(const char* key) const { return key == nullptr ? m_place : MemberPlace(m_place, key); }

    bool Text(const char* key, std::wstring& out);
    // One character out of allowed, or, with allowed empty, any one or none.
    bool Char(const char* key, const wchar_t* allowed, wchar_t& out);
    // A whole number written as a number or as decimal digits, from low to high.
    bool Whole(const char* key, long long low, long long high, long long& out);
    bool Number(const char* key, double low, double high, double& out);
    // A number above 0 and at most high.
    bool Positive(const char* key, double high, double& out);
    bool Flag(const char* key, bool& out);

    // The same for a member that may be left out: then out keeps its value.
    bool MaybeText(const char* key, std::wstring& out) { return !Has(key) || Text(key, out); }
    bool MaybeWhole(const char* key, long long low, long long high, long long& out)
    {
        return !Has(key) || Whole(key, low, high, out);
    }
    bool MaybeNumber(const char* key, double low, double high, double& out)
    {
        return !Has(key) || Number(key, low, high, out);
    }
    bool MaybePositive(const char* key, double high, double& out) { return !Has(key) || Positive(key, high, out); }
    bool MaybeFlag(const char* key, bool& out) { return !Has(key) || Flag(key, out); }

private:
    const Json::Value& m_entry;
    std::wstring m_place;
    std::wstring& m_error;
};

}  // namespace Terminal
}  // namespace Zenro
