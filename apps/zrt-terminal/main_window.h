// The terminal's own window: a menu, and the market, the orders and the
// positions of its model, refreshed while it runs, with a column on the right
// kept for the keyboard order panel.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "afx/afx.h"
#include "terminal/model.h"

class CMainWindow : public CWnd {
public:
    // What the menu asks of the terminal.
    struct Commands {
        std::function<void()> login;
        std::function<void()> logout;
        std::function<void()> settings;
        std::function<void()> help;
    };

    explicit CMainWindow(Zenro::Terminal::Model& model) : m_model(model) {}
    BOOL Create();
    // Brings the title and the three lists up to date with the model.
    void Refresh();
    // A person's terminal moves its market one step a second.
    void SetLiveMarket(bool live);
    void SetCommands(Commands commands) { m_commands = std::move(commands); }
    // Called now and then on the refresh timer (the terminal saves its model).
    void SetIdle(std::function<void()> idle) { m_idle = std::move(idle); }
    // The time from a hot key's key-down to the exchange's answer, shown in
    // the order list ("延迟").
    void SetLatency(long long order, double milliseconds);
    // The code in the market list's selected row, the first row's without a
    // selection; empty when the list is empty.
    std::wstring SelectedContract() const;
    // The line under the lists that says what the trader must know about the
    // terminal itself (the model not being kept); empty hides nothing, it
    // only clears the line.
    void SetStatus(const std::wstring& text);
    std::wstring Status() const { return m_status; }
    // Where the panel goes: the top of the column beside the lists, in screen
    // coordinates.
    POINT PanelPlace() const;

    const MessageMap* GetMessageMap() const override { return &kMessageMap; }
    static const MessageMap kMessageMap;

private:
    LRESULT OnSize(WPARAM, LPARAM);
    LRESULT OnTimer(WPARAM, LPARAM);
    void OnDestroy();
    void OnMarketDoubleClick(NMHDR* header, LRESULT* result);
    void OnLogin();
    void OnLogout();
    void OnExit();
    void OnSettings();
    void OnToggleMarket();
    void OnHelp();
    void Layout();
    void CreateMenuBar();
    static const MessageEntry<CMainWindow> kMessages[];

    Zenro::Terminal::Model& m_model;
    Commands m_commands;
    std::function<void()> m_idle;
    CListCtrl m_market, m_orders, m_positions;
    HWND m_statusBar = nullptr;
    std::wstring m_status;
    // What each list shows, cell by cell.
    std::vector<std::vector<std::wstring>> m_shownMarket, m_shownOrders, m_shownPositions;
    std::map<long long, std::wstring> m_latency;  // order number -> milliseconds as shown
    // What each shown order row was built from: the rest of an order does not
    // change once it is placed.
    struct OrderRowKey {
        long long number = -1;
        int filled = 0;
        bool hasLatency = false;
        std::wstring status, message;
        bool operator==(const OrderRowKey& other) const
        {
            return number == other.number && filled == other.filled && hasLatency == other.hasLatency &&
                   status == other.status && message == other.message;
        }
    };
    std::vector<OrderRowKey> m_orderKeys;
    std::wstring m_title;
    bool m_live = false;
    int m_ticks = 0;
};
