/*
 * Wraps the order panel's dialog so that the host can drive it as a content window. The
 * constructor makes the dialog, registers with the activity manager and then creates the window
 * under the host's main window; the destructor takes window and dialog down again. Calls that
 * forward to the dialog first check that it is there, so they do nothing or return a neutral value
 * without one.
 */
#include "component/cw_dlg_shortcut_trade.h"

#include <new>

#include "afx/module_state.h"
#include "host/host_messages.h"
#include "kernel/msg_handler.h"
#include "kernel/service_getters.h"
#include "panel/dlg_shortcut_trade.h"
#include "util/json_read.h"

using Zenro::Utility::FindJsonMember;
using Zenro::Utility::GetJsonBool;
using Zenro::Utility::JsonText;

namespace {

constexpr int kActivityKind = 1003;

Zenro::Utility::Handle<Zenro::Interface::ContentWindowI> Self(CWDlgShortcutTrade* window)
{
    return Zenro::Utility::Handle<Zenro::Interface::ContentWindowI>(
        static_cast<Zenro::Interface::ContentWindowI*>(window));
}

}  // namespace

CWDlgShortcutTrade::CWDlgShortcutTrade(PanelOwner& owner)
{
    CModuleStateScope scope(AfxGetStaticModuleState());
    m_dialog.reset(new (std::nothrow) CDlgShortcutTrade(owner));
    // Without a dialog the object stays untyped and unregistered; GetHwnd then returns null and
    // the HasWindow checks skip the work.
    if (m_dialog == nullptr)
        return;
    SetType(L"ZRTShortcutTrade");
    // The main window is looked up before the activity manager hears of this
    // window: without the frame service the construction fails, and the
    // manager must not keep a window that never came to be.
    Zenro::Utility::Handle<Zenro::Interface::UIFrameI> frame = Zenro::Kernel::GetUIFrame();
    if (frame.IsEmpty()) {
        // The next line throws, and a constructor that throws never reaches its own destructor.
        // The members would go only after the local scope had ended, so the dialog is deleted
        // here, while the module state is still set.
        m_dialog.reset();
    }
    HWND main = frame->GetMainWnd();  // an empty service raises the null-handle failure
    if (auto activities = Zenro::Kernel::GetActivityMgrSvc(); !activities.IsEmpty()) {
        // The window is not owned by a handle yet: the call's handle must not
        // delete it when it lets go.
        SetNoDelete(true);
        activities->RegisterActivity(Self(this), kActivityKind, 0);
        SetNoDelete(false);
    }
    m_dialog->Create(IDD_SHORTCUT_TRADE, main);
}

CWDlgShortcutTrade::~CWDlgShortcutTrade()
{
    CModuleStateScope scope(AfxGetStaticModuleState());
    // The window is destroyed while the dialog object is still alive, since its handlers run
    // during DestroyWindow.
    if (m_dialog != nullptr && m_dialog->m_hWnd != nullptr)
        m_dialog->DestroyWindow();
    m_dialog.reset();
}

bool CWDlgShortcutTrade::HasWindow() const
{
    return m_dialog != nullptr && m_dialog->m_hWnd != nullptr;
}

// Does nothing: the constructor already created the window, so the parent given here has no
// effect.
void CWDlgShortcutTrade::Create(HWND)
{
}

void CWDlgShortcutTrade::Refresh()
{
    CModuleStateScope scope(AfxGetStaticModuleState());
    if (HasWindow())
        m_dialog->InvalidateWithChildren();
}

void CWDlgShortcutTrade::Show(bool show)
{
    CModuleStateScope scope(AfxGetStaticModuleState());
    m_shown = show;
    if (HasWindow())
        m_dialog->ShowWindow(show ? SW_SHOWNORMAL : SW_HIDE);
    // The broadcast goes out even when there is no window to show or hide.
    Json::Value data(Json::objectValue);
    data["CW"] = JsonText(GetType());
    data["State"] = "";
    data["Opt"] = show ? "ShowFrameCW" : "HideFrameCW";
    Zenro::Kernel::Broadcast(Zenro::Kernel::MSG_FRAME_OPERATION, data);
}

void CWDlgShortcutTrade::Move(int x, int y, int width, int height)
{
    CModuleStateScope scope(AfxGetStaticModuleState());
    if (HasWindow()) {
        m_dialog->MoveWindow(x, y, width, height);
        m_dialog->InvalidateWithChildren();
    }
}

int CWDlgShortcutTrade::PreTranslate(MSG* msg, int)
{
    CModuleStateScope scope(AfxGetStaticModuleState());
    return HasWindow() ? m_dialog->PreTansMsg(msg) : 0;
}

HWND CWDlgShortcutTrade::GetHwnd()
{
    return m_dialog != nullptr ? m_dialog->m_hWnd : nullptr;
}

// Leaves the closing to the activity manager; the code that destroys the dialog's window is in the
// destructor.
void CWDlgShortcutTrade::Close(const Zenro::OptionMap&)
{
    CModuleStateScope scope(AfxGetStaticModuleState());
    if (auto activities = Zenro::Kernel::GetActivityMgrSvc(); !activities.IsEmpty())
        activities->CloseActivity(Self(this), 0);
}

std::shared_ptr<Zenro::OptionMapList> CWDlgShortcutTrade::AdjustList(int32_t, int32_t, int32_t, int32_t,
                                                                     const Zenro::OptionMapList& list)
{
    return std::make_shared<Zenro::OptionMapList>(list);
}

// Returns false on every path, whether or not the stock reached the dialog.
bool CWDlgShortcutTrade::OnStockChanged(const Zenro::STKPTR& stock, void*, const Json::Value& options)
{
    CModuleStateScope scope(AfxGetStaticModuleState());
    if (stock.market < 0 || !HasWindow())
        return false;
    const Json::Value* inner = FindJsonMember(options, L"Options");
    // Without an Options member the change is passed on; {"Options": {"SubscribeNow": false}}
    // holds it back.
    const bool passOn = inner == nullptr || GetJsonBool(*inner, L"SubscribeNow", true);
    if (passOn)
        m_dialog->ChangeStock(stock, options);
    return false;
}
