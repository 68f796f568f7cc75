#include "main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <limits>

#include "afx/ui_font.h"
#include "buffered_list.h"
#include "window_dpi.h"

#include "host/record_members.h"
#include "terminal/list_rows.h"
#include "terminal/login.h"
#include "terminal/messages.h"
#include "util/json_read.h"
#include "util/number_text.h"

using Zenro::Utility::FindJsonMemberUtf8;
using Zenro::Utility::GetJsonString;
using Zenro::Utility::JsonStringText;
using Zenro::Utility::JsonText;
using Zenro::Utility::ReadLeadingInteger;

namespace {

constexpr UINT_PTR kRefreshTimer = 1;
// Posted to show the changes at once.
constexpr UINT kFrameMessage = WM_APP + 1;
constexpr UINT kMarketList = 1, kOrderList = 2, kPositionList = 3, kStatusBar = 4;
constexpr UINT kMenuLogin = 1001, kMenuLogout = 1002, kMenuExit = 1003, kMenuSettings = 1101, kMenuMarketWalk = 1201,
               kMenuHelp = 1301;
// The keyboard order panel's width and the margin on each side of it, at 96
// dots per inch, until the panel says how wide it is: the lists leave it free.
constexpr int kPanelWidth = 420, kPanelMargin = 6;
// The window's size at 96 dots per inch, before it has a place of its own.
constexpr int kDefaultWidth = 1240, kDefaultHeight = 860;
// The least the lists and the window take, at 96 dots per inch.
constexpr int kLeastListsWidth = 200, kLeastClientHeight = 240;
// The room a list leaves on each side of a cell's or a heading's text, at 96
// dots per inch.
constexpr int kCellPadding = 6;
#ifndef WM_DPICHANGED
constexpr UINT WM_DPICHANGED = 0x02E0;
#endif
// The model is offered for saving every this many ticks of the one-second timer.
constexpr int kIdleEvery = 10;

// The widths are at 96 dots per inch; the list's are at dpi.
void AddColumns(CListCtrl& list, int dpi, std::initializer_list<std::pair<const wchar_t*, int>> columns)
{
    int index = 0;
    for (const auto& column : columns) {
        LVCOLUMNW c = {};
        c.mask = LVCF_TEXT | LVCF_WIDTH;
        c.pszText = const_cast<wchar_t*>(column.first);
        c.cx = ScaleToDpi(column.second, dpi);
        list.SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&c));
    }
}

// Figures flush right, so that a column's digits stand under one another.
template <size_t N>
void AlignRight(CListCtrl& list, const int (&columns)[N])
{
    for (int column : columns) {
        LVCOLUMNW c = {};
        c.mask = LVCF_FMT;
        c.fmt = LVCFMT_RIGHT;
        list.SendMessage(LVM_SETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c));
    }
}

HWND MakeList(HWND parent, UINT id)
{
    return ::CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
        WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOSORTHEADER | LVS_SHOWSELALWAYS | LVS_SINGLESEL | LVS_OWNERDATA, 0, 0,
        0, 0, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
}

// Hands a list the text of the cell it asked for.
void GiveCell(NMHDR* header, const std::wstring& text)
{
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
    if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0)
        return;
    const size_t room = static_cast<size_t>(item.cchTextMax) - 1;
    const size_t length = std::min(room, text.size());
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), item.pszText);
    item.pszText[length] = L'\0';
}

// Whether the last of a list's rows is in view (a list without rows shows it).
bool ShowsLastRow(HWND list, size_t rows)
{
    if (rows == 0)
        return true;
    const auto top = static_cast<size_t>(::SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
    const auto page = static_cast<size_t>(::SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    return top + page >= rows;
}

void SetRowCount(CListCtrl& list, size_t rows)
{
    list.SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(rows), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

int ColumnCount(CListCtrl& list)
{
    const auto header = reinterpret_cast<HWND>(list.SendMessage(LVM_GETHEADER, 0, 0));
    return header == nullptr ? 0 : static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}

std::vector<int> ColumnWidths(CListCtrl& list)
{
    std::vector<int> widths;
    for (int c = 0; c < ColumnCount(list); ++c)
        widths.push_back(static_cast<int>(list.SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0)));
    return widths;
}

void SetColumnWidths(CListCtrl& list, const std::vector<int>& widths)
{
    for (size_t c = 0; c < widths.size(); ++c)
        list.SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), MAKELPARAM(widths[c], 0));
}

// Widens the column, never narrows it, so the text reads whole.
void WidenColumnFor(CListCtrl& list, int column, const std::wstring& text, int dpi)
{
    const int need = ColumnTextNeed(list.m_hWnd, text, dpi);
    if (list.SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0) < need)
        list.SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(need, 0));
}

