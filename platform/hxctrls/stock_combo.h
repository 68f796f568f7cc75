// The contract selector: a drop-down combo box over a three-level catalogue
// (level 1 a text to a text, levels 2 and 3 a text to a list of texts). Its
// list holds every contract of level 3.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "afx/afx.h"
#include "hxctrls_export.h"

class HXCTRLS_API CZrStockCombox2 : public CComboBox {
public:
    using Level1 = std::map<std::wstring, std::wstring>;
    using LevelN = std::map<std::wstring, std::vector<std::wstring>>;

    void SetLevel1(const Level1& level);
    void SetLevel2(const LevelN& level);
    // Refills the list; the text typed in the edit part stays.
    void SetLevel3(const LevelN& level);

    const Level1& GetLevel1() const { return m_level1; }
    const LevelN& GetLevel2() const { return m_level2; }
    const LevelN& GetLevel3() const { return m_level3; }
    // The listed contract matching text ignoring case, or empty.
    std::wstring FindContractText(const std::wstring& text) const;

private:
    Level1 m_level1;
    LevelN m_level2, m_level3;
};
