// Module states: each module (the host's executable and every DLL built on
// this library) has its own resources and main window. Code entered from
// another module switches into its own state for the duration of the call, so
// that a dialog template or menu is found in the module that owns it.
#pragma once

#include <windows.h>

#include "afx_export.h"

class CWinApp;
class CWnd;

struct ZRAFX_API CModuleState {
    explicit CModuleState(HINSTANCE instance) : m_hInstance(instance), m_hResource(instance) {}
    HINSTANCE m_hInstance;
    HINSTANCE m_hResource;
    CWinApp* m_pApp = nullptr;
    CWnd* m_pMainWnd = nullptr;
};

// The state in force; the executable's until someone switches.
ZRAFX_API CModuleState* AfxGetModuleState();
// Makes state current and answers the previous one.
ZRAFX_API CModuleState* AfxSetModuleState(CModuleState* state);
// The executable's own state.
ZRAFX_API CModuleState* AfxGetAppModuleState();

inline HINSTANCE AfxGetResourceHandle()
{
    return AfxGetModuleState()->m_hResource;
}
inline HINSTANCE AfxGetInstanceHandle()
{
    return AfxGetModuleState()->m_hInstance;
}
inline CWinApp* AfxGetApp()
{
    return AfxGetModuleState()->m_pApp;
}
inline CWnd* AfxGetMainWnd()
{
    return AfxGetModuleState()->m_pMainWnd;
}

extern "C" IMAGE_DOS_HEADER __ImageBase;

// The state of the module this is compiled into: the inline function is
// instantiated once per DLL or EXE, and __ImageBase names that module.
inline CModuleState* AfxGetStaticModuleState()
{
    static CModuleState state(reinterpret_cast<HINSTANCE>(&__ImageBase));
    return &state;
}

// Switches into a module's state for a scope.
class CModuleStateScope {
public:
    explicit CModuleStateScope(CModuleState* state) : m_previous(AfxSetModuleState(state)) {}
    ~CModuleStateScope() { AfxSetModuleState(m_previous); }
    CModuleStateScope(const CModuleStateScope&) = delete;
    CModuleStateScope& operator=(const CModuleStateScope&) = delete;

private:
    CModuleState* m_previous;
};
