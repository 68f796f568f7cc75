// The terminal's own window: a menu, and the market, the orders and the
// positions of its model, with a column on the right kept for the keyboard
// order panel. The lists are virtual: a row's cells are made from the model
// when the list draws the row, so a list costs what it shows, not what it
// holds. The host's notices say which rows changed; they are drawn again at
// the next frame, however many notices came in between.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "afx/afx.h"
#include "afx/gdi_objects.h"
#include "terminal/host.h"
#include "terminal/model.h"
#include "terminal/shown_cells.h"
#include "window_place.h"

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
    // Where the model's settings kept the window, checked against the screen,
    // or the default size for the screen's dots per inch.
    BOOL Create();
    // SW_SHOWMAXIMIZED when the window was kept maximised, else SW_SHOW.
    int ShowCommand() const { return m_maximised ? SW_SHOWMAXIMIZED : SW_SHOW; }
    // Brings the title and the three lists up to date with the model, now.
    void Refresh();
    // Shows the changes heard so far now, as the next frame would.
    void ShowChanges();
    // Whether changes heard wait for their frame.
    bool ChangesWaiting() const { return m_bookPace.pending || m_marketPace.pending; }
    // Hears the host's order, position, account and quote notices, so the
    // lists follow the model by themselves; until the window goes.
    void Follow(Zenro::Terminal::TerminalHost& host);
    // The lists show the changes at most once in this many milliseconds (16).
    void SetFrameLength(unsigned milliseconds) { m_frameMilliseconds = milliseconds; }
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
    // terminal itself (the model not being kept); empty clears it. While
    // nothing is wrong the line says how to start, once the start hints are
    // on, until keyboard order mode first opens. A change of what the line
    // shows is journalled as a "status" line.
    void SetStatus(const std::wstring& text);
    // The hints say what Ctrl+X does: a module that answers it is loaded.
    void ShowStartHints(bool show);
    void KeyboardOrderOpened();
    // What the status line shows, read back from its bar.
    std::wstring StatusText() const;
    // The lists and the status bar, for whoever reads what the window shows.
    HWND MarketList() const { return m_market.m_hWnd; }
    HWND OrderList() const { return m_orders.m_hWnd; }
    HWND PositionList() const { return m_positions.m_hWnd; }
    HWND StatusBar() const { return m_statusBar; }
    // The dots per inch the window is laid out for now.
    int Dpi() const { return m_dpi; }
    // The client area on the screen.
    ScreenRect ClientOnScreen() const;
    // The column at the right kept for the keyboard order panel; the lists
    // and the status line take the rest.
    const PanelColumn& Column() const { return m_column; }
    void SetPanelColumn(const PanelColumn& column);
    // Told when the client area moved or changed its size on the screen
    // (before, after), so the docked panel follows.
    void SetClientMoved(std::function<void(const ScreenRect&, const ScreenRect&)> moved)
    {
        m_clientMoved = std::move(moved);
    }
    // The window's place and size and the lists' column widths, as they are
    // now; KeepPlace writes them into the model's settings (kMainWindowRecord).
    MainWindowPlace Place() const;
    void KeepPlace();

    const MessageMap* GetMessageMap() const override { return &kMessageMap; }
    static const MessageMap kMessageMap;

    // What a notice changed; the lists show it at the next frame.
    void OrderChanged(long long number);  // -1: any order may have
    void PositionsChanged();
    void QuoteChanged(const std::wstring& exchange, const std::wstring& code);

private:
    LRESULT OnSize(WPARAM, LPARAM);
    LRESULT OnMove(WPARAM, LPARAM);
    LRESULT OnExitSizeMove(WPARAM, LPARAM);
    LRESULT OnGetMinMaxInfo(WPARAM, LPARAM);
    LRESULT OnDpiChanged(WPARAM, LPARAM);
    LRESULT OnTimer(WPARAM, LPARAM);
    LRESULT OnFrame(WPARAM, LPARAM);
    void OnDestroy();
    void OnMarketDoubleClick(NMHDR* header, LRESULT* result);
    void OnMarketCell(NMHDR* header, LRESULT* result);
    void OnOrderCell(NMHDR* header, LRESULT* result);
    void OnPositionCell(NMHDR* header, LRESULT* result);
    // When one kind of change is shown: at once after a quiet spell, at
    // most once a frame during a burst.
    struct FramePace {
        UINT_PTR timer;  // its timer's id, also its frame message's wParam
        bool pending = false, timed = false;
        unsigned long long last = 0;  // when it last ran (GetTickCount64)
    };
    void Schedule(FramePace& pace);
    // Its update runs now: no timer or frame message of it stays due.
    void StartUpdate(FramePace& pace);
    // The changes heard since the last update of their kind.
    void UpdateBook();  // orders, positions and the title
    void UpdateOrders();
    void UpdateMarket();
    const Zenro::Terminal::Contract* MarketRow(int row) const;
    void OnLogin();
    void OnLogout();
    void OnExit();
    void OnSettings();
    void OnToggleMarket();
    void OnHelp();
    void Layout();
    // The client area moved or changed: the docked panel is told.
    void NoteClient();
    // The window's first place, and the lists' widths at the window's dots per inch.
    void PlaceAtStart();
    void UseFont();
    // The columns that show contracts' codes and names widened to the market's.
    void WidenToContracts();
    void CreateMenuBar();
    // Writes what is wrong, else the start hint, into the status line.
    void ShowStatus();
    static const MessageEntry<CMainWindow> kMessages[];

    Zenro::Terminal::Model& m_model;
    Commands m_commands;
    std::function<void()> m_idle;
    CListCtrl m_market, m_orders, m_positions;
    HWND m_statusBar = nullptr;
    std::wstring m_trouble;
    bool m_startHints = false, m_keyboardOrderOpened = false;
    // The market list's rows, in the book's order, and each contract's row.
    std::vector<const Zenro::Terminal::Contract*> m_contractRows;
    std::map<std::wstring, int> m_contractRow;  // "EXCHANGE|CODE"
    // The order rows the list holds, and each order's row by its number.
    size_t m_orderRows = 0;
    std::map<long long, int> m_orderRow;
    // What the order and market lists' rows in view were last asked to show.
    Zenro::Terminal::ShownCells m_shownOrders, m_shownMarket;
    // Heard since the last frame.
    std::vector<long long> m_changedOrders;
    std::vector<std::wstring> m_changedQuotes;
    bool m_allOrders = false, m_positionsChanged = false, m_allMarket = false;
    // The book (orders, positions, the title) and the market are paced
    // apart, each by its own timer.
    static constexpr UINT_PTR kBookTimer = 2, kMarketTimer = 3;
    FramePace m_bookPace{kBookTimer}, m_marketPace{kMarketTimer};
    unsigned m_frameMilliseconds = 16;
    Zenro::Utility::Handle<Zenro::Interface::MsgHandlerI> m_follower;
    Zenro::Terminal::TerminalHost* m_followed = nullptr;
    std::wstring m_cell;  // the text of the cell a list asked for
    std::wstring m_title;
    bool m_live = false;
    int m_ticks = 0;
    int m_dpi = 96;
    bool m_maximised = false;
    // The lists' and the status line's font, at the window's dots per inch.
    ScopedFont m_font;
    PanelColumn m_column;
    ScreenRect m_client;  // the client area on the screen, as last told
    std::function<void(const ScreenRect&, const ScreenRect&)> m_clientMoved;
};

// The width a list's column needs to show a text whole, with the list's font
// and the room the list leaves around a cell's text at its dots per inch.
int ColumnTextNeed(HWND list, const std::wstring& text, int dpi);
