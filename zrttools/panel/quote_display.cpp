// The quote line, positions with their profit, pending orders and the
// maximum-open captions: the dialog gathers the inputs, display_model decides.

#include "host/platform_messages.h"
#include "host/record_members.h"
#include "kernel/service_getters.h"
#include "panel/dlg_shortcut_trade.h"
#include "panel/order_request.h"
#include "panel/position_checks.h"
#include "util/format.h"
#include "util/json_read.h"
#include "host/panel_values.h"

using Zenro::Utility::EqualsIgnoringCase;
using Zenro::Utility::FindJsonMember;
using Zenro::Utility::FindJsonMemberUtf8;
using Zenro::Utility::GetJsonString;
using Zenro::Utility::JsonStringText;

using namespace Zenro::RecordMember;

namespace {

using Zenro::Utility::Handle;
namespace ZI = Zenro::Interface;

// Funds are the account's, not the contract's: an order or position of any of
// its contracts moves what the panel's contract can open. A record that names
// no account may be the panel's.
bool ConcernsAccount(const Json::Value& record, const Json::Value& account)
{
    // Without an account id on the panel's side no record can be matched, and the callers then ask
    // for no funds refresh.
    const Json::Value* ours = FindJsonMemberUtf8(account, kAccountId.key);
    if (ours == nullptr)
        return false;
    const Json::Value* named = FindJsonMemberUtf8(record, kAccountId.key);
    return named == nullptr || *named == *ours;
}

}  // namespace

// The returned function holds its own handle to the service, so it does not depend on this call or
// on the dialog. Without the service the price passes through unchanged and the fallback goes
// unused.
ValidPrice CDlgShortcutTrade::HostValidPrice()
{
    Handle<ZI::AdvanceDataSvcI> advance = Zenro::Kernel::GetAdvanceDataSvc();
    return [advance](int32_t price, int32_t fallback) {
        return advance.IsEmpty() ? price : advance->GetValidPrice(price, fallback);
    };
}

void CDlgShortcutTrade::ApplyLabel(CZrColorStatic& label, const LabelText& text)
{
    if (label.m_hWnd == nullptr)
        return;
    label.SetLineText(0, text.caption);
    if (text.setCaptionColour)
        label.SetColorText(0, text.captionColour);
    if (text.setValue) {
        label.SetLineText(1, text.value);
        label.SetColorText(1, text.valueColour);
    }
}

void CDlgShortcutTrade::UpdateBuySellPrices()
{
    // Both sides are cleared before either is asked for, so neither keeps a figure that belonged
    // to the earlier text or type.
    m_priceInput.SetBuyPrice(kNoPrice);
    m_priceInput.SetSellPrice(kNoPrice);
    const std::wstring text = m_priceInput.GetWindowText();
    const std::wstring code = m_priceInput.GetCurData();
    double price = 0.0;
    // The same text and type are priced once as a buy (L'0') and once as a sell (L'1'), since a
    // price type can give the two directions different prices.
    GetPrice(L'0', text, code, 0, 0, price, false);
    m_priceInput.SetBuyPrice(price);
    GetPrice(L'1', text, code, 0, 0, price, false);
    m_priceInput.SetSellPrice(price);
}

void CDlgShortcutTrade::UpdateQuoteDisplay()
{
    QuoteInputs in;
    in.bid = m_quote.bid1;
    in.ask = m_quote.ask1;
    in.last = m_quote.last;
    in.preClose = m_quote.preClose;
    in.preSettle = m_quote.preSettle;
    in.reference3 = m_quote.reference3;
    in.mode = m_changeMode;
    // Without a static record the divisor and decimals are only placeholders of 0; hasStatic tells
    // BuildQuoteLine so, and it has to be looked at before dividing.
    in.hasStatic = m_pStaticRecord != nullptr;
    in.divisor = m_pStaticRecord != nullptr ? m_pStaticRecord->divisor : 0;
    in.decimals = m_pStaticRecord != nullptr ? m_pStaticRecord->decimals : 0;
    // The key is copied so that the callback captures a value and not the dialog. The reference
    // price is handed over as a function, which leaves it to BuildQuoteLine whether the host is
    // asked for it.
    const Zenro::STKPTR key = m_stockKey;
    const QuoteLine line = BuildQuoteLine(in, HostValidPrice(), [key]() -> int32_t {
        Handle<ZI::AdvanceDataSvcI> advance = Zenro::Kernel::GetAdvanceDataSvc();
        return advance.IsEmpty() ? 0 : advance->GetReferencePrice(key);
    });
    ApplyLabel(m_bidLabel, line.bid);
    ApplyLabel(m_askLabel, line.ask);
    ApplyLabel(m_lastLabel, line.last);
    // What follows hangs on the quote as well: the two sides' prices, the profit in the position
    // labels and the margin are worked out again after the three quote labels.
    UpdateBuySellPrices();
    UpdatePosition();
    UpdateMarginDisplay();
}

