// The panel's option-switching state in one place: the catalogue of option
// products read at start-up, the current option's context (type, strike,
// month, product, underlying) and the strike chain of its product.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/types.h"
#include "panel/option_chain.h"

class OptionSwitchState {
public:
    // (product, month) -> the month's option keys.
    using ProductMonths = std::map<std::pair<std::wstring, std::wstring>, std::vector<Zenro::STKPTR>>;

    void ClearCatalogue() { m_catalogue.clear(); }
    void AddMonth(const std::wstring& product, const std::wstring& month, std::vector<Zenro::STKPTR> keys);
    // Null when the catalogue lists no such product.
    const ProductMonths* Months(const std::wstring& product) const;

    // The option the panel now shows. True when its product differs from the
    // previous option's: the strike chain is then to be built for it.
    bool SetCurrent(int type, int32_t strike, const std::wstring& month, const std::wstring& product);
    void SetUnderlying(const Zenro::STKPTR& underlying) { m_underlying = underlying; }
    void SetChain(StrikeChain chain) { m_chain = std::move(chain); }

    int Type() const { return m_type; }
    int32_t Strike() const { return m_strike; }
    const std::wstring& Month() const { return m_month; }
    const Zenro::STKPTR& Underlying() const { return m_underlying; }

    // The option command leads to from the current one (FindOptionTarget).
    bool FindTarget(long command, const std::function<int32_t()>& atTheMoneyPrice, Zenro::STKPTR& target) const;

private:
    std::map<std::wstring, ProductMonths> m_catalogue;
    int m_type = 0;
    int32_t m_strike = 0;
    std::wstring m_month, m_product;
    Zenro::STKPTR m_underlying;
    StrikeChain m_chain;
};
