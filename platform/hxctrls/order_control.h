// The order control: sends orders, cancels and one-key position operations
// for a panel, asking for confirmation when the option word has 0x100.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>

#include "host/types.h"
#include "hxctrls/order_plan.h"
#include "hxctrls_export.h"

// Option words: 0x10011, with 0x100 when the user is to confirm.
inline constexpr unsigned kOrderOptionConfirm = 0x100;

class HXCTRLS_API COrderUniformControl {
public:
    virtual ~COrderUniformControl() = default;

    // 0 when the order was sent; otherwise the user declined (-1) or the trade
    // engine refused it (its error code, after telling the user why).
    int InsertOrderWithConfirmProcess(const Json::Value& request, HWND window, int kind, unsigned option, bool flag);
    // The trade engine's answer: bit 1 some were cancelled, bit 4 some could
    // not be; 0 when the user declined.
    int CancelOrderByFilterWithConformProcess(const Json::Value& orders, HWND window, unsigned option);
    // Closes the available quantity of every listed contract (each a contract
    // key with "119"); true when at least one close order was sent.
    bool ClosePositionByAvaliableWithConform(const Json::Value& contracts, const Json::Value& params, int kind,
                                             HWND window, unsigned option);
    // Opens the opposite of every position; 0 when sent.
    int LockPositionWithConformProcess(const Json::Value& contracts, const Json::Value& params, int kind, HWND window,
                                       unsigned option);
    // Closes the one side that has available quantity and opens as much the
    // other way; non-zero when sent.
    int ReversePositionWithConformProcess(const Json::Value& contracts, const Json::Value& params, int kind,
                                          HWND window, unsigned option);

    virtual void OnUserCfgChanged();
    virtual bool OnStepDataReturn(HWND window, const Json::Value& head, const Json::Value& record);
    // An order the trade engine accepted: its account, the engine's reply,
    // the request (the order's trade items) and whether the trader confirmed it.
    virtual bool UpdateTradeItems(HWND window, const Json::Value& account, const Json::Value& reply,
                                  const Json::Value& items, bool confirmed);

    // The account the order control trades and queries positions with. Each
    // operation takes it once, when it starts: an order goes out on the
    // account it was built and confirmed for, or not at all.
    Json::Value m_orderAccount;

protected:
    // The price text of a one-key order on a contract in a direction ('0' buy,
    // '1' sell) for the parameters' price type "40"; empty when none is known.
    virtual std::wstring PositionOrderPrice(const Json::Value& contract, wchar_t direction, const Json::Value& params);
    // An order the trade engine accepted from this control: its trade items
    // go to UpdateTradeItems (the account, the engine's reply, the request,
    // and whether the user confirmed it).
    virtual void OnOrderAccepted(HWND window, const Json::Value& account, const Json::Value& request,
                                 const Json::Value& reply, bool confirmed);

private:
    // The requests of an operation on contracts, from the positions the
    // trade engine holds on account, each priced by PositionOrderPrice.
    Json::Value PlanOrders(PositionOperation operation, const Json::Value& account, const Json::Value& contracts,
                           const Json::Value& params);
    // Asks once for all orders of an operation; true when they may go.
    bool Confirm(HWND window, unsigned option, const std::wstring& what, const Json::Value& orders);
    // Whether account is still logged in; tells the user when it is not.
    bool StillLoggedIn(HWND window, const Json::Value& account);
    // Sends each order on account, the one the operation was built for;
    // answers how many were accepted, telling the user of refusals. sent gets
    // each order with the engine's reply.
    int SendAll(HWND window, const Json::Value& account, const Json::Value& orders, unsigned option, Json::Value& sent);
};

// The text a confirmation shows for one order.
HXCTRLS_API std::wstring DescribeOrder(const Json::Value& request);
