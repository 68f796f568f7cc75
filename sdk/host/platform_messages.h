// Messages the terminal sends for its control library (the module itself
// listens only to the ids it names in host/messages.h).
#pragma once

namespace Zenro {
namespace PlatformMessage {

// High-performance centre: {"54", "63", "Market", "Code"} of the contract whose quote moved.
constexpr long kQuoteChanged = 58007100;
// Normal centre: {"head": {"3": function number}, "record": {...}} for order and cancel feedback.
constexpr long kStepData = 58007101;
// The step data's function numbers: an order's change, a cancel's, a fill.
constexpr int kStepOrder = 56005;
constexpr int kStepCancel = 56006;
constexpr int kStepFill = 56007;
// Normal centre: {"EAccountID": ..., "record": position record}.
constexpr long kPositionChanged = 58007102;
// Normal centre: {"current": account, "accounts": [...]}.
constexpr long kAccountChanged = 58007103;
// Normal centre: {"Connected": bool}.
constexpr long kTradeConnection = 58007104;
// Normal centre: {"Key": record name}. The user changed a setting in the
// host's parameter dialog; every order control takes it (OnUserCfgChanged).
// Another window's 58007019 alone does not mean this.
constexpr long kUserSettingsChanged = 58007105;

}  // namespace PlatformMessage
}  // namespace Zenro
