/*
 * Carries the order-entry settings between three JSON records, a struct of plain fields and the
 * texts of the page's number boxes. Reading starts from the struct's defaults, and writing starts
 * from the records as read, so members unknown here survive the round trip. FiguresOf gives the
 * texts to show; ReadOrderEntryFigures later compares the edited texts with those and takes over
 * only the ones that differ.
 */
#include "order_entry_settings.h"

#include "figure_text.h"
#include "terminal/pre_trade_limits.h"
#include "util/format.h"
#include "util/json_read.h"

using Zenro::Utility::FormatString;
using Zenro::Utility::GetJsonBool;
using Zenro::Utility::GetJsonInt;
using Zenro::Utility::GetJsonMember;
using Zenro::Utility::GetJsonString;
using Zenro::Utility::IntToString;
using Zenro::Utility::JsonKey;
using Zenro::Utility::JsonText;

namespace {

constexpr const wchar_t* kFuturesSection = L"期货";

// A record that is null or of another type becomes an empty object, so that members can be put
// into it.
Json::Value ObjectOr(const Json::Value& value)
{
    return value.isObject() ? value : Json::Value(Json::objectValue);
}

void Put(Json::Value& record, const wchar_t* key, const Json::Value& value)
{
    record[JsonKey(key)] = value;
}

// The page's limits: beyond them a figure is a typing slip, not a setting.
constexpr long long kMaxDefaultQuantity = 1000000;
constexpr long long kMaxPriceInputMode = 100;
// The refusal texts in ReadOrderEntryFigures spell these bounds out as digits, so a bound changed
// here must be changed there too.
constexpr long long kMaxOverPriceTicks = 1000;
constexpr long long kMaxOrderLots = 1000000000;
constexpr double kOrderValueLimit = 1e15;

}  // namespace

OrderEntrySettings ReadOrderEntrySettings(const OrderEntryRecords& records)
{
    // Each getter below is handed the field's own default as its fallback, so the defaults are
    // stated once, in the struct.
    OrderEntrySettings s;
    const Json::Value& order = records.orderSettings;
    const Json::Value futures = GetJsonMember(order, kFuturesSection, Json::Value());
    s.checkBeforeOrder = GetJsonBool(order, L"下单前检查", s.checkBeforeOrder);
    s.priceInputMode = GetJsonInt(order, L"价格输入模式", s.priceInputMode);
    s.resetPriceAfterOrder = GetJsonBool(futures, L"下单后重置价格", s.resetPriceAfterOrder);
    s.resetQuantityAfterOrder = GetJsonBool(futures, L"下单后重置数量", s.resetQuantityAfterOrder);
    s.defaultQuantity = GetJsonInt(futures, L"默认数量", s.defaultQuantity);
    s.oneKeyPriceType = GetJsonString(futures, L"一键价格类型", s.oneKeyPriceType);
    s.closeOffsetFlag = GetJsonString(futures, L"平仓标志", s.closeOffsetFlag);
    // The two limits come through ReadPreTradeLimits instead of being parsed here, so the page
    // shows the limits as that function understands the record.
    const Zenro::Terminal::PreTradeLimits limits = Zenro::Terminal::ReadPreTradeLimits(order);
    s.maxOrderLots = limits.maxLots;
    s.maxOrderValue = limits.maxValue;

    const Json::Value& base = records.panelBase;
    s.overPriceTicks = GetJsonInt(base, L"超价跳数", s.overPriceTicks);
    s.defaultPriceType = GetJsonString(base, L"默认价格类型", s.defaultPriceType);
    s.defaultHedgeFlag = GetJsonString(base, L"默认投保标志", s.defaultHedgeFlag);

    const Json::Value& presets = records.quantityPresets;
    s.keyboardQuantities = GetJsonString(presets, L"键盘数量", s.keyboardQuantities);
    s.quickQuantities = GetJsonString(presets, L"快捷数量", s.quickQuantities);
    s.showQuickQuantities = GetJsonBool(presets, L"显示快捷数量", s.showQuickQuantities);
    return s;
}

