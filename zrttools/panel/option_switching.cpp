// Walking the option series by hot key: the catalogue built at start-up, the
// context of the current option, the target of a switch and what follows
// the switch.
#include "log/log_routines.h"
#include "kernel/service_getters.h"
#include "panel/dlg_shortcut_trade.h"
#include "util/json_read.h"
#include "host/panel_values.h"

namespace {

using Zenro::Utility::Handle;
namespace ZI = Zenro::Interface;

constexpr int kActivityKind = 1003;

}  // namespace

// When the service is missing, the return comes before the clear, so the earlier catalogue stays.
// After that it is rebuilt from nothing, and a product that fails a check below is left out as a
// whole.
void CDlgShortcutTrade::InitOptionCatalogue()
{
    Handle<ZI::OptionsDataSvcI> options = Zenro::Kernel::GetOptionsDataSvc();
    if (options.IsEmpty())
        return;
    m_options.ClearCatalogue();
    Handle<ZI::BaseQuoteDataSvcI> quotes = Zenro::Kernel::GetBaseQuoteDataSvc();
    for (const std::wstring& product : options->GetOptionProducts()) {
        const std::vector<std::wstring> months = options->GetOptionMonths(product);
        if (months.empty())
            continue;
        // The first contract of the first month stands for the whole product: when the quote
        // service does not know it, none of the months is added.
        const std::vector<Zenro::STKPTR> first = options->GetOptionContracts(product, months.front());
        if (first.empty() || quotes.IsEmpty() || quotes->GetStockInfo(first.front()) == nullptr)
            continue;
        for (const std::wstring& month : months)
            m_options.AddMonth(product, month, options->GetOptionContracts(product, month));
    }
}

void CDlgShortcutTrade::BuildStrikeChainFor(const std::wstring& product)
{
    // The old chain goes first, so that an early return cannot leave another product's strikes for
    // FindTarget to walk.
    m_options.SetChain(StrikeChain());
    const OptionSwitchState::ProductMonths* months = m_options.Months(product);
    Handle<ZI::OptionsDataSvcI> options = Zenro::Kernel::GetOptionsDataSvc();
    if (months == nullptr || options.IsEmpty())
        return;
    std::vector<ChainOption> chain;
    for (const auto& month : *months) {
        for (const Zenro::STKPTR& key : month.second) {
            Zenro::OptionInfo info;
            options->GetOptionInfo(key, info);
            // The map's key is the pair (product, month), so its second half is the month.
            chain.push_back({month.first.second, key, info.type, info.strike});
        }
    }
    m_options.SetChain(BuildStrikeChain(chain));
}

void CDlgShortcutTrade::PrepareOptionContext(const Zenro::STKPTR& key)
{
    Handle<ZI::OptionsDataSvcI> options = Zenro::Kernel::GetOptionsDataSvc();
    if (options.IsEmpty())
        return;
    Zenro::OptionInfo info;
    options->GetOptionInfo(key, info);
    Zenro::STKPTR underlying;
    if (options->GetUnderlying(key, underlying))
        m_options.SetUnderlying(underlying);
    const std::wstring descriptor = options->GetOptionDescriptor(key);
    const std::wstring product = GetDelimitedField(descriptor, 1, L'|', 128);
    // The context is stored for each option, but the chain is rebuilt only when the product
    // changes; a move between strikes of one product keeps it. From a descriptor X|Y|Z the product
    // is X and the month Y.
    if (m_options.SetCurrent(info.type, info.strike, GetDelimitedField(descriptor, 2, L'|', 128), product))
        BuildStrikeChainFor(product);
}

bool CDlgShortcutTrade::IsOptionKey(const Zenro::STKPTR& key)
{
    Handle<ZI::OptionsDataSvcI> options = Zenro::Kernel::GetOptionsDataSvc();
    return !options.IsEmpty() && options->IsOption(key);
}

// Only finds the target: the panel's contract and the option context stay as they are, and moving
// to it is left to the caller. Each refusal tells the trader, writes a log line and gives nullopt.
std::optional<Zenro::STKPTR> CDlgShortcutTrade::SwitchOption(long command)
{
    if (!IsOptionKey(m_stockKey)) {
        ShowPanelMessage(L"请选择一个可交易期权合约！", L"提示", 0, kInfoBoxStyle);
        AccountLog(1, m_account, L"错误|当前代码不是期权合约", L"", L"");
        return std::nullopt;
    }
    const Zenro::STKPTR underlying = m_options.Underlying();
    // Runs only if the search needs the price. A last price of 0 means there is none, and the
    // previous settlement is used: last 0 and preSettle 35000 give 35000.
    const auto atTheMoneyPrice = [underlying]() -> int32_t {
        Zenro::QuoteRecord quote;
        Zenro::Kernel::GetZRTContract()->GetQuote(underlying, quote);
        return quote.last != 0 ? quote.last : quote.preSettle;
    };
    Zenro::STKPTR target;
    if (!m_options.FindTarget(command, atTheMoneyPrice, target)) {
        ShowPanelMessage(L"没有找到相应的期权合约！", L"提示", 0, kInfoBoxStyle);
        AccountLog(1, m_account, L"错误|没有找到相应的期权合约", L"", L"");
        return std::nullopt;
    }
    return target;
}

// Belongs after the move: m_stockKey and the type, month and strike in m_options must by then
// describe the new option.
void CDlgShortcutTrade::AnnounceOptionSwitch(long command)
{
    BroadcastOptionChange(m_stockKey);
    AddOperationLog(OptionSwitchLogText(command));
    const bool hasStatic = m_pStaticRecord != nullptr;
    AccountLog(102, m_account,
               OptionSwitchHostText(command, m_options.Type(), m_options.Month(), m_options.Strike(), hasStatic,
                                    hasStatic ? m_pStaticRecord->divisor : 0),
               L"", L"");
    // Nothing the dialog paints itself changed (its backgrounds and the mode
    // indicator): the labels and inputs that show the new contract repaint
    // themselves, so the dialog and its forty children are not repainted.
}

void CDlgShortcutTrade::BroadcastOptionChange(const Zenro::STKPTR& key)
{
    Handle<ZI::ActivityMgrSvcI> activities = Zenro::Kernel::GetActivityMgrSvc();
    // Without the activity service nothing is broadcast, yet AnnounceOptionSwitch still writes its
    // log entries.
    if (activities.IsEmpty())
        return;
    Json::Value options(Json::objectValue);
    options["BroadCast"] = true;
    options["Promoter"] = "CDlgShortcutTrade";
    activities->PublishStock(key, L"", options);
    activities->ChangeActivityStock(key, kActivityKind, 0, Json::Value());
}
