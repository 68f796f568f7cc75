// A DLL of its own, with its own resources and module state.
#include "afx/afx.h"

extern "C" __declspec(dllexport) CModuleState* TestModuleState()
{
    return AfxGetStaticModuleState();
}
