// The panel's time-stamped log of what its hot keys did, newest on top.
#include "panel/dlg_shortcut_trade.h"

#include <ctime>

#include "panel/operation_log_line.h"

void CDlgShortcutTrade::AddOperationLog(std::wstring text)
{
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_s(&local, &now);
    m_operationLog.AddLine(OperationLogLine(local.tm_hour, local.tm_min, local.tm_sec, text));
}

LRESULT CDlgShortcutTrade::OnDrawItem(WPARAM id, LPARAM item)
{
    if (id != kOperationLog || item == 0)
        return Default();
    m_operationLog.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(item));
    return TRUE;
}

void CDlgShortcutTrade::OnClearLog()
{
    m_operationLog.Clear();
}
