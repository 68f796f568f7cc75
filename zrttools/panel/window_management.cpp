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

// ShowSection measures a section from entry 0 to entry 3, so the caption must stay first and the
// lowest item last.
constexpr int kListSection[] = {IDC_LIST_CAPTION, IDC_SETTINGS_BUTTON, IDC_HIDE_LIST_BUTTON, IDC_SHORTCUT_LIST};
constexpr int kLogSection[] = {IDC_LOG_CAPTION, IDC_CLEAR_LOG_BUTTON, IDC_HIDE_LOG_BUTTON, IDC_OPERATION_LOG};

PanelRect ToPanelRect(const RECT& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// The main window's client area on the screen; empty without a main window
// or while it is minimised.
PanelRect MainClient(HWND main)
{
    RECT client{};
    if (main == nullptr || !::IsWindow(main) || ::IsIconic(main) || !::GetClientRect(main, &client))
        return {};
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    ::MapWindowPoints(main, nullptr, corners, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

HWND MainWindowIfAny()
{
    Handle<ZI::UIFrameI> frame = Zenro::Kernel::GetUIFrame();
    return frame.IsEmpty() ? nullptr : frame->GetMainWnd();
}

// What the trader can see of the screen the panel is on, not hidden under
// the task bar: the work area of the monitor nearest to r; and while the
// panel stands in the main window, that window's client area too, so a panel
// docked beside its lists neither hangs out of it nor covers its caption.
PanelRect AreaFor(const PanelRect& r, HWND main)
{
    const RECT rect{r.left, r.top, r.right, r.bottom};
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfoW(::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info))
        return {};
    const PanelRect mainClient = MainClient(main);
    const RECT client{mainClient.left, mainClient.top, mainClient.right, mainClient.bottom};
    RECT frame{}, both{};
    const POINT corner{r.left, r.top};
    if (!mainClient.IsEmpty() && ::GetWindowRect(main, &frame) && ::PtInRect(&frame, corner) &&
        ::IntersectRect(&both, &client, &info.rcWork))
        return ToPanelRect(both);
    return ToPanelRect(info.rcWork);
}

}  // namespace

// Records the places that PlaceSections and ShowSection later work from. It has to run while the
// items stand in the full layout, since slots taken after a section moved would send items to the
// wrong place.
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
        // Child windows are moved in the parent's client coordinates, so slots kept this way stay
        // valid when the panel moves on the screen.
        ScreenToClient(&rect);
        m_slots[id] = rect;
    }
}

void CDlgShortcutTrade::RememberLeastBoxes()
{
    // A box's frame and one row of the dialog's font; the shortcut list shows
    // its rows side by side, so it keeps room for its horizontal scroll bar.
    const auto frameOf = [this](int id) {
        HWND box = ::GetDlgItem(m_hWnd, id);
        CRect window, client;
        if (box == nullptr || !::GetWindowRect(box, &window) || !::GetClientRect(box, &client))
            return 0;
        return window.Height() - client.Height();
    };
    int row = static_cast<int>(m_operationLog.SendMessage(LB_GETITEMHEIGHT, 0, 0));
    if (row <= 0) {
        TEXTMETRICW metrics{};
        ScopedGetDC dc(m_hWnd);
        ScopedSelectObject font(dc, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0)));
        ::GetTextMetricsW(dc, &metrics);
        row = metrics.tmHeight;
    }
    m_leastLogBox = row + frameOf(IDC_OPERATION_LOG);
    m_leastListBox = row + ::GetSystemMetrics(SM_CYHSCROLL) + frameOf(IDC_SHORTCUT_LIST);
}

SectionLayout CDlgShortcutTrade::SectionLayoutNow() const
{
    SectionLayout layout;
    for (const auto& slot : m_slots) layout.slots[slot.first] = ToPanelRect(slot.second);
    layout.listShown = m_shortcutListShown;
    layout.logShown = m_logShown;
    layout.defaultClientHeight = m_defaultClientHeight;
    layout.gap = ScaledGap(::GetDeviceCaps(ScopedGetDC(nullptr), LOGPIXELSY));
    layout.leastListBox = m_leastListBox;
    layout.leastLogBox = m_leastLogBox;
    return layout;
}

PanelHeights CDlgShortcutTrade::WindowHeights() const
{
    PanelHeights heights = ClientHeights(SectionLayoutNow());
    const int frame = (m_defaultWindowRect.bottom - m_defaultWindowRect.top) - m_defaultClientHeight;
    heights.natural += frame;
    heights.least += frame;
    return heights;
}

void CDlgShortcutTrade::PlaceSections()
{
    CRect client;
    GetClientRect(&client);
    for (const auto& place : SectionPlaces(SectionLayoutNow(), client.Height())) {
        HWND item = ::GetDlgItem(m_hWnd, place.first);
        if (item == nullptr)
            continue;
        const PanelRect& r = place.second;
        ::MoveWindow(item, r.left, r.top, static_cast<int>(r.Width()),
                     static_cast<int>(std::max<int64_t>(r.Height(), 0)), TRUE);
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
    // As high as the sections shown are, or as it was made beyond that, but
    // within the screen (and the main window it stands in): the log gives up
    // rows first. It keeps its top unless the least height does not fit there.
    const PanelHeights heights = WindowHeights();
    const int wanted = std::max(heights.natural, window.Height() + (show ? change : -change));
    const PanelRect area = AreaFor(ToPanelRect(window), MainWindowIfAny());
    const int room = area.IsEmpty() ? wanted : static_cast<int>(std::max<int64_t>(area.bottom - window.top, 0));
    const PanelRect rect =
        FitInto({window.left, window.top, window.right, window.top + std::min(wanted, room)}, heights.least, area);
    SetWindowPos(nullptr, rect.left, rect.top, static_cast<int>(rect.Width()), static_cast<int>(rect.Height()),
                 SWP_NOZORDER | SWP_NOACTIVATE);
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
    engine->WriteText(kPanelPositionSetting, FormatKeyOrderPos(ToPanelRect(window), MainClient(MainWindowIfAny())));
}

LRESULT CDlgShortcutTrade::OnGetMinMaxInfo(WPARAM, LPARAM lParam)
{
    // The host docking the panel asks how low it may be made and how high it
    // would be; the minimised bar is neither.
    if (m_minimised || m_slots.empty())
        return Default();
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    CRect window;
    GetWindowRect(&window);
    const PanelHeights heights = WindowHeights();
    info->ptMinTrackSize = {window.Width(), heights.least};
    info->ptMaxTrackSize = {window.Width(), std::max(heights.natural, heights.least)};
    return 0;
}

void CDlgShortcutTrade::RestoreWindowPosition()
{
    HWND main = Zenro::Kernel::GetUIFrame()->GetMainWnd();
    if (main == nullptr || !::IsWindow(main))
        return;
    std::wstring saved;
    if (Handle<ZI::ZRTEngineI> engine = Zenro::Kernel::GetZRTEngine(); !engine.IsEmpty())
        m_positionUnread = !engine->ReadText(kPanelPositionSetting, saved);
    const PanelRect rect = RestoredRect(saved, ToPanelRect(m_defaultWindowRect), WindowHeights(), MainClient(main),
                                        [main](const PanelRect& r) { return AreaFor(r, main); });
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
        // The saved rectangle is followed, at any size, else the panel comes
        // back where it was; either way within the screen.
        HWND main = MainWindowIfAny();
        const PanelRect rect = UnminimisedRect(saved, ToPanelRect(m_unminimisedRect), WindowHeights(), MainClient(main),
                                               [main](const PanelRect& r) { return AreaFor(r, main); });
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
