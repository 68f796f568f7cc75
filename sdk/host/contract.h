// The contract service: catalogue, contract records, stock keys, quotes.
#pragma once

#include <json/value.h>

#include <map>
#include <string>
#include <vector>

#include "host/component_interfaces.h"

namespace Zenro {
namespace Interface {

// Level 1 maps a text to a text; levels 2 and 3 map a text to a list of texts.
using CatalogueLevel1 = std::map<std::wstring, std::wstring>;
using CatalogueLevelN = std::map<std::wstring, std::vector<std::wstring>>;

class ZRTContractI : public virtual ServiceInterfaceI {
public:
    virtual CatalogueLevel1 GetCatalogueLevel1(const Json::Value& account) = 0;
    virtual CatalogueLevelN GetCatalogueLevel2(const Json::Value& account) = 0;
    virtual CatalogueLevelN GetCatalogueLevel3(const Json::Value& account) = 0;
    virtual Json::Value FindContract(const Json::Value& account, const std::wstring& text) = 0;
    virtual Json::Value GetQuoteContract(const Json::Value& record) = 0;
    virtual STKPTR GetStockKey(const Json::Value& account, const Json::Value& record) = 0;
    virtual bool GetQuote(const STKPTR& key, QuoteRecord& quote) = 0;
    virtual bool SupportsArbitrage(const Json::Value& contract) = 0;
    virtual bool IsSameContract(const Json::Value& a, const Json::Value& b) = 0;
    virtual bool AllowsNegativePrice(const Json::Value& contract) = 0;
};

}  // namespace Interface
}  // namespace Zenro
