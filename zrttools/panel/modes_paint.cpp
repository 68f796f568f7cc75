// The panel's two modes, the mode indicator it paints, and its mouse and
// colour handling.
#include "panel/dlg_shortcut_trade.h"

#include <algorithm>

#include "afx/gdi_objects.h"
#include "hxctrls/ctrl_config.h"
#include "res/mode_indicator_colours.h"

namespace {

using ModeIndicatorColours::kOrange;
using ModeIndicatorColours::kWhite;
const wchar_t* const kHotKeyText = L" 快捷键下单 ";
const wchar_t* const kEditText = L" 编辑 ";

}  // namespace

// Only windows that already exist are touched, so this can run before the controls are created. It
// does not repaint: whoever changes the mode must also invalidate the panel, as OnLButtonDown
// does, for OnPaint to show it.
void CDlgShortcutTrade::SetEditMode(int editMode)
{
    m_editMode = editMode;
    const BOOL enable = editMode != 0 ? TRUE : FALSE;
    for (CWnd* input : {static_cast<CWnd*>(&m_contractSelector), static_cast<CWnd*>(&m_quantityInput),
                        static_cast<CWnd*>(&m_priceInput)}) {
        if (input->m_hWnd != nullptr)
            input->EnableWindow(enable);
    }
    // This input needs both edit mode and its own IsAvailable, so it cannot share the loop above.
    if (m_overPriceInput.m_hWnd != nullptr)
        m_overPriceInput.EnableWindow(editMode != 0 && m_overPriceInput.IsAvailable());
}

