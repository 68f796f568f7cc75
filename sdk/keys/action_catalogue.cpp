#include "keys/action_catalogue.h"

namespace Zenro {
namespace Keys {

namespace {

// Index = action identifier. The names of 22, 23, 25 and 26 use ASCII
// parentheses; the operation log writes its own full-width forms.
const wchar_t* const kActionNames[] = {
    L"无",
    L"激活合约",
    L"激活价格",
    L"激活数量",
    L"设置对手价",
    L"设置挂单价",
    L"设置超价（超1、超2、超3循环）",
    L"增加下单数量",
    L"减少下单数量",
    L"期权认购沽切换",
    L"期权月份切换",
    L"期权行权价回平值",
    L"期权行权价变大切换",
    L"期权行权价变小切换",
    L"查询可开",
    L"发出报单(需确认)",
    L"发出报单(无需确认)",
    L"撤所有可撤委托",
    L"撤最近一条可撤委托",
    L"撤买单委托",
    L"撤卖单委托",
    L"一键平仓",
    L"一键锁仓(需确认)",
    L"一键反手(需确认)",
    L"设置最新价",
    L"一键锁仓(无需确认)",
    L"一键反手(无需确认)",
};
static_assert(sizeof(kActionNames) / sizeof(kActionNames[0]) == kLastAction + 1, "one name per action");

}  // namespace

const wchar_t* ActionNameText(int32_t action)
{
    if (action < kFirstAction || action > kLastAction)
        return kActionNames[kActionNone];
    return kActionNames[action];
}

std::wstring GetActionName(int32_t action)
{
    return ActionNameText(action);
}

}  // namespace Keys
}  // namespace Zenro
