// The records and texts of the host's configuration store that the module,
// the control library and the terminal each read or write: their one
// declaration, for all of them alike.
#pragma once

// The hot keys of keyboard order mode, which the terminal's parameter dialog
// edits.
inline constexpr const wchar_t* kShortcutSettingsName = L"公共参数键盘下单设置";
// The quantity presets. Records written under the empty name by earlier
// versions are still read.
inline constexpr const wchar_t* kQuantityPresetsName = L"公共参数键盘下单数量设置";
// The control library's order-panel record: over-price ticks, default price
// type and hedge flag, and the margin-settings stamp.
inline constexpr const wchar_t* kOrderPanelSettingsName = L"公共参数下单设置";
// Text settings: the address of the panel's video tutorial, and where the
// panel was last placed ("left,top,right,bottom").
inline constexpr const wchar_t* kTutorialLinkSetting = L"键盘下单板使用视频教程链接";
inline constexpr const wchar_t* kPanelPositionSetting = L"KeyOrderPos";
