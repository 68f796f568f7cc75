// The keyboard-order settings records the panel reads from the host's
// configuration store.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

inline constexpr const wchar_t* kShortcutSettingsName = L"公共参数键盘下单设置";
inline constexpr const wchar_t* kShortcutRowsKey = L"下单快捷键";
inline constexpr const wchar_t* kRestrictOtherHotKeysKey = L"限制其他快捷键";
inline constexpr const wchar_t* kTutorialLinkSetting = L"键盘下单板使用视频教程链接";

// The name the quantity-preset record lives under. Records written under the
// empty name by earlier versions are still read.
inline constexpr const wchar_t* kQuantityPresetsName = L"公共参数键盘下单数量设置";

// One half of a row's combination, "控制键" or "快捷键", as the dispatch
// table reads it: an integral number's low 16 bits, 0 when absent or of
// another kind; false for text, which keeps the row out of the table.
bool ReadShortcutKeyPart(const Json::Value& row, const char* key, uint32_t& part);

// The shortcut settings record (null when the store has none). Raises
// NullHandleException without a configuration service.
Json::Value ReadShortcutSettings();

struct QuantityPresets {
    std::vector<std::wstring> keyboard;
    std::vector<std::wstring> quick;
    bool showQuick = false;
};

// Reads the quantity presets under name, falling back to the empty name; when
// neither exists the default record is written under name and used. Raises
// NullHandleException without a configuration service.
QuantityPresets LoadQuantityPresetRecord(const std::wstring& name);

// The default quantity-preset record.
Json::Value DefaultQuantityPresetRecord();

// What a record holds, its members read with their defaults.
QuantityPresets ParseQuantityPresets(const Json::Value& record);
