// The panel's time-stamped log of what its hot keys did, newest on top.
#include "panel/dlg_shortcut_trade.h"

#include <ctime>

#include "panel/operation_log_line.h"

void CDlgShortcutTrade::AddOperationLog(std::wstring text)
{
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_s(&local, &now);
    // Inserted at the top: the list box's sorting would reorder an added line.
    m_operationLog.InsertString(0, OperationLogLine(local.tm_hour, local.tm_min, local.tm_sec, text));
}

void CDlgShortcutTrade::OnClearLog()
{
    m_operationLog.ResetContent();
}
