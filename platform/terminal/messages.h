// Message ids the terminal sends. The trade notifications 58007063 to 58007065,
// 58007019 and 10000704 are the host's own ids that the module listens to; the
// others are the terminal's, for the control library (docs/architecture.md).
#pragma once

namespace Zenro {
namespace Terminal {

constexpr long kMsgUserConfigChanged = 58007019;   // normal: {"Key": record name}
constexpr long kMsgTradeExit = 58007063;           // normal: {}
constexpr long kMsgTradeLocked = 58007064;         // normal: {"Lock": true}
constexpr long kMsgTradeUnlocked = 58007065;       // normal: {"Lock": false}
constexpr long kMsgQuoteOptionChanged = 10000704;  // normal: the global options

constexpr long kMsgQuoteChanged = 58007100;     // high-performance: {"54","63","Market","Code"}
constexpr long kMsgStepData = 58007101;         // normal: {"head":{"3":function},"record":{...}}
constexpr long kMsgPositionChanged = 58007102;  // normal: {"EAccountID", "record"}
constexpr long kMsgAccountChanged = 58007103;   // normal: {"current", "accounts"}
constexpr long kMsgTradeConnection = 58007104;  // normal: {"Connected": bool}

}  // namespace Terminal
}  // namespace Zenro
