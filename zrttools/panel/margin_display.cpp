// The margin per lot under the order entry.
#include "kernel/service_getters.h"
#include "panel/dlg_shortcut_trade.h"
#include "panel/margin_model.h"

namespace {

using Zenro::Utility::Handle;
namespace ZI = Zenro::Interface;

}  // namespace

// Gathers the inputs for MarginCaption, which decides whether there is a figure to show. A value
// that cannot be had is not handled here: it stays at its default or clears a flag, and the
// caption then shows dashes.
void CDlgShortcutTrade::UpdateMarginDisplay()
{
    MarginInputs in;
    in.marginRate = m_marginRate;
    in.divisor = m_priceDivisor;
    const ValidPrice validPrice = HostValidPrice();
    // Without a rate no service is asked.
    if (std::abs(m_marginRate) >= 1e-12) {
        Handle<ZI::OptionsDataSvcI> options = Zenro::Kernel::GetOptionsDataSvc();
        in.isOption = !options.IsEmpty() && options->IsOption(m_stockKey);
        if (in.isOption) {
            Zenro::STKPTR underlying;
            in.hasUnderlying = options->GetUnderlying(m_stockKey, underlying);
            Handle<ZI::BaseQuoteDataSvcI> quotes = Zenro::Kernel::GetBaseQuoteDataSvc();
            // Stays null when there is no underlying or no quote service, so the underlying's
            // quote is read only when its static record was found.
            const Zenro::StaticRecord* info =
                in.hasUnderlying && !quotes.IsEmpty() ? quotes->GetStockInfo(underlying) : nullptr;
            in.hasUnderlyingStatic = info != nullptr;
            if (info != nullptr) {
                Zenro::QuoteRecord underlyingQuote;
                quotes->GetQuoteData(underlying, &underlyingQuote, static_cast<int>(sizeof(underlyingQuote)));
                in.underlyingDivisor = info->divisor;
                in.underlyingMultiplier = info->multiplier;
                in.underlyingPreSettle = underlyingQuote.preSettle;
            }
            in.optionPreSettle = m_quote.preSettle;
            in.strike = options->GetStrikePrice(m_stockKey);
            in.optionType = options->GetOptionType(m_stockKey);
        } else {
            Handle<ZI::ZRTContractI> contracts = Zenro::Kernel::GetZRTContract();
            // MarginCaption gives no figure for a contract whose price may be negative, so this
            // flag alone is enough to produce the dashes.
            in.allowsNegative = !contracts.IsEmpty() && contracts->AllowsNegativePrice(m_contractInfo);
            in.hasStatic = m_pStaticRecord != nullptr;
            in.multiplier = m_pStaticRecord != nullptr ? m_pStaticRecord->multiplier : 0.0;
            in.last = m_quote.last;
        }
    }
    // Reached with a zero rate too, so that a figure from the previous contract is replaced by
    // dashes.
    const std::wstring caption = MarginCaption(in, validPrice);
    // The label has a window only once DoDataExchange has attached it.
    if (m_marginLabel.m_hWnd != nullptr) {
        m_marginLabel.SetLineText(0, caption);
        m_marginLabel.SetColorText(0, RGB(0, 0, 0));
    }
}