void CDlgShortcutTrade::OnPaint()
{
    // A paint DC draws off screen and puts it on the screen in one piece, so
    // the backgrounds and the indicator never show half drawn.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(client, m_panelBackground);

    CRect hint, minimise;
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_TITLE_HINT), &hint);
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_MINIMISE_BUTTON), &minimise);
    const int strip = std::max(hint.Height(), minimise.Height());
    dc.FillSolidRect(CRect(client.left + 1, client.top + strip, client.right - 2, client.bottom - 1), m_editBackground);

    // The figure frame draws only its edges and lets the dialog paint through
    // it; the dialog draws the edges too, as a repaint of its own covers them.
    if (HWND frame = ::GetDlgItem(m_hWnd, IDC_FIGURE_FRAME); frame != nullptr && ::IsWindowVisible(frame)) {
        CRect edges;
        ::GetWindowRect(frame, &edges);
        ScreenToClient(&edges);
        ::DrawEdge(dc.m_hDC, &edges, EDGE_ETCHED, BF_RECT);
    }

    HWND indicator = ::GetDlgItem(m_hWnd, IDC_MODE_INDICATOR);
    if (indicator == nullptr)
        return;
    CRect area;
    ::GetWindowRect(indicator, &area);
    ScreenToClient(&area);
    const ScopedSelectObject font(dc.m_hDC, GetFont());
    dc.RoundRect(area, CPoint(5, 5), kOrange);
    CRect inset = area;
    inset.DeflateRect(1, 1);
    dc.RoundRect(inset, CPoint(5, 5), kWhite);

    const int hotKeyWidth = dc.GetTextExtent(kHotKeyText).cx;
    const bool editing = m_editMode != 0;
    CRect hotKeySegment(inset.left, inset.top, inset.left + hotKeyWidth, inset.bottom);
    CRect editSegment(hotKeySegment.right, inset.top, inset.right, inset.bottom);
    dc.RoundRect(editing ? editSegment : hotKeySegment, CPoint(5, 5), kOrange);

    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(editing ? kOrange : kWhite);
    CRect text = hotKeySegment;
    dc.DrawText(kHotKeyText, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    m_hotKeySegment = hotKeySegment;
    dc.SetTextColor(editing ? kWhite : kOrange);
    text = editSegment;
    dc.DrawText(kEditText, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    m_editSegment = editSegment;
}

LRESULT CDlgShortcutTrade::OnSizeMessage(WPARAM wParam, LPARAM lParam)
{
    OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    // Lower than its sections, the panel takes the height out of its boxes;
    // the minimised bar shows none of them.
    if (!m_minimised)
        PlaceSections();
    // The edit-state background stops short of the client's edges, which a
    // resize moves: what the last paint drew along the old ones is stale.
    InvalidatePanel();
    return Default();
}

void CDlgShortcutTrade::ClipChildren()
{
    // The dialog paints around its children, never over them, so its own
    // repaint leaves them as they are: each repaints itself when what it
    // shows changes. Two show the dialog through themselves (the figure
    // frame draws only its edges, the selector's edit takes the hollow brush
    // of OnCtlColor while it is disabled); they are left out of the clipping,
    // so the dialog paints under them, and repaint after it.
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(GetStyle() | WS_CLIPCHILDREN));
    for (int id : {IDC_FIGURE_FRAME, IDC_CONTRACT_SELECTOR}) {
        if (HWND item = ::GetDlgItem(m_hWnd, id))
            ::SetWindowLongPtrW(item, GWL_EXSTYLE, ::GetWindowLongPtrW(item, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
    }
}

void CDlgShortcutTrade::InvalidatePanel()
{
    Invalidate(TRUE);
    for (int id : {IDC_FIGURE_FRAME, IDC_CONTRACT_SELECTOR}) {
        if (HWND item = ::GetDlgItem(m_hWnd, id))
            ::RedrawWindow(item, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

void CDlgShortcutTrade::InvalidateWithChildren()
{
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT CDlgShortcutTrade::OnLButtonDown(WPARAM wParam, LPARAM lParam)
{
    const CPoint point(lParam);
    const CRect hotKey(m_hotKeySegment), edit(m_editSegment);
    if (hotKey.PtInRect(point) || edit.PtInRect(point)) {
        SetEditMode(edit.PtInRect(point) ? 1 : 0);
        InvalidatePanel();
        return 0;
    }
    // Dragging anywhere on the body moves the panel, while the button is
    // still down. A tap's release may already have happened: a move begun
    // after it (as a posted caption press was) follows the pointer with no
    // button held, and takes the keys, until the next click. Begun here, the
    // move's loop finds a release still to come and ends with it.
    const int button = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    MSG release;
    if ((::GetAsyncKeyState(button) & 0x8000) == 0 ||
        ::PeekMessageW(&release, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE))
        return DefWindowProc(WM_LBUTTONDOWN, wParam, lParam);
    CPoint screen = point;
    ClientToScreen(&screen);
    SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    return 0;
}

LRESULT CDlgShortcutTrade::OnCtlColor(WPARAM wParam, LPARAM lParam)
{
    HDC dc = reinterpret_cast<HDC>(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    // The title hint sits on the title strip, which keeps the panel's
    // background in edit mode too; its own colours are the theme's, white on
    // that background, where red would read at about 3:1.
    if (::GetDlgCtrlID(control) == IDC_TITLE_HINT) {
        ::SetTextColor(dc, m_titleHint.GetTextColor());
        ::SetBkColor(dc, m_titleHint.GetBackColor());
        return reinterpret_cast<LRESULT>(CZRTCtrlConfig::m_shbBackGround);
    }
    ::SetBkColor(dc, m_editMode != 0 ? m_editBackground : m_panelBackground);
    return reinterpret_cast<LRESULT>(CZRTCtrlConfig::m_shbBackGround);
}

LRESULT CDlgShortcutTrade::OnActivate(WPARAM wParam, LPARAM lParam)
{
    // The default handling gives the focus to the panel itself, so it has to run before the
    // contract selector takes it.
    const LRESULT result = DefWindowProc(WM_ACTIVATE, wParam, lParam);
    if (LOWORD(wParam) != WA_INACTIVE && m_contractSelector.m_hWnd != nullptr)
        m_contractSelector.SetFocus();
    RefreshTitleButtons();
    return result;
}

LRESULT CDlgShortcutTrade::OnParentNotify(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = DefWindowProc(WM_PARENTNOTIFY, wParam, lParam);
    RefreshTitleButtons();
    return result;
}
