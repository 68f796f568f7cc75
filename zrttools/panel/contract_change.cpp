// How the panel's contract changes, the contract selector's list, the
// order-entry reset after a change or an order, and the order attribute menu
// and lock button beside the selector.

#include "host/price_types.h"
#include "host/record_members.h"
#include "hxctrls/zrui.h"
#include "kernel/service_getters.h"
#include "panel/dlg_shortcut_trade.h"
#include "util/format.h"
#include "util/json_read.h"
#include "util/price_type_names.h"

using Zenro::Utility::EqualsIgnoringCase;
using Zenro::Utility::FindJsonMember;
using Zenro::Utility::GetJsonBool;
using Zenro::Utility::GetJsonString;
using Zenro::Utility::GetPriceTypeName;
using Zenro::Utility::RecordInt;
using Zenro::Utility::RecordText;

using namespace Zenro::RecordMember;
namespace PriceType = Zenro::PriceType;

namespace {

using Zenro::Utility::Handle;
namespace ZI = Zenro::Interface;

const wchar_t* const kFutures = L"期货";

}  // namespace

void CDlgShortcutTrade::OnAccountChanged(const Json::Value& account)
{
    CZrDlgOrderPanelBase::OnAccountChanged(account);
    FillContractSelector();
    // Positions, orders, funds and margin rates are the account's: what the
    // panel showed for the previous one must not stay on show, nor be what
    // a double-click copies into the quantity.
    QueryMarginRate();
    UpdateMarginDisplay();
    UpdatePendingOrders();
    UpdatePosition();
    UpdateMaxOpenCaptions();
}

void CDlgShortcutTrade::RefillContractSelector()
{
    FillContractSelector();
}

// The selector offers the contracts of the panel's account.
void CDlgShortcutTrade::FillContractSelector()
{
    ZI::CatalogueLevel1 level1;
    ZI::CatalogueLevelN level2, level3;
    if (Handle<ZI::ZRTContractI> contracts = Zenro::Kernel::GetZRTContract(); !contracts.IsEmpty()) {
        level1 = contracts->GetCatalogueLevel1(m_account);
        level2 = contracts->GetCatalogueLevel2(m_account);
        level3 = contracts->GetCatalogueLevel3(m_account);
    }
    m_contractSelector.SetLevel1(level1);
    m_contractSelector.SetLevel2(level2);
    m_contractSelector.SetLevel3(level3);
}

bool CDlgShortcutTrade::OnChangeStock(const Zenro::STKPTR& key, const Json::Value& param, bool keepText)
{
    const Zenro::STKPTR previous = m_stockKey;
    const bool changed = CZrDlgOrderPanelBase::OnChangeStock(key, param, keepText);
    if (!m_contractInfo.isNull())
        m_contractSelector.SetWindowText(GetJsonString(m_contractInfo, kContractCode.wide, L""));
    if (changed) {
        if (!m_contractInfo.isNull()) {
            FillPriceTypeList();
            ResetOrderParameters(kFullReset);
            QueryMarginRate();
            UpdateMarginDisplay();
            const std::wstring initPrice = GetJsonString(param, L"InitPrice", L"");
            if (!initPrice.empty())
                m_priceInput.SetWindowText(initPrice);
            if (Handle<ZI::OptionsDataSvcI> options = Zenro::Kernel::GetOptionsDataSvc();
                !options.IsEmpty() && options->IsOption(m_stockKey))
                PrepareOptionContext(m_stockKey);
        } else {
            if (!keepText)
                m_contractSelector.SetWindowText(L"");
            ResetOrderParameters(kFullReset);
        }
        return true;
    }
    // The same contract again from a list double-click applies the row; without
    // a row (an object with members) there is nothing to apply.
    const bool sameContract = key.market == previous.market && EqualsIgnoringCase(key.code, previous.code);
    const Json::Value* row = FindJsonMember(param, L"RowData");
    if (sameContract && !m_contractInfo.isNull() && GetJsonBool(param, L"ListDblClicked", false) && row != nullptr &&
        row->isObject() && !row->empty()) {
        m_rowData = *row;
        // A row that does not give the hedge flag or the quantity leaves it as
        // it is: no order may go out with a NUL flag or 0 lots.
        const std::wstring hedge = RecordText(m_rowData, kHedgeFlag.wide);
        if (!hedge.empty())
            m_hedgeFlag = hedge[0];
        UpdatePosition();
        if (FindJsonMember(m_rowData, kAvailableLots.wide) != nullptr)
            m_quantityInput.SetValue(RecordInt(m_rowData, kAvailableLots.wide));
        m_priceInput.SetWindowText(GetPriceTypeName(m_defaultPriceType));
        OnPriceTypeChanged();
    }
    return true;
}

