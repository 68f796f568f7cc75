// Which page of the parameter dialog an "OpenParaConfig" names.
#pragma once

#include <json/value.h>

enum class SettingsPage {
    KeyboardOrder = 0,  // MainTab 1003, SubTab 4: the hot keys of keyboard order mode
    OrderEntry = 1,     // MainTab 1003, SubTab 1: the order-entry settings and limits
};

// Other pages the terminal has not; the dialog then opens at its first page.
SettingsPage SettingsPageOf(const Json::Value& params);
