// The kernel's component: the four lifecycle operations answering true, the
// message handling of MsgHandler, and the current host while it lives.
#pragma once

#include "host/component_interfaces.h"
#include "kernel/msg_handler.h"

namespace Zenro {
namespace Kernel {

class Component : public virtual Interface::ComponentI, public MsgHandler {
public:
    // Records host's plain pointer as the current host; the host must outlive
    // the component.
    explicit Component(Utility::Handle<Interface::ComponentHostI> host);
    // Clears the current host.
    ~Component() override;

    bool Initialize() override { return true; }
    bool Uninitialize() override { return true; }
    bool Start() override { return true; }
    bool Stop() override { return true; }
};

}  // namespace Kernel
}  // namespace Zenro
