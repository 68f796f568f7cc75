// The panel's command dispatcher: a resolved hot key becomes a change of the
// panel's own state or an order operation, with its line in the operation log.
#include "kernel/service_getters.h"
#include "panel/dlg_shortcut_trade.h"
#include "panel/order_request.h"
#include "shortcut/action_rules.h"
#include "util/format.h"
#include "util/json_read.h"
#include "host/panel_values.h"
#include "host/price_types.h"

namespace PriceType = Zenro::PriceType;

using Zenro::Keys::ActsInEditMode;
using Zenro::Keys::kActivateContract;
using Zenro::Keys::kActivatePrice;
using Zenro::Keys::kActivateQuantity;
using Zenro::Keys::kCancelAll;
using Zenro::Keys::kCancelBuy;
using Zenro::Keys::kCancelLast;
using Zenro::Keys::kCancelSell;
using Zenro::Keys::kClosePosition;
using Zenro::Keys::kDecreaseQuantity;
using Zenro::Keys::kIncreaseQuantity;
using Zenro::Keys::kLockPositionConfirm;
using Zenro::Keys::kLockPositionNoConfirm;
using Zenro::Keys::kOptionCallPutSwitch;
using Zenro::Keys::kOptionMonthSwitch;
using Zenro::Keys::kOptionStrikeAtTheMoney;
using Zenro::Keys::kOptionStrikeDown;
using Zenro::Keys::kOptionStrikeUp;
using Zenro::Keys::kQueryMaxOpen;
using Zenro::Keys::kReversePositionConfirm;
using Zenro::Keys::kReversePositionNoConfirm;
using Zenro::Keys::kSendOrderConfirm;
using Zenro::Keys::kSendOrderNoConfirm;
using Zenro::Keys::kSetCounterpartyPrice;
using Zenro::Keys::kSetLastPrice;
using Zenro::Keys::kSetOverPrice;
using Zenro::Keys::kSetQueuePrice;
using Zenro::Utility::FormatString;
using Zenro::Utility::GetJsonInt;
using Zenro::Utility::IntToString;

CWnd& CDlgShortcutTrade::ActivationField(int32_t command)
{
    return command == kActivateContract ? static_cast<CWnd&>(m_contractSelector)
           : command == kActivatePrice  ? static_cast<CWnd&>(m_priceInput)
                                        : static_cast<CWnd&>(m_quantityInput);
}

bool CDlgShortcutTrade::HoldsFocus(const CWnd& field)
{
    // The focus sits in the field's edit part.
    HWND focus = ::GetFocus();
    return focus != nullptr && field.m_hWnd != nullptr && ::GetParent(focus) == field.m_hWnd;
}

void CDlgShortcutTrade::DeactivateField(int32_t command)
{
    static const wchar_t* const kDeactivate[] = {L"取消激活合约", L"取消激活价格", L"取消激活数量"};
    SetEditMode(0);
    ::SetFocus(Zenro::Kernel::GetUIFrame()->GetMainWnd());
    AddOperationLog(kDeactivate[static_cast<size_t>(command - kActivateContract)]);
    RefreshTitleButtons();
}

void CDlgShortcutTrade::ActivateField(int32_t command)
{
    static const wchar_t* const kActivate[] = {L"激活合约", L"激活价格", L"激活数量"};
    CWnd& field = ActivationField(command);
    if (HoldsFocus(field)) {
        DeactivateField(command);
        return;
    }
    SetEditMode(1);
    if (command == kActivateContract) {
        m_contractSelector.SetFocus();
        if (HWND edit = m_contractSelector.GetEditHwnd())
            ::PostMessageW(edit, EM_SETSEL, 0, -1);
    } else {
        auto& input = static_cast<CZrHSpinEditBase&>(field);
        input.Edit().SetFocus();
        input.SetSel(0, -1, 0);
    }
    AddOperationLog(kActivate[static_cast<size_t>(command - kActivateContract)]);
    RefreshTitleButtons();
}

bool CDlgShortcutTrade::ProcessCommand(int32_t command, const Json::Value& option)
{
    // In edit mode the keys go on to the focused input, all but the field
    // activations: without them only the mouse could leave edit mode.
    if (m_editMode != 0 && !ActsInEditMode(command))
        return false;
    const ActionRule& rule = GetActionRule(command);
    if (rule.needsTradableContract && !m_tradable) {
        ShowPanelMessage(L"请选择一个可交易合约！", L"提示", 0, kInfoBoxStyle);
        return true;
    }
    if (rule.needsConnection && !IsTradeConnected(m_hWnd))
        return true;
    if (rule.logPlace == ActionLogPlace::kBefore)
        AddOperationLog(rule.logLine);
    if (!RunAction(command, option))
        return false;
    if (rule.logPlace == ActionLogPlace::kAfter)
        AddOperationLog(rule.logLine);
    return true;
}

bool CDlgShortcutTrade::RunAction(int32_t command, const Json::Value& option)
{
    switch (command) {
        case kActivateContract:
        case kActivatePrice:
        case kActivateQuantity: ActivateField(command); return true;
        case kSetCounterpartyPrice:
        case kSetQueuePrice:
        case kSetLastPrice:
            m_priceInput.SetSelByItemData(command == kSetCounterpartyPrice ? PriceType::kCounterparty.text
                                          : command == kSetQueuePrice      ? PriceType::kQueue.text
                                                                           : PriceType::kLast.text);
            SetEditMode(m_editMode);
            return true;
        case kSetOverPrice: {
            if (!m_overPriceInput.IsAvailable()) {
                ShowPanelMessage(L"只有当价格为“对手价”，“挂单价”，“最新价”时可以设置超价。", L"提示", 0,
                                 kInfoBoxStyle);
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
            const int quantity = SteppedQuantity(m_quantityInput.GetValue(), GetJsonInt(option, L"增减下单数量", 1),
                                                 command == kIncreaseQuantity);
            m_quantityInput.SetValue(quantity);
            AddOperationLog(
                FormatString(command == kIncreaseQuantity ? L"增加下单数量(%d)" : L"减少下单数量(%d)", quantity));
            return true;
        }
        case kOptionCallPutSwitch:
        case kOptionMonthSwitch:
        case kOptionStrikeAtTheMoney:
        case kOptionStrikeUp:
        case kOptionStrikeDown: {
            const std::optional<Zenro::STKPTR> target = SwitchOption(command);
            if (target && OnChangeStock(*target, Json::Value(), false))
                AnnounceOptionSwitch(command);
            return true;
        }
        case kQueryMaxOpen: QueryMaxOpen(m_priceInput.GetWindowText(), m_priceInput.GetCurData()); return true;
        case kSendOrderConfirm:
        case kSendOrderNoConfirm: ProcessOrderInsert(option, command == kSendOrderConfirm ? 1 : 0); return true;
        case kCancelAll: ProcessOrderCancelAll(command, option); return true;
        case kCancelLast: ProcessOrderCancelLast(command, option); return true;
        case kCancelBuy: ProcessOrderCancelBuy(command); return true;
        case kCancelSell: ProcessOrderCancelSell(command); return true;
        case kClosePosition: ProcessPositionClose(command, option); return true;
        case kLockPositionConfirm:
        case kLockPositionNoConfirm:
            ProcessPositionLock(command, option, command == kLockPositionConfirm ? 1 : 0);
            return true;
        case kReversePositionConfirm:
        case kReversePositionNoConfirm: ProcessPositionReverse(command == kReversePositionConfirm ? 1 : 0); return true;
        default: return false;
    }
}
