/*
 * Ties a CDialog object to a window made from a template. Create passes the object through the
 * creation parameter, and DialogProc attaches it on WM_INITDIALOG and calls OnInitDialog, all
 * before Create returns. OnInitDialog runs UpdateData, which has DoDataExchange move data between
 * items and fields through the DDX functions.
 */
#include "dialog.h"

#include <cwchar>

#include "module_state.h"
#include "ui_font.h"

// The handlers only call the virtual OnOK and OnCancel, so a derived class overrides those and
// needs no map entries.
const MessageEntry<CDialog> CDialog::kMessages[] = {
    OnCommand(IDOK, &CDialog::OnOKCommand),
    OnCommand(IDCANCEL, &CDialog::OnCancelCommand),
};
const MessageMap CDialog::kMessageMap = MakeMessageMap(CDialog::kMessages, &CWnd::kMessageMap);

const MessageMap* CDialog::GetMessageMap() const
{
    return &kMessageMap;
}

CDialog::~CDialog()
{
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
        HWND hwnd = m_hWnd;
        // Detached before the window is destroyed: the derived part of the object is already gone,
        // so messages sent during destruction must not reach it.
        UnsubclassWindow();
        ::DestroyWindow(hwnd);
    }
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    return Create(templateId, parent != nullptr ? parent->m_hWnd : nullptr);
}

BOOL CDialog::Create(UINT templateId, HWND parent)
{
    // One object holds one window at a time.
    if (m_hWnd != nullptr)
        return FALSE;
    m_nIDTemplate = templateId;
    HWND hwnd = AfxCreateDialogWithUiFont(AfxGetResourceHandle(), MAKEINTRESOURCEW(templateId), parent, &DialogProc,
                                          reinterpret_cast<LPARAM>(this));
    // A window alone is not success: m_hWnd matches it only if DialogProc attached this object.
    return hwnd != nullptr && m_hWnd == hwnd;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    // Attach on the first message the dialog code gives us; from here on every
    // message goes through WindowProc and the message maps.
    auto* dialog = reinterpret_cast<CDialog*>(lParam);
    if (dialog == nullptr || !dialog->SubclassWindow(hwnd))
        return TRUE;
    // TRUE lets the system set the focus; an override that sets it itself returns FALSE.
    return dialog->OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    if (m_hWnd == nullptr)
        return FALSE;
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    // A missing item does not stop the exchange; the others are still handled before this answers
    // FALSE.
    return dx.m_missingItems == 0;
}

void CDialog::OnOK()
{
}

void CDialog::OnCancel()
{
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // Tab, arrows and mnemonics move between the dialog's items.
    if (m_hWnd != nullptr && msg != nullptr && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST)
        return ::IsDialogMessageW(m_hWnd, msg);
    return FALSE;
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // UpdateData can run many times, but a control is attached only once.
    if (control.m_hWnd != nullptr)
        return;
    HWND item = ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, id);
    if (item == nullptr || !control.SubclassWindow(item))
        ++dx->m_missingItems;
}

void DDX_Text(CDataExchange* dx, int id, std::wstring& value)
{
    HWND item = ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, id);
    if (item == nullptr) {
        ++dx->m_missingItems;
        return;
    }
    if (dx->m_bSaveAndValidate)
        value = CWnd::FromHandle(item)->GetWindowText();
    else
        ::SetWindowTextW(item, value.c_str());
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    // Starting from the current value matters when the item is missing: text stays, say, "42" and
    // parses back to 42. When saving, "12ab" gives 12 and text without a leading number gives 0.
    std::wstring text = std::to_wstring(value);
    DDX_Text(dx, id, text);
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}
