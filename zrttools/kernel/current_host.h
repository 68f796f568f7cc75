// The current host: the plain pointer every service getter reaches the host
// through. The component sets it at construction and clears it when it dies.
#pragma once

#include "host/component.h"

namespace Zenro {
namespace Kernel {

Interface::ComponentHostI* CurrentHost();

// Changing the host (or clearing it) also empties every service cache, so no
// getter can answer a service of a host that has gone.
void SetCurrentHost(Interface::ComponentHostI* host);

}  // namespace Kernel
}  // namespace Zenro
