#include "main_window.h"

#include <commctrl.h>

#include <algorithm>

#include "terminal/login.h"
#include "util/format.h"

namespace {

using Rows = std::vector<std::vector<std::wstring>>;

constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kMarketList = 1, kOrderList = 2, kPositionList = 3, kStatusBar = 4;
constexpr UINT kMenuLogin = 1001, kMenuLogout = 1002, kMenuExit = 1003, kMenuSettings = 1101, kMenuMarketWalk = 1201,
               kMenuHelp = 1301;
// The keyboard order panel's width and a margin: the lists leave it free.
constexpr int kPanelColumn = 432;
// The model is offered for saving every this many refreshes.
constexpr int kIdleEvery = 10;

void AddColumns(CListCtrl& list, std::initializer_list<std::pair<const wchar_t*, int>> columns)
{
    int index = 0;
    for (const auto& column : columns) {
        LVCOLUMNW c = {};
        c.mask = LVCF_TEXT | LVCF_WIDTH;
        c.pszText = const_cast<wchar_t*>(column.first);
        c.cx = column.second;
        list.SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&c));
    }
}

HWND MakeList(HWND parent, UINT id)
{
    return ::CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                             WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOSORTHEADER | LVS_SHOWSELALWAYS | LVS_SINGLESEL,
                             0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                             ::GetModuleHandleW(nullptr), nullptr);
}

std::wstring Price(const Zenro::Terminal::Contract& c, int32_t raw)
{
    return raw == 0 ? std::wstring(L"--") : DoubleToString(c.decimals, c.FromRaw(raw));
}

void SetCell(CListCtrl& list, int row, int column, const std::wstring& text)
{
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    list.SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// Every list-view message costs a round trip through the window system, so a
// refresh sends only the cells that differ from what the list already shows.
void TrimRows(CListCtrl& list, Rows& shown, size_t count)
{
    while (shown.size() > count) {
        list.SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(shown.size() - 1), 0);
        shown.pop_back();
    }
}

// Row r (at most one past the shown rows) brought up to cells.
void SyncRow(CListCtrl& list, Rows& shown, size_t r, const std::vector<std::wstring>& cells)
{
    const int row = static_cast<int>(r);
    if (r == shown.size()) {
        list.InsertItem(row, cells.empty() ? std::wstring() : cells[0]);
        shown.emplace_back(cells.begin(), cells.begin() + (cells.empty() ? 0 : 1));
    }
    auto& now = shown[r];
    now.resize(std::max(now.size(), cells.size()));
    for (size_t c = 0; c < cells.size(); ++c) {
        if (now[c] == cells[c])
            continue;
        SetCell(list, row, static_cast<int>(c), cells[c]);
        now[c] = cells[c];
    }
}

void SyncRows(CListCtrl& list, Rows& shown, const Rows& rows)
{
    TrimRows(list, shown, rows.size());
    for (size_t r = 0; r < rows.size(); ++r) SyncRow(list, shown, r, rows[r]);
}

}  // namespace

const MessageEntry<CMainWindow> CMainWindow::kMessages[] = {
    OnMessage(WM_SIZE, &CMainWindow::OnSize),
    OnMessage(WM_TIMER, &CMainWindow::OnTimer),
    OnMessage(WM_DESTROY, &CMainWindow::OnDestroy),
    OnNotify(kMarketList, NM_DBLCLK, &CMainWindow::OnMarketDoubleClick),
    OnCommand(kMenuLogin, &CMainWindow::OnLogin),
    OnCommand(kMenuLogout, &CMainWindow::OnLogout),
    OnCommand(kMenuExit, &CMainWindow::OnExit),
    OnCommand(kMenuSettings, &CMainWindow::OnSettings),
    OnCommand(kMenuMarketWalk, &CMainWindow::OnToggleMarket),
    OnCommand(kMenuHelp, &CMainWindow::OnHelp),
};
const MessageMap CMainWindow::kMessageMap = MakeMessageMap(CMainWindow::kMessages, &CWnd::kMessageMap);

