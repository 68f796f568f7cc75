#include "zrui.h"

#include "afx/modal_responder.h"

int ZRUI_MsgBox(HWND parent, const std::wstring& text, const std::wstring& caption, int, UINT style)
{
    return AfxMessageBox(parent, text, caption, style);
}
