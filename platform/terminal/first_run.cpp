#include "terminal/first_run.h"

#include "host/setting_names.h"
#include "util/json_read.h"

using Zenro::Utility::JsonKey;

namespace Zenro {
namespace Terminal {

Json::Value DefaultHotKeys()
{
    // Modifier mask 1 Alt, 2 Ctrl; keys are virtual-key codes; 买卖 and 开平 are
    // the characters '0' (48) and '1' (49).
    const struct {
        int modifiers, key, action, direction, offset, step;
    } kRows[] = {
        {2, 0x70, 16, 48, 48, 0},  // Ctrl+F1 发出报单(无需确认) 买 开仓
        {2, 0x71, 15, 49, 48, 0},  // Ctrl+F2 发出报单(需确认) 卖 开仓
        {0, 0x72, 6, 0, 0, 0},     // F3 设置超价
        {0, 0x76, 7, 0, 0, 2},     // F7 增加下单数量, 2 a press
        {0, 0x77, 21, 0, 0, 0},    // F8 一键平仓
        {1, 'C', 9, 0, 0, 0},      // Alt+C 期权认购沽切换
        {1, 0x26, 12, 0, 0, 0},    // Alt+Up 期权行权价变大切换
        {1, 'M', 10, 0, 0, 0},     // Alt+M 期权月份切换
        {2, '1', 1, 0, 0, 0},      // Ctrl+1 激活合约
        {2, '2', 2, 0, 0, 0},      // Ctrl+2 激活价格
        {2, '3', 3, 0, 0, 0},      // Ctrl+3 激活数量
    };
    Json::Value rows(Json::arrayValue);
    for (const auto& r : kRows) {
        Json::Value row(Json::objectValue);
        row[JsonKey(L"控制键")] = r.modifiers;
        row[JsonKey(L"快捷键")] = r.key;
        row[JsonKey(L"动作")] = r.action;
        if (r.direction != 0)
            row[JsonKey(L"买卖")] = r.direction;
        if (r.offset != 0)
            row[JsonKey(L"开平")] = r.offset;
        if (r.step != 0)
            row[JsonKey(L"增减下单数量")] = r.step;
        rows.append(row);
    }
    Json::Value record(Json::objectValue);
    record[JsonKey(L"下单快捷键")] = rows;
    return record;
}

void WriteFirstRunSettings(Model& model)
{
    if (model.settings.Record(kShortcutSettingsName).isNull())
        model.settings.SetRecord(kShortcutSettingsName, DefaultHotKeys());
}

}  // namespace Terminal
}  // namespace Zenro
