// The activity manager: linked windows and the contract they follow.
#pragma once

#include <json/value.h>

#include <string>

#include "host/content_window_interfaces.h"

namespace Zenro {
namespace Interface {

class ActivityMgrSvcI : public virtual ServiceInterfaceI {
public:
    virtual bool RegisterActivity(Utility::Handle<ContentWindowI> window, int kind, int flag) = 0;
    virtual bool CloseActivity(Utility::Handle<ContentWindowI> window, int flag) = 0;
    virtual void ChangeActivityStock(const STKPTR& key, int kind, int flag, const Json::Value& extra) = 0;
    virtual void PublishStock(const STKPTR& key, const std::wstring& text, const Json::Value& options) = 0;
};

}  // namespace Interface
}  // namespace Zenro
