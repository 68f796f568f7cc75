#include "panel/operation_log_box.h"

#include <algorithm>

#include "afx/gdi_objects.h"

namespace {

// Posted to the box itself; list boxes use no message of the application range.
constexpr UINT kSyncMessage = WM_APP + 0x117;
// How many rows the box's count grows by once the lines overflow its view.
constexpr size_t kCountStep = 64;

// The count the box needs for lines: exact while they fit in the view (no
// scroll bar), else the next step up, so most new lines need no new count.
size_t BoxCountFor(size_t lines, size_t viewRows, size_t current)
{
    if (lines <= viewRows)
        return lines;
    if (lines <= current)
        return current;
    return (lines + kCountStep - 1) / kCountStep * kCountStep;
}

}  // namespace

const MessageEntry<COperationLogBox> COperationLogBox::kMessages[] = {
    OnMessage(kSyncMessage, &COperationLogBox::OnSyncMessage),
    OnMessage(LB_GETTEXT, &COperationLogBox::OnGetText),
    OnMessage(LB_GETTEXTLEN, &COperationLogBox::OnGetTextLength),
    OnMessage(LB_RESETCONTENT, &COperationLogBox::OnResetContent),
    OnMessage(LB_GETCOUNT, &COperationLogBox::OnGetCount),
    OnMessage(WM_SIZE, &COperationLogBox::OnSize),
    OnMessage(WM_PAINT, &COperationLogBox::OnPaint),
    OnMessage(WM_ERASEBKGND, &COperationLogBox::OnEraseBackground),
};
const MessageMap COperationLogBox::kMessageMap = MakeMessageMap(COperationLogBox::kMessages, &CWnd::kMessageMap);

void COperationLogBox::Init()
{
    if (m_hWnd == nullptr)
        return;
    TEXTMETRICW metrics = {};
    {
        const ScopedGetDC dc(m_hWnd);
        const ScopedSelectObject font(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
        ::GetTextMetricsW(dc, &metrics);
    }
    SendMessage(LB_SETITEMHEIGHT, 0, MAKELPARAM(std::max<LONG>(metrics.tmHeight + 1, 1), 0));
    MeasureView();
}

void COperationLogBox::MeasureView()
{
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    const LRESULT row = DefWindowProc(LB_GETITEMHEIGHT, 0, 0);
    m_viewRows = row > 0 ? static_cast<size_t>(std::max<LONG>(client.bottom - client.top, 0) / row) : 0;
}

LRESULT COperationLogBox::OnSize(WPARAM wParam, LPARAM lParam)
{
    MeasureView();
    // A box that grew may now hold every line without a scroll bar.
    const size_t wanted = BoxCountFor(m_lines.size(), m_viewRows, 0);
    if (wanted < m_boxCount && m_lines.size() <= m_viewRows) {
        DefWindowProc(LB_SETCOUNT, wanted, 0);
        m_boxCount = wanted;
    }
    return DefWindowProc(WM_SIZE, wParam, lParam);
}

LRESULT COperationLogBox::OnGetCount(WPARAM, LPARAM)
{
    Sync();
    return static_cast<LRESULT>(m_lines.size());
}

void COperationLogBox::AddLine(std::wstring line)
{
    m_lines.push_front(std::move(line));
    if (m_hWnd == nullptr || m_syncPosted)
        return;
    m_syncPosted = PostMessage(kSyncMessage) != FALSE;
    if (!m_syncPosted)
        Sync();  // a full queue: tell the box now
}

void COperationLogBox::Sync()
{
    if (m_hWnd == nullptr || m_shownLines == m_lines.size())
        return;
    const size_t added = m_lines.size() > m_shownLines ? m_lines.size() - m_shownLines : 0;
    const LRESULT top = DefWindowProc(LB_GETTOPINDEX, 0, 0);
    const LRESULT selected = DefWindowProc(LB_GETCURSEL, 0, 0);
    const size_t count = BoxCountFor(m_lines.size(), m_viewRows, m_boxCount);
    if (count != m_boxCount) {
        DefWindowProc(LB_SETCOUNT, count, 0);
        m_boxCount = count;
    }
    m_shownLines = m_lines.size();
    // Every row now shows a line that was further up: keep the view and the
    // selection on the lines they showed, unless the view is at the top.
    if (top > 0)
        DefWindowProc(LB_SETTOPINDEX, static_cast<WPARAM>(top) + added, 0);
    if (selected != LB_ERR)
        DefWindowProc(LB_SETCURSEL, static_cast<WPARAM>(selected) + added, 0);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

LRESULT COperationLogBox::OnPaint(WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC target = ::BeginPaint(m_hWnd, &ps);
    {
        RECT client = {};
        ::GetClientRect(m_hWnd, &client);
        CMemoryDC dc(target, client);
        // The background the list box would erase to (its owner's brush) under
        // the rows, which the box then has the panel draw into the same bitmap.
        HBRUSH brush = reinterpret_cast<HBRUSH>(::SendMessageW(::GetParent(m_hWnd), WM_CTLCOLORLISTBOX,
                                                               reinterpret_cast<WPARAM>(dc.m_hDC),
                                                               reinterpret_cast<LPARAM>(m_hWnd)));
        dc.FillRect(client, brush != nullptr ? brush : ::GetSysColorBrush(COLOR_WINDOW));
        DefWindowProc(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.m_hDC), PRF_CLIENT);
    }
    ::EndPaint(m_hWnd, &ps);
    return 0;
}

LRESULT COperationLogBox::OnSyncMessage(WPARAM, LPARAM)
{
    m_syncPosted = false;
    Sync();
    return 0;
}

LRESULT COperationLogBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= LB_ADDSTRING && message <= LB_MSGMAX && message != LB_RESETCONTENT)
        Sync();
    return CListBox::WindowProc(message, wParam, lParam);
}

