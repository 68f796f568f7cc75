// The named services of the terminal, each backed by the host's model.
#pragma once

#include <string>

#include "host/host_interfaces.h"
#include "terminal/model.h"

namespace Zenro {
namespace Terminal {

// Name, version 1 and full name "<name>.1" for every terminal service.
class ServiceBase : public virtual Interface::ServiceInterfaceI {
public:
    ServiceBase(std::wstring name, Utility::Handle<Model> model) : m_name(std::move(name)), m_model(std::move(model)) {}
    std::wstring GetName() override { return m_name; }
    std::wstring GetFullName() override { return m_name + L".1"; }
    int GetVersion() override { return 1; }
    OptionMap GetProperties() override { return {{L"Provider", L"zrt-terminal"}}; }
    void OnRegister() override {}
    void OnUnregister() override {}

protected:
    Model& HostModel() { return *m_model; }

private:
    std::wstring m_name;
    Utility::Handle<Model> m_model;
};

// Trade engine, log service, entity account manager.
void RegisterTradeServices(Interface::APIMgrI& api, const Utility::Handle<Model>& model);
// Contract service, advance data, options data, base quote data, global options.
void RegisterMarketServices(Interface::APIMgrI& api, const Utility::Handle<Model>& model);
// Configuration, UI frame, instructions, content windows, activities, theme.
void RegisterFrameServices(Interface::APIMgrI& api, const Utility::Handle<Model>& model);

}  // namespace Terminal
}  // namespace Zenro
