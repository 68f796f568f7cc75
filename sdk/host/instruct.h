// Host instructions: providers list and carry out named commands.
#pragma once

#include <json/value.h>

#include <memory>
#include <string>

#include "host/component_interfaces.h"

namespace Zenro {
namespace Interface {

class InstructProviderI : public virtual Utility::Shared {
public:
    virtual std::shared_ptr<OptionMapList> GetInstructs() = 0;
    virtual void Execute(Json::Value& result, const std::wstring& instruct, const Json::Value& params,
                         const Json::Value& extra) = 0;
};

class InstructSvcI : public virtual ServiceInterfaceI {
public:
    virtual bool RegisterProvider(Utility::Handle<InstructProviderI> provider, const OptionMap& options) = 0;
    virtual bool UnregisterProvider(Utility::Handle<InstructProviderI> provider, const OptionMap& options) = 0;
    virtual Json::Value Execute(const std::wstring& name, const Json::Value& params, const Json::Value& extra) = 0;
};

}  // namespace Interface
}  // namespace Zenro
