// The text a list view shows in one cell, read back through the window as a
// person would see it (a virtual list makes it on the spot).
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace ZrtTest {

inline std::wstring ListCellText(HWND list, int row, int column)
{
    wchar_t text[256] = {};
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

}  // namespace ZrtTest
