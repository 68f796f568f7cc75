// The trade engine: accounts, orders, positions, states, text store, logging.
#pragma once

#include <json/value.h>

#include <string>

#include "host/component.h"

namespace Zenro {
namespace Interface {

class ZRTEngineI : public virtual ServiceInterfaceI {
public:
    virtual bool WriteText(const std::wstring& key, const std::wstring& text) = 0;
    virtual bool ReadText(const std::wstring& key, std::wstring& text) = 0;
    // A named state as an integer; 0 when the engine does not set it.
    virtual int QueryState(const std::wstring& name) = 0;
    virtual bool IsTradeLocked() = 0;
    // 0 for a securities account.
    virtual int GetAccountKind(const Json::Value& account) = 0;
    // A JSON array of the logged-in trading accounts.
    virtual Json::Value GetLoginAccounts() = 0;
    // Null while no trading account is logged in.
    virtual Json::Value GetCurrentAccount() = 0;
    virtual Json::Value QueryOrders(const Json::Value& account, const Json::Value& filter,
                                    const Json::Value& options) = 0;
    virtual Json::Value QueryPositions(const Json::Value& account, const Json::Value& filter,
                                       const Json::Value& options) = 0;
    virtual void WriteLog(int level, const std::wstring& text, const std::wstring& extra,
                          const std::wstring& source) = 0;
    virtual int GetTimeConditionMask(const std::wstring& priceType, const Json::Value& contract, const STKPTR& key) = 0;
};

}  // namespace Interface
}  // namespace Zenro