void CDlgShortcutTrade::OnSelectorSelChange()
{
    const std::wstring text = m_contractSelector.GetWindowText();
    if (!text.empty())
        ChangeContractByText(text);
}

void CDlgShortcutTrade::OnSelectorEditChange()
{
    ZRUI_OnHotKey(&m_contractSelector);
    ChangeContractByText(m_contractSelector.GetWindowText());
}

// Resolves the text in three steps: contract record, quote contract, then stock key. The null
// param carries no InitPrice and no RowData, so this path can neither preset a price nor apply a
// list row. Passing true for keepText protects what the user is typing.
void CDlgShortcutTrade::ChangeContractByText(const std::wstring& text)
{
    Handle<ZI::ZRTContractI> contracts = Zenro::Kernel::GetZRTContract();
    const Json::Value record = contracts->FindContract(m_account, text);
    const Json::Value quoteRecord = contracts->GetQuoteContract(record);
    const Zenro::STKPTR key = contracts->GetStockKey(m_account, quoteRecord);
    OnChangeStock(key, Json::Value(), true);
}

void CDlgShortcutTrade::ResetOrderParameters(int mode)
{
    m_rowData = Json::Value();
    if (mode == kFullReset) {
        m_hedgeFlag = m_defaultHedgeFlag;
        m_refreshParts &= ~kResetOrderEntry;  // the full reset does all it would
    }
    Handle<ZI::ZRTConfigI> config = Zenro::Kernel::GetZRTConfig();
    // The settings are asked in every mode; a full reset ignores the answers.
    const bool resetQuantity = !config.IsEmpty() && config->IsResetQuantityAfterOrder(kFutures);
    if (mode == kFullReset || resetQuantity)
        m_quantityInput.SetValue(config.IsEmpty() ? 1 : config->GetDefaultQuantity(kFutures, m_contractInfo, 1));
    const bool resetPrice = !config.IsEmpty() && config->IsResetPriceAfterOrder(kFutures);
    if (mode == kFullReset || resetPrice) {
        m_priceInput.SetWindowText(GetPriceTypeName(m_defaultPriceType));
        OnPriceTypeChanged();
    }
    m_timeCondition = 1;
    UpdatePendingOrders();
    UpdateQuoteDisplay();
    UpdatePosition();
    UpdateMaxOpenCaptions();
}

void CDlgShortcutTrade::SetPriceTypeChoices()
{
    m_priceInput.ResetStrings({{L"对手价", PriceType::kCounterparty.text},
                               {L"挂单价", PriceType::kQueue.text},
                               {L"最新价", PriceType::kLast.text},
                               {L"涨停价", PriceType::kLimitUp.text},
                               {L"跌停价", PriceType::kLimitDown.text},
                               {L"停板价", PriceType::kCrossingLimit.text}});
}

void CDlgShortcutTrade::FillPriceTypeList()
{
    SetPriceTypeChoices();
    m_priceInput.SetDeci(m_priceDecimals);
    m_priceInput.SetIncrease(m_priceTick);
    Handle<ZI::ZRTContractI> contracts = Zenro::Kernel::GetZRTContract();
    // Negative input stays off when the contract service cannot be had.
    m_priceInput.AllowMinus(!contracts.IsEmpty() && contracts->AllowsNegativePrice(m_contractInfo));
}

void CDlgShortcutTrade::OnOrderRecord(const Json::Value& record)
{
    Handle<ZI::ZRTContractI> contracts = Zenro::Kernel::GetZRTContract();
    if (!contracts.IsEmpty() && contracts->IsSameContract(record, m_contractInfo))
        RequestRefresh(kResetOrderEntry);
}

