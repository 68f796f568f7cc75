// Thin wrappers of the common controls the panel and the control library use.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "wnd.h"

class ZRAFX_API CStatic : public CWnd {};

class ZRAFX_API CButton : public CWnd {
public:
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
};

class ZRAFX_API CEdit : public CWnd {
public:
    // Positions count characters and end is exclusive: 2 and 5 select three characters, 0 and -1
    // select everything.
    void SetSel(int start, int end, BOOL noScroll = FALSE)
    {
        // EM_SETSEL does not scroll the caret into view, so that takes a message of its own unless
        // noScroll is set.
        SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
        if (!noScroll)
            SendMessage(EM_SCROLLCARET);
    }
    void GetSel(int& start, int& end) const
    {
        // The positions come back through pointers because the message's return value has only 16
        // bits for each.
        DWORD s = 0, e = 0;
        SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        start = static_cast<int>(s), end = static_cast<int>(e);
    }
    void ReplaceSel(const std::wstring& text)
    {
        // TRUE lets the user undo the replacement. With nothing selected the text goes in at the
        // caret.
        SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // Limits what the user can type or paste; text already there, or set by WM_SETTEXT, is not
    // cut.
    void SetLimitText(UINT limit) { SendMessage(EM_SETLIMITTEXT, limit); }
};

class ZRAFX_API CComboBox : public CWnd {
public:
    // Returns the new item's index, which in a box with CBS_SORT need not be the last, or a
    // negative error.
    int AddString(const std::wstring& text)
    {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }
    // Index -1 appends. Unlike AddString, this does not sort, even with CBS_SORT.
    int InsertString(int index, const std::wstring& text)
    {
        return static_cast<int>(
            SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str())));
    }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    // Returns CB_ERR (-1) when nothing is selected.
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    // Index -1 clears the selection and also answers CB_ERR, so that result is not a failure
    // there. The parent gets no CBN_SELCHANGE.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
    std::wstring GetLBText(int index) const;
    // The search starts after start and wraps round, ignoring case: with 5 items and start 2 it
    // tries 3, 4, 0, 1, 2. Pass -1 to search from the top.
    int FindStringExact(int start, const std::wstring& text) const
    {
        return static_cast<int>(
            SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text.c_str())));
    }
    int SetItemData(int index, DWORD_PTR data)
    {
        return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
    // A bad index answers CB_ERR, which looks the same as stored data of -1.
    DWORD_PTR GetItemData(int index) const
    {
        return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    BOOL GetComboBoxInfo(COMBOBOXINFO* info) const
    {
        // The system call fails unless cbSize is set first, so callers need not fill it.
        info->cbSize = sizeof(COMBOBOXINFO);
        return ::GetComboBoxInfo(m_hWnd, info);
    }
    // The edit part of a drop-down combo box, or null.
    HWND GetEditHwnd() const;
};

class ZRAFX_API CListBox : public CWnd {
public:
    int AddString(const std::wstring& text)
    {
        return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }
    int InsertString(int index, const std::wstring& text)
    {
        return static_cast<int>(
            SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str())));
    }
    // Returns how many items remain. Later items move down by one, so delete several from the
    // highest index to the lowest.
    int DeleteString(int index) { return static_cast<int>(SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index))); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    std::wstring GetText(int index) const;
};

class ZRAFX_API CListCtrl : public CWnd {
public:
    int InsertItem(UINT mask, int index, const std::wstring& text, UINT state, UINT stateMask, int image, LPARAM param);
    // With LVIF_TEXT alone in the mask, the zeros for state, image and param are not read.
    int InsertItem(int index, const std::wstring& text) { return InsertItem(LVIF_TEXT, index, text, 0, 0, 0, 0); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
    // Room for count items before they are inserted.
    void SetItemCount(int count) { SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(count)); }
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    std::wstring GetItemText(int index, int subItem = 0) const;
    // A report view's columns; the width may be LVSCW_AUTOSIZE, as wide as
    // the column's widest text in the list's font.
    int InsertColumn(int column, const std::wstring& heading, int format = LVCFMT_LEFT, int width = -1);
    int GetColumnCount() const;
    BOOL SetColumnWidth(int column, int width)
    {
        // The width travels in the low word, so -1 is sent as 0xFFFF.
        return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0)));
    }
    int GetColumnWidth(int column) const
    {
        return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
    }
};
