/*
 * Holds the month catalogue and the current option, and leaves the walk through the strike chain
 * to FindOptionTarget.
 */
#include "panel/option_state.h"

void OptionSwitchState::AddMonth(const std::wstring& product, const std::wstring& month,
                                 std::vector<Zenro::STKPTR> keys)
{
    // emplace keeps the first entry, so adding a month twice leaves its earlier keys in place.
    m_catalogue[product].emplace(std::make_pair(product, month), std::move(keys));
}

const OptionSwitchState::ProductMonths* OptionSwitchState::Months(const std::wstring& product) const
{
    auto entry = m_catalogue.find(product);
    return entry != m_catalogue.end() ? &entry->second : nullptr;
}

bool OptionSwitchState::SetCurrent(int type, int32_t strike, const std::wstring& month, const std::wstring& product)
{
    m_type = type;
    m_strike = strike;
    m_month = month;
    // Compared before m_product is overwritten, or the change would never be seen.
    const bool productChanged = product != m_product;
    m_product = product;
    return productChanged;
}

bool OptionSwitchState::FindTarget(long command, const std::function<int32_t()>& atTheMoneyPrice,
                                   Zenro::STKPTR& target) const
{
    return FindOptionTarget(m_chain, command, m_type, m_strike, m_month, atTheMoneyPrice, target);
}
