// The catalogue of the actions a hot key can be bound to: their names.
#pragma once

#include <string>

#include "keys/action_ids.h"

namespace Zenro {
namespace Keys {

// The name the list of configured hot keys shows; "无" outside 1 to 26.
std::wstring GetActionName(int32_t action);

// The same name, without a copy.
const wchar_t* ActionNameText(int32_t action);

}  // namespace Keys
}  // namespace Zenro
