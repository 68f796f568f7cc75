// Menus drawn with the process's UI font: Wine and Windows draw a menu with
// the system menu font, which may have no Chinese glyphs. The items become
// owner-drawn; the window that owns the menu, when it is an attached CWnd,
// measures and draws them.
#pragma once

#include <windows.h>

#include "afx_export.h"

// menuBar: the menu is a window's menu bar (its items lie side by side).
ZRAFX_API void AfxUseUiFontInMenu(HMENU menu, bool menuBar = false);
// WM_MEASUREITEM and WM_DRAWITEM of those items; false for anything else.
ZRAFX_API bool AfxHandleUiMenuMessage(UINT message, LPARAM lParam);
