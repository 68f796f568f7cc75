#include "panel/operation_log_line.h"

namespace {

// Two digits, or as many as the value needs past 99.
void AppendTwoDigits(std::wstring& out, int value)
{
    if (value < 0 || value > 99) {
        out += std::to_wstring(value);
        return;
    }
    out += static_cast<wchar_t>(L'0' + value / 10);
    out += static_cast<wchar_t>(L'0' + value % 10);
}

}  // namespace

std::wstring OperationLogLine(int hour, int minute, int second, const std::wstring& text)
{
    // Put together by hand: the log takes a line for every key a trader presses.
    std::wstring line;
    line.reserve(9 + text.size());
    AppendTwoDigits(line, hour);
    line += L':';
    AppendTwoDigits(line, minute);
    line += L':';
    AppendTwoDigits(line, second);
    line += L' ';
    return line += text;
}
