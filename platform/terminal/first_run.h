// What a terminal writes the first time it runs for a person: a hot-key set to
// start from.
#pragma once

#include <json/value.h>

#include "terminal/model.h"

namespace Zenro {
namespace Terminal {

// The record "公共参数键盘下单设置" of a fresh terminal: the demo's keys (Ctrl+F1
// buys to open without a question) and Ctrl+1, Ctrl+2, Ctrl+3 for the
// contract, price and quantity fields.
Json::Value DefaultHotKeys();

// Writes the default hot keys unless the model already has a hot-key record.
void WriteFirstRunSettings(Model& model);

}  // namespace Terminal
}  // namespace Zenro
