#include "main_window.h"

#include <commctrl.h>

#include <algorithm>

#include "util/format.h"

namespace {

using Rows = std::vector<std::vector<std::wstring>>;

constexpr UINT_PTR kRefreshTimer = 1;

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
    return ::CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOSORTHEADER,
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
void SyncRows(CListCtrl& list, Rows& shown, const Rows& rows)
{
    while (shown.size() > rows.size()) {
        list.SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(shown.size() - 1), 0);
        shown.pop_back();
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        if (r == shown.size()) {
            list.InsertItem(row, rows[r].empty() ? std::wstring() : rows[r][0]);
            shown.emplace_back(rows[r].begin(), rows[r].begin() + (rows[r].empty() ? 0 : 1));
        }
        auto& cells = shown[r];
        cells.resize(std::max(cells.size(), rows[r].size()));
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (cells[c] == rows[r][c])
                continue;
            SetCell(list, row, static_cast<int>(c), rows[r][c]);
            cells[c] = rows[r][c];
        }
    }
}

}  // namespace

const MessageEntry<CMainWindow> CMainWindow::kMessages[] = {
    OnMessage(WM_SIZE, &CMainWindow::OnSize),
    OnMessage(WM_TIMER, &CMainWindow::OnTimer),
    OnMessage(WM_DESTROY, &CMainWindow::OnDestroy),
};
const MessageMap CMainWindow::kMessageMap = MakeMessageMap(CMainWindow::kMessages, &CWnd::kMessageMap);

BOOL CMainWindow::Create()
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    const wchar_t* cls =
        AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    if (!CreateEx(0, cls, L"zrt-terminal", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 1000, 720), nullptr, 0))
        return FALSE;
    m_market.Attach(MakeList(m_hWnd, 1));
    m_orders.Attach(MakeList(m_hWnd, 2));
    m_positions.Attach(MakeList(m_hWnd, 3));
    AddColumns(m_market, {{L"合约", 90}, {L"名称", 110}, {L"最新", 80}, {L"买价", 80}, {L"卖价", 80}, {L"昨结", 80}});
    AddColumns(m_orders, {{L"委托号", 90},
                          {L"合约", 80},
                          {L"买卖", 50},
                          {L"开平", 50},
                          {L"价格", 80},
                          {L"数量", 50},
                          {L"成交", 50},
                          {L"状态", 80},
                          {L"说明", 200}});
    AddColumns(m_positions, {{L"合约", 90}, {L"方向", 50}, {L"投保", 50}, {L"数量", 60}, {L"可用", 60}, {L"均价", 90}});
    Layout();
    SetTimer(kRefreshTimer, 1000);
    Refresh();
    return TRUE;
}

void CMainWindow::Layout()
{
    CRect client;
    GetClientRect(&client);
    const int third = client.Height() / 3;
    m_market.MoveWindow(0, 0, client.Width(), third);
    m_orders.MoveWindow(0, third, client.Width(), third);
    m_positions.MoveWindow(0, 2 * third, client.Width(), client.Height() - 2 * third);
}

void CMainWindow::Refresh()
{
    if (m_hWnd == nullptr)
        return;
    Rows market, orders, positions;
    for (const Zenro::Terminal::Contract* c : m_model.contracts.All())
        market.push_back({c->code, c->name, Price(*c, c->quote.last), Price(*c, c->quote.bid1),
                          Price(*c, c->quote.ask1), Price(*c, c->quote.preSettle)});
    for (const Zenro::Terminal::Order& o : m_model.exchange.Orders())
        orders.push_back({FormatString(L"%08lld", o.number), o.code, o.direction == L'0' ? L"买" : L"卖",
                          o.closing ? L"平" : L"开", o.market ? std::wstring(L"市价") : DoubleToString(-1, o.price),
                          IntToString(o.quantity), IntToString(o.filled), o.status, o.message});
    for (const Zenro::Terminal::Position& p : m_model.exchange.Positions())
        positions.push_back({p.code, p.direction == L'0' ? L"多" : L"空", std::wstring(1, p.hedge),
                             IntToString(p.quantity), IntToString(p.Available()), DoubleToString(2, p.average)});
    SyncRows(m_market, m_shownMarket, market);
    SyncRows(m_orders, m_shownOrders, orders);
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
    }
    return 0;
}

void CMainWindow::OnDestroy()
{
    KillTimer(kRefreshTimer);
    ::PostQuitMessage(0);
}
