// The panel's time-stamped log of what its hot keys did, newest on top.
#include "panel/dlg_shortcut_trade.h"

#include "panel/operation_log_line.h"

void CDlgShortcutTrade::AddOperationLog(std::wstring text)
{
    SYSTEMTIME local = {};
    ::GetLocalTime(&local);
    m_operationLog.AddLine(OperationLogLine(local.wHour, local.wMinute, local.wSecond, text));
}

LRESULT CDlgShortcutTrade::OnDrawItem(WPARAM id, LPARAM item)
{
    if (id != IDC_OPERATION_LOG || item == 0)
        return Default();
    m_operationLog.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(item));
    return TRUE;
}

void CDlgShortcutTrade::OnClearLog()
{
    m_operationLog.Clear();
}
