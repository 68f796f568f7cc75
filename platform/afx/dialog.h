// Modeless dialogs from templates in the current module's resources, with
// OnInitDialog and DoDataExchange binding dialog items to fields.
#pragma once

#include <string>

#include "wnd.h"

class CDialog;

class ZRAFX_API CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    // Items a binding asked for that the dialog does not have.
    int m_missingItems = 0;
};

// Attaches control to the dialog's item id (once; later exchanges leave it).
ZRAFX_API void DDX_Control(CDataExchange* dx, int id, CWnd& control);
ZRAFX_API void DDX_Text(CDataExchange* dx, int id, std::wstring& value);
ZRAFX_API void DDX_Text(CDataExchange* dx, int id, int& value);

class ZRAFX_API CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}
    ~CDialog() override;

    // Creates the dialog modelessly from the template in the current module
    // state's resources.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL Create(UINT templateId, HWND parent);

    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* dx);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    // Enter and Escape: a modeless dialog stays open.
    virtual void OnOK();
    virtual void OnCancel();

    BOOL PreTranslateMessage(MSG* msg) override;
    const MessageMap* GetMessageMap() const override;
    static const MessageMap kMessageMap;

    UINT m_nIDTemplate = 0;

protected:
    CWnd* m_pParentWnd = nullptr;

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void OnOKCommand() { OnOK(); }
    void OnCancelCommand() { OnCancel(); }
    static const MessageEntry<CDialog> kMessages[];
};
