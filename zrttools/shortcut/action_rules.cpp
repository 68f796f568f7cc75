#include "shortcut/action_rules.h"

using Zenro::Keys::kActionNone;
using Zenro::Keys::kFirstAction;
using Zenro::Keys::kLastAction;

namespace {

constexpr ActionLogPlace kOwn = ActionLogPlace::kByOperation;
constexpr ActionLogPlace kBefore = ActionLogPlace::kBefore;
constexpr ActionLogPlace kAfter = ActionLogPlace::kAfter;

// Index = action identifier. The option steps need a contract but no
// connection; setting the last price needs neither. The lock and reverse
// lines use full-width parentheses, unlike the catalogue's names.
const ActionRule kRules[] = {
    /* 0 none */ {false, false, kOwn, nullptr},
    /* 1 */ {false, false, kOwn, nullptr},
    /* 2 */ {false, false, kOwn, nullptr},
    /* 3 */ {false, false, kOwn, nullptr},
    /* 4 */ {false, false, kAfter, L"设置对手价"},
    /* 5 */ {false, false, kAfter, L"设置挂单价"},
    /* 6 */ {false, false, kOwn, nullptr},
    /* 7 */ {false, false, kOwn, nullptr},
    /* 8 */ {false, false, kOwn, nullptr},
    /* 9 */ {true, false, kOwn, nullptr},
    /* 10 */ {true, false, kOwn, nullptr},
    /* 11 */ {true, false, kOwn, nullptr},
    /* 12 */ {true, false, kOwn, nullptr},
    /* 13 */ {true, false, kOwn, nullptr},
    /* 14 */ {true, true, kAfter, L"查询可开"},
    /* 15 */ {true, true, kBefore, L"发出报单(需确认)"},
    /* 16 */ {true, true, kBefore, L"发出报单(无需确认)"},
    /* 17 */ {true, true, kBefore, L"撤所有可撤委托"},
    // The only order operation logged after it ran.
    /* 18 */ {true, true, kAfter, L"撤最近一条可撤委托"},
    /* 19 */ {true, true, kBefore, L"撤买单委托"},
    /* 20 */ {true, true, kBefore, L"撤卖单委托"},
    /* 21 */ {true, true, kBefore, L"一键平仓"},
    /* 22 */ {true, true, kBefore, L"一键锁仓（需确认）"},
    /* 23 */ {true, true, kBefore, L"一键反手（需确认）"},
    /* 24 */ {false, false, kAfter, L"设置最新价"},
    /* 25 */ {true, true, kBefore, L"一键锁仓（无需确认）"},
    /* 26 */ {true, true, kBefore, L"一键反手（无需确认）"},
};
static_assert(sizeof(kRules) / sizeof(kRules[0]) == kLastAction + 1, "one rule per action");

}  // namespace

const ActionRule& GetActionRule(int32_t action)
{
    if (action < kFirstAction || action > kLastAction)
        return kRules[kActionNone];
    return kRules[action];
}
