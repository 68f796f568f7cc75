// The host's message ids that the module subscribes to or sends: their one
// declaration, for the module and the terminal alike (the control library's
// own are in platform_messages.h).
#pragma once

namespace Zenro {
namespace Kernel {

constexpr long MSG_MAIN_WINDOW = 10000014;
constexpr long MSG_FRAME_OPERATION = 10000011;
constexpr long MSG_SHORTCUT_SWITCH = 10000854;
constexpr long MSG_SHORTCUT_STATE_QUERY = 10000856;
constexpr long MSG_QUOTE_OPTION_CHANGED = 10000704;
constexpr long MSG_USER_CONFIG_CHANGED = 58007019;
constexpr long MSG_TRADE_EXIT = 58007063;
constexpr long MSG_TRADE_LOCK_STATE = 58007064;
constexpr long MSG_TRADE_LOCK_STATE2 = 58007065;

}  // namespace Kernel
}  // namespace Zenro
