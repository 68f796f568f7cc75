// The library's free functions.
#pragma once

#include <windows.h>

#include <string>

#include "hxctrls_export.h"

class CWnd;
class CZrImageButton2;

// A message box through the process's modal responder; answers the button
// chosen (IDYES is 6).
HXCTRLS_API int ZRUI_MsgBox(HWND parent, const std::wstring& text, const std::wstring& caption, int reserved,
                            UINT style);

// Typing in a contract selector: a text naming a listed contract in another
// case takes the contract's own spelling.
HXCTRLS_API void ZRUI_OnHotKey(CWnd* control);

// Gives a button its image from the image store.
HXCTRLS_API void ZRUI_InitBtnWithImage2(CZrImageButton2* button, const std::wstring& group, const std::wstring& image,
                                        int states);
HXCTRLS_API void ZRUI_InitBtnWithImage2_Ex(CZrImageButton2* button, const std::wstring& group,
                                           const std::wstring& image, int states, int flag);
