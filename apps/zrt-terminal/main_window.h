// The terminal's own window: the market, the orders and the positions of its
// model, refreshed while it runs.
#pragma once

#include "afx/afx.h"
#include "terminal/model.h"

class CMainWindow : public CWnd {
public:
    explicit CMainWindow(Zenro::Terminal::Model& model) : m_model(model) {}
    BOOL Create();
    // Rewrites the three lists from the model.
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
    bool m_live = false;
};
