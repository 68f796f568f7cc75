// The trade engine: accounts, orders, positions, states, text store, logging.
#pragma once

#include <json/value.h>

#include <string>

#include "host/component_interfaces.h"
#include "host/shared_json.h"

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
    // A JSON array of order records, shared read-only with the engine.
    virtual SharedJson QueryOrders(const Json::Value& account, const Json::Value& filter,
                                   const Json::Value& options) = 0;
    virtual Json::Value QueryPositions(const Json::Value& account, const Json::Value& filter,
                                       const Json::Value& options) = 0;
    virtual void WriteLog(int level, const std::wstring& text, const std::wstring& extra,
                          const std::wstring& source) = 0;
    virtual int GetTimeConditionMask(const std::wstring& priceType, const Json::Value& contract, const STKPTR& key) = 0;

    // The operations below serve the control library's order control, not the
    // module.

    // An order request with the trade fields "54", "63", "112", "117", "119",
    // "40", "129", "130", "41", "42". Answers {"ErrorCode": 0, "159": order
    // number, "OrderStatus": ...} when the order was accepted, otherwise a
    // non-zero "ErrorCode" and the reason in "ErrorText".
    virtual Json::Value InsertOrder(const Json::Value& account, const Json::Value& request) = 0;
    // Why the engine's pre-trade limits (the most lots and the largest value
    // of one order) will refuse the request, in the words InsertOrder would
    // answer; empty when they let it through. Sends nothing: the order
    // control asks it before it asks the trader to confirm.
    virtual std::wstring CheckOrderLimits(const Json::Value& account, const Json::Value& request) = 0;
    // Cancels the order records given (found by their "159"). Bit 1: some were
    // cancelled; bit 4: some could not be cancelled.
    virtual int CancelOrders(const Json::Value& account, const Json::Value& orders) = 0;
    // The margin rate of a contract for a hedge flag ("1", "2", "3"); 0 when
    // the contract is unknown.
    virtual double GetMarginRate(const Json::Value& account, const Json::Value& contract,
                                 const std::wstring& hedgeFlag) = 0;
    // Lots the account's available funds open at price (currency) in the
    // direction ("0" buy, "1" sell); 0 without a usable price.
    virtual int QueryMaxOpen(const Json::Value& account, const Json::Value& contract, const std::wstring& direction,
                             const std::wstring& hedgeFlag, double price) = 0;
    virtual bool IsTradeConnected() = 0;
};

}  // namespace Interface
}  // namespace Zenro