void WidenToHeadings(CListCtrl& list, int dpi)
{
    for (int c = 0; c < ColumnCount(list); ++c) {
        wchar_t text[128] = {};
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = 127;
        list.SendMessage(LVM_GETCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
        WidenColumnFor(list, c, text, dpi);
    }
}

// The chosen face at the dialogs' size (9 points) at dpi.
HFONT MakeListFont(int dpi)
{
    LOGFONTW lf = {};
    lf.lfHeight = -::MulDiv(9, dpi, 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = AfxGetUiFontChoice().chinese ? GB2312_CHARSET : DEFAULT_CHARSET;
    wcsncpy(lf.lfFaceName, AfxGetUiFontChoice().face.c_str(), LF_FACESIZE - 1);
    return ::CreateFontIndirectW(&lf);
}

int Rescaled(int pixels, int to, int from)
{
    return from > 0 ? ::MulDiv(pixels, to, from) : pixels;
}

// The list's changed rows in view (the last one partly shown included), each
// compared with what it was last asked to show; the rows from added on came
// with the list's new count, which draws them.
template <class Text>
Zenro::Terminal::ChangedCells CompareRows(CListCtrl& list, Zenro::Terminal::ShownCells& shown,
                                          const std::vector<int>& rows, Text text,
                                          int added = std::numeric_limits<int>::max())
{
    const int top = static_cast<int>(list.SendMessage(LVM_GETTOPINDEX, 0, 0));
    const int last = top + static_cast<int>(list.SendMessage(LVM_GETCOUNTPERPAGE, 0, 0));
    return shown.Compare(rows, top, last, ColumnCount(list), text, added);
}

// Draws the changed cells again as one rectangle: the rows from the first to
// the last that changed, the columns from the first to the last whose text
// did. Every row invalidated on its own is a round trip through the window
// system (LVM_REDRAWITEMS invalidates row by row), so a cancel of hundreds of
// orders costs one invalidation, and under Wine each cell drawn costs its
// glyphs, so it draws the status and the note, not the whole row.
void RedrawCells(CListCtrl& list, const Zenro::Terminal::ChangedCells& changed)
{
    if (changed.first < 0 || changed.columns == 0)
        return;
    RECT firstBox = {LVIR_BOUNDS, 0, 0, 0};
    RECT lastBox = {LVIR_BOUNDS, 0, 0, 0};
    if (!list.SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(changed.first), reinterpret_cast<LPARAM>(&firstBox)) ||
        !list.SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(changed.end), reinterpret_cast<LPARAM>(&lastBox))) {
        list.SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(changed.first), static_cast<LPARAM>(changed.end));
        return;
    }
    // Columns left to right from the row's left edge (which scrolls with the
    // list); the last column's cells reach to the list's right edge, what lies
    // right of a row's last column being its background too.
    const int columns = ColumnCount(list);
    int left = firstBox.left, from = -1, to = -1;
    for (int c = 0; c < columns && c < 32; ++c) {
        const int width = static_cast<int>(list.SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
        if ((changed.columns >> c) & 1u) {
            if (from < 0)
                from = left;
            to = left + width;
        }
        left += width;
    }
    CRect client;
    list.GetClientRect(&client);
    if (from < 0 || ((changed.columns >> std::min(columns - 1, 31)) & 1u) != 0)
        to = client.right;
    const RECT cells = {std::max<LONG>(from, client.left), firstBox.top, to, lastBox.bottom};
    ::InvalidateRect(list.m_hWnd, &cells, TRUE);
}

std::wstring ContractKey(const std::wstring& exchange, const std::wstring& code)
{
    return exchange + L"|" + code;
}

// The order a step names, -1 when it names none; the record is read where
// it is, not copied, as a cancel of hundreds of orders sends a step each.
long long StepOrderNumber(const Json::Value& step)
{
    const Json::Value* record = FindJsonMemberUtf8(step, Zenro::RecordMember::kRecord.key);
    const Json::Value* number =
        record == nullptr ? nullptr : FindJsonMemberUtf8(*record, Zenro::RecordMember::kOrderNumber.key);
    if (number == nullptr || !number->isString())
        return -1;
    long long value = 0;
    return ReadLeadingInteger(JsonStringText(*number), value).length == 0 ? -1 : value;
}

