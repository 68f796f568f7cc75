#include "panel/operation_log_box.h"

#include <algorithm>

const MessageEntry<COperationLogBox> COperationLogBox::kMessages[] = {
    OnMessage(LB_GETTEXT, &COperationLogBox::OnGetText),
    OnMessage(LB_GETTEXTLEN, &COperationLogBox::OnGetTextLength),
    OnMessage(LB_RESETCONTENT, &COperationLogBox::OnResetContent),
};
const MessageMap COperationLogBox::kMessageMap = MakeMessageMap(COperationLogBox::kMessages, &CWnd::kMessageMap);

void COperationLogBox::Init()
{
    if (m_hWnd == nullptr)
        return;
    HDC dc = ::GetDC(m_hWnd);
    const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    SendMessage(LB_SETITEMHEIGHT, 0, MAKELPARAM(std::max<LONG>(metrics.tmHeight + 1, 1), 0));
}

void COperationLogBox::AddLine(std::wstring line)
{
    m_lines.push_front(std::move(line));
    if (m_hWnd == nullptr)
        return;
    const LRESULT top = SendMessage(LB_GETTOPINDEX);
    const LRESULT selected = SendMessage(LB_GETCURSEL);
    SendMessage(LB_SETCOUNT, m_lines.size());
    // Every row now shows the line that was above it: keep the view and the
    // selection on the lines they showed, unless the view is at the top.
    if (top > 0)
        SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(top + 1));
    if (selected != LB_ERR)
        SendMessage(LB_SETCURSEL, static_cast<WPARAM>(selected + 1));
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void COperationLogBox::Clear()
{
    if (m_hWnd != nullptr)
        SendMessage(LB_RESETCONTENT);
    m_lines.clear();
}

LRESULT COperationLogBox::OnResetContent(WPARAM, LPARAM)
{
    m_lines.clear();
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
