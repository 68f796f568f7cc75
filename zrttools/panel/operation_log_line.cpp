#include "panel/operation_log_line.h"

#include "util/format.h"

std::wstring OperationLogLine(int hour, int minute, int second, const std::wstring& text)
{
    return FormatString(L"%02d:%02d:%02d %s", hour, minute, second, text.c_str());
}
