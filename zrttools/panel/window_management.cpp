// The panel's window: the system menu, the settings, the two lower sections,
// the minimised bar and the saved position "KeyOrderPos".
#include <algorithm>

#include "afx/gdi_objects.h"
#include "host/instruction_names.h"
#include "host/setting_names.h"
#include "hxctrls/zrui.h"
#include "kernel/service_getters.h"
#include "panel/dlg_shortcut_trade.h"
#include "panel/window_layout.h"

namespace {

using Zenro::Utility::Handle;
namespace ZI = Zenro::Interface;

constexpr int kListSection[] = {IDC_LIST_CAPTION, IDC_SETTINGS_BUTTON, IDC_HIDE_LIST_BUTTON, IDC_SHORTCUT_LIST};
constexpr int kLogSection[] = {IDC_LOG_CAPTION, IDC_CLEAR_LOG_BUTTON, IDC_HIDE_LOG_BUTTON, IDC_OPERATION_LOG};

PanelRect ToPanelRect(const RECT& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// The part of r in the work area of the monitor it shows most on: what the
// trader can see and drag, not hidden under the task bar.
PanelRect PartOnAScreen(const PanelRect& r)
{
    const RECT rect{r.left, r.top, r.right, r.bottom};
    HMONITOR monitor = ::MonitorFromRect(&rect, MONITOR_DEFAULTTONULL);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    RECT shown{};
    if (monitor == nullptr || !::GetMonitorInfoW(monitor, &info) || !::IntersectRect(&shown, &rect, &info.rcWork))
        return {};
    return ToPanelRect(shown);
}

}  // namespace

void CDlgShortcutTrade::RememberSlots()
{
    m_slots.clear();
    for (int id : {kListSection[0], kListSection[1], kListSection[2], kListSection[3], kLogSection[0], kLogSection[1],
                   kLogSection[2], kLogSection[3], IDC_MARGIN_LABEL, IDC_TUTORIAL_BUTTON, IDC_LOG_SLOT_MARKER,
                   IDC_LIST_SLOT_MARKER}) {
        HWND item = ::GetDlgItem(m_hWnd, id);
        if (item == nullptr)
            continue;
        CRect rect;
        ::GetWindowRect(item, &rect);
        ScreenToClient(&rect);
        m_slots[id] = rect;
    }
}

void CDlgShortcutTrade::PlaceSections()
{
    for (const auto& slot : SectionSlots(m_shortcutListShown, m_logShown)) {
        auto target = m_slots.find(slot.second);
        HWND item = ::GetDlgItem(m_hWnd, slot.first);
        if (target == m_slots.end() || item == nullptr)
            continue;
        const RECT& r = target->second;
        ::MoveWindow(item, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    if (HWND frame = ::GetDlgItem(m_hWnd, IDC_FIGURE_FRAME))
        ::InvalidateRect(frame, nullptr, TRUE);
}

void CDlgShortcutTrade::ShowSection(bool list, bool show)
{
    bool& shown = list ? m_shortcutListShown : m_logShown;
    if (shown == show)
        return;
    shown = show;
    const int* items = list ? kListSection : kLogSection;
    for (int i = 0; i < 4; ++i) ::ShowWindow(::GetDlgItem(m_hWnd, items[i]), show ? SW_SHOW : SW_HIDE);
    const RECT& top = m_slots[items[0]];
    const RECT& bottom = m_slots[items[3]];
    const int gap = ScaledGap(::GetDeviceCaps(ScopedGetDC(nullptr), LOGPIXELSY));
    const int change = (bottom.bottom - top.top) + gap;
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + (show ? change : -change),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceSections();
}

void CDlgShortcutTrade::ShowSystemMenu()
{
    CRect button;
    m_menuButton.GetWindowRect(&button);
    CMenu menu;
    if (!menu.LoadMenu(IDM_SYSTEM_MENU))
        return;
    CMenu popup = menu.GetSubMenu(0);
    popup.CheckMenuItem(IDM_SHOW_LIST, MF_BYCOMMAND | (m_shortcutListShown ? MF_CHECKED : MF_UNCHECKED));
    popup.CheckMenuItem(IDM_SHOW_LOG, MF_BYCOMMAND | (m_logShown ? MF_CHECKED : MF_UNCHECKED));
    const UINT chosen =
        popup.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_VERTICAL, button.left, button.bottom, this);
    if (chosen == IDM_SETTINGS)
        OpenSettings();
    else if (chosen == IDM_SHOW_LIST)
        ShowSection(true, !m_shortcutListShown);
    else if (chosen == IDM_SHOW_LOG)
        ShowSection(false, !m_logShown);
}

void CDlgShortcutTrade::OpenSettings()
{
    if (Handle<ZI::InstructSvcI> instructions = Zenro::Kernel::GetInstructSvc(); !instructions.IsEmpty()) {
        Json::Value params(Json::objectValue);
        params[kMainTabParameter.key] = kTradeParametersTab;
        params[kSubTabParameter.key] = kKeyboardOrderSubTab;
        instructions->Execute(kOpenParaConfigInstruct, params, Json::Value());
    }
    HWND focus = ::GetFocus();
    const int id = focus != nullptr ? ::GetDlgCtrlID(focus) : 0;
    if (focus != nullptr && (focus == m_contractSelector.GetEditHwnd() || id == IDC_QUANTITY_EDIT ||
                             id == IDC_PRICE_EDIT || id == IDC_OVER_PRICE_EDIT)) {
        RefreshTitleButtons();
    }
}

void CDlgShortcutTrade::OnCloseButton()
{
    m_owner.CloseKeyboardOrderMode();
}

void CDlgShortcutTrade::SaveWindowPosition()
{
    Handle<ZI::ZRTEngineI> engine = Zenro::Kernel::GetZRTEngine();
    if (m_minimised || engine.IsEmpty() || m_hWnd == nullptr)
        return;
    CRect window;
    GetWindowRect(&window);
    // When the saved position could not be read, it is written again only once
    // the trader has put the panel somewhere else: the default place the panel
    // took instead must not replace it.
    if (m_positionUnread && window == CRect(m_restoredWindowRect))
        return;
    engine->WriteText(kPanelPositionSetting, FormatKeyOrderPos(ToPanelRect(window)));
}

int CDlgShortcutTrade::TitleHeight()
{
    CRect button;
    m_minimiseButton.GetWindowRect(&button);
    return std::max(1, button.Height());
}

void CDlgShortcutTrade::RestoreWindowPosition()
{
    HWND main = Zenro::Kernel::GetUIFrame()->GetMainWnd();
    if (main == nullptr || !::IsWindow(main))
        return;
    std::wstring saved;
    if (Handle<ZI::ZRTEngineI> engine = Zenro::Kernel::GetZRTEngine(); !engine.IsEmpty())
        m_positionUnread = !engine->ReadText(kPanelPositionSetting, saved);
    const PanelRect rect = RestoredRect(saved, ToPanelRect(m_defaultWindowRect), TitleHeight(), &PartOnAScreen);
    MoveWindow(rect.left, rect.top, static_cast<int>(rect.Width()), static_cast<int>(rect.Height()));
    GetWindowRect(&m_restoredWindowRect);
}

void CDlgShortcutTrade::ToggleMinimised()
{
    SaveWindowPosition();
    m_minimised = !m_minimised;
    ZRUI_InitBtnWithImage2_Ex(&m_minimiseButton, L"交易",
                              m_minimised ? L"交易最大化按钮背景图激活态" : L"交易最小化按钮背景图激活态", 3, 0);
    m_menuButton.EnableWindow(!m_minimised);
    if (!m_minimised) {
        std::wstring saved;
        if (Handle<ZI::ZRTEngineI> engine = Zenro::Kernel::GetZRTEngine(); !engine.IsEmpty())
            engine->ReadText(kPanelPositionSetting, saved);
        // The saved rectangle is followed, at any size, when the trader can
        // see and drag the panel there; else it comes back where it was.
        const PanelRect rect = UnminimisedRect(saved, ToPanelRect(m_unminimisedRect), TitleHeight(), &PartOnAScreen);
        MoveWindow(rect.left, rect.top, static_cast<int>(rect.Width()), static_cast<int>(rect.Height()));
        // The resize put the anchored items where the full layout has them; a
        // hidden section's neighbours go back to the slots they had.
        PlaceSections();
        return;
    }
    GetWindowRect(&m_unminimisedRect);
    SetEditMode(0);
    CRect button;
    m_minimiseButton.GetWindowRect(&button);
    const int barHeight = button.Height() + 6;
    // The panel rolls up to its title strip where it is. At the foot of the
    // host's window the bar lay over the host's status line and its lists'
    // lower left corner; where the panel was it covers only what the panel did.
    const CRect panel(m_unminimisedRect);
    MoveWindow(panel.left, panel.top, panel.Width(), barHeight);
}
