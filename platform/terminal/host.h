// The simulated terminal's host object: the API manager with every named
// service, both message centres, and the model behind them.
#pragma once

#include <map>
#include <string>

#include "host/host_interfaces.h"
#include "terminal/message_centre.h"
#include "terminal/model.h"

namespace Zenro {
namespace Terminal {

class ApiManager : public Interface::APIMgrI {
public:
    // One service per name; a second registration of a name is refused.
    bool RegisterService(Handle<Interface::ServiceInterfaceI> service) override;
    bool UnregisterService(Handle<Interface::ServiceInterfaceI> service) override;
    Handle<Interface::ServiceInterfaceI> GetService(const std::wstring& name, int flag) override;

    bool Has(const std::wstring& name) const { return m_services.count(name) != 0; }
    // Unregisters everything, telling each service.
    void Clear();

private:
    std::map<std::wstring, Handle<Interface::ServiceInterfaceI>> m_services;
};

struct HostOptions {
    unsigned seed = 1;
    bool defaults = true;  // the default market, theme and settings
};

class TerminalHost : public Interface::ComponentHostI {
public:
    static Handle<TerminalHost> Create(const HostOptions& options = HostOptions());
    ~TerminalHost() override;

    // The API manager and the message centres by their names; any other name
    // is looked up among the registered services, then the published objects.
    Handle<Utility::Shared> GetService(const std::wstring& name) override;
    bool MayCacheServices() override { return m_mayCache; }
    Handle<Utility::Shared> GetMsgCenter(const std::wstring& name) override;

    void SetMayCacheServices(bool mayCache) { m_mayCache = mayCache; }
    // Objects the host answers by name (data units and the like).
    void PublishObject(const std::wstring& name, Handle<Utility::Shared> object);

    Model& GetModel() { return *m_model; }
    Handle<Model> ModelHandle() { return m_model; }
    Journal& GetJournal() { return m_model->journal; }
    ApiManager& Api() { return *m_api; }
    NormalCentre& Normal() { return *m_normal; }
    HPCentre& HighPerformance() { return *m_hp; }

    // Withdraws the services and drops every subscription, so nothing the
    // modules hold keeps the rest alive. The destructor does it too.
    void Shutdown();

private:
    explicit TerminalHost(const HostOptions& options);

    Handle<Model> m_model;
    Handle<ApiManager> m_api;
    Handle<NormalCentre> m_normal;
    Handle<HPCentre> m_hp;
    std::map<std::wstring, Handle<Utility::Shared>> m_objects;
    bool m_mayCache = true;
};

}  // namespace Terminal
}  // namespace Zenro
