// The tools service "Zenro.Platform.Service.ZenroTools": the host's way into
// the module's message interception, and the component descriptor.
#pragma once

#include "host/tools.h"
#include "kernel/service_interface.h"

class ZRTToolsInterface : public Zenro::Kernel::ServiceInterface, public virtual Zenro::Interface::ZRTI {
public:
    ZRTToolsInterface() : ServiceInterface(L"Zenro.Platform.Service.ZenroTools", 1) {}
    int OnHostRequest(void* request, void*, void*, void*) override { return request == nullptr ? -1 : 0; }
    BOOL PreTranslateMessage(MSG* msg) override;
    void GetComponentInfo(Json::Value& out) override;
};
