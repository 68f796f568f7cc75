// A DLL of its own, with its own resources and module state.
#include "afx/afx.h"

extern "C" __declspec(dllexport) CModuleState* TestModuleState()
{
    return AfxGetStaticModuleState();
}

extern "C" __declspec(dllexport) HFONT TestModuleUiFont()
{
    return AfxGetUiFont();
}

// Attaches window to an object of the library that is never destroyed.
extern "C" __declspec(dllexport) void TestModuleAttach(HWND window)
{
    (new CWnd())->SubclassWindow(window);
}
