// The library's free functions.
#pragma once

#include <windows.h>

#include <string>

#include "hxctrls_export.h"

// A message box through the process's modal responder; answers the button
// chosen (IDYES is 6).
HXCTRLS_API int ZRUI_MsgBox(HWND parent, const std::wstring& text, const std::wstring& caption, int reserved,
                            UINT style);
