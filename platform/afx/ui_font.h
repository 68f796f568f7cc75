// The face the process draws its text with: one that has Chinese glyphs
// wherever such a font is installed, so nothing depends on the machine's font
// substitutes or links.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "afx_export.h"

struct UiFontChoice {
    std::wstring face;
    bool chinese = false;  // the face offers GB2312_CHARSET
};

// Chosen once per process: a well-known Chinese UI family when one is
// installed, else the first family offering GB2312_CHARSET, else the system's
// message font.
ZRAFX_API const UiFontChoice& AfxGetUiFontChoice();
// The chosen face at the dialogs' size; the process keeps it.
ZRAFX_API HFONT AfxGetUiFont();
// Whether the face, as named, is installed with Chinese glyphs.
ZRAFX_API bool AfxFaceHasChinese(const std::wstring& face);

// A copy of a dialog template (DIALOG or DIALOGEX) whose font is the chosen
// face, unless the template's own face has Chinese glyphs; the copy is the
// template itself when it names no font. Empty when the template is not one.
ZRAFX_API std::vector<DWORD> AfxTemplateWithUiFont(const void* dialogTemplate, size_t size);
// The dialog functions on a template resource, with the font above.
ZRAFX_API HWND AfxCreateDialogWithUiFont(HINSTANCE instance, const wchar_t* templateName, HWND parent, DLGPROC proc,
                                         LPARAM param);
ZRAFX_API INT_PTR AfxDialogBoxWithUiFont(HINSTANCE instance, const wchar_t* templateName, HWND parent, DLGPROC proc,
                                         LPARAM param);
