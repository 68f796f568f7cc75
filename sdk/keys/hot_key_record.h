// The hot-key record of the host's configuration store, as the module's
// dispatch and the terminal's parameter dialog both read it: its names, and
// how a row's key reads.
#pragma once

#include <json/value.h>

#include <cstdint>

#include "host/setting_names.h"

namespace Zenro {
namespace Keys {

inline constexpr const wchar_t* kShortcutRowsKey = L"下单快捷键";
inline constexpr const wchar_t* kRestrictOtherHotKeysKey = L"限制其他快捷键";

// One half of a row's combination, "控制键" or "快捷键", as the dispatch
// table reads it: an integral number's low 16 bits, 0 when absent or of
// another kind; false for text, which keeps the row out of the table.
bool ReadShortcutKeyPart(const Json::Value& row, const char* key, uint32_t& part);

}  // namespace Keys
}  // namespace Zenro
