// Market data services: price rules, options data, static and quote records,
// global options.
#pragma once

#include <json/value.h>

#include <string>
#include <vector>

#include "host/component_interfaces.h"

namespace Zenro {
namespace Interface {

class AdvanceDataSvcI : public virtual ServiceInterfaceI {
public:
    virtual bool UsesSettlementPrice(const STKPTR& key) = 0;
    virtual int32_t GetReferencePrice(const STKPTR& key) = 0;
    // price when usable, otherwise fallback.
    virtual int32_t GetValidPrice(int32_t price, int32_t fallback) = 0;
};

class OptionsDataSvcI : public virtual ServiceInterfaceI {
public:
    virtual std::vector<std::wstring> GetOptionProducts() = 0;
    virtual std::vector<std::wstring> GetOptionMonths(const std::wstring& product) = 0;
    virtual std::vector<STKPTR> GetOptionContracts(const std::wstring& product, const std::wstring& month) = 0;
    // false when the key has no underlying.
    virtual bool GetUnderlying(const STKPTR& key, STKPTR& underlying) = 0;
    // "product|month|..."
    virtual std::wstring GetOptionDescriptor(const STKPTR& key) = 0;
    virtual bool GetOptionInfo(const STKPTR& key, OptionInfo& info) = 0;
    virtual bool IsOption(const STKPTR& key) = 0;
    virtual int GetOptionType(const STKPTR& key) = 0;
    virtual int32_t GetStrikePrice(const STKPTR& key) = 0;
};

class BaseQuoteDataSvcI : public virtual ServiceInterfaceI {
public:
    // Null when the contract has no static record.
    virtual const StaticRecord* GetStockInfo(const STKPTR& key) = 0;
    // Copies at most size bytes of the contract's quote record into record.
    virtual bool GetQuoteData(const STKPTR& key, void* record, int size) = 0;
};

class GlobalOptionSvcI : public virtual ServiceInterfaceI {
public:
    virtual Json::Value GetOptions(const Json::Value& query) = 0;
};

}  // namespace Interface
}  // namespace Zenro
