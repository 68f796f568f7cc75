// The host object, the component model and the API manager.
#pragma once

#include <ZenroUtility/Handle>

#include <string>

#include "host/types.h"

namespace Zenro {
namespace Interface {

class ServiceInterfaceI : public virtual Utility::Shared {
public:
    virtual std::wstring GetName() = 0;
    virtual std::wstring GetFullName() = 0;
    virtual int GetVersion() = 0;
    virtual OptionMap GetProperties() = 0;
    virtual void OnRegister() = 0;
    virtual void OnUnregister() = 0;
};

// The host object handed to CreateComponent.
class ComponentHostI : public virtual Utility::Shared {
public:
    virtual Utility::Handle<Utility::Shared> GetService(const std::wstring& name) = 0;
    virtual bool MayCacheServices() = 0;
    virtual Utility::Handle<Utility::Shared> GetMsgCenter(const std::wstring& name) = 0;
};

class APIMgrI : public virtual Utility::Shared {
public:
    virtual bool RegisterService(Utility::Handle<ServiceInterfaceI> service) = 0;
    virtual bool UnregisterService(Utility::Handle<ServiceInterfaceI> service) = 0;
    virtual Utility::Handle<ServiceInterfaceI> GetService(const std::wstring& name, int flag) = 0;
};

class ComponentI : public virtual Utility::Shared {
public:
    virtual bool Initialize() = 0;
    virtual bool Uninitialize() = 0;
    virtual bool Start() = 0;
    virtual bool Stop() = 0;
};

}  // namespace Interface
}  // namespace Zenro
