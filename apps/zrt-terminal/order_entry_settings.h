// The order-entry page of the terminal's parameter dialog, without a window:
// the three records behind it read into fields and written back with every
// member the page does not show kept.
#pragma once

#include <json/value.h>

#include <optional>
#include <string>

#include "host/price_types.h"
#include "terminal/pre_trade_limits.h"

// The records as the store holds them (null for one it has not).
struct OrderEntryRecords {
    Json::Value orderSettings;    // "下单设置"
    Json::Value panelBase;        // "公共参数下单设置"
    Json::Value quantityPresets;  // "公共参数键盘下单数量设置"
};

struct OrderEntrySettings {
    // "下单设置", and its futures section "期货"
    bool checkBeforeOrder = true;          // 下单前检查
    int priceInputMode = 0;                // 价格输入模式
    bool resetPriceAfterOrder = false;     // 下单后重置价格
    bool resetQuantityAfterOrder = false;  // 下单后重置数量
    int defaultQuantity = 1;               // 默认数量
    // 一键价格类型
    std::wstring oneKeyPriceType = Zenro::PriceType::kCounterparty.text;
    std::wstring closeOffsetFlag = L"1";  // 平仓标志
    // 单笔最大手数, 0 for none
    long long maxOrderLots = Zenro::Terminal::kDefaultMaxOrderLots;
    double maxOrderValue = 0.0;  // 单笔最大金额, 0 for none
    // "公共参数下单设置"
    int overPriceTicks = 1;  // 超价跳数
    // 默认价格类型
    std::wstring defaultPriceType = Zenro::PriceType::kCounterparty.text;
    std::wstring defaultHedgeFlag = L"1";  // 默认投保标志
    // "公共参数键盘下单数量设置"
    std::wstring keyboardQuantities = L"1,2,3,5,10,20,30,50,100";  // 键盘数量
    std::wstring quickQuantities = L"10,20,30,50,100";             // 快捷数量
    bool showQuickQuantities = false;                              // 显示快捷数量
};

OrderEntrySettings ReadOrderEntrySettings(const OrderEntryRecords& records);

// The records with the page's fields written in; a limit of 0 is written as
// 0, which sets none.
OrderEntryRecords WriteOrderEntrySettings(const OrderEntrySettings& settings, const OrderEntryRecords& read);

// The note under the limits: what 0 and the default of the lots mean.
std::wstring LimitsHint();

// The page's figures as its boxes hold them.
struct OrderEntryFigures {
    std::wstring defaultQuantity;
    std::wstring priceInputMode;
    std::wstring overPriceTicks;
    std::wstring maxOrderLots;
    std::wstring maxOrderValue;
};

// Each figure written so that it reads back to the same value.
OrderEntryFigures FiguresOf(const OrderEntrySettings& settings);

enum class OrderEntryFigure { DefaultQuantity, PriceInputMode, OverPriceTicks, MaxOrderLots, MaxOrderValue };

struct FigureRefusal {
    OrderEntryFigure figure;
    const wchar_t* text;  // what the page says about it
};

// Reads the figures of edited into settings, within the page's limits. A
// figure whose text is still what shown held keeps the value settings has, so
// an untouched figure is written back exactly as it was read. Answers the
// first figure that does not read, or nothing when all do (settings is then
// complete; after a refusal it may hold some of the figures).
std::optional<FigureRefusal> ReadOrderEntryFigures(const OrderEntryFigures& edited, const OrderEntryFigures& shown,
                                                   OrderEntrySettings& settings);
