// The instructions the module and the host run by name through the instruction
// service: their one declaration, for the module and the terminal alike.
#pragma once

// The module's: opens or closes keyboard order mode (the host binds Ctrl+X).
inline constexpr const wchar_t* kOpenShortcutTradeInstruct = L"OpenShortcutTrade";
// The host's: its login dialog, which the module asks for before the panel
// when no trading account is logged in.
inline constexpr const wchar_t* kShowLoginInstruct = L"ZRTIShowLogin";
// The host's: its parameter dialog at the page the parameters name.
inline constexpr const wchar_t* kOpenParaConfigInstruct = L"OpenParaConfig";
