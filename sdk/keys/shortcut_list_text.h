// The texts of the list of configured hot keys: one item per stored row, as
// stored, whatever the dispatch table makes of it.
#pragma once

#include <json/value.h>

#include <string>
#include <vector>

namespace Zenro {
namespace Keys {

// "Ctrl+F1 买 开仓 报单需确认", "F5 一键平仓", "F7 增加下单数量（5）".
std::wstring ShortcutRowText(const Json::Value& row);

struct ShortcutListContent {
    bool restrictOtherHotKeys = false;
    std::vector<std::wstring> items;
};

// The list for a shortcut settings record; only an array of rows is listed.
ShortcutListContent BuildShortcutList(const Json::Value& settings);

}  // namespace Keys
}  // namespace Zenro
