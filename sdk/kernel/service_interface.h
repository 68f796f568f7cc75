// The kernel's service: a name, a version and a signal when it is gone.
#pragma once

#include <string>

#include "host/component_interfaces.h"

namespace Zenro {
namespace Kernel {

class ServiceInterface : public virtual Interface::ServiceInterfaceI {
public:
    ServiceInterface(std::wstring name, int version) : m_name(std::move(name)), m_version(version) {}
    // Signals the named event "<name>.<version>" when one exists.
    ~ServiceInterface() override;

    std::wstring GetName() override { return m_name; }
    std::wstring GetFullName() override;
    int GetVersion() override { return m_version; }
    OptionMap GetProperties() override { return {}; }
    void OnRegister() override {}
    void OnUnregister() override {}

private:
    std::wstring m_name;
    int m_version;
};

// Sets the event named name, when there is one (Windows); nothing natively.
void SignalNamedEvent(const std::wstring& name);

}  // namespace Kernel
}  // namespace Zenro
