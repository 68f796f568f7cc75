/*
 * Assembles a simulated terminal from a model, a registry of named services and two message
 * centres. The constructor does the wiring: the model speaks through the centres, and what others
 * send through them is copied to the journal. The model's address doubles as the sender tag that
 * tells the two kinds apart. Lookups by name go through TerminalHost::GetService, which tries the
 * fixed names, then registered services, then published objects. Shutdown undoes the wiring and
 * runs again from the destructor, so its steps must bear repeating.
 */
#include "terminal/host.h"

#include "host/service_names.h"
#include "terminal/services.h"

namespace Zenro {
namespace Terminal {

bool ApiManager::RegisterService(Handle<Interface::ServiceInterfaceI> service)
{
    if (service.IsEmpty())
        return false;
    const std::wstring name = service->GetName();
    if (name.empty() || m_services.count(name) != 0)
        return false;
    // Stored before OnRegister runs, so a service that looks itself up in that call is found.
    m_services[name] = service;
    service->OnRegister();
    return true;
}

bool ApiManager::UnregisterService(Handle<Interface::ServiceInterfaceI> service)
{
    if (service.IsEmpty())
        return false;
    auto it = m_services.find(service->GetName());
    // The name alone is not enough: a different object with the same name cannot withdraw the
    // registered one.
    if (it == m_services.end() || it->second != service)
        return false;
    m_services.erase(it);
    service->OnUnregister();
    return true;
}

Handle<Interface::ServiceInterfaceI> ApiManager::GetService(const std::wstring& name, int)
{
    auto it = m_services.find(name);
    return it == m_services.end() ? Handle<Interface::ServiceInterfaceI>() : it->second;
}

void ApiManager::Clear()
{
    // The map is emptied before any service is told, so an OnUnregister that calls back into the
    // manager cannot disturb the loop.
    auto services = std::move(m_services);
    m_services.clear();
    for (auto& [name, service] : services) service->OnUnregister();
}

Handle<TerminalHost> TerminalHost::Create(const HostOptions& options)
{
    return Handle<TerminalHost>(new TerminalHost(options));
}

TerminalHost::TerminalHost(const HostOptions& options)
    : m_model(new Model(options.seed)), m_api(new ApiManager), m_normal(new NormalCentre), m_hp(new HPCentre)
{
    if (options.defaults)
        m_model->LoadDefaults();
    // The terminal's own messages carry the model as sender; everything else
    // sent through a centre came from a module and is journalled.
    Model* model = m_model.Get();
    m_normal->SetObserver([model](long id, const Json::Value& data, void* sender) {
        if (sender == model)
            return;
        Json::Value line(Json::objectValue);
        line["id"] = static_cast<Json::Int64>(id);
        line["data"] = data;
        model->journal.Write("broadcast", line);
    });
    m_hp->SetObserver([model](long id, const Json::Value& data, void* sender) {
        if (sender == model)
            return;
        Json::Value line(Json::objectValue);
        line["id"] = static_cast<Json::Int64>(id);
        line["data"] = data;
        line["centre"] = "high-performance";
        model->journal.Write("broadcast", line);
    });
    // Shared by both centres: a handler throwing "boom" on message 7 is logged as "message 7: a
    // handler failed: boom".
    auto failed = [model](long id, const std::string& what) {
        Json::Value line(Json::objectValue);
        line["routine"] = "host";
        line["text"] = "message " + std::to_string(id) + ": a handler failed: " + what;
        model->journal.Write("log", line);
    };
    m_normal->SetFailureObserver(failed);
    m_hp->SetFailureObserver(failed);
    NormalCentre* normal = m_normal.Get();
    HPCentre* hp = m_hp.Get();
    // Passing the model as sender is what makes the observers above leave these messages out of
    // the journal.
    m_model->SetMessenger([normal, hp, model](long id, const Json::Value& data, bool highPerformance) {
        if (highPerformance)
            hp->Send(id, data, model);
        else
            normal->Send(id, data, model);
    });
    RegisterTradeServices(*m_api, m_model);
    RegisterMarketServices(*m_api, m_model);
    RegisterFrameServices(*m_api, m_model);
}

TerminalHost::~TerminalHost()
{
    Shutdown();
}

void TerminalHost::Shutdown()
{
    // The messenger holds plain pointers to the centres, so it goes first: a model kept alive
    // through ModelHandle must not call them later.
    m_model->SetMessenger(nullptr);
    m_model->activities.clear();
    // Services are told while the centres still have their subscriptions, so OnUnregister can
    // still unsubscribe or send.
    m_api->Clear();
    m_normal->Clear();
    m_hp->Clear();
    m_objects.clear();
}

Handle<Utility::Shared> TerminalHost::GetService(const std::wstring& name)
{
    // Fixed names are tested first, so a service registered under one of them cannot hide the
    // host's own object.
    if (name == ServiceName::kAPIMgr)
        return Handle<Utility::Shared>(m_api.Get());
    if (name == ServiceName::kNormalMsgCenter || name == ServiceName::kHPMsgCenter)
        return GetMsgCenter(name);
    if (Handle<Interface::ServiceInterfaceI> service = m_api->GetService(name, 1))
        return Handle<Utility::Shared>(service.Get());
    auto it = m_objects.find(name);
    return it == m_objects.end() ? Handle<Utility::Shared>() : it->second;
}

Handle<Utility::Shared> TerminalHost::GetMsgCenter(const std::wstring& name)
{
    if (name == ServiceName::kNormalMsgCenter)
        return Handle<Utility::Shared>(m_normal.Get());
    if (name == ServiceName::kHPMsgCenter)
        return Handle<Utility::Shared>(m_hp.Get());
    return Handle<Utility::Shared>();
}

void TerminalHost::PublishObject(const std::wstring& name, Handle<Utility::Shared> object)
{
    // Publishing an empty handle withdraws the name.
    if (object.IsEmpty())
        m_objects.erase(name);
    else
        m_objects[name] = object;
}

}  // namespace Terminal
}  // namespace Zenro
