// The application object of a module (the executable's, or a DLL's).
#pragma once

#include <windows.h>

#include "afx_export.h"
#include "module_state.h"

class CWnd;

class ZRAFX_API CWinApp {
public:
    // The default argument is evaluated in the module that constructs the
    // application, so the object joins that module's own state.
    explicit CWinApp(CModuleState* state = AfxGetStaticModuleState());
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // Offers the message to the attached windows from its target up to the
    // top-level window; TRUE when one took it.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // The executable's message loop; answers the quit code.
    virtual int Run();

    CModuleState* GetModuleState() const { return m_state; }
    CWnd* m_pMainWnd = nullptr;

private:
    CModuleState* m_state;
};
