#include "app/zrt_tools_app.h"

#include <imm.h>

#include "afx/wnd.h"
#include "app/key_routing.h"
#include "log/log_routines.h"
#include "host/host_messages.h"
#include "host/panel_values.h"
#include "hxctrls/zrui.h"
#include "kernel/msg_handler.h"
#include "kernel/service_getters.h"
#include "keys/action_catalogue.h"
#include "keys/key_names.h"
#include "keys/key_state.h"
#include "panel/dlg_shortcut_trade.h"
#include "shortcut/cmng_shortcut.h"

using Zenro::Keys::CurrentModifierMask;
using Zenro::Keys::IsHostKey;
using Zenro::Keys::IsModifierKey;
using Zenro::Keys::RepeatsWhileHeld;
using Zenro::Keys::TypesIntoFocus;

namespace {

CZRTToolsApp theApp;

// Compares the focused window's class without regard to case, so the system's "Edit" matches
// L"EDIT". A control of some other class does not count as text input, and its typing keys can
// then fire hot keys.
bool FocusIsTextInput()
{
    HWND focus = ::GetFocus();
    if (focus == nullptr)
        return false;
    wchar_t name[260] = {};
    ::GetClassNameW(focus, name, 260);
    for (const wchar_t* editClass : {L"RICHEDIT", L"EDIT", L"RICHEDIT50W", L"RICHEDIT20W", L"SysDateTimePick32"}) {
        if (_wcsicmp(name, editClass) == 0)
            return true;
    }
    return false;
}

}  // namespace

CZRTToolsApp& TheApp()
{
    return theApp;
}

CZRTToolsApp::CZRTToolsApp() = default;
CZRTToolsApp::~CZRTToolsApp() = default;

int CZRTToolsApp::ExitInstance()
{
    // The module is going: nothing can wait any longer.
    DoCleanUp();
    return CWinApp::ExitInstance();
}

CZRTToolsApp::PanelCall::~PanelCall()
{
    // Calls can nest when a question pumps messages; just the outermost one, which brings the
    // count to 0, lets the waiting work go.
    if (--m_app.m_panelCalls == 0)
        m_app.RunDeferred();
}

bool CZRTToolsApp::PanelBusy() const
{
    if (m_panelCalls > 0)
        return true;
    // The counter misses handlers that were not entered through this object, such as a click in
    // the panel, so the dialog's window is asked too.
    CDlgShortcutTrade* dialog = PanelDialog();
    return dialog != nullptr && AfxIsInsideHandlerOf(dialog->m_hWnd);
}

void CZRTToolsApp::RunDeferred()
{
    if ((!m_cleanUpPending && !m_closePending) || PanelBusy())
        return;
    // Clean-up goes first and covers a pending close, since DoCleanUp clears both flags and
    // releases the panel.
    if (m_cleanUpPending)
        DoCleanUp();
    else
        DoCloseKeyboardOrderMode();
}

void CZRTToolsApp::CleanUp()
{
    if (PanelBusy()) {
        m_cleanUpPending = true;
        return;
    }
    DoCleanUp();
}

void CZRTToolsApp::DoCleanUp()
{
    m_cleanUpPending = m_closePending = false;
    m_shortcutManager.reset();
    m_panelWindow.Reset();
}

void CZRTToolsApp::CreateShortcutManager()
{
    if (m_shortcutManager == nullptr)
        m_shortcutManager = std::make_unique<CMngShortcut>();
}

CDlgShortcutTrade* CZRTToolsApp::PanelDialog() const
{
    // The content window is the component's; its dialog is found by its window.
    if (m_panelWindow.IsEmpty())
        return nullptr;
    return dynamic_cast<CDlgShortcutTrade*>(CWnd::FromHandlePermanent(m_panelWindow->GetHwnd()));
}

