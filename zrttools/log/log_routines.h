// The module's two log routines and the trade-screen lock test.
#pragma once

#include <json/value.h>

#include <string>

// True exactly when the trade engine reports the state "Lock" as 1.
bool IsTradeScreenLocked();

// A line through the trade engine; an empty source becomes "交易工具组件".
void ToolsLog(int level, const std::wstring& text, const std::wstring& extra = std::wstring(),
              const std::wstring& source = std::wstring());

// A line through the host log service, filed under the account's entity. Without
// the log service, the account manager or an entity for the account, nothing
// is written.
void AccountLog(int level, const Json::Value& account, const std::wstring& text,
                const std::wstring& detail1 = std::wstring(), const std::wstring& detail2 = std::wstring());
