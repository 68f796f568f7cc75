/*
 * Keeps the current module state; null stands for the executable's, so AfxSetModuleState always
 * returns a non-null previous state for scopes to restore.
 */
#include "module_state.h"

namespace {

CModuleState* g_current = nullptr;

}  // namespace

CModuleState* AfxGetAppModuleState()
{
    static CModuleState state(GetModuleHandleW(nullptr));
    return &state;
}

CModuleState* AfxGetModuleState()
{
    return g_current != nullptr ? g_current : AfxGetAppModuleState();
}

CModuleState* AfxSetModuleState(CModuleState* state)
{
    CModuleState* previous = AfxGetModuleState();
    g_current = state;
    return previous;
}
