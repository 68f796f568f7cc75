// The price type and what follows from it: the over-price input and the
// figures copied into the quantity.
#include "panel/dlg_shortcut_trade.h"

#include "host/price_types.h"
#include "util/format.h"

using Zenro::Utility::IntToString;

namespace PriceType = Zenro::PriceType;

void CDlgShortcutTrade::OnPriceTypeChanged()
{
    const std::wstring code = m_priceInput.GetCurData();
    // A typed price has an empty code and so takes no over-price.
    const bool available =
        code == PriceType::kCounterparty.text || code == PriceType::kQueue.text || code == PriceType::kLast.text;
    m_overPriceInput.SetAvailable(available);
    m_overPriceInput.EnableWindow(m_editMode != 0 && available);
    // m_overPriceTicks keeps the chosen ticks while the level in force drops to 0. With 2 ticks
    // set, going to another price type shows 0 and coming back shows 2 again.
    m_overPriceLevel = available ? m_overPriceTicks : 0;
    m_overPriceInput.SetWindowText(IntToString(m_overPriceLevel));
}

LRESULT CDlgShortcutTrade::OnPriceTypeChosen(WPARAM wParam, LPARAM)
{
    if (reinterpret_cast<HWND>(wParam) != m_priceInput.m_hWnd)
        return 0;
    // The edit mode is applied again first, so that OnPriceTypeChanged has the last word on
    // whether the over-price input is enabled.
    SetEditMode(m_editMode);
    OnPriceTypeChanged();
    return 1;
}

LRESULT CDlgShortcutTrade::OnPriceInputChanged(WPARAM wParam, LPARAM)
{
    if (reinterpret_cast<HWND>(wParam) != m_priceInput.m_hWnd)
        return 0;
    UpdateBuySellPrices();
    OnPriceTypeChanged();
    return 1;
}

void CDlgShortcutTrade::CopyFigureToQuantity(int value)
{
    // A figure of 0 or less leaves the typed quantity as it is.
    if (value > 0)
        m_quantityInput.SetValue(value);
}