// Hears the host's notices for the window: only what changed is kept, the
// work waits for the frame.
class ListFollower : public Zenro::Interface::MsgHandlerI {
public:
    explicit ListFollower(CMainWindow* window) : m_window(window) {}
    void Forget() { m_window = nullptr; }
    void OnNotify(long, const Json::Value&, void*) override {}
    void OnMessage(long id, const Json::Value& data, void*) override
    {
        if (m_window == nullptr)
            return;
        switch (id) {
            case Zenro::Terminal::kMsgStepData: m_window->OrderChanged(StepOrderNumber(data)); break;
            case Zenro::Terminal::kMsgPositionChanged:
            case Zenro::Terminal::kMsgAccountChanged: m_window->PositionsChanged(); break;
            case Zenro::Terminal::kMsgQuoteChanged:
                m_window->QuoteChanged(GetJsonString(data, Zenro::RecordMember::kExchange.wide, L""),
                                       GetJsonString(data, Zenro::RecordMember::kContract.wide, L""));
                break;
            default: break;
        }
    }

private:
    CMainWindow* m_window;
};

constexpr long kFollowedNormal[] = {Zenro::Terminal::kMsgStepData, Zenro::Terminal::kMsgPositionChanged,
                                    Zenro::Terminal::kMsgAccountChanged};

}  // namespace

const MessageEntry<CMainWindow> CMainWindow::kMessages[] = {
    OnMessage(WM_SIZE, &CMainWindow::OnSize),
    OnMessage(WM_MOVE, &CMainWindow::OnMove),
    OnMessage(WM_EXITSIZEMOVE, &CMainWindow::OnExitSizeMove),
    OnMessage(WM_GETMINMAXINFO, &CMainWindow::OnGetMinMaxInfo),
    OnMessage(WM_DPICHANGED, &CMainWindow::OnDpiChanged),
    OnMessage(WM_TIMER, &CMainWindow::OnTimer),
    OnMessage(kFrameMessage, &CMainWindow::OnFrame),
    OnMessage(WM_DESTROY, &CMainWindow::OnDestroy),
    OnNotify(kMarketList, NM_DBLCLK, &CMainWindow::OnMarketDoubleClick),
    OnNotify(kMarketList, LVN_GETDISPINFOW, &CMainWindow::OnMarketCell),
    OnNotify(kOrderList, LVN_GETDISPINFOW, &CMainWindow::OnOrderCell),
    OnNotify(kPositionList, LVN_GETDISPINFOW, &CMainWindow::OnPositionCell),
    OnCommand(kMenuLogin, &CMainWindow::OnLogin),
    OnCommand(kMenuLogout, &CMainWindow::OnLogout),
    OnCommand(kMenuExit, &CMainWindow::OnExit),
    OnCommand(kMenuSettings, &CMainWindow::OnSettings),
    OnCommand(kMenuMarketWalk, &CMainWindow::OnToggleMarket),
    OnCommand(kMenuHelp, &CMainWindow::OnHelp),
};
// Messages without an entry here go on to the base class's map.
const MessageMap CMainWindow::kMessageMap = MakeMessageMap(CMainWindow::kMessages, &CWnd::kMessageMap);

BOOL CMainWindow::Create()
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    const wchar_t* cls =
        AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    if (!CreateEx(0, cls, L"zrt-terminal", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                  CRect(0, 0, kDefaultWidth, kDefaultHeight), nullptr, 0))
        return FALSE;
    m_dpi = WindowDpi(m_hWnd);
    m_column = {ScaleToDpi(kPanelWidth, m_dpi), ScaleToDpi(kPanelMargin, m_dpi), 0, 0};
    m_title = L"zrt-terminal";
    CreateMenuBar();
    m_market.Attach(MakeList(m_hWnd, kMarketList));
    m_orders.Attach(MakeList(m_hWnd, kOrderList));
    m_positions.Attach(MakeList(m_hWnd, kPositionList));
    // Laid out under the lists, not across the window: the panel's column
    // takes the client area's whole height.
    m_statusBar = ::CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN,
                                    0, 0, 0, 0, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kStatusBar)),
                                    ::GetModuleHandleW(nullptr), nullptr);
    UseFont();
    // Drawn off the screen and put there at once: a changed row does not flicker.
    for (CListCtrl* list : {&m_market, &m_orders, &m_positions}) PaintOffScreen(list->m_hWnd);
    m_market.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    AddColumns(m_market, m_dpi,
               {{L"合约", 110}, {L"名称", 120}, {L"最新", 80}, {L"买价", 80}, {L"卖价", 80}, {L"昨结", 80}});
    AddColumns(m_orders, m_dpi,
               {{L"委托号", 80},
                {L"合约", 100},
                {L"买卖", 40},
                {L"开平", 40},
                {L"价格", 70},
                {L"数量", 45},
                {L"成交", 45},
                {L"状态", 70},
                {L"延迟", 60},
                {L"说明", 200}});
    AddColumns(m_positions, m_dpi,
               {{L"合约", 110}, {L"方向", 50}, {L"投保", 50}, {L"数量", 60}, {L"可用", 60}, {L"均价", 90}});
    AlignRight(m_market, Zenro::Terminal::kMarketFigureColumns);
    AlignRight(m_orders, Zenro::Terminal::kOrderFigureColumns);
    AlignRight(m_positions, Zenro::Terminal::kPositionFigureColumns);
    PlaceAtStart();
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
    // The flag is kept even without a window, while the menu mark can be changed only when there
    // is one.
    m_live = live;
    if (m_hWnd != nullptr)
        ::CheckMenuItem(::GetMenu(m_hWnd), kMenuMarketWalk, MF_BYCOMMAND | (live ? MF_CHECKED : MF_UNCHECKED));
}

