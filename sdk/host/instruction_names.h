// The instructions the module and the host run by name through the instruction
// service, and the parameters both read: their one declaration, for the
// module and the terminal alike.
#pragma once

#include "host/record_members.h"

// The module's: opens or closes keyboard order mode (the host binds Ctrl+X).
inline constexpr const wchar_t* kOpenShortcutTradeInstruct = L"OpenShortcutTrade";
// The host's: its login dialog, which the module asks for before the panel
// when no trading account is logged in.
inline constexpr const wchar_t* kShowLoginInstruct = L"ZRTIShowLogin";
// Its parameters (texts): a main login ("1") makes the account that logs in
// the current one; the module says so and how it asks ("1").
inline constexpr Zenro::RecordMember::Name kMainLoginParameter{"MainLogin"};
inline constexpr Zenro::RecordMember::Name kInvokeTypeParameter{"InvokeType"};
// The host's: its parameter dialog at the page the parameters name.
inline constexpr const wchar_t* kOpenParaConfigInstruct = L"OpenParaConfig";
// Its parameters (integers): the page, a main tab and a tab in it.
inline constexpr Zenro::RecordMember::Name kMainTabParameter{"MainTab"};
inline constexpr Zenro::RecordMember::Name kSubTabParameter{"SubTab"};
inline constexpr int kTradeParametersTab = 1003;
inline constexpr int kOrderEntrySubTab = 1;     // of kTradeParametersTab
inline constexpr int kKeyboardOrderSubTab = 4;  // of kTradeParametersTab
