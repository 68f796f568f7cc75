// 帮助: the terminal's own keys, the hot keys configured now and what each
// action does.
#pragma once

#include <windows.h>

#include <json/value.h>

// hotKeys: the record "公共参数键盘下单设置" as the terminal holds it.
void ShowHotKeyHelp(HWND owner, const Json::Value& hotKeys);
