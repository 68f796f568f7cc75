// The host's log service and the account entities log lines are filed under.
#pragma once

#include <json/value.h>

#include <string>

#include "host/component_interfaces.h"

namespace Zenro {
namespace Interface {

class LogServiceI : public virtual ServiceInterfaceI {
public:
    virtual void Write(const std::wstring& logKey, int category, int level, const std::wstring& a,
                       const std::wstring& b, const std::wstring& c) = 0;
};

class EntityAccountI : public virtual Utility::Shared {
public:
    virtual std::wstring GetLogKey() = 0;
};

class EntityAccountMgrI : public virtual ServiceInterfaceI {
public:
    // Empty when no entity has that account identifier.
    virtual Utility::Handle<EntityAccountI> GetEntity(const Json::Value& accountId) = 0;
};

}  // namespace Interface
}  // namespace Zenro