BOOL CMainWindow::Create()
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    const wchar_t* cls =
        AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    if (!CreateEx(0, cls, L"zrt-terminal", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 1240, 860), nullptr, 0))
        return FALSE;
    m_title = L"zrt-terminal";
    CreateMenuBar();
    m_market.Attach(MakeList(m_hWnd, kMarketList));
    m_orders.Attach(MakeList(m_hWnd, kOrderList));
    m_positions.Attach(MakeList(m_hWnd, kPositionList));
    m_statusBar = ::CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kStatusBar)),
                                    ::GetModuleHandleW(nullptr), nullptr);
    for (CListCtrl* list : {&m_market, &m_orders, &m_positions}) list->SetFont(AfxGetUiFont(), FALSE);
    m_market.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    AddColumns(m_market, {{L"合约", 110}, {L"名称", 120}, {L"最新", 80}, {L"买价", 80}, {L"卖价", 80}, {L"昨结", 80}});
    AddColumns(m_orders, {{L"委托号", 80},
                          {L"合约", 100},
                          {L"买卖", 40},
                          {L"开平", 40},
                          {L"价格", 70},
                          {L"数量", 45},
                          {L"成交", 45},
                          {L"状态", 70},
                          {L"延迟", 60},
                          {L"说明", 200}});
    AddColumns(m_positions,
               {{L"合约", 110}, {L"方向", 50}, {L"投保", 50}, {L"数量", 60}, {L"可用", 60}, {L"均价", 90}});
    Layout();
    SetTimer(kRefreshTimer, 1000);
    Refresh();
    return TRUE;
}

void CMainWindow::CreateMenuBar()
{
    HMENU bar = ::CreateMenu();
    HMENU account = ::CreatePopupMenu();
    ::AppendMenuW(account, MF_STRING, kMenuLogin, L"登录…");
    ::AppendMenuW(account, MF_STRING, kMenuLogout, L"退出登录");
    ::AppendMenuW(account, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(account, MF_STRING, kMenuExit, L"退出");
    HMENU settings = ::CreatePopupMenu();
    ::AppendMenuW(settings, MF_STRING, kMenuSettings, L"参数设置…");
    HMENU market = ::CreatePopupMenu();
    ::AppendMenuW(market, MF_STRING, kMenuMarketWalk, L"行情走动");
    HMENU help = ::CreatePopupMenu();
    ::AppendMenuW(help, MF_STRING, kMenuHelp, L"热键…");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(account), L"账户");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(settings), L"设置");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(market), L"行情");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"帮助");
    AfxUseUiFontInMenu(bar, true);
    ::SetMenu(m_hWnd, bar);
}

void CMainWindow::SetLiveMarket(bool live)
{
    m_live = live;
    if (m_hWnd != nullptr)
        ::CheckMenuItem(::GetMenu(m_hWnd), kMenuMarketWalk, MF_BYCOMMAND | (live ? MF_CHECKED : MF_UNCHECKED));
}

void CMainWindow::SetLatency(long long order, double milliseconds)
{
    m_latency[order] = DoubleToString(1, milliseconds);
}

void CMainWindow::SetStatus(const std::wstring& text)
{
    m_status = text;
    if (m_statusBar != nullptr)
        ::SendMessageW(m_statusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(m_status.c_str()));
}

void CMainWindow::Layout()
{
    CRect client;
    GetClientRect(&client);
    if (m_statusBar != nullptr) {
        // The bar sizes itself to the bottom of the window; the lists share the rest.
        ::SendMessageW(m_statusBar, WM_SIZE, 0, 0);
        RECT bar = {};
        ::GetWindowRect(m_statusBar, &bar);
        client.bottom -= bar.bottom - bar.top;
    }
    const int width = std::max(200, static_cast<int>(client.Width()) - kPanelColumn);
    const int third = client.Height() / 3;
    m_market.MoveWindow(0, 0, width, third);
    m_orders.MoveWindow(0, third, width, third);
    m_positions.MoveWindow(0, 2 * third, width, client.Height() - 2 * third);
}

POINT CMainWindow::PanelPlace() const
{
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    POINT place = {std::max(200, static_cast<int>(client.Width()) - kPanelColumn) + 6, 0};
    ::ClientToScreen(m_hWnd, &place);
    return place;
}

