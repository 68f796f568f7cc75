#include "zrui.h"

#include "afx/modal_responder.h"
#include "hxctrls/host_access.h"
#include "hxctrls/image_button.h"
#include "hxctrls/stock_combo.h"
#include "kernel/current_host.h"

int ZRUI_MsgBox(HWND parent, const std::wstring& text, const std::wstring& caption, int, UINT style)
{
    return AfxMessageBox(parent, text, caption, style);
}

void ZRUI_OnHotKey(CWnd* control)
{
    // The cast gives null for a null pointer and for a control of another class, so both are
    // ignored.
    auto* selector = dynamic_cast<CZrStockCombox2*>(control);
    if (selector == nullptr || selector->m_hWnd == nullptr)
        return;
    const std::wstring text = selector->GetWindowText();
    const std::wstring listed = selector->FindContractText(text);
    // Text already spelled as listed is not set again, which leaves the caret where it is.
    if (!listed.empty() && listed != text) {
        selector->SetWindowText(listed);
        // Setting the text loses the caret position; an empty selection at the end lets typing go
        // on there.
        if (HWND edit = selector->GetEditHwnd())
            ::SendMessageW(edit, EM_SETSEL, listed.size(), listed.size());
    }
}

void ZRUI_InitBtnWithImage2(CZrImageButton2* button, const std::wstring& group, const std::wstring& image, int states)
{
    ZRUI_InitBtnWithImage2_Ex(button, group, image, states, 0);
}

void ZRUI_InitBtnWithImage2_Ex(CZrImageButton2* button, const std::wstring& group, const std::wstring& image,
                               int states, int flag)
{
    if (button != nullptr)
        button->SetImage(group, image, states, flag);
}

namespace {

// A local static is built on first use, so the journal can be set before this file's globals would
// be ready.
ZruiJournal& Journal()
{
    static ZruiJournal journal;
    return journal;
}

}  // namespace

void ZRUI_SetJournal(ZruiJournal journal)
{
    Journal() = std::move(journal);
}

void ZRUI_Journal(const std::string& ev, const ZruiJournalMembers& members)
{
    if (Journal())
        Journal()(ev, members);
}

Zenro::Interface::ComponentHostI* ZRUI_SetHost(Zenro::Interface::ComponentHostI* host)
{
    return Zenro::Kernel::SetCurrentHost(host);
}

Zenro::Interface::ComponentHostI* ZRUI_GetHost()
{
    return Zenro::Kernel::CurrentHost();
}
