// The operation log's list box: the lines live here, newest first, and the
// list box (owner-drawn, without data of its own) only knows how many there
// are. Adding a line costs the same at ten lines as at a hundred thousand;
// a list box holding strings would move every line down for each new one.
// The box hears of new lines once per turn of the message loop, not once per
// line: telling it is several round trips to the window server under Wine.
// Once the lines overflow the view, the box's count grows in steps of rows
// (the rows past the last line are drawn empty): a new count makes a list box
// with a scroll bar redraw itself and its bar, which costs milliseconds, so
// it is told only when the lines outgrow it. LB_GETCOUNT answers the lines.
#pragma once

#include <deque>
#include <string>

#include "afx/controls.h"
#include "afx/dc.h"

class COperationLogBox : public CListBox {
public:
    // Fixes the row height from the box's font; called once the box is attached.
    void Init();

    // Puts a line on top. A selected line and a scrolled view stay on the lines
    // they showed.
    void AddLine(std::wstring line);
    // Tells the box of the lines added since it last heard; done on its own
    // when the loop comes round, and before the box answers a list-box message.
    void Sync();
    void Clear();

    size_t LineCount() const { return m_lines.size(); }
    // 0 is the newest line.
    const std::wstring& Line(size_t index) const { return m_lines[index]; }

    // The dialog hands its WM_DRAWITEM for the box on to this.
    void DrawItem(const DRAWITEMSTRUCT& item) const;

    // Any list-box message is answered with the box told of every line first.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    const MessageMap* GetMessageMap() const override { return &kMessageMap; }
    static const MessageMap kMessageMap;

private:
    // LB_GETTEXT and LB_GETTEXTLEN answer from the lines, so whoever reads the
    // box by messages reads it as a list box of strings.
    LRESULT OnGetText(WPARAM index, LPARAM buffer);
    LRESULT OnGetTextLength(WPARAM index, LPARAM);
    LRESULT OnResetContent(WPARAM, LPARAM);
    LRESULT OnGetCount(WPARAM, LPARAM);
    LRESULT OnSize(WPARAM, LPARAM);
    // The box paints off screen: its background and its rows reach the screen
    // in one piece, and the background is not erased first.
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
    // The rows the box shows at once, from its height.
    void MeasureView();
    LRESULT OnSyncMessage(WPARAM, LPARAM);

    static const MessageEntry<COperationLogBox> kMessages[];

    std::deque<std::wstring> m_lines;
    size_t m_shownLines = 0;  // the lines the box's view last accounted for
    size_t m_boxCount = 0;    // the count the box was last told
    size_t m_viewRows = 0;    // rows visible at once
    bool m_syncPosted = false;
};
