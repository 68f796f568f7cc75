// The module's component: it registers the instruction provider, the tools
// service and the content-window provider at start and withdraws them at stop.
#pragma once

#include "component/zrt_tools_instruct.h"
#include "component/zrt_tools_interface.h"
#include "host/content_window_interfaces.h"
#include "kernel/component.h"

class ThisComponent : public Zenro::Kernel::Component {
public:
    explicit ThisComponent(Zenro::Utility::Handle<Zenro::Interface::ComponentHostI> host) : Component(host) {}
    ~ThisComponent() override;

    bool Start() override;
    bool Stop() override;
    void OnMessage(long id, const Json::Value& data, void* sender) override;

private:
    Zenro::Utility::Handle<Zenro::Interface::ContentWindowProviderI> m_contentWindowProvider;
    Zenro::Utility::Handle<ZRTToolsInstruct> m_instructProvider;
    Zenro::Utility::Handle<ZRTToolsInterface> m_toolsService;
};
