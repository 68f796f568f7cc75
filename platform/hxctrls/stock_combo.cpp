#include "stock_combo.h"

#include "util/format.h"

using Zenro::Utility::EqualsIgnoringCase;

void CZrStockCombox2::SetLevel1(const Level1& level)
{
    m_level1 = level;
}

void CZrStockCombox2::SetLevel2(const LevelN& level)
{
    m_level2 = level;
}

void CZrStockCombox2::SetLevel3(const LevelN& level)
{
    m_level3 = level;
    if (m_hWnd == nullptr)
        return;
    const std::wstring text = GetWindowText();
    ResetContent();
    for (const auto& product : m_level3) {
        for (const std::wstring& contract : product.second) AddString(contract);
    }
    SetWindowText(text);
}

std::wstring CZrStockCombox2::FindContractText(const std::wstring& text) const
{
    for (const auto& product : m_level3) {
        for (const std::wstring& contract : product.second) {
            if (EqualsIgnoringCase(contract, text))
                return contract;
        }
    }
    return std::wstring();
}
