// The terminal's login dialog ("登录"): account, kind and funds, filled in with
// a simulated futures account so Enter alone logs in.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "terminal/journal.h"
#include "terminal/login.h"

// Runs the dialog modally. accept is called with the form on 登录 and answers
// an error text to show, or empty when the login went through (the dialog then
// closes). true when the dialog closed on a login, false when cancelled. A
// failure inside the dialog is journalled and the dialog stays open.
bool RunLoginDialog(HWND owner, Zenro::Terminal::Journal& journal, Zenro::Terminal::LoginForm& form,
                    const std::function<std::wstring(const Zenro::Terminal::LoginForm&)>& accept);
