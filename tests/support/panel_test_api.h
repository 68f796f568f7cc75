// What the tests read and set inside the keyboard order panel, and nothing
// else: the panel keeps its fields private and befriends this class alone.
// The child controls are handed out as themselves, to be driven as a user's
// input would; the panel's own state is read by getters and written only by
// the named setters below.
#pragma once

#include <string>
#include <vector>

#include "panel/dlg_shortcut_trade.h"

class CDlgShortcutTradeTestApi {
public:
    // Keeps only a reference, so the panel must outlive this object and any reference taken
    // through it.
    explicit CDlgShortcutTradeTestApi(CDlgShortcutTrade& panel) : m_panel(panel) {}

    // The inputs and lists.
    CZrStockCombox2& ContractSelector() { return m_panel.m_contractSelector; }
    CZrAmountHSpinEdit& QuantityInput() { return m_panel.m_quantityInput; }
    CZrPriceHSpinEdit& PriceInput() { return m_panel.m_priceInput; }
    CZrPriceHSpinEdit& OverPriceInput() { return m_panel.m_overPriceInput; }
    CListCtrl& ShortcutList() { return m_panel.m_shortcutList; }
    COperationLogBox& OperationLog() { return m_panel.m_operationLog; }

    // The figure and quote labels.
    CZrColorStatic& BidLabel() { return m_panel.m_bidLabel; }
    CZrColorStatic& LastLabel() { return m_panel.m_lastLabel; }
    CZrColorStatic& LongLabel() { return m_panel.m_longLabel; }
    CZrColorStatic& ShortLabel() { return m_panel.m_shortLabel; }
    CZrColorStatic& BuyOpenLabel() { return m_panel.m_buyOpenLabel; }
    CZrColorStatic& PendingBuyLabel() { return m_panel.m_pendingBuyLabel; }
    CZrColorStatic& PendingSellLabel() { return m_panel.m_pendingSellLabel; }
    CZrColorStatic& MarginLabel() { return m_panel.m_marginLabel; }

    // State: read through getters; the few a test must put in place have setters.
    int OverPriceLevel() const { return m_panel.m_overPriceLevel; }
    void SetOverPriceLevel(int level) { m_panel.m_overPriceLevel = level; }
    int ChangeMode() const { return m_panel.m_changeMode; }
    int TimeCondition() const { return m_panel.m_timeCondition; }
    void SetTimeCondition(int condition) { m_panel.m_timeCondition = condition; }
    const std::vector<std::wstring>& KeyboardQuantities() const { return m_panel.m_keyboardQuantities; }
    bool ShowQuickQuantities() const { return m_panel.m_showQuickQuantities; }
    bool LogShown() const { return m_panel.m_logShown; }
    bool Minimised() const { return m_panel.m_minimised; }
    RECT HotKeySegment() const { return m_panel.m_hotKeySegment; }
    RECT EditSegment() const { return m_panel.m_editSegment; }
    // A lower section's remembered slot, in client coordinates.
    RECT Slot(int id) const { return m_panel.m_slots.at(id); }

private:
    CDlgShortcutTrade& m_panel;
};
