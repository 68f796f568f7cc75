// The terminal's own window: the market, the orders and the positions of its
// model, refreshed while it runs.
#pragma once

#include <string>
#include <vector>

#include "afx/afx.h"
#include "terminal/model.h"

class CMainWindow : public CWnd {
public:
    explicit CMainWindow(Zenro::Terminal::Model& model) : m_model(model) {}
    BOOL Create();
    // Brings the three lists up to date with the model.
    void Refresh();
    // A person's terminal moves its market one step a second.
    void SetLiveMarket(bool live) { m_live = live; }

    const MessageMap* GetMessageMap() const override { return &kMessageMap; }
    static const MessageMap kMessageMap;

private:
    LRESULT OnSize(WPARAM, LPARAM);
    LRESULT OnTimer(WPARAM, LPARAM);
    void OnDestroy();
    void Layout();
    static const MessageEntry<CMainWindow> kMessages[];

    Zenro::Terminal::Model& m_model;
    CListCtrl m_market, m_orders, m_positions;
    // What each list shows, cell by cell.
    std::vector<std::vector<std::wstring>> m_shownMarket, m_shownOrders, m_shownPositions;
    bool m_live = false;
};
