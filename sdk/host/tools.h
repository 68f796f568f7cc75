// The tools service this module offers the host.
#pragma once

#include <json/value.h>

#include "host/component_interfaces.h"

namespace Zenro {
namespace Interface {

class ZRTI : public virtual Utility::Shared {
public:
    virtual int OnHostRequest(void* request, void* a, void* b, void* c) = 0;
    virtual BOOL PreTranslateMessage(MSG* msg) = 0;
    virtual void GetComponentInfo(Json::Value& out) = 0;
};

}  // namespace Interface
}  // namespace Zenro