BOOL CZRTToolsApp::PreTranslateMessage(MSG* msg)
{
    // The host's loop is outside every handler: what had to wait can go now.
    RunDeferred();
    if (!m_keyboardOrderMode || msg == nullptr)
        return FALSE;
    CMngShortcut* manager = m_shortcutManager.get();
    if (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP) {
        if (manager != nullptr)
            manager->SetKeyHeld(false);
    } else if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
        // A key-down whose key was up before (bit 30 clear) is a new press, not
        // an auto-repeat: the held key was let go, even when its key-up went to
        // another loop (a confirmation box's) and never came here.
        const bool repeat = (msg->lParam & (1 << 30)) != 0;
        if (manager != nullptr && !repeat)
            manager->SetKeyHeld(false);
        if (IsModifierKey(static_cast<uint32_t>(msg->wParam)))
            return FALSE;
        // The modifiers are read once for the whole decision.
        const uint16_t mask = CurrentModifierMask();
        if (IsHostKey(static_cast<uint32_t>(msg->wParam), mask))
            return FALSE;  // Ctrl+X always reaches the host
        if (msg->wParam == VK_PROCESSKEY)
            msg->wParam = ::ImmGetVirtualKey(msg->hwnd);
        if (TypesIntoFocus(static_cast<uint32_t>(msg->wParam), mask, &FocusIsTextInput))
            return FALSE;
        if (manager != nullptr) {
            Json::Value option;
            HotKeyFacts facts;
            facts.command = manager->GetCommandForKey(static_cast<uint16_t>(msg->wParam & 0xFFFF), mask, option);
            facts.repeat = repeat;
            facts.held = manager->IsKeyHeld();
            facts.panelWindow = !m_panelWindow.IsEmpty();
            CDlgShortcutTrade* dialog = facts.command > 0 && facts.panelWindow ? PanelDialog() : nullptr;
            facts.panelOpen = dialog != nullptr && dialog->m_hWnd != nullptr;
            facts.editMode = facts.panelOpen ? dialog->GetEditMode() : 0;
            switch (RouteHotKey(facts)) {
                case HotKeyRoute::TakeRepeat: return TRUE;
                case HotKeyRoute::PassRepeat: return FALSE;
                case HotKeyRoute::Dispatch: {
                    if (IsTradeScreenLocked()) {
                        ToolsLog(1, L"交易已锁屏时使用快捷键或者焦点在密码框且输入密码包含快捷键值则返回!");
                        return FALSE;
                    }
                    if (!facts.panelOpen)
                        return FALSE;
                    {
                        // The panel and the manager stay while the command runs,
                        // whatever happens during its questions.
                        PanelCall call(*this);
                        if (dialog->ProcessCommand(facts.command, option)) {
                            if (!RepeatsWhileHeld(facts.command))
                                manager->SetKeyHeld(true);
                            return TRUE;
                        }
                    }
                    // A hot key the panel passes on (in edit mode) is an
                    // ordinary key there: Esc, Enter and Tab in its inputs do
                    // what they do when no hot key is bound to them.
                    break;
                }
                case HotKeyRoute::NotAHotKey:
                case HotKeyRoute::Held: break;
            }
        }
    }
    if (m_panelWindow.IsEmpty())
        return FALSE;
    PanelCall call(*this);
    return m_panelWindow->PreTranslate(msg, 0) != 0 ? TRUE : FALSE;
}

bool CZRTToolsApp::OpenKeyboardOrderMode(HWND owner)
{
    const Json::Value accounts = Zenro::Kernel::GetZRTEngine()->GetLoginAccounts();
    if ((!accounts.isArray() && !accounts.isObject()) || accounts.empty()) {
        const wchar_t* text = L"您按下了激活快捷键下单窗口的快捷键，此功能需要您先登录交易账号后才能使用，谢谢配合";
        ZRUI_MsgBox(owner, text, L"提示", 0, kInfoBoxStyle);
        ToolsLog(100, text);
        return false;
    }
    if (auto windows = Zenro::Kernel::GetContentWindowSvc(); !windows.IsEmpty() && m_panelWindow.IsEmpty()) {
        m_panelWindow = windows->CreateContentWindow(L"ZRTShortcutTrade", {{L"LoadMode", L"PageFile"}});
        if (!m_panelWindow.IsEmpty()) {
            m_panelWindow->Create(owner);
            m_panelWindow->Invoke(L"NewParam", Zenro::OptionMap());
            m_panelWindow->Show(true);
            ::SetFocus(m_panelWindow->GetHwnd());
        }
    }
    // Without a panel there is no mode to switch on.
    if (m_panelWindow.IsEmpty())
        return false;
    m_panelWindow->Show(true);
    m_keyboardOrderMode = true;
    BroadcastShortcutSwitch(true);
    ToolsLog(100, L"开启键盘下单模式");
    return true;
}

void CZRTToolsApp::CloseKeyboardOrderMode()
{
    if (PanelBusy()) {
        m_closePending = true;
        return;
    }
    DoCloseKeyboardOrderMode();
}

void CZRTToolsApp::DoCloseKeyboardOrderMode()
{
    m_closePending = false;
    if (!m_panelWindow.IsEmpty()) {
        m_panelWindow->Close(Zenro::OptionMap());
        m_panelWindow.Reset();
    }
    m_keyboardOrderMode = false;
    BroadcastShortcutSwitch(false);
    ToolsLog(100, L"关闭键盘下单模式");
}

void CZRTToolsApp::BroadcastShortcutSwitch(bool on)
{
    // Sends two messages in a fixed order: for on, {"ShortcutSwitch":true} and then
    // {"State":"Show"}; for off, false and "Hide".
    Json::Value switched(Json::objectValue);
    switched["ShortcutSwitch"] = on;
    Zenro::Kernel::Broadcast(Zenro::Kernel::MSG_SHORTCUT_SWITCH, switched);
    Json::Value frame(Json::objectValue);
    frame["State"] = on ? "Show" : "Hide";
    Zenro::Kernel::Broadcast(Zenro::Kernel::MSG_FRAME_OPERATION, frame);
}
