// The configuration service: settings records and order-entry settings.
#pragma once

#include <json/value.h>

#include <string>

#include "host/component_interfaces.h"

namespace Zenro {
namespace Interface {

class ZRTConfigI : public virtual ServiceInterfaceI {
public:
    virtual bool SetJsonSetting(const std::wstring& key, const Json::Value& value) = 0;
    // out is null when the store has no record of that name.
    virtual bool GetJsonSetting(const std::wstring& key, Json::Value& out, int flag) = 0;
    virtual bool GetStringSetting(const std::wstring& key, std::wstring& out, int flag) = 0;
    virtual bool IsOrderCheckEnabled() = 0;
    virtual bool IsAccountSettingOn(const Json::Value& account, const std::wstring& name) = 0;
    virtual bool IsResetPriceAfterOrder(const std::wstring& kind) = 0;
    virtual bool IsResetQuantityAfterOrder(const std::wstring& kind) = 0;
    virtual int GetDefaultQuantity(const std::wstring& kind, const Json::Value& contract, int fallback) = 0;
    virtual std::wstring GetOneKeyPriceType(const std::wstring& kind) = 0;
    // A character code, as the order request's offset flag carries it.
    virtual int GetCloseOffsetFlag(const std::wstring& kind) = 0;
    virtual int GetPriceInputWorkMode() = 0;
};

}  // namespace Interface
}  // namespace Zenro
