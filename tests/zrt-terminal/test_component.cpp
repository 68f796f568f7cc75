// The smallest module: a component that counts its starts and stops.
#include <windows.h>

#include "host/component_interfaces.h"

namespace {

// A plain pointer to the host is all it keeps, so the host must outlive the component.
class TestComponent : public Zenro::Interface::ComponentI {
public:
    explicit TestComponent(Zenro::Interface::ComponentHostI* host) : m_host(host) {}
    bool Initialize() override { return true; }
    bool Uninitialize() override { return true; }
    bool Start() override
    {
        // Counted before the host is checked, so a start that fails for want of a host still
        // counts.
        ++starts;
        return m_host != nullptr;
    }
    bool Stop() override { return true; }
    int starts = 0;

private:
    Zenro::Interface::ComponentHostI* m_host;
};

}  // namespace

extern "C" __declspec(dllexport) Zenro::Interface::ComponentI* CreateComponent(
    Zenro::Utility::Handle<Zenro::Interface::ComponentHostI> host)
{
    return new TestComponent(host.Get());
}