void COperationLogBox::Clear()
{
    if (m_hWnd != nullptr) {
        SendMessage(LB_RESETCONTENT);  // OnResetContent empties the lines
        return;
    }
    m_lines.clear();
    m_shownLines = 0;
    m_boxCount = 0;
}

LRESULT COperationLogBox::OnResetContent(WPARAM, LPARAM)
{
    m_lines.clear();
    m_shownLines = 0;
    m_boxCount = 0;
    return DefWindowProc(LB_RESETCONTENT, 0, 0);
}

LRESULT COperationLogBox::OnGetText(WPARAM index, LPARAM buffer)
{
    if (index >= m_lines.size() || buffer == 0)
        return LB_ERR;
    const std::wstring& line = m_lines[index];
    wchar_t* out = reinterpret_cast<wchar_t*>(buffer);
    std::copy(line.begin(), line.end(), out);
    out[line.size()] = L'\0';
    return static_cast<LRESULT>(line.size());
}

LRESULT COperationLogBox::OnGetTextLength(WPARAM index, LPARAM)
{
    return index < m_lines.size() ? static_cast<LRESULT>(m_lines[index].size()) : LB_ERR;
}

void COperationLogBox::DrawItem(const DRAWITEMSTRUCT& item) const
{
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= m_lines.size()) {
        // A row past the last line: the box's count runs ahead of the lines.
        ::SetBkColor(item.hDC, ::GetSysColor(COLOR_WINDOW));
        ::ExtTextOutW(item.hDC, 0, 0, ETO_OPAQUE, &item.rcItem, L"", 0, nullptr);
        if (item.itemState & ODS_FOCUS)
            ::DrawFocusRect(item.hDC, &item.rcItem);
        return;
    }
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::SetBkColor(item.hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ::SetTextColor(item.hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const std::wstring& line = m_lines[item.itemID];
    RECT text = item.rcItem;
    text.left += 1;
    ::ExtTextOutW(item.hDC, text.left, text.top, ETO_OPAQUE | ETO_CLIPPED, &item.rcItem, line.c_str(),
                  static_cast<UINT>(line.size()), nullptr);
    if (item.itemState & ODS_FOCUS)
        ::DrawFocusRect(item.hDC, &item.rcItem);
}
