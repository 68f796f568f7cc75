// Message ids the terminal sends. The trade notifications 58007063 to 58007065,
// 58007019 and 10000704 are the host's own ids that the module listens to; the
// others are the terminal's, for the control library (docs/architecture.md).
#pragma once

#include "host/host_messages.h"
#include "host/platform_messages.h"

namespace Zenro {
namespace Terminal {

constexpr long kMsgUserConfigChanged = Kernel::MSG_USER_CONFIG_CHANGED;    // normal: {"Key": record name}
constexpr long kMsgTradeExit = Kernel::MSG_TRADE_EXIT;                     // normal: {}
constexpr long kMsgTradeLocked = Kernel::MSG_TRADE_LOCK_STATE;             // normal: {"Lock": true}
constexpr long kMsgTradeUnlocked = Kernel::MSG_TRADE_LOCK_STATE2;          // normal: {"Lock": false}
constexpr long kMsgQuoteOptionChanged = Kernel::MSG_QUOTE_OPTION_CHANGED;  // normal: the global options

// The control library's messages, as it listens for them.
constexpr long kMsgQuoteChanged = PlatformMessage::kQuoteChanged;                // high-performance
constexpr long kMsgStepData = PlatformMessage::kStepData;                        // normal
constexpr long kMsgPositionChanged = PlatformMessage::kPositionChanged;          // normal
constexpr long kMsgAccountChanged = PlatformMessage::kAccountChanged;            // normal
constexpr long kMsgTradeConnection = PlatformMessage::kTradeConnection;          // normal
constexpr long kMsgUserSettingsChanged = PlatformMessage::kUserSettingsChanged;  // normal

}  // namespace Terminal
}  // namespace Zenro
