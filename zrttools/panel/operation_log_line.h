// One line of the panel's operation log.
#pragma once

#include <string>

// "09:05:07 激活合约".
std::wstring OperationLogLine(int hour, int minute, int second, const std::wstring& text);
