/*
 * Ties the current host to the component's lifetime; setting and clearing it both go through
 * SetCurrentHost.
 */
#include "kernel/component.h"

#include "kernel/current_host.h"

namespace Zenro {
namespace Kernel {

Component::Component(Utility::Handle<Interface::ComponentHostI> host)
{
    SetCurrentHost(host.Get());
}

Component::~Component()
{
    // Runs before the MsgHandler base is destroyed, so that base's teardown finds the host already
    // cleared.
    SetCurrentHost(nullptr);
}

}  // namespace Kernel
}  // namespace Zenro
