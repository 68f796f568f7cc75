// The panel's command dispatcher: a resolved hot key becomes a change of the
// panel's own state or an order operation, with its line in the operation log.
#include "kernel/service_getters.h"
#include "panel/dlg_shortcut_trade.h"
#include "shortcut/action_catalogue.h"
#include "util/format.h"
#include "util/json_read.h"
#include "host/panel_values.h"

namespace {

bool NeedsTradableContract(int32_t command)
{
    return (command >= kOptionCallPutSwitch && command <= kReversePositionConfirm) ||
           command == kLockPositionNoConfirm || command == kReversePositionNoConfirm;
}

bool NeedsConnection(int32_t command)
{
    return (command >= kQueryMaxOpen && command <= kReversePositionConfirm) || command == kLockPositionNoConfirm ||
           command == kReversePositionNoConfirm;
}

}  // namespace

void CDlgShortcutTrade::ActivateField(int32_t command)
{
    static const wchar_t* const kActivate[] = {L"激活合约", L"激活价格", L"激活数量"};
    static const wchar_t* const kDeactivate[] = {L"取消激活合约", L"取消激活价格", L"取消激活数量"};
    CWnd* field = command == kActivateContract ? static_cast<CWnd*>(&m_contractSelector)
                  : command == kActivatePrice  ? static_cast<CWnd*>(&m_priceInput)
                                               : static_cast<CWnd*>(&m_quantityInput);
    const size_t index = static_cast<size_t>(command - kActivateContract);
    HWND focus = ::GetFocus();
    if (focus != nullptr && ::GetParent(focus) == field->m_hWnd) {
        SetEditMode(0);
        ::SetFocus(Zenro::Kernel::GetUIFrame()->GetMainWnd());
        AddOperationLog(kDeactivate[index]);
    } else {
        SetEditMode(1);
        if (command == kActivateContract) {
            m_contractSelector.SetFocus();
            if (HWND edit = m_contractSelector.GetEditHwnd())
                ::PostMessageW(edit, EM_SETSEL, 0, -1);
        } else {
            auto* input = static_cast<CZrHSpinEditBase*>(field);
            input->Edit().SetFocus();
            input->SetSel(0, -1, 0);
        }
        AddOperationLog(kActivate[index]);
    }
    RefreshTitleButtons();
    Invalidate(TRUE);
}

bool CDlgShortcutTrade::ProcessCommand(int32_t command, const Json::Value& option)
{
    if (m_editMode != 0)
        return false;
    if (NeedsTradableContract(command) && !m_tradable) {
        ShowPanelMessage(L"请选择一个可交易合约！", L"提示", 0, kInfoBoxStyle);
        return true;
    }
    if (NeedsConnection(command) && !IsTradeConnected(m_hWnd))
        return true;

    switch (command) {
        case kActivateContract:
        case kActivatePrice:
        case kActivateQuantity: ActivateField(command); return true;
        case kSetCounterpartyPrice:
        case kSetQueuePrice:
        case kSetLastPrice: {
            const wchar_t* code = command == kSetCounterpartyPrice ? L"1" : command == kSetQueuePrice ? L"4" : L"5";
            m_priceInput.SetSelByItemData(code);
            SetEditMode(m_editMode);
            AddOperationLog(command == kSetCounterpartyPrice ? L"设置对手价"
                            : command == kSetQueuePrice      ? L"设置挂单价"
                                                             : L"设置最新价");
            return true;
        }
        case kSetOverPrice: {
            if (!m_overPriceInput.IsAvailable()) {
                ShowPanelMessage(L"只有当价格为“对手价”，“挂单价”，“最新价”时可以设置超价。", L"提示", 0, kInfoBoxStyle);
                return true;
            }
            // The panel's own counter, not what the input shows.
            ++m_overPriceLevel;
            if (m_overPriceLevel > 3 || m_overPriceLevel < 0)
                m_overPriceLevel = 1;
            m_overPriceInput.SetWindowText(IntToString(m_overPriceLevel));
            AddOperationLog(m_overPriceLevel != 0 ? FormatString(L"设置超%d价", m_overPriceLevel) : L"设置为不超价");
            return true;
        }
        case kIncreaseQuantity:
        case kDecreaseQuantity: {
            // In 64 bits: a step near the int limits must not wrap the quantity round.
            const int64_t step = GetJsonInt(option, L"增减下单数量", 1);
            int quantity = ClampToInt(m_quantityInput.GetValue() + (command == kIncreaseQuantity ? step : -step));
            if (command == kDecreaseQuantity && quantity <= 0)
                quantity = 1;
            m_quantityInput.SetValue(quantity);
            AddOperationLog(
                FormatString(command == kIncreaseQuantity ? L"增加下单数量(%d)" : L"减少下单数量(%d)", quantity));
            return true;
        }
        case kOptionCallPutSwitch:
        case kOptionMonthSwitch:
        case kOptionStrikeAtTheMoney:
        case kOptionStrikeUp:
        case kOptionStrikeDown: SwitchOption(command); return true;
        case kQueryMaxOpen:
            QueryMaxOpen(m_priceInput.GetWindowText(), m_priceInput.GetCurData());
            AddOperationLog(L"查询可开");
            return true;
        case kSendOrderConfirm:
        case kSendOrderNoConfirm:
            AddOperationLog(command == kSendOrderConfirm ? L"发出报单(需确认)" : L"发出报单(无需确认)");
            ProcessOrderInsert(option, command == kSendOrderConfirm ? 1 : 0);
            return true;
        case kCancelAll:
            AddOperationLog(L"撤所有可撤委托");
            ProcessOrderCancelAll(command, option);
            return true;
        case kCancelLast:
            // The only one logged after its operation.
            ProcessOrderCancelLast(command, option);
            AddOperationLog(L"撤最近一条可撤委托");
            return true;
        case kCancelBuy:
            AddOperationLog(L"撤买单委托");
            ProcessOrderCancelBuy(command);
            return true;
        case kCancelSell:
            AddOperationLog(L"撤卖单委托");
            ProcessOrderCancelSell(command);
            return true;
        case kClosePosition:
            AddOperationLog(L"一键平仓");
            ProcessPositionClose(command, option);
            return true;
        case kLockPositionConfirm:
        case kLockPositionNoConfirm:
            AddOperationLog(command == kLockPositionConfirm ? L"一键锁仓（需确认）" : L"一键锁仓（无需确认）");
            ProcessPositionLock(command, option, command == kLockPositionConfirm ? 1 : 0);
            return true;
        case kReversePositionConfirm:
        case kReversePositionNoConfirm:
            AddOperationLog(command == kReversePositionConfirm ? L"一键反手（需确认）" : L"一键反手（无需确认）");
            ProcessPositionReverse(command == kReversePositionConfirm ? 1 : 0);
            return true;
        default: return false;
    }
}