void CMainWindow::SetLatency(long long order, double milliseconds)
{
    // The order keeps it, so it is saved with the order and shown after a restart.
    if (m_model.exchange.SetOrderLatency(order, milliseconds))
        OrderChanged(order);
}

void CMainWindow::SetStatus(const std::wstring& text)
{
    m_trouble = text;
    ShowStatus();
}

void CMainWindow::ShowStartHints(bool show)
{
    m_startHints = show;
    ShowStatus();
}

void CMainWindow::KeyboardOrderOpened()
{
    m_keyboardOrderOpened = true;
    ShowStatus();
}

void CMainWindow::ShowStatus()
{
    std::wstring text = m_trouble;
    // Ctrl+X without an account asks for a login and opens nothing yet.
    if (text.empty() && m_startHints && !m_keyboardOrderOpened)
        text = Zenro::Terminal::CurrentAccountText(m_model).empty() ? L"按 Ctrl+X 登录，登录后再按 Ctrl+X 打开键盘下单"
                                                                    : L"按 Ctrl+X 打开键盘下单";
    if (m_statusBar == nullptr || StatusText() == text)
        return;
    ::SendMessageW(m_statusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Json::Value line(Json::objectValue);
    line["text"] = JsonText(text);
    m_model.journal.Write("status", line);
}

std::wstring CMainWindow::StatusText() const
{
    if (m_statusBar == nullptr)
        return std::wstring();
    const auto length = LOWORD(::SendMessageW(m_statusBar, SB_GETTEXTLENGTHW, 0, 0));
    std::wstring text(length + 1u, L'\0');
    ::SendMessageW(m_statusBar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::wcslen(text.c_str()));
    return text;
}

void CMainWindow::Layout()
{
    CRect client;
    GetClientRect(&client);
    const int width =
        std::max(ScaleToDpi(kLeastListsWidth, m_dpi), static_cast<int>(client.Width()) - m_column.Total());
    int height = client.Height();
    if (m_statusBar != nullptr) {
        // As high as its font needs, under the lists only.
        TEXTMETRICW metrics = {};
        HDC dc = ::GetDC(m_statusBar);
        HGDIOBJ old = ::SelectObject(dc, m_font.Get());
        ::GetTextMetricsW(dc, &metrics);
        ::SelectObject(dc, old);
        ::ReleaseDC(m_statusBar, dc);
        const int bar = metrics.tmHeight + ScaleToDpi(6, m_dpi) + 2 * ::GetSystemMetrics(SM_CYBORDER);
        height = std::max(0, height - bar);
        ::MoveWindow(m_statusBar, 0, height, width, bar, TRUE);
    }
    const int third = height / 3;
    m_market.MoveWindow(0, 0, width, third);
    m_orders.MoveWindow(0, third, width, third);
    m_positions.MoveWindow(0, 2 * third, width, height - 2 * third);
}

ScreenRect CMainWindow::ClientOnScreen() const
{
    RECT client = {};
    if (m_hWnd == nullptr || !::GetClientRect(m_hWnd, &client))
        return {};
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    ::MapWindowPoints(m_hWnd, nullptr, corners, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void CMainWindow::SetPanelColumn(const PanelColumn& column)
{
    m_column = column;
    if (m_hWnd == nullptr)
        return;
    // A window kept on another screen or at other dots per inch may be too
    // small for the panel now: it grows, within the screen.
    MINMAXINFO least = {};
    OnGetMinMaxInfo(0, reinterpret_cast<LPARAM>(&least));
    RECT window = {};
    ::GetWindowRect(m_hWnd, &window);
    if (!::IsZoomed(m_hWnd) && !::IsIconic(m_hWnd) &&
        (window.right - window.left < least.ptMinTrackSize.x || window.bottom - window.top < least.ptMinTrackSize.y)) {
        const ScreenRect rect =
            FitWindow(ToScreenRect(window), WorkAreaNear(window), least.ptMinTrackSize.x, least.ptMinTrackSize.y);
        SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Layout();
}

void CMainWindow::NoteClient()
{
    const ScreenRect now = ClientOnScreen();
    if (::IsIconic(m_hWnd) || now.IsEmpty() || now == m_client)
        return;
    const ScreenRect before = m_client;
    m_client = now;
    if (!before.IsEmpty() && m_clientMoved)
        m_clientMoved(before, now);
}

MainWindowPlace CMainWindow::Place() const
{
    MainWindowPlace place;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    RECT frame = {};
    ::GetWindowRect(m_hWnd, &frame);
    // A maximised or minimised window is kept where it comes back to.
    if ((::IsZoomed(m_hWnd) || ::IsIconic(m_hWnd)) && ::GetWindowPlacement(m_hWnd, &placement))
        frame = placement.rcNormalPosition;
    place.rect = ToScreenRect(frame);
    place.maximised = ::IsZoomed(m_hWnd) != FALSE;
    place.dpi = m_dpi;
    place.columns["market"] = ColumnWidths(const_cast<CListCtrl&>(m_market));
    place.columns["orders"] = ColumnWidths(const_cast<CListCtrl&>(m_orders));
    place.columns["positions"] = ColumnWidths(const_cast<CListCtrl&>(m_positions));
    return place;
}

void CMainWindow::KeepPlace()
{
    if (m_hWnd == nullptr)
        return;
    const Json::Value record = PlaceRecord(Place());
    // Unchanged, it is not written: a write makes the terminal save its model.
    if (m_model.settings.Record(kMainWindowRecord) != record)
        m_model.settings.SetRecord(kMainWindowRecord, record);
}

void CMainWindow::PlaceAtStart()
{
    const RECT start = {0, 0, ScaleToDpi(kDefaultWidth, m_dpi), ScaleToDpi(kDefaultHeight, m_dpi)};
    ScreenRect rect = WorkAreaNear(start);
    rect.right = rect.left + static_cast<int>(start.right);
    rect.bottom = rect.top + static_cast<int>(start.bottom);
    MainWindowPlace kept;
    if (ReadPlaceRecord(m_model.settings.Record(kMainWindowRecord), kept)) {
        kept = PlaceAtDpi(kept, m_dpi);
        rect = kept.rect;
        m_maximised = kept.maximised;
        const std::pair<CListCtrl*, const char*> lists[] = {
            {&m_market, "market"}, {&m_orders, "orders"}, {&m_positions, "positions"}};
        for (const auto& list : lists) {
            const auto widths = kept.columns.find(list.second);
            if (widths != kept.columns.end() && static_cast<int>(widths->second.size()) == ColumnCount(*list.first))
                SetColumnWidths(*list.first, widths->second);
        }
    }
    for (CListCtrl* list : {&m_market, &m_orders, &m_positions}) WidenToHeadings(*list, m_dpi);
    // Kept on a monitor that is gone, or larger than this screen: onto it.
    MINMAXINFO least = {};
    OnGetMinMaxInfo(0, reinterpret_cast<LPARAM>(&least));
    const RECT wanted = {rect.left, rect.top, rect.right, rect.bottom};
    rect = FitWindow(rect, WorkAreaNear(wanted), least.ptMinTrackSize.x, least.ptMinTrackSize.y);
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMainWindow::UseFont()
{
    m_font.Reset(MakeListFont(m_dpi));
    for (CListCtrl* list : {&m_market, &m_orders, &m_positions}) list->SetFont(m_font.Get(), TRUE);
    if (m_statusBar != nullptr)
        ::SendMessageW(m_statusBar, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.Get()), TRUE);
}

int ColumnTextNeed(HWND list, const std::wstring& text, int dpi)
{
    HDC dc = ::GetDC(list);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(list, WM_GETFONT, 0, 0)));
    SIZE size = {};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);
    return size.cx + 2 * ScaleToDpi(kCellPadding, dpi);
}

std::wstring CMainWindow::SelectedContract() const
{
    const int selected =
        static_cast<int>(::SendMessageW(m_market.m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    const Zenro::Terminal::Contract* c = MarketRow(selected < 0 ? 0 : selected);
    return c == nullptr ? std::wstring() : c->code;
}

void CMainWindow::Follow(Zenro::Terminal::TerminalHost& host)
{
    auto* follower = new ListFollower(this);
    m_follower = Zenro::Utility::Handle<Zenro::Interface::MsgHandlerI>(follower);
    m_followed = &host;
    for (long id : kFollowedNormal) host.Normal().Subscribe(m_follower, id);
    host.HighPerformance().Subscribe(m_follower, Zenro::Terminal::kMsgQuoteChanged);
}

void CMainWindow::OrderChanged(long long number)
{
    if (number < 0)
        m_allOrders = true;
    else
        m_changedOrders.push_back(number);
    Schedule(m_bookPace);
}

void CMainWindow::PositionsChanged()
{
    m_positionsChanged = true;
    Schedule(m_bookPace);
}

void CMainWindow::QuoteChanged(const std::wstring& exchange, const std::wstring& code)
{
    m_changedQuotes.push_back(ContractKey(exchange, code));
    Schedule(m_marketPace);
}

void CMainWindow::Schedule(FramePace& pace)
{
    if (pace.pending || m_hWnd == nullptr)
        return;
    pace.pending = true;
    // A change after a quiet spell shows once the message that made it is
    // handled (a hot key's order with its key-down); one during a burst
    // waits for the rest of its frame. The market's quotes have a pace of
    // their own, so a trader's order does not wait for the quotes' frame.
    const ULONGLONG since = ::GetTickCount64() - pace.last;
    if (since >= m_frameMilliseconds) {
        PostMessage(kFrameMessage, pace.timer, 0);
    } else {
        pace.timed = true;
        SetTimer(pace.timer, m_frameMilliseconds - static_cast<UINT>(since));
    }
}

void CMainWindow::StartUpdate(FramePace& pace)
{
    if (pace.timed) {
        KillTimer(pace.timer);
        pace.timed = false;
    }
    pace.pending = false;
    pace.last = ::GetTickCount64();
}

void CMainWindow::Refresh()
{
    if (m_hWnd == nullptr)
        return;
    m_allOrders = m_positionsChanged = m_allMarket = true;
    UpdateBook();
    UpdateMarket();
}

void CMainWindow::ShowChanges()
{
    if (m_bookPace.pending)
        UpdateBook();
    if (m_marketPace.pending)
        UpdateMarket();
}

void CMainWindow::UpdateBook()
{
    StartUpdate(m_bookPace);
    const std::wstring account = Zenro::Terminal::CurrentAccountText(m_model);
    const std::wstring title = account.empty() ? L"zrt-terminal" : L"zrt-terminal - " + account;
    if (title != m_title) {
        SetWindowText(title);
        m_title = title;
        ShowStatus();
    }
    UpdateOrders();
    if (m_positionsChanged) {
        m_positionsChanged = false;
        // A new count redraws the list's scroll bar, which under Wine costs
        // a millisecond: a fill that only changes the lots keeps it.
        const size_t rows = m_model.exchange.Positions().size();
        if (static_cast<size_t>(m_positions.SendMessage(LVM_GETITEMCOUNT, 0, 0)) != rows)
            SetRowCount(m_positions, rows);
        m_positions.Invalidate(FALSE);
    }
}

void CMainWindow::UpdateOrders()
{
    const std::vector<Zenro::Terminal::Order>& orders = m_model.exchange.Orders();
    if (orders.size() < m_orderRows) {
        // The model was replaced: every row is another order now.
        m_orderRow.clear();
        m_orderRows = 0;
        m_allOrders = true;
    }
    // The rows a new count adds are the list's own to draw: a list that
    // scrolls to show the newest draws them as it scrolls, and naming them
    // again would draw them twice.
    const size_t added = m_orderRows;
    if (orders.size() != m_orderRows) {
        // The newest row stays in view unless the trader scrolled up from it.
        const bool followNewest = ShowsLastRow(m_orders.m_hWnd, m_orderRows);
        for (size_t i = m_orderRows; i < orders.size(); ++i) m_orderRow[orders[i].number] = static_cast<int>(i);
        m_orderRows = orders.size();
        SetRowCount(m_orders, m_orderRows);
        if (followNewest && m_orderRows > 0)
            m_orders.SendMessage(LVM_ENSUREVISIBLE, m_orderRows - 1, FALSE);
    }
    if (m_allOrders) {
        m_shownOrders.Clear();
        m_orders.Invalidate(FALSE);
    } else {
        std::vector<int> rows;
        rows.reserve(m_changedOrders.size());
        for (long long number : m_changedOrders) {
            const auto row = m_orderRow.find(number);
            if (row != m_orderRow.end())
                rows.push_back(row->second);
        }
        const auto cell = [&](int row, int column) {
            const Zenro::Terminal::Order& o = orders[static_cast<size_t>(row)];
            return Zenro::Terminal::OrderCell(o, column, m_model.contracts.Find(o.exchange, o.code));
        };
        RedrawCells(m_orders, CompareRows(m_orders, m_shownOrders, rows, cell, static_cast<int>(added)));
    }
    m_allOrders = false;
    m_changedOrders.clear();
}

void CMainWindow::UpdateMarket()
{
    StartUpdate(m_marketPace);
    if (!m_allMarket) {
        for (const std::wstring& key : m_changedQuotes)
            if (m_contractRow.count(key) == 0)
                m_allMarket = true;  // a contract the list does not hold yet
    }
    if (m_allMarket) {
        m_contractRows.clear();
        m_contractRow.clear();
        for (const Zenro::Terminal::Contract* c : m_model.contracts.All()) {
            m_contractRow[ContractKey(c->exchange, c->code)] = static_cast<int>(m_contractRows.size());
            m_contractRows.push_back(c);
        }
        SetRowCount(m_market, m_contractRows.size());
        WidenToContracts();
        m_shownMarket.Clear();
        m_market.Invalidate(FALSE);
    } else {
        std::vector<int> rows;
        rows.reserve(m_changedQuotes.size());
        for (const std::wstring& key : m_changedQuotes) rows.push_back(m_contractRow[key]);
        RedrawCells(m_market, CompareRows(m_market, m_shownMarket, rows, [&](int row, int column) {
                        return Zenro::Terminal::MarketCell(*m_contractRows[static_cast<size_t>(row)], column);
                    }));
    }
    m_allMarket = false;
    m_changedQuotes.clear();
}

void CMainWindow::WidenToContracts()
{
    // The market's longest codes and names, as its first two columns show
    // them (the order and position lists show the same codes): only those
    // within two characters of the most are measured, a wide character
    // counting twice, so a large catalogue costs a few measurements, not one
    // a contract.
    const auto weight = [](const std::wstring& text) {
        size_t w = 0;
        for (wchar_t ch : text) w += ch >= 0x2E80 ? 2 : 1;
        return w;
    };
    size_t codeWeight = 0, nameWeight = 0;
    for (const Zenro::Terminal::Contract* c : m_contractRows) {
        codeWeight = std::max(codeWeight, weight(Zenro::Terminal::MarketCell(*c, 0)));
        nameWeight = std::max(nameWeight, weight(Zenro::Terminal::MarketCell(*c, 1)));
    }
    std::vector<std::wstring> codes, names;
    for (const Zenro::Terminal::Contract* c : m_contractRows) {
        std::wstring code = Zenro::Terminal::MarketCell(*c, 0), name = Zenro::Terminal::MarketCell(*c, 1);
        if (weight(code) + 2 >= codeWeight)
            codes.push_back(std::move(code));
        if (weight(name) + 2 >= nameWeight)
            names.push_back(std::move(name));
    }
    for (const std::wstring& code : codes) {
        WidenColumnFor(m_market, 0, code, m_dpi);
        WidenColumnFor(m_orders, 1, code, m_dpi);
        WidenColumnFor(m_positions, 0, code, m_dpi);
    }
    for (const std::wstring& name : names) WidenColumnFor(m_market, 1, name, m_dpi);
}

const Zenro::Terminal::Contract* CMainWindow::MarketRow(int row) const
{
    if (row < 0 || static_cast<size_t>(row) >= m_contractRows.size())
        return nullptr;
    return m_contractRows[static_cast<size_t>(row)];
}

void CMainWindow::OnMarketCell(NMHDR* header, LRESULT*)
{
    const LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
    const Zenro::Terminal::Contract* c = MarketRow(item.iItem);
    if (c == nullptr)
        return;
    m_cell = Zenro::Terminal::MarketCell(*c, item.iSubItem);
    GiveCell(header, m_cell);
}

void CMainWindow::OnOrderCell(NMHDR* header, LRESULT*)
{
    const LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
    const std::vector<Zenro::Terminal::Order>& orders = m_model.exchange.Orders();
    if (item.iItem < 0 || static_cast<size_t>(item.iItem) >= orders.size())
        return;
    const Zenro::Terminal::Order& o = orders[static_cast<size_t>(item.iItem)];
    m_cell = Zenro::Terminal::OrderCell(o, item.iSubItem, m_model.contracts.Find(o.exchange, o.code));
    GiveCell(header, m_cell);
}

void CMainWindow::OnPositionCell(NMHDR* header, LRESULT*)
{
    const LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
    const std::vector<Zenro::Terminal::Position>& positions = m_model.exchange.Positions();
    if (item.iItem < 0 || static_cast<size_t>(item.iItem) >= positions.size())
        return;
    const Zenro::Terminal::Position& p = positions[static_cast<size_t>(item.iItem)];
    m_cell = Zenro::Terminal::PositionCell(p, item.iSubItem, m_model.contracts.Find(p.exchange, p.code));
    GiveCell(header, m_cell);
}

LRESULT CMainWindow::OnSize(WPARAM, LPARAM)
{
    Layout();
    NoteClient();
    return 0;
}

LRESULT CMainWindow::OnMove(WPARAM, LPARAM)
{
    NoteClient();
    return 0;
}

LRESULT CMainWindow::OnExitSizeMove(WPARAM, LPARAM)
{
    // The trader put the window somewhere: kept at once, as a setting is.
    KeepPlace();
    return 0;
}

LRESULT CMainWindow::OnGetMinMaxInfo(WPARAM, LPARAM lParam)
{
    // Room for the least lists beside the panel's column, and for the panel
    // at its least height.
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    const int width = ScaleToDpi(kLeastListsWidth, m_dpi) + m_column.Total();
    const int height = std::max(ScaleToDpi(kLeastClientHeight, m_dpi), m_column.least);
    RECT frame = {0, 0, width, height};
    ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, TRUE, 0);
    // Never larger than the screen, though: on a small one the panel then
    // overlaps the window's bottom edge rather than leaving the screen.
    RECT window = {};
    ::GetWindowRect(m_hWnd, &window);
    const ScreenRect work = WorkAreaNear(window);
    const auto cap = [](LONG size, int most) { return most > 0 ? std::min<LONG>(size, most) : size; };
    info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, cap(frame.right - frame.left, work.Width()));
    info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, cap(frame.bottom - frame.top, work.Height()));
    return 0;
}

