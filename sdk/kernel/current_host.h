// The current host: the plain pointer every service getter reaches the host
// through. The component sets it at construction and clears it when it dies.
#pragma once

#include "host/component_interfaces.h"

namespace Zenro {
namespace Kernel {

Interface::ComponentHostI* CurrentHost();

// Changing the host (or clearing it) also empties every service cache, so no
// getter can answer a service of a host that has gone. Answers the host before.
Interface::ComponentHostI* SetCurrentHost(Interface::ComponentHostI* host);

// The current host for one scope; the one before comes back at its end.
class ScopedCurrentHost {
public:
    explicit ScopedCurrentHost(Interface::ComponentHostI* host) : m_previous(SetCurrentHost(host)) {}
    ~ScopedCurrentHost() { SetCurrentHost(m_previous); }
    ScopedCurrentHost(const ScopedCurrentHost&) = delete;
    ScopedCurrentHost& operator=(const ScopedCurrentHost&) = delete;

private:
    Interface::ComponentHostI* m_previous;
};

}  // namespace Kernel
}  // namespace Zenro
