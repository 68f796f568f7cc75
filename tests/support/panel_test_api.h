// What the tests read and set inside the keyboard order panel, and nothing
// else: the panel keeps its fields private and befriends this class alone.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "panel/dlg_shortcut_trade.h"

// Every accessor hands out a reference to the panel's own member, so a test sees the live value
// and anything it assigns lands in the panel at once, without a setter in between. Access rests on
// the panel's friend declaration, so renaming this class or moving it into a namespace means
// changing that too.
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

    // State.
    int& OverPriceLevel() { return m_panel.m_overPriceLevel; }
    int& ChangeMode() { return m_panel.m_changeMode; }
    int& TimeCondition() { return m_panel.m_timeCondition; }
    std::vector<std::wstring>& KeyboardQuantities() { return m_panel.m_keyboardQuantities; }
    bool& ShowQuickQuantities() { return m_panel.m_showQuickQuantities; }
    bool& LogShown() { return m_panel.m_logShown; }
    bool& Minimised() { return m_panel.m_minimised; }
    RECT& HotKeySegment() { return m_panel.m_hotKeySegment; }
    RECT& EditSegment() { return m_panel.m_editSegment; }
    // This is the panel's own map: indexing it with a missing key inserts a zeroed RECT there, so
    // look up with find or at when a test only reads.
    std::map<int, RECT>& Slots() { return m_panel.m_slots; }

private:
    CDlgShortcutTrade& m_panel;
};