LRESULT CMainWindow::OnDpiChanged(WPARAM wParam, LPARAM lParam)
{
    // Moved to a monitor of other dots per inch: the fonts, the columns and
    // the panel's column scale, and the window takes the place it is offered.
    const int dpi = HIWORD(wParam) != 0 ? HIWORD(wParam) : 96;
    const int before = m_dpi;
    m_dpi = dpi;
    std::vector<std::vector<int>> widths;
    for (CListCtrl* list : {&m_market, &m_orders, &m_positions}) {
        widths.push_back(ColumnWidths(*list));
        for (int& width : widths.back()) width = Rescaled(width, dpi, before);
    }
    UseFont();
    int index = 0;
    for (CListCtrl* list : {&m_market, &m_orders, &m_positions}) {
        SetColumnWidths(*list, widths[static_cast<size_t>(index++)]);
        WidenToHeadings(*list, m_dpi);
    }
    m_column = {Rescaled(m_column.width, dpi, before), Rescaled(m_column.margin, dpi, before),
                Rescaled(m_column.least, dpi, before), Rescaled(m_column.natural, dpi, before)};
    if (const auto* offered = reinterpret_cast<const RECT*>(lParam)) {
        // Within the screen, as at start-up.
        MINMAXINFO least = {};
        OnGetMinMaxInfo(0, reinterpret_cast<LPARAM>(&least));
        const ScreenRect rect =
            FitWindow(ToScreenRect(*offered), WorkAreaNear(*offered), least.ptMinTrackSize.x, least.ptMinTrackSize.y);
        SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Layout();
    return 0;
}

LRESULT CMainWindow::OnFrame(WPARAM wParam, LPARAM)
{
    // Refresh may have shown the changes since it was posted.
    if (wParam == kBookTimer && m_bookPace.pending)
        UpdateBook();
    else if (wParam == kMarketTimer && m_marketPace.pending)
        UpdateMarket();
    return 0;
}

LRESULT CMainWindow::OnTimer(WPARAM wParam, LPARAM)
{
    if (wParam == kBookTimer) {
        UpdateBook();
    } else if (wParam == kMarketTimer) {
        UpdateMarket();
    } else if (wParam == kRefreshTimer) {
        // The market's walk and the idle save; the lists follow the notices.
        if (m_live)
            m_model.Tick(1);
        if (++m_ticks % kIdleEvery == 0 && m_idle)
            m_idle();
    }
    return 0;
}

void CMainWindow::OnMarketDoubleClick(NMHDR* header, LRESULT*)
{
    const Zenro::Terminal::Contract* c = MarketRow(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem);
    if (c == nullptr)
        return;
    std::wstring error;
    m_model.LinkStock(c->code, Json::Value(Json::objectValue), error);
}

void CMainWindow::OnLogin()
{
    if (m_commands.login)
        m_commands.login();
    // Refreshing at once shows the new account in the title without waiting for the next tick.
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
    KeepPlace();
    KillTimer(kRefreshTimer);
    KillTimer(kBookTimer);
    KillTimer(kMarketTimer);
    m_bookPace.pending = m_bookPace.timed = m_marketPace.pending = m_marketPace.timed = false;
    if (m_followed != nullptr) {
        for (long id : kFollowedNormal) m_followed->Normal().Unsubscribe(m_follower, id);
        m_followed->HighPerformance().Unsubscribe(m_follower, Zenro::Terminal::kMsgQuoteChanged);
        static_cast<ListFollower*>(m_follower.Get())->Forget();
        m_followed = nullptr;
    }
    ::PostQuitMessage(0);
}
