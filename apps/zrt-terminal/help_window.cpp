/*
 * Builds one text and shows it in a message box: the fixed Ctrl+X line, the configured shortcuts,
 * then the table of actions. The shortcuts are listed anew from hotKeys on each call, so the box
 * follows the record it is given.
 */
#include "help_window.h"

#include <string>

#include "afx/afx.h"

#include "keys/shortcut_list_text.h"

using Zenro::Keys::BuildShortcutList;
using Zenro::Keys::ShortcutListContent;

namespace {

// What each action does, as the user's guide tables it.
const wchar_t* const kActions =
    L"激活合约 / 激活价格 / 激活数量：编辑状态，光标在该输入框\n"
    L"设置对手价 / 设置挂单价 / 设置最新价：价格类型\n"
    L"设置超价（超1、超2、超3循环）：超价 1、2、3、1… 跳\n"
    L"增加下单数量 / 减少下单数量：按该行的数量增减\n"
    L"期权认购沽切换、期权月份切换、期权行权价回平值、期权行权价变大切换、期权行权价变小切换：在期权系列中切换\n"
    L"查询可开：查询最大可开数量\n"
    L"发出报单(需确认) / 发出报单(无需确认)：按该行的买卖、开平下单\n"
    L"撤所有可撤委托、撤最近一条可撤委托、撤买单委托、撤卖单委托：撤单\n"
    L"一键平仓、一键锁仓、一键反手：平仓、锁仓、反手\n";

}  // namespace

void ShowHotKeyHelp(HWND owner, const Json::Value& hotKeys)
{
    std::wstring text = L"Ctrl+X：开启 / 关闭键盘下单\n\n已设置的快捷键：\n";
    const ShortcutListContent list = BuildShortcutList(hotKeys);
    // Without this line the heading would stand over nothing.
    if (list.items.empty())
        text += L"（无，请在 设置 > 参数设置 中添加）\n";
    for (const std::wstring& item : list.items) text += L"    " + item + L"\n";
    text += L"\n动作：\n";
    text += kActions;
    AfxUiMessageBox(owner, text, L"热键", MB_OK | MB_ICONINFORMATION);
}
