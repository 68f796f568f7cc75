/*
 * Lists the module's instructions and carries out one of them, a switch for keyboard order mode.
 * Execute takes its conditions in order: a current account, trading not locked, then whether the
 * mode is on, which decides between closing and opening.
 */
#include "component/zrt_tools_instruct.h"

#include <windows.h>

#include "afx/module_state.h"
#include "app/zrt_tools_app.h"
#include "hxctrls/zrui.h"
#include "kernel/service_getters.h"
#include "host/instruction_names.h"
#include "host/panel_values.h"

std::shared_ptr<Zenro::OptionMapList> ZRTToolsInstruct::GetInstructs()
{
    const struct {
        const wchar_t *instruct, *name, *description;
    } kInstructs[] = {
        {L"QuickMouse", L"快鼠交易", L"快鼠交易"},
        {kOpenShortcutTradeInstruct, L"打开炒单交易", L"打开炒单交易"},
        {L"PopOptBatchTrade", L"期权批量下单", L"弹出期权批量下单界面。"},
        {L"OptionSellAnaly", L"期权卖方分析", L"弹出期权卖方分析"},
        {L"OptionPriceCalc", L"期权价格计算", L"弹出期权价格计算界面"},
        {L"OptionTradeStatistics", L"期权成交统计", L"弹出期权成交统计界面"},
    };
    auto list = std::make_shared<Zenro::OptionMapList>();
    for (const auto& i : kInstructs)
        list->push_back({{L"Instruct", i.instruct}, {L"Name", i.name}, {L"Description", i.description}});
    return list;
}

void ZRTToolsInstruct::Execute(Json::Value& result, const std::wstring& instruct, const Json::Value&,
                               const Json::Value&)
{
    CModuleStateScope scope(AfxGetStaticModuleState());
    result = Json::Value();
    // The other listed instructions end here with a null result.
    if (instruct != kOpenShortcutTradeInstruct)
        return;
    const Json::Value account = Zenro::Kernel::GetZRTEngine()->GetCurrentAccount();
    if (account.isNull()) {
        if (auto instructions = Zenro::Kernel::GetInstructSvc(); !instructions.IsEmpty()) {
            Json::Value params(Json::objectValue);
            params[kMainLoginParameter.key] = "1";
            params[kInvokeTypeParameter.key] = "1";
            // Without an account the caller gets the login instruction's answer. The mode is not
            // opened afterwards; that takes another run of this instruction.
            result = instructions->Execute(kShowLoginInstruct, params, Json::Value());
        }
        return;
    }
    result = Json::Value(Json::objectValue);
    // Done tells that there was an account, not that the mode changed: it is true under a trade
    // lock as well.
    result["Done"] = true;
    if (Zenro::Kernel::GetZRTEngine()->IsTradeLocked()) {
        // Under a lock, a mode that is already on stays on and no message is shown.
        if (!TheApp().IsKeyboardOrderModeOn())
            ZRUI_MsgBox(Zenro::Kernel::GetUIFrame()->GetMainWnd(), L"交易已锁定，请解锁后再使用键盘下单功能！", L"提示",
                        0, kInfoBoxStyle);
        return;
    }
    if (TheApp().IsKeyboardOrderModeOn()) {
        // The close may be put off while the panel is inside a handler; until then the mode still
        // counts as on.
        TheApp().CloseKeyboardOrderMode();
        return;
    }
    HWND main = Zenro::Kernel::GetUIFrame()->GetMainWnd();
    if (main != nullptr && ::IsWindow(main))
        TheApp().OpenKeyboardOrderMode(main);
}