bool CDlgShortcutTrade::UpdateTradeItems(HWND window, const Json::Value& account, const Json::Value& reply,
                                         const Json::Value& items, bool confirmed)
{
    const bool result = CZrDlgOrderPanelBase::UpdateTradeItems(window, account, reply, items, confirmed);
    // An order that opened keeps the entry; anything else resets it.
    if (result && GetJsonString(items, kOffset.wide, L"").rfind(L"0", 0) != 0)
        RequestRefresh(kResetOrderEntry);
    return result;
}

// Builds the menu from the current state, waits for a choice and applies it. Hedge choices are
// radio-like, while FAK, FOK and GIS can be switched off again by choosing them a second time.
void CDlgShortcutTrade::ShowOrderAttributeMenu()
{
    enum : UINT { kSpeculation = 1, kArbitrage = 2, kHedging = 3, kFak = 4, kFok = 5, kGis = 6, kGfd = 9 };
    CMenu menu;
    menu.CreatePopupMenu();
    Handle<ZI::ZRTContractI> contracts = Zenro::Kernel::GetZRTContract();
    const auto checked = [](bool on) { return static_cast<UINT>(MF_STRING | (on ? MF_CHECKED : 0)); };
    menu.AppendMenu(checked(m_hedgeFlag == L'1'), kSpeculation, L"投机");
    menu.AppendMenu(checked(m_hedgeFlag == L'3'), kHedging, L"保值");
    if (!contracts.IsEmpty() && contracts->SupportsArbitrage(m_contractInfo))
        menu.AppendMenu(checked(m_hedgeFlag == L'2'), kArbitrage, L"套利");
    if (IsSupportFOKFAK()) {
        menu.AppendMenu(MF_SEPARATOR);
        // GFD is ticked for any value other than 2, 4 and 8, so one of the basic conditions always
        // shows as current.
        const bool gfd = m_timeCondition != 2 && m_timeCondition != 4 && m_timeCondition != 8;
        menu.AppendMenu(checked(gfd), kGfd, L"GFD");
        Handle<ZI::ZRTEngineI> engine = Zenro::Kernel::GetZRTEngine();
        // The mask bits equal the time condition values: a mask of 6 offers FAK (2) and FOK (4)
        // but not GIS (8). An empty engine gives 0, which leaves GFD alone.
        const int mask =
            engine.IsEmpty() ? 0 : engine->GetTimeConditionMask(m_priceInput.GetCurData(), m_contractInfo, m_stockKey);
        if (mask & 2)
            menu.AppendMenu(checked(m_timeCondition == 2), kFak, L"FAK");
        if (mask & 4)
            menu.AppendMenu(checked(m_timeCondition == 4), kFok, L"FOK");
        if (mask & 8)
            menu.AppendMenu(checked(m_timeCondition == 8), kGis, L"GIS");
    }
    CRect button;
    m_attributeButton.GetWindowRect(&button);
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command message.
    // Dismissing the menu returns 0, which matches no case and changes nothing.
    const UINT chosen =
        menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_VERTICAL, button.left - 10, button.bottom + 3, this);
    const wchar_t hedge = m_hedgeFlag;
    // Choosing FAK while the condition is already 2 goes back to 1; from any other value it
    // becomes 2.
    auto toggle = [this](int condition) { m_timeCondition = m_timeCondition == condition ? 1 : condition; };
    switch (chosen) {
        case kSpeculation: m_hedgeFlag = L'1'; break;
        case kArbitrage: m_hedgeFlag = L'2'; break;
        case kHedging: m_hedgeFlag = L'3'; break;
        case kFak: toggle(2); break;
        case kFok: toggle(4); break;
        case kGis: toggle(8); break;
        case kGfd: m_timeCondition = 1; break;
        default: break;
    }
    menu.DestroyMenu();
    // Margin, pending orders and position are refreshed only when the hedge flag really changed; a
    // new time condition triggers none of them.
    if (m_hedgeFlag != hedge) {
        QueryMarginRate();
        UpdateMarginDisplay();
        UpdatePendingOrders();
        UpdatePosition();
    }
}

void CDlgShortcutTrade::ToggleContractLock()
{
    m_locked = !m_locked;
    ZRUI_InitBtnWithImage2_Ex(&m_lockButton, L"系统公共", m_locked ? L"锁定按钮" : L"解锁按钮", 3, 0);
}