bool CDlgShortcutTrade::LoadQuoteConfig()
{
    // True only when the mode really changed, so a caller can skip a redraw. Without the option
    // service the old mode stays and the answer is false.
    const int old = m_changeMode;
    if (Handle<ZI::GlobalOptionSvcI> options = Zenro::Kernel::GetGlobalOptionSvc(); !options.IsEmpty())
        m_changeMode = QuoteModeFromOptions(options->GetOptions(Json::Value()));
    return m_changeMode != old;
}

// Collects the part of the inputs that needs no quote, enough for CanEstimateProfit to decide.
// UpdatePosition adds the prices and the settlement flag only after that check passes.
ProfitInputs CDlgShortcutTrade::GatherProfitInputs()
{
    ProfitInputs in;
    Handle<ZI::ZRTContractI> contracts = Zenro::Kernel::GetZRTContract();
    in.allowsNegative = !contracts.IsEmpty() && contracts->AllowsNegativePrice(m_contractInfo);
    in.hasStatic = m_pStaticRecord != nullptr;
    in.divisor = m_pStaticRecord != nullptr ? m_pStaticRecord->divisor : 0;
    in.account = m_account;
    in.tradeContract = m_tradeContract;
    return in;
}

void CDlgShortcutTrade::UpdatePosition()
{
    // The base goes first, because the labels at the end read m_longPosition and m_shortPosition.
    // They are drawn even when no profit can be estimated; the estimate then keeps its default
    // values.
    CZrDlgOrderPanelBase::UpdatePosition();
    ProfitEstimate estimate;
    ProfitInputs in = GatherProfitInputs();
    if (CanEstimateProfit(in)) {
        // The quote is read into m_quote before its prices are copied into the inputs, so the mark
        // price rests on the newest one. Without the contract service the quote already held is
        // used.
        if (Handle<ZI::ZRTContractI> contracts = Zenro::Kernel::GetZRTContract(); !contracts.IsEmpty())
            contracts->GetQuote(m_stockKey, m_quote);
        Handle<ZI::AdvanceDataSvcI> advance = Zenro::Kernel::GetAdvanceDataSvc();
        in.usesSettlement = !advance.IsEmpty() && advance->UsesSettlementPrice(m_stockKey);
        in.last = m_quote.last;
        in.preSettle = m_quote.preSettle;
        in.preClose = m_quote.preClose;
        const double mark = MarkPrice(in, HostValidPrice());
        Json::Value positions;
        if (Handle<ZI::ZRTEngineI> engine = Zenro::Kernel::GetZRTEngine(); !engine.IsEmpty())
            positions = engine->QueryPositions(m_account, PositionFilter(MakeContractKey(m_contractInfo), m_hedgeFlag),
                                               Json::Value());
        estimate = EstimateProfit(positions, mark, in);
    }
    ApplyLabel(m_longLabel, PositionLabel(true, m_longPosition, estimate.longProfit));
    ApplyLabel(m_shortLabel, PositionLabel(false, m_shortPosition, estimate.shortProfit));
}

void CDlgShortcutTrade::UpdatePendingOrders()
{
    // Without a contract or an engine the labels show these default sums. The remembered
    // m_pendingSums are left alone in that case.
    PendingSums sums;
    if (!m_contractInfo.isNull()) {
        if (Handle<ZI::ZRTEngineI> engine = Zenro::Kernel::GetZRTEngine(); !engine.IsEmpty()) {
            Json::Value options(Json::objectValue);
            options[kCanBeCancelled.key] = true;
            const ZI::SharedJson live =
                engine->QueryOrders(m_account, PositionFilter(MakeContractKey(m_contractInfo), m_hedgeFlag), options);
            // After a send that filled at once the host hands out the same
            // live orders again: summing thousands of them for every press
            // would make a send cost a record per order resting there.
            if (live.Version() == 0 || live.Version() != m_pendingVersion) {
                // Sums and version are stored together, as the version says which orders the sums
                // stand for. After version 7, another 7 reuses the sums and an 8 counts again; a 0
                // is never taken as unchanged.
                m_pendingSums = SumPendingOrders(live);
                m_pendingVersion = live.Version();
            }
            sums = m_pendingSums;
        }
    }
    ApplyLabel(m_pendingBuyLabel, PendingLabel(true, sums.buy));
    ApplyLabel(m_pendingSellLabel, PendingLabel(false, sums.sell));
}

