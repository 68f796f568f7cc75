// A message box drawn with the process's UI font: the system's own one draws
// with the system message font, which may have no Chinese glyphs.
#pragma once

#include <windows.h>

#include <string>

#include "afx_export.h"

// Answers as MessageBoxW does (IDOK, IDYES, ...) for the button kinds, default
// buttons and icons of style.
ZRAFX_API int AfxUiMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style);
