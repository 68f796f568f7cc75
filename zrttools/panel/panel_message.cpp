// Every message box of the panel goes through here, so the shortcut manager's
// message-box flag is set before any of them shows.
#include "hxctrls/zrui.h"
#include "panel/dlg_shortcut_trade.h"
#include "shortcut/cmng_shortcut.h"

int CDlgShortcutTrade::ShowPanelMessage(const std::wstring& text, const std::wstring& caption, int reserved, UINT style)
{
    if (CMngShortcut* manager = m_owner.ShortcutManager())
        manager->SetMessageBoxShown(true);
    return ZRUI_MsgBox(m_hWnd, text, caption, reserved, style);
}