void CDlgShortcutTrade::UpdateMaxOpenCaptions()
{
    // If a refresh message is already on its way, OnDeferredRefresh finds this bit gone and does
    // not send the same query a second time.
    m_refreshParts &= ~kRefreshMaxOpen;  // this ask answers the ones asked for this turn
    // The captions lose their figures before the query goes out. Done after it, this could wipe an
    // answer that arrived within the call. OversizeQuestion asks nothing while a figure is
    // unknown.
    ApplyLabel(m_buyOpenLabel, MaxOpenLabel(true, false, 0));
    ApplyLabel(m_sellOpenLabel, MaxOpenLabel(false, false, 0));
    QueryMaxOpen(m_priceInput.GetWindowText(), m_priceInput.GetCurData());
}

bool CDlgShortcutTrade::OnQueryMaxOpenCB(const Json::Value& request, const Json::Value& answer)
{
    // The base decides whether the answer counts. When it says no, the captions stay as they are,
    // and m_maxBuyOpen and m_maxSellOpen are not shown.
    if (CZrDlgOrderPanelBase::OnQueryMaxOpenCB(request, answer)) {
        ApplyLabel(m_buyOpenLabel, MaxOpenLabel(true, true, m_maxBuyOpen));
        ApplyLabel(m_sellOpenLabel, MaxOpenLabel(false, true, m_maxSellOpen));
    }
    return true;
}

bool CDlgShortcutTrade::OnPosChanged(const Json::Value& data)
{
    const bool ours = CZrDlgOrderPanelBase::OnPosChanged(data);
    // A position's margin is taken from the funds, whichever contract it is on.
    if (ConcernsAccount(data, m_account))
        RequestRefresh(ours ? kRefreshPosition | kRefreshMaxOpen : kRefreshMaxOpen);
    return ours;
}

bool CDlgShortcutTrade::OnStepDataReturn(HWND window, const Json::Value& head, const Json::Value& record)
{
    const Json::Value* function = FindJsonMember(head, kStepFunction.wide);
    // A missing or non-text function number becomes -1 and not 0, which is what LeadingInt would
    // make of an empty text.
    const std::wstring functionText = function != nullptr && function->isString() ? JsonStringText(*function) : L"-1";
    const int number = LeadingInt(functionText);
    if (number == Zenro::PlatformMessage::kStepOrder || number == Zenro::PlatformMessage::kStepCancel) {
        // Pending orders and position are shown for one contract only, so both the exchange and
        // the contract code must match, in upper or lower case.
        if (EqualsIgnoringCase(GetJsonString(record, kExchange.wide, L""),
                               GetJsonString(m_contractInfo, kExchangeCode.wide, L"")) &&
            EqualsIgnoringCase(GetJsonString(record, kContract.wide, L""),
                               GetJsonString(m_contractInfo, kContractCode.wide, L"")))
            RequestRefresh(kRefreshPending | kRefreshPosition);
        // Every placement, fill, cancel or refusal on the account frees or
        // takes funds: the maximum-open figures are asked again, once a turn.
        if ((m_refreshParts & kRefreshMaxOpen) == 0 && ConcernsAccount(record, m_account))
            RequestRefresh(kRefreshMaxOpen);
    }
    return CZrDlgOrderPanelBase::OnStepDataReturn(window, head, record);
}

// Gathers refreshes: the parts are merged into one set of bits and at most one message is under
// way. Ten order returns handled before the message arrives cost one refresh, not ten.
void CDlgShortcutTrade::RequestRefresh(unsigned parts)
{
    m_refreshParts |= parts;
    if (m_refreshPosted)
        return;
    m_refreshPosted = m_hWnd != nullptr && PostMessage(kRefreshMessage) != FALSE;
    if (!m_refreshPosted)
        OnDeferredRefresh(0, 0);  // no window or a full queue: now
}

LRESULT CDlgShortcutTrade::OnDeferredRefresh(WPARAM, LPARAM)
{
    // Flag and parts are cleared before any work. A request made during the refresh then posts a
    // message of its own; cleared afterwards, it would be lost.
    m_refreshPosted = false;
    const unsigned parts = m_refreshParts;
    m_refreshParts = 0;
    if (parts & kResetOrderEntry) {
        ResetOrderParameters(kAfterOrderReset);  // it refreshes the pending and position figures too
        return 0;
    }
    if (parts & kRefreshPending)
        UpdatePendingOrders();
    if (parts & kRefreshPosition)
        UpdatePosition();
    if (parts & kRefreshMaxOpen)
        UpdateMaxOpenCaptions();
    return 0;
}
