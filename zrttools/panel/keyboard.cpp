// The panel's own keyboard handling: the mouse wheel over its inputs, Enter
// and Esc in the inputs, and Tab between them.
#include "keys/action_ids.h"
#include "panel/dlg_shortcut_trade.h"

using Zenro::Keys::kActivateContract;
using Zenro::Keys::kActivatePrice;
using Zenro::Keys::kActivateQuantity;

BOOL CDlgShortcutTrade::PreTansMsg(MSG* msg)
{
    if (msg == nullptr)
        return FALSE;
    if (msg->message == WM_MOUSEWHEEL) {
        if (m_quantityInput.PreTranslateMessage(msg))
            return TRUE;
        if (m_priceInput.PreTranslateMessage(msg))
            return TRUE;
    }
    if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->wParam == VK_RETURN) {
        HWND focus = ::GetFocus();
        const int id = focus != nullptr ? ::GetDlgCtrlID(focus) : 0;
        const bool inSelector = focus != nullptr && focus == m_contractSelector.GetEditHwnd();
        // Enter would close the dialog or press a default button; in the inputs
        // it only confirms what was typed.
        if (inSelector || id == IDC_QUANTITY_EDIT || id == IDC_PRICE_EDIT) {
            RefreshTitleButtons();
            return TRUE;
        }
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && m_editMode != 0 && LeaveEditModeOnEscape())
        return TRUE;
    return CZrDlgOrderPanelBase::PreTansMsg(msg);
}

bool CDlgShortcutTrade::LeaveEditModeOnEscape()
{
    // An open list of the selector closes first, as Esc does everywhere.
    if (HoldsFocus(m_contractSelector) && m_contractSelector.SendMessage(CB_GETDROPPEDSTATE) != 0)
        return false;
    // The over-price is part of the price.
    for (int32_t command : {kActivateContract, kActivatePrice, kActivateQuantity}) {
        if (HoldsFocus(ActivationField(command)) || (command == kActivatePrice && HoldsFocus(m_overPriceInput))) {
            DeactivateField(command);
            return true;
        }
    }
    return false;
}

int CDlgShortcutTrade::OnTabKey(UINT virtualKey)
{
    HWND focus = ::GetFocus();
    if (virtualKey != VK_TAB || focus == nullptr)
        return 0;
    CWnd* const order[] = {&m_contractSelector, &m_quantityInput, &m_priceInput, &m_overPriceInput};
    constexpr int kCount = 4;
    int current = -1;
    for (int i = 0; i < kCount; ++i) {
        HWND field = order[i]->m_hWnd;
        if (field != nullptr && (focus == field || ::GetParent(focus) == field))
            current = i;
    }
    if (current < 0)
        return 0;
    const bool backwards = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    // A disabled input (the over-price one without an over-price type)
    // cannot take the focus, and the focus would stay where it was.
    int next = current;
    for (int step = 1; step < kCount && next == current; ++step) {
        const int candidate = (current + (backwards ? kCount - step : step)) % kCount;
        HWND field = order[candidate]->m_hWnd;
        if (field != nullptr && ::IsWindowEnabled(field) && (::GetWindowLongPtrW(field, GWL_STYLE) & WS_VISIBLE) != 0)
            next = candidate;
    }
    if (next == current)
        return 1;
    if (next == 0) {
        m_contractSelector.SetFocus();
    } else {
        auto* input = static_cast<CZrHSpinEditBase*>(order[next]);
        input->Edit().SetFocus();
        input->SetSel(0, -1, 0);
    }
    return 1;
}
