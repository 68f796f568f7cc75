// Small conveniences over util/json_read for the terminal's records, whose
// members are decimal field numbers and whose values are wide texts.
#pragma once

#include <json/value.h>

#include <string>

namespace Zenro {
namespace Terminal {

// A member's value as text: strings as they are, integers in decimal, reals in
// shortest form, booleans as 1/0; empty for anything else or when absent.
std::wstring MemberText(const Json::Value& object, const char* key);
std::wstring AnyText(const Json::Value& value);

// First character of a member's text, or 0.
wchar_t MemberChar(const Json::Value& object, const char* key);

// Integer of a member given as text or as a number (leading digits only, like
// the C library); fallback when there is no number.
long long MemberInt(const Json::Value& object, const char* key, long long fallback);
double MemberNumber(const Json::Value& object, const char* key, double fallback);

// Case-insensitive comparison of ASCII letters, as exchanges treat codes.
bool SameCode(const std::wstring& a, const std::wstring& b);
std::wstring UpperCode(const std::wstring& code);

// A number as the shortest text that reads back the same ("3500", "0.2").
std::wstring NumberText(double value);

// One wide character as a JSON string.
Json::Value CharText(wchar_t c);

// A text that records repeat (a code, a figure, a status word) as a JSON
// string whose copies share one kept UTF-8 text instead of duplicating it:
// a query of hundreds of live orders copies every record. The kept texts last
// as long as the process; a long text, one with a NUL, or any once enough are
// kept, comes as an ordinary string.
Json::Value SharedText(const std::wstring& text);

}  // namespace Terminal
}  // namespace Zenro

namespace Zenro {
namespace Terminal {

// jsoncpp's strict reading of one JSON text; false with jsoncpp's message.
bool ParseJsonText(const std::string& text, Json::Value& out, std::string& error);
// A stored document, read strictly: one object or array and nothing after it,
// no member named twice, no raw control byte (jsoncpp would end the text at a
// raw NUL and keep the rest unread). false with "line L, column C: reason".
bool ParseJsonDocument(const std::string& text, Json::Value& out, std::string& error);
// Compact UTF-8 text of a value, no newline.
std::string CompactJson(const Json::Value& value);

}  // namespace Terminal
}  // namespace Zenro
