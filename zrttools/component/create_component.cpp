// The module's one export, and what runs as the host loads and unloads it.
#include <windows.h>

#include <new>

#include "afx/module_state.h"
#include "app/zrt_tools_app.h"
#include "component/this_component.h"

// A null result tells the host that no component was made.
extern "C" __declspec(dllexport) Zenro::Interface::ComponentI* CreateComponent(
    Zenro::Utility::Handle<Zenro::Interface::ComponentHostI> host)
{
    // The nothrow form turns a failed allocation into null, so that bad_alloc does not leave
    // through the C export.
    ThisComponent* component = new (std::nothrow) ThisComponent(host);
    return component != nullptr ? static_cast<Zenro::Interface::ComponentI*>(component) : nullptr;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    CModuleStateScope scope(AfxGetStaticModuleState());
    // The loader gets InitInstance's own result: FALSE on process attach makes loading the DLL
    // fail.
    if (reason == DLL_PROCESS_ATTACH)
        return TheApp().InitInstance();
    if (reason == DLL_PROCESS_DETACH)
        TheApp().ExitInstance();
    // Thread attach and detach end here with nothing done.
    return TRUE;
}
