// A module that opens links, for the terminal's shell watch: OpenLink calls
// ShellExecuteW as the keyboard order module does and answers what it got.
#include <windows.h>

#include <shellapi.h>

#include "host/component_interfaces.h"

namespace {

class ShellComponent : public Zenro::Interface::ComponentI {
public:
    bool Initialize() override { return true; }
    bool Uninitialize() override { return true; }
    bool Start() override { return true; }
    bool Stop() override { return true; }
};

}  // namespace

extern "C" __declspec(dllexport) Zenro::Interface::ComponentI* CreateComponent(
    Zenro::Utility::Handle<Zenro::Interface::ComponentHostI>)
{
    return new ShellComponent;
}

extern "C" __declspec(dllexport) INT_PTR OpenLink(const wchar_t* target, const wchar_t* parameters)
{
    return reinterpret_cast<INT_PTR>(::ShellExecuteW(nullptr, L"open", target, parameters, nullptr, SW_SHOW));
}