std::wstring CMainWindow::SelectedContract() const
{
    const int selected =
        static_cast<int>(::SendMessageW(m_market.m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    const size_t row = selected < 0 ? 0 : static_cast<size_t>(selected);
    if (row >= m_shownMarket.size() || m_shownMarket[row].empty())
        return std::wstring();
    return m_shownMarket[row][0];
}

void CMainWindow::Refresh()
{
    if (m_hWnd == nullptr)
        return;
    const std::wstring account = Zenro::Terminal::CurrentAccountText(m_model);
    const std::wstring title = account.empty() ? L"zrt-terminal" : L"zrt-terminal - " + account;
    if (title != m_title) {
        SetWindowText(title);
        m_title = title;
    }
    Rows market, positions;
    for (const Zenro::Terminal::Contract* c : m_model.contracts.All())
        market.push_back({c->code, c->name, Price(*c, c->quote.last), Price(*c, c->quote.bid1),
                          Price(*c, c->quote.ask1), Price(*c, c->quote.preSettle)});
    // An order's row is built again only when what it shows may have changed:
    // at 2,000 orders, building every row each second is most of a refresh.
    const std::vector<Zenro::Terminal::Order>& orders = m_model.exchange.Orders();
    TrimRows(m_orders, m_shownOrders, orders.size());
    m_orderKeys.resize(orders.size());
    for (size_t i = 0; i < orders.size(); ++i) {
        const Zenro::Terminal::Order& o = orders[i];
        const auto latency = m_latency.find(o.number);
        OrderRowKey key{o.number, o.filled, latency != m_latency.end(), o.status, o.message};
        if (i < m_shownOrders.size() && m_orderKeys[i] == key)
            continue;
        SyncRow(m_orders, m_shownOrders, i,
                {FormatString(L"%08lld", o.number), o.code, o.direction == L'0' ? L"买" : L"卖",
                 o.closing ? L"平" : L"开", o.market ? std::wstring(L"市价") : DoubleToString(-1, o.price),
                 IntToString(o.quantity), IntToString(o.filled), o.status,
                 latency == m_latency.end() ? std::wstring() : latency->second, o.message});
        m_orderKeys[i] = std::move(key);
    }
    for (const Zenro::Terminal::Position& p : m_model.exchange.Positions())
        positions.push_back({p.code, p.direction == L'0' ? L"多" : L"空", std::wstring(1, p.hedge),
                             IntToString(p.quantity), IntToString(p.Available()), DoubleToString(2, p.average)});
    SyncRows(m_market, m_shownMarket, market);
    SyncRows(m_positions, m_shownPositions, positions);
}

LRESULT CMainWindow::OnSize(WPARAM, LPARAM)
{
    Layout();
    return 0;
}

LRESULT CMainWindow::OnTimer(WPARAM wParam, LPARAM)
{
    if (wParam == kRefreshTimer) {
        if (m_live)
            m_model.Tick(1);
        Refresh();
        if (++m_ticks % kIdleEvery == 0 && m_idle)
            m_idle();
    }
    return 0;
}

void CMainWindow::OnMarketDoubleClick(NMHDR* header, LRESULT*)
{
    const int row = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
    if (row < 0 || static_cast<size_t>(row) >= m_shownMarket.size() || m_shownMarket[static_cast<size_t>(row)].empty())
        return;
    std::wstring error;
    m_model.LinkStock(m_shownMarket[static_cast<size_t>(row)][0], Json::Value(Json::objectValue), error);
}

void CMainWindow::OnLogin()
{
    if (m_commands.login)
        m_commands.login();
    Refresh();
}

void CMainWindow::OnLogout()
{
    if (m_commands.logout)
        m_commands.logout();
    Refresh();
}

void CMainWindow::OnExit()
{
    // As the window's close box: the window goes and the loop ends, so the
    // terminal saves and stops its modules on the usual way out.
    PostMessage(WM_CLOSE, 0, 0);
}

void CMainWindow::OnSettings()
{
    if (m_commands.settings)
        m_commands.settings();
}

void CMainWindow::OnToggleMarket()
{
    SetLiveMarket(!m_live);
}

void CMainWindow::OnHelp()
{
    if (m_commands.help)
        m_commands.help();
}

void CMainWindow::OnDestroy()
{
    KillTimer(kRefreshTimer);
    ::PostQuitMessage(0);
}