OrderEntryRecords WriteOrderEntrySettings(const OrderEntrySettings& s, const OrderEntryRecords& read)
{
    OrderEntryRecords out;
    Json::Value order = ObjectOr(read.orderSettings);
    // This is a copy of the section, not a view into order; what is put into it counts only once
    // it is put back under its key below.
    Json::Value futures = ObjectOr(GetJsonMember(order, kFuturesSection, Json::Value()));
    Put(order, L"下单前检查", s.checkBeforeOrder);
    Put(order, L"价格输入模式", s.priceInputMode);
    Put(futures, L"下单后重置价格", s.resetPriceAfterOrder);
    Put(futures, L"下单后重置数量", s.resetQuantityAfterOrder);
    Put(futures, L"默认数量", s.defaultQuantity);
    Put(futures, L"一键价格类型", JsonText(s.oneKeyPriceType));
    Put(futures, L"平仓标志", JsonText(s.closeOffsetFlag));
    Put(order, kFuturesSection, futures);
    // A negative limit is stored as 0, so the record holds either a positive limit or the value
    // that means none.
    Put(order, Zenro::Terminal::kMaxOrderLotsKey, static_cast<Json::Int64>(s.maxOrderLots > 0 ? s.maxOrderLots : 0));
    Put(order, Zenro::Terminal::kMaxOrderValueKey, s.maxOrderValue > 0.0 ? s.maxOrderValue : 0.0);
    out.orderSettings = order;

    Json::Value base = ObjectOr(read.panelBase);
    Put(base, L"超价跳数", s.overPriceTicks);
    Put(base, L"默认价格类型", JsonText(s.defaultPriceType));
    Put(base, L"默认投保标志", JsonText(s.defaultHedgeFlag));
    out.panelBase = base;

    Json::Value presets = ObjectOr(read.quantityPresets);
    Put(presets, L"键盘数量", JsonText(s.keyboardQuantities));
    Put(presets, L"快捷数量", JsonText(s.quickQuantities));
    Put(presets, L"显示快捷数量", s.showQuickQuantities);
    out.quantityPresets = presets;
    return out;
}

std::wstring LimitsHint()
{
    return FormatString(L"单笔最大手数未设置时为 %lld 手，0 为不限制。金额为价格×合约乘数×手数；超过限制的报单被拒绝。",
                        Zenro::Terminal::kDefaultMaxOrderLots);
}

OrderEntryFigures FiguresOf(const OrderEntrySettings& s)
{
    OrderEntryFigures f;
    f.defaultQuantity = IntToString(s.defaultQuantity);
    f.priceInputMode = IntToString(s.priceInputMode);
    f.overPriceTicks = IntToString(s.overPriceTicks);
    f.maxOrderLots = FormatString(L"%lld", s.maxOrderLots);
    // The amount is a double and goes through AmountText, the counterpart of the ReadAmount that
    // parses it back.
    f.maxOrderValue = AmountText(s.maxOrderValue);
    return f;
}

std::optional<FigureRefusal> ReadOrderEntryFigures(const OrderEntryFigures& edited, const OrderEntryFigures& shown,
                                                   OrderEntrySettings& s)
{
    // The whole-number figures share one loop: each row names the text to read, its inclusive
    // range and the words for a refusal. The amount is no whole number and is read after the loop.
    const struct {
        OrderEntryFigure figure;
        std::wstring OrderEntryFigures::*text;
        long long min, max;
        const wchar_t* refusal;
    } kWhole[] = {
        {OrderEntryFigure::DefaultQuantity, &OrderEntryFigures::defaultQuantity, 1, kMaxDefaultQuantity,
         L"默认数量应为 1 到 1000000 的整数"},
        {OrderEntryFigure::PriceInputMode, &OrderEntryFigures::priceInputMode, 0, kMaxPriceInputMode,
         L"价格输入模式应为 0 到 100 的整数"},
        {OrderEntryFigure::OverPriceTicks, &OrderEntryFigures::overPriceTicks, 0, kMaxOverPriceTicks,
         L"超价跳数应为 0 到 1000 的整数"},
        {OrderEntryFigure::MaxOrderLots, &OrderEntryFigures::maxOrderLots, 0, kMaxOrderLots,
         L"单笔最大手数应为不小于 0 的整数（0 为不限制）"},
    };
    for (const auto& field : kWhole) {
        // An untouched figure is not checked against the range either. A stored quantity of 0
        // shown as "0" and left alone passes, though the least allowed is 1; a "5" changed to "0"
        // is refused.
        if (edited.*field.text == shown.*field.text)
            continue;
        long long value = 0;
        if (!ReadWholeNumber(edited.*field.text, field.min, field.max, value))
            return FigureRefusal{field.figure, field.refusal};
        switch (field.figure) {
            // The narrowing to int loses nothing, as the range check has held these three figures
            // to 1000000 or less.
            case OrderEntryFigure::DefaultQuantity: s.defaultQuantity = static_cast<int>(value); break;
            case OrderEntryFigure::PriceInputMode: s.priceInputMode = static_cast<int>(value); break;
            case OrderEntryFigure::OverPriceTicks: s.overPriceTicks = static_cast<int>(value); break;
            case OrderEntryFigure::MaxOrderLots: s.maxOrderLots = value; break;
            // No row of the table names this figure; the case only completes the switch over the
            // enum.
            case OrderEntryFigure::MaxOrderValue: break;
        }
    }
    // ReadAmount writes straight into the settings. It runs only when the text was changed, so an
    // untouched amount is not rounded by a trip through its text.
    if (edited.maxOrderValue != shown.maxOrderValue &&
        !ReadAmount(edited.maxOrderValue, 0.0, kOrderValueLimit, s.maxOrderValue))
        return FigureRefusal{OrderEntryFigure::MaxOrderValue, L"单笔最大金额应为不小于 0 的数（0 为不限制）"};
    return std::nullopt;
}
