// The actions a hot key can be bound to, by number: one enum for the whole
// module, with no dependencies. The numbers are stored in the host's settings
// and must keep these values.
#pragma once

#include <cstdint>

namespace Zenro {
namespace Keys {

enum ShortcutActionId : int32_t {
    kActionNone = 0,
    kActivateContract = 1,
    kActivatePrice = 2,
    kActivateQuantity = 3,
    kSetCounterpartyPrice = 4,
    kSetQueuePrice = 5,
    kSetOverPrice = 6,
    kIncreaseQuantity = 7,
    kDecreaseQuantity = 8,
    kOptionCallPutSwitch = 9,
    kOptionMonthSwitch = 10,
    kOptionStrikeAtTheMoney = 11,
    kOptionStrikeUp = 12,
    kOptionStrikeDown = 13,
    kQueryMaxOpen = 14,
    kSendOrderConfirm = 15,
    kSendOrderNoConfirm = 16,
    kCancelAll = 17,
    kCancelLast = 18,
    kCancelBuy = 19,
    kCancelSell = 20,
    kClosePosition = 21,
    kLockPositionConfirm = 22,
    kReversePositionConfirm = 23,
    kSetLastPrice = 24,
    kLockPositionNoConfirm = 25,
    kReversePositionNoConfirm = 26,
};

constexpr int32_t kFirstAction = kActivateContract;
constexpr int32_t kLastAction = kReversePositionNoConfirm;

// The stepping actions (the quantity steps, the option month and the strike
// steps) go on while their key is held, as a held arrow does; every other
// action fires once per press, never on an auto-repeat.
constexpr bool RepeatsWhileHeld(int32_t action)
{
    return action == kIncreaseQuantity || action == kDecreaseQuantity || action == kOptionMonthSwitch ||
           action == kOptionStrikeUp || action == kOptionStrikeDown;
}

// The field activations act in edit mode too: the active field's key leaves
// edit mode, another field's key moves there. Every other hot key goes on to
// the focused input while the panel is in edit mode.
constexpr bool ActsInEditMode(int32_t action)
{
    return action == kActivateContract || action == kActivatePrice || action == kActivateQuantity;
}

}  // namespace Keys
}  // namespace Zenro
