// Host messages the panel handles (trade lock and exit among them) and the
// user configuration.
#include "panel/dlg_shortcut_trade.h"

#include "log/log_routines.h"
#include "hxctrls/zrui.h"
#include "host/host_messages.h"
#include "kernel/service_getters.h"
#include "shortcut/cmng_shortcut.h"
#include "util/format.h"
#include "util/json_read.h"

using Zenro::Utility::FormatString;

// The three ids tested here end in this method; every other id goes on to the base panel.
void CDlgShortcutTrade::ProcessZenroMsg(long id, const Json::Value& data, const Json::Value& extra)
{
    using namespace Zenro::Kernel;
    if (id == MSG_SHORTCUT_STATE_QUERY) {
        // The query is answered by a message of its own, sent through the message centre; without
        // a centre no answer goes out.
        Json::Value answer(Json::objectValue);
        answer["State"] = m_owner.IsKeyboardOrderModeOn() ? "Show" : "Hide";
        if (auto centre = GetMsgCenter(); !centre.IsEmpty())
            centre->Send(MSG_FRAME_OPERATION, answer, static_cast<Zenro::Interface::MsgHandlerI*>(this));
    } else if (id == MSG_USER_CONFIG_CHANGED) {
        // Only the list: the dispatch table is reloaded by a configuration change.
        LoadShortcutList();
    } else if (id == MSG_QUOTE_OPTION_CHANGED) {
        if (LoadQuoteConfig())
            UpdateQuoteDisplay();
    } else {
        CZrDlgOrderPanelBase::ProcessZenroMsg(id, data, extra);
    }
}

// Reads the lock state from the engine, so the window follows the current state at the time of the
// call. Without an engine the window keeps its visibility.
void CDlgShortcutTrade::OnTradeLockChanged()
{
    Zenro::Utility::Handle<Zenro::Interface::ZRTEngineI> engine = Zenro::Kernel::GetZRTEngine();
    if (engine.IsEmpty())
        return;
    const bool locked = engine->IsTradeLocked();
    ShowWindow(locked ? SW_HIDE : SW_SHOWNORMAL);
    ToolsLog(11, FormatString(L"键盘下单：交易锁定状态：%s", locked ? L"锁定" : L"解锁"));
}

void CDlgShortcutTrade::OnTradeExit()
{
    // A null JSON value stands in for the account data, as there is none to pass on after an exit.
    OnAccountChanged(Json::Value());
    ToolsLog(12, L"键盘下单：交易已退出。");
    OnTradeLockChanged();
}

// Adds only log lines; each notification, logged or not, still reaches the base.
void CDlgShortcutTrade::OnZenroNotify(unsigned long id, const Json::Value& data, const Json::Value& extra)
{
    using namespace Zenro::Kernel;
    if (id == static_cast<unsigned long>(MSG_TRADE_EXIT))
        ToolsLog(11, L"键盘下单：交易退出通知。");
    else if (id == static_cast<unsigned long>(MSG_TRADE_LOCK_STATE) ||
             id == static_cast<unsigned long>(MSG_TRADE_LOCK_STATE2))
        ToolsLog(11, L"键盘下单：交易锁定状态通知。");
    CZrDlgOrderPanelBase::OnZenroNotify(id, data, extra);
}

void CDlgShortcutTrade::OnUserCfgChanged()
{
    // The base runs first, and the margin flag is tested only after it returns.
    CZrDlgOrderPanelBase::OnUserCfgChanged();
    if (m_marginSettingsChanged) {
        QueryMarginRate();
        UpdateMarginDisplay();
    }
    // The manager reloads before the list does, so the list is not filled ahead of the new
    // shortcuts.
    if (CMngShortcut* manager = m_owner.ShortcutManager())
        manager->LoadShortcuts();
    LoadShortcutList();
    // Without a configuration the price input keeps its present mode; the over-price input is set
    // to mode 0 either way.
    if (auto config = Zenro::Kernel::GetZRTConfig(); !config.IsEmpty())
        m_priceInput.SetWorkMode(config->GetPriceInputWorkMode());
    m_overPriceInput.SetWorkMode(0);
    ResetOrderParameters(kFullReset);
}
