// What the dispatcher checks before an action and the line it writes to the
// operation log, by action: the dispatcher's table beside the catalogue.
#pragma once

#include <cstdint>

#include "keys/action_ids.h"

// Where an action's operation-log line goes.
enum class ActionLogPlace {
    kByOperation,  // the operation writes its own line (its text depends on the outcome)
    kBefore,       // the fixed line, then the operation
    kAfter,        // the operation, then the fixed line
};

struct ActionRule {
    // Refused with "请选择一个可交易合约！" while the panel has no tradable contract.
    bool needsTradableContract = false;
    // Dropped without a word while the trade connection is down.
    bool needsConnection = false;
    ActionLogPlace logPlace = ActionLogPlace::kByOperation;
    const wchar_t* logLine = nullptr;  // the fixed line; null for kByOperation
};

// The rule of an action; outside 1 to 26 a rule that checks and logs nothing.
const ActionRule& GetActionRule(int32_t action);
