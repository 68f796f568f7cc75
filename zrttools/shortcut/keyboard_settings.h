// The keyboard-order settings records the panel reads from the host's
// configuration store.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/setting_names.h"
#include "keys/hot_key_record.h"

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
