#include "main_window_state.h"

#include <commctrl.h>

#include <string>

#include "util/json_read.h"
#include "util/text_codec.h"
#include "window_dpi.h"

using Zenro::Utility::JsonText;
using Zenro::Utility::Utf8ToWide;

namespace {

// Cells and headings longer than this are cut, as the lists draw them.
constexpr int kTextCapacity = 512;

Json::Value Numbers(std::initializer_list<LONG> values)
{
    Json::Value list(Json::arrayValue);
    for (LONG v : values) list.append(static_cast<int>(v));
    return list;
}

std::wstring WindowText(HWND hwnd)
{
    wchar_t text[kTextCapacity] = {};
    ::GetWindowTextW(hwnd, text, kTextCapacity);
    return text;
}

int ColumnCount(HWND list)
{
    const auto header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
    return header == nullptr ? 0 : static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}

Json::Value Headings(HWND list, int columns)
{
    Json::Value headings(Json::arrayValue);
    for (int c = 0; c < columns; ++c) {
        wchar_t text[kTextCapacity] = {};
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = kTextCapacity;
        ::SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
        headings.append(JsonText(text));
    }
    return headings;
}

// How each column sets its cells: "left", "right" or "center".
Json::Value Alignments(HWND list, int columns)
{
    Json::Value alignments(Json::arrayValue);
    for (int c = 0; c < columns; ++c) {
        LVCOLUMNW column = {};
        column.mask = LVCF_FMT;
        ::SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
        const int format = column.fmt & LVCFMT_JUSTIFYMASK;
        alignments.append(format == LVCFMT_RIGHT ? "right" : format == LVCFMT_CENTER ? "center" : "left");
    }
    return alignments;
}

// The row's cells as the list gives them: a virtual list asks its owner for
// each, as it does to draw them.
Json::Value Row(HWND list, int row, int columns)
{
    Json::Value cells(Json::arrayValue);
    for (int c = 0; c < columns; ++c) {
        wchar_t text[kTextCapacity] = {};
        LVITEMW item = {};
        item.iSubItem = c;
        item.pszText = text;
        item.cchTextMax = kTextCapacity;
        ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        cells.append(JsonText(text));
    }
    return cells;
}

// How many rows from the top one are in view: those that begin above the
// bottom of the list's client area.
int RowsInView(HWND list, int top, int count)
{
    RECT client = {};
    ::GetClientRect(list, &client);
    int row = top;
    for (; row < count; ++row) {
        RECT box = {LVIR_BOUNDS, 0, 0, 0};
        if (!::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&box)) ||
            box.top >= client.bottom)
            break;
    }
    return row - top;
}

// A heading or cell that needs more than its column (ColumnTextNeed): the
// list cuts its text short.
void NoteCut(Json::Value& cut, HWND list, int row, int column, const std::wstring& text, int width, int dpi)
{
    const int need = ColumnTextNeed(list, text, dpi);
    if (text.empty() || need <= width)
        return;
    Json::Value entry(Json::objectValue);
    entry["row"] = row;
    entry["column"] = column;
    entry["text"] = JsonText(text);
    entry["need"] = need;
    entry["width"] = width;
    cut.append(entry);
}

int FontHeight(HWND list)
{
    HDC dc = ::GetDC(list);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(list, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);
    return metrics.tmHeight;
}

Json::Value ListState(HWND list, bool rowsInView, int dpi)
{
    Json::Value state(Json::objectValue);
    const int columns = ColumnCount(list);
    const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    const int top = count == 0 ? 0 : static_cast<int>(::SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
    const int inView = RowsInView(list, top, count);
    state["columns"] = Headings(list, columns);
    state["align"] = Alignments(list, columns);
    RECT rect = {};
    ::GetWindowRect(list, &rect);
    state["rect"] = Numbers({rect.left, rect.top, rect.right, rect.bottom});
    state["count"] = count;
    state["top"] = top;
    state["inView"] = inView;
    Json::Value rows(Json::arrayValue);
    const int first = rowsInView ? top : 0, end = rowsInView ? top + inView : count;
    for (int row = first; row < end; ++row) rows.append(Row(list, row, columns));
    state["rows"] = rows;
    Json::Value widths(Json::arrayValue), cut(Json::arrayValue);
    for (int c = 0; c < columns; ++c) {
        const int width = static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
        widths.append(width);
        NoteCut(cut, list, -1, c, Utf8ToWide(state["columns"][c].asString()), width, dpi);
        // The rows in view: what a person sees, however many the line holds.
        for (int row = top; row < top + inView; ++row)
            NoteCut(cut, list, row, c, Utf8ToWide(rows[static_cast<Json::ArrayIndex>(row - first)][c].asString()),
                    width, dpi);
    }
    state["widths"] = widths;
    state["fontHeight"] = FontHeight(list);
    state["cut"] = cut;
    return state;
}

}  // namespace

Json::Value MainWindowState(const CMainWindow& window, bool rowsInView)
{
    Json::Value state(Json::objectValue);
    RECT frame = {}, client = {};
    ::GetWindowRect(window.m_hWnd, &frame);
    ::GetClientRect(window.m_hWnd, &client);
    state["title"] = JsonText(WindowText(window.m_hWnd));
    state["rect"] = Numbers({frame.left, frame.top, frame.right, frame.bottom});
    state["client"] = Numbers({client.right - client.left, client.bottom - client.top});
    const ScreenRect onScreen = window.ClientOnScreen();
    state["clientRect"] = Numbers({onScreen.left, onScreen.top, onScreen.right, onScreen.bottom});
    const ScreenRect work = WorkAreaNear(frame);
    state["work"] = Numbers({work.left, work.top, work.right, work.bottom});
    state["dpi"] = window.Dpi();
    state["maximised"] = ::IsZoomed(window.m_hWnd) != FALSE;
    const int dpi = window.Dpi();
    state["market"] = ListState(window.MarketList(), rowsInView, dpi);
    state["orders"] = ListState(window.OrderList(), rowsInView, dpi);
    state["positions"] = ListState(window.PositionList(), rowsInView, dpi);
    state["status"] = JsonText(window.StatusText());
    return state;
}
